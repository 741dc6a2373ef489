// settings: what the user's settings say and which databases they name.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/shell/program_settings.h"
#include "services/shell/accounting_settings.h"

#include <QSettings>

namespace cli {

// Optionally writes the accounting settings first. Then it prints either only the payroll database
// name (--name) or every value, together with the paths of both settings files.
int runSettings(const QStringList& args)
{
    // --name is a switch and takes no value.
    Options o(args, { QStringLiteral("nviyol"), QStringLiteral("acc-srv"), QStringLiteral("acc-yol"), QStringLiteral("acc-vtsm") },
        { QStringLiteral("name") });
    // This command reports bad options with err() and Usage directly, not through usageError.
    if (!o.ok()) {
        err(o.error());
        return Usage;
    }
    const QString vtsm = o.value(QStringLiteral("acc-vtsm"));
    // --acc-vtsm accepts only "1" or "2". Any other value, an empty one included, is a usage
    // error.
    if (o.has(QStringLiteral("acc-vtsm")) && vtsm != QLatin1String("1") && vtsm != QLatin1String("2")) {
        err(QStringLiteral("--acc-vtsm %1: 1 (her yıl ayrı veritabanı) ya da 2 (tüm yıllar tek veritabanı) olmalı").arg(vtsm));
        return Usage;
    }
    services::ProgramSettings s = services::loadProgramSettings();
    // The identity-query program's folder (the settings screen's NVIYOL) and the accounting database's
    // values ("KEVRA/DEFTERIX", whose NYOL is the same folder).
    services::AccountingSettings a = services::readAccountingSettings();
    bool accountingChanged = false;
    // Maps each option to the accounting field it sets. Any option that is given marks the
    // settings as changed.
    for (const auto& [option, value] : { std::pair { QStringLiteral("nviyol"), &a.nyol }, std::pair { QStringLiteral("acc-srv"), &a.srv },
             std::pair { QStringLiteral("acc-yol"), &a.yol }, std::pair { QStringLiteral("acc-vtsm"), &a.vtsm } })
        if (o.has(option)) {
            *value = o.value(option);
            accountingChanged = true;
        }
    if (accountingChanged) {
        // When --nviyol is not given, NYOL is taken from the program settings' nviyol. This keeps
        // the accounting file's folder matching the program's.
        if (!o.has(QStringLiteral("nviyol")))
            a.nyol = s.nviyol;
        services::saveAccountingSettings(a);
        // Both are reloaded after saving, so the printout shows what was stored rather than what
        // was typed.
        s = services::loadProgramSettings();
        a = services::readAccountingSettings();
    }
    const QString name = services::payrollDatabaseName(s.srv, s.yol);
    if (o.has(QStringLiteral("name"))) {
        out(name);
        return Ok;
    }
    // Both settings files are opened here only to print their paths.
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
    out(QStringLiteral("Ayar dosyası : %1").arg(file.fileName()));
    out(QStringLiteral("YIL          : %1\nSRV          : %2\nYOL          : %3\nUSR          : %4")
            .arg(s.yil, s.srv, s.yol, s.usr));
    out(QStringLiteral("NVIYOL       : %1\nBANYOL       : %2\nSGKYOL       : %3").arg(s.nviyol, s.banyol, s.sgkyol));
    out(QStringLiteral("Veritabanı   : %1").arg(name));
    const QSettings accounting(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("DEFTERIX"));
    out(QStringLiteral("Muhasebe ayar dosyası : %1").arg(accounting.fileName()));
    out(QStringLiteral("MUH SRV      : %1\nMUH YOL      : %2\nMUH NYOL     : %3\nMUH VTSM     : %4").arg(a.srv, a.yol, a.nyol, a.vtsm));
    // An empty accounting YOL is replaced by defaultDataFolder() only for naming the database. The
    // stored value stays empty.
    out(QStringLiteral("Muhasebe VT  : %1")
            .arg(services::accountingDatabaseName(a.srv, a.yol.isEmpty() ? services::defaultDataFolder() : a.yol, a.vtsm, s.yil)));
    return Ok;
}

} // namespace cli
