// severance: the severance pay of TFRMKIDTAZ for a worker, one line per caption, and its page.
#include "cli/commands.h"
#include "cli/options.h"

#include "reports/output.h"
#include "reports/special/severance_form.h"
#include "services/shell/session_settings.h"

#include <QDate>

namespace cli {

// Needs --db, --pkayno and --unit, each between 1 and 32767. It computes the severance, prints one
// caption-and-value line per item, and writes a PDF form when --pdf is given.
int runSeverance(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("unit"), QStringLiteral("pdf") }, { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("pkayno"));
    o.require(QStringLiteral("unit"));
    const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("personel numarası"));
    const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
    // require() is applied to --pdf only when the option is present, so the PDF stays optional.
    if (o.has(QStringLiteral("pdf")))
        o.require(QStringLiteral("pdf"));
    if (!o.ok())
        return usageError(QStringLiteral("severance"), o.error());
    // The output path is checked before the database is opened. A non-zero result is already the
    // exit code.
    if (const int refused = guardOutputs(QStringLiteral("severance"), o, { o.value(QStringLiteral("pdf")) }))
        return refused;
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    const services::Severance s = services::computeSeverance(d, pkayno, unit);
    // A status of Refused exits Refused. Any other result that is not done exits Failed.
    if (!s.done()) {
        err(s.message);
        return s.status == services::Severance::Status::Refused ? Refused : Failed;
    }
    // The person lines come first, then the amount lines, each as caption TAB value.
    for (const auto& lines : { reports::severancePersonLines(s), reports::severanceAmountLines(s) })
        for (const reports::SeveranceLine& l : lines)
            out(l.caption + QLatin1Char('\t') + l.value);
    // A message on a finished computation goes to stderr, after all the lines, and does not change
    // the exit code.
    if (!s.message.isEmpty())
        err(s.message);
    if (o.has(QStringLiteral("pdf"))) {
        QString institution;
        // If TANIMOKU reports an error, the institution name stays empty and the form is still
        // produced.
        if (const QString e = services::TANIMOKU(d, d.session()); e.isEmpty())
            institution = d.session().kurum;
        const auto report = reports::makeSeveranceForm(s, institution, QDate::currentDate());
        if (const QString e = reports::writePdf(*report, o.value(QStringLiteral("pdf"))); !e.isEmpty()) {
            err(e);
            return Failed;
        }
    }
    return Ok;
}

} // namespace cli
