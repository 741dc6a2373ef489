// sgk-declaration: the month's social-security declaration workbook (and its printed list) without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"

#include "services/definitions/units.h"
#include "services/files/output.h"
#include "services/shell/program_settings.h"
#include "reports/files/declaration_list.h"
#include "reports/files/declaration_workbook.h"
#include "reports/output.h"

namespace cli {

// Validates the period, unit, staff kind, days and four text fields. It then opens the database
// with its defaults and guards both outputs. Next it queries the declaration rows, writes the
// workbook (with the PDF list when asked), and prints the path, row count and tax totals.
int runSgkDeclaration(const QStringList& args)
{
    const QString command = QStringLiteral("sgk-declaration");
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("staff"),
            QStringLiteral("days"), QStringLiteral("law"), QStringLiteral("sub-employer"), QStringLiteral("reason"),
            QStringLiteral("folder"), QStringLiteral("pdf") },
        { QStringLiteral("add-bonus"), QStringLiteral("add-education"), QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    services::DeclarationRequest request;
    // Year and month are parsed only when present. The year must be 1999 to 2100 and is kept as
    // text.
    if (o.require(QStringLiteral("year")))
        request.year = QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")));
    if (o.require(QStringLiteral("month")))
        request.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    // With no --unit the value is 0, which the unit lookup below treats as every unit.
    request.unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
    request.addBonus = o.has(QStringLiteral("add-bonus"));
    request.addEducation = o.has(QStringLiteral("add-education"));
    // Unit and staff kind combine as on the screen: the unit's rows of that kind.
    const QString staff = o.value(QStringLiteral("staff"));
    // An empty --staff or "all" leaves request.staff as it was. Any other value than normal or
    // contract is a usage error.
    if (staff == QLatin1String("normal"))
        request.staff = db::StaffKind::Permanent;
    else if (staff == QLatin1String("contract"))
        request.staff = db::StaffKind::Contract;
    else if (!staff.isEmpty() && staff != QLatin1String("all"))
        o.fail(QStringLiteral("--staff %1: all, normal ya da contract olmalı").arg(staff));
    // Days default to 30. checkDeclarationDays parses the text into days and returns a reason when
    // the value is not accepted.
    int days = 30;
    if (o.has(QStringLiteral("days")))
        if (const QString bad = services::checkDeclarationDays(o.value(QStringLiteral("days")), &days); !bad.isEmpty())
            o.fail(QStringLiteral("--days %1: %2").arg(o.value(QStringLiteral("days")), bad));
    // Pairs each text option with the caption that checkDeclarationText uses in its message.
    const std::pair<const char*, const char*> texts[] = { { "law", "Kanun" }, { "sub-employer", "Alt İşveren Numarası" },
        { "reason", "Tahakkuk Nedeni" }, { "folder", "Klasör" } };
    for (const auto& [name, caption] : texts)
        if (const QString bad = services::checkDeclarationText(QString::fromUtf8(caption), o.value(QString::fromLatin1(name)));
            !bad.isEmpty())
            o.fail(QStringLiteral("--%1: %2").arg(QString::fromLatin1(name), bad));
    if (!o.ok())
        return usageError(command, o.error());

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    QString error;
    // Database defaults are read first. An error there skips the unit lookup and exits Failed.
    services::DeclarationFields fields = services::declarationDefaults(c.database, &error);
    QString unitText = QStringLiteral("Tümü");
    if (error.isEmpty() && request.unit != 0) {
        db::UnitRow unit;
        bool found = false;
        // A lookup error exits Failed. A unit that does not exist is a usage error. A found unit's
        // trimmed name replaces "Tümü" in the output.
        const services::Error e = services::findUnit(c.database, request.unit, unit, found);
        error = e.ok() ? QString() : e.text();
        if (e.ok() && !found)
            return usageError(command, QStringLiteral("--unit %1: böyle bir birim yok").arg(request.unit));
        unitText = unit.birim.trimmed();
    }
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    // Only the options actually given override the database defaults. Days are always set, either
    // 30 or the typed value.
    fields.days = days;
    if (o.has(QStringLiteral("law")))
        fields.law = o.value(QStringLiteral("law")).trimmed();
    if (o.has(QStringLiteral("sub-employer")))
        fields.subEmployer = o.value(QStringLiteral("sub-employer")).trimmed();
    if (o.has(QStringLiteral("reason")))
        fields.reason = o.value(QStringLiteral("reason")).trimmed();
    // The folder is --folder if given, otherwise the settings' SGK folder. A blank one exits
    // Refused.
    const QString folder = o.has(QStringLiteral("folder")) ? o.value(QStringLiteral("folder")) : services::readProgramSettings().sgkyol;
    if (folder.trimmed().isEmpty()) {
        err(services::declarationFolderMissing());
        return Refused;
    }
    // The workbook and the list are checked together: neither may replace the other.
    const QString workbook = services::declarationPath(folder.trimmed(), request.year, request.month, request.staff);
    // Both paths are checked before any querying, so a refusal leaves no partial output.
    if (const int refused = guardOutputs(command, o, { workbook, o.value(QStringLiteral("pdf")) }))
        return refused;

    // A query error exits Failed. Missing document kinds exit Refused and print which kinds are
    // missing.
    const services::DeclarationList list = services::SORGULA(c.database, request);
    if (!list.error.isEmpty()) {
        err(list.error);
        return Failed;
    }
    if (const QString missing = services::missingDocumentKinds(list); !missing.isEmpty()) {
        err(missing);
        return Refused;
    }
    reports::DeclarationFileOutcome made;
    // The outcome is kept in made, because its path is printed on success.
    auto createFile = [&] {
        made = reports::createDeclarationFile(c.database, c.session, list, fields, folder, unitText);
        return made.ok ? QString() : made.message;
    };
    QString failure;
    if (o.has(QStringLiteral("pdf"))) {
        // The list is placed only after the workbook is written, so a failure leaves neither.
        auto report = reports::makeDeclarationList({ &list, days, unitText });
        // printPdf writes to the temporary path that writeOutput provides. A failure there returns
        // before the workbook is attempted.
        failure = services::writeOutput(o.value(QStringLiteral("pdf")), [&](const QString& temporary) {
            if (const QString e = reports::printPdf(*report, temporary); !e.isEmpty())
                return e;
            return createFile();
        });
    } else {
        // Without --pdf, only the workbook is created.
        failure = createFile();
    }
    if (!failure.isEmpty()) {
        err(failure);
        return Failed;
    }
    const services::DeclarationTotals& t = list.totals;
    // Prints the workbook path, the number of rows and the five tax totals, each formatted with
    // decimal2.
    out(QStringLiteral("PATH\t%1\nROWS\t%2\nGVMAT\t%3\nGELVER\t%4\nGELVERKES\t%5\nDAMVER\t%6\nDAMVERKES\t%7")
            .arg(made.path)
            .arg(list.rows.size())
            .arg(decimal2(t.base), decimal2(t.incomeTax), decimal2(t.incomeTaxWithheld), decimal2(t.stampTax),
                decimal2(t.stampTaxWithheld)));
    return Ok;
}

} // namespace cli
