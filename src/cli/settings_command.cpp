// settings: what the user's settings say and which databases they name.
#include "cli/commands.h"
#include "cli/options.h"

#include "db/settings.h"

#include <QSettings>

namespace cli {

int runSettings(const QStringList& args)
{
    Options o(args, { QStringLiteral("nviyol") }, { QStringLiteral("name") });
    if (!o.ok()) {
        err(o.error());
        return Usage;
    }
    db::ProgramSettings s = db::loadProgramSettings();
    // The identity-query program's folder (the settings screen's NVIYOL).
    if (o.has(QStringLiteral("nviyol"))) {
        s.nviyol = o.value(QStringLiteral("nviyol"));
        db::saveProgramSettings(s);
    }
    const QString name = db::payrollDatabaseName(s.srv, s.yol);
    if (o.has(QStringLiteral("name"))) {
        out(name);
        return Ok;
    }
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
    out(QStringLiteral("Ayar dosyası : %1").arg(file.fileName()));
    out(QStringLiteral("YIL          : %1\nSRV          : %2\nYOL          : %3\nUSR          : %4")
            .arg(s.yil, s.srv, s.yol, s.usr));
    out(QStringLiteral("NVIYOL       : %1\nBANYOL       : %2\nSGKYOL       : %3").arg(s.nviyol, s.banyol, s.sgkyol));
    out(QStringLiteral("Veritabanı   : %1").arg(name));
    return Ok;
}

} // namespace cli
