// rates: the legal and tax rates of the stored periods; setting values of a period; fetching a period from
// the rate service.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/definitions/rate_service.h"
#include "services/definitions/rates.h"
#include "services/shell/database_service.h"
#include "services/shell/session_settings.h"
#include "services/shell/version_check.h"

namespace cli {

namespace {

    // A value as other programs read it: "." decimals, no grouping, empty for none.
    QString cell(const QVariant& v)
    {
        // Null becomes an empty cell, so a missing value and an empty string print the same way.
        if (v.isNull())
            return {};
        // Only values of type double are formatted as rates; every other type prints as its
        // trimmed string form.
        if (v.metaType().id() == QMetaType::Double)
            return services::rateValueText(v, u'.');
        return v.toString().trimmed();
    }

    // rates list [--year Y] prints a TAB-separated header of the period columns, then one line per
    // period that listRatePeriods returns. The year is passed as an empty string when --year is
    // absent.
    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year") });
        o.require(QStringLiteral("db"));
        const QString year = o.value(QStringLiteral("year"));
        // A given year must be four characters long and at least 1900. For example, "0999" fails
        // on its value, "19a0" fails because toInt returns 0 for it, and "20245" fails on its
        // length.
        if (o.has(QStringLiteral("year")) && (year.size() != 4 || year.toInt() < 1900))
            o.fail(QStringLiteral("--year %1: dört haneli bir yıl olmalı").arg(year));
        if (!o.ok())
            return usageError(QStringLiteral("rates"), o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        // listRatePeriods reports failure only through the error text, so that text is checked
        // rather than the result.
        QString error;
        const services::RatePeriods periods = services::listRatePeriods(*workspace, year, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        out(periods.columns.join(u'\t'));
        for (const QVariantList& row : periods.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << cell(v);
            out(cells.join(u'\t'));
        }
        return Ok;
    }

    // A value given or fetched, as "rates list" writes it.
    QString valueText(const QVariant& v)
    {
        // Unlike cell, every value type goes through rateValueText here, not only doubles.
        return services::rateValueText(v, u'.');
    }

    // Maps a save result to an exit code: a refusal and a failure print their message, and any
    // other status counts as saved.
    int savedOrRefused(const services::RateSave& saved)
    {
        switch (saved.status) {
        case services::RateSave::Status::Refused: err(saved.message); return Refused;
        case services::RateSave::Status::Failed: err(saved.message); return Failed;
        default: return Ok;
        }
    }

    // rates set --db P --year Y --half H --set COL=VALUE ...
    int set(const QStringList& args)
    {
        // --set is pulled out by hand because it can repeat. Each one takes the next argument, and
        // a next argument that is missing or starts with "--" is a usage error. Everything else,
        // including the subcommand name, goes to Options.
        QStringList rest;
        QStringList assignments;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args.at(i) == QLatin1String("--set")) {
                if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
                    return usageError(QStringLiteral("rates"), QStringLiteral("--set: değer eksik (SÜTUN=DEĞER)"));
                assignments << args.at(++i);
            } else {
                rest << args.at(i);
            }
        }
        Options o(rest, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("half") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("year"));
        o.require(QStringLiteral("half"));
        const QString year = o.value(QStringLiteral("year")), half = o.value(QStringLiteral("half"));
        // The period is checked against the tax table, whose periods include half 3. A legal
        // column given with half 3 is refused for each assignment below.
        if (o.ok())
            if (const QString rule = services::checkRatePeriod(db::RateTable::Tax, year, half); !rule.isEmpty())
                o.fail(QStringLiteral("--year %1 --half %2: %3").arg(year, half, rule));
        if (o.ok() && assignments.isEmpty())
            o.fail(QStringLiteral("--set: en az bir SÜTUN=DEĞER gerekli"));
        // Values are grouped by table, and std::map keeps the tables in enum order for the
        // printout after the save.
        std::map<db::RateTable, db::RateValues> values;
        for (const QString& a : assignments) {
            // Checking stops at the first failure, so only the first bad assignment is reported.
            if (!o.ok())
                break;
            // Names are trimmed and upper-cased, so " yemek =12.5" sets YEMEK. Without "=", eq is
            // -1, the whole argument becomes the name, and the eq check below refuses it.
            const qsizetype eq = a.indexOf(u'=');
            const QString name = a.left(eq).trimmed().toUpper();
            const db::RateColumn* column = nullptr;
            db::RateTable table = db::RateTable::Legal;
            // Legal is searched first, so a name found in both tables is written to the legal one.
            for (const db::RateTable t : { db::RateTable::Legal, db::RateTable::Tax })
                if (!column && (column = db::findRateColumn(t, name)))
                    table = t;
            QVariant v;
            // The checks run in this order: unknown column, the same column given twice, a legal
            // column in half 3, text that does not parse, an empty value where the column forbids
            // one, then the column's own rule. operator[] in the duplicate check creates the
            // table's entry, and every later failure ends as a usage error, so a saved entry
            // always holds at least one value.
            if (eq < 0 || !column)
                o.fail(QStringLiteral("--set %1: bilinmeyen sütun (rates list başlığındaki sütunlar)").arg(a));
            else if (values[table].contains(name))
                o.fail(QStringLiteral("--set %1: sütun iki kez verilmiş").arg(name));
            else if (table == db::RateTable::Legal && half == QLatin1String("3"))
                o.fail(QStringLiteral("--set %1: 3. dönem (ENFLASYON FARKI) yalnız vergi oranlarındadır").arg(name));
            else if (QString bad = services::rateValueOf(*column, a.mid(eq + 1), v); !bad.isEmpty())
                o.fail(QStringLiteral("--set %1: %2").arg(a, bad));
            else if (v.isNull() && !services::rateColumnEmptyAllowed(table, *column))
                o.fail(QStringLiteral("--set %1: DİKKAT! %2 boş olamaz.")
                           .arg(a, services::rateCaption(table, name).trimmed()));
            else if (QString rule = services::checkRateValue(table, *column, v); !rule.isEmpty())
                o.fail(QStringLiteral("--set %1: %2").arg(a, rule));
            else
                values[table].insert(name, v);
        }
        if (!o.ok())
            return usageError(QStringLiteral("rates"), o.error());

        // The audit rows take the user of the settings.
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        // Both tables' values are one change.
        if (const int rc = savedOrRefused(services::saveRatePeriods(*workspace, session, year, half, values)); rc != Ok)
            return rc;
        // Values are printed only after the save succeeded, in each table's column order rather
        // than the order of the --set arguments.
        QStringList written;
        for (const auto& [table, given] : values)
            for (const db::RateColumn& c : db::rateColumns(table))
                if (given.contains(c.name))
                    written << c.name + u'\t' + valueText(given.value(c.name));
        for (const QString& line : written)
            out(line);
        return Ok;
    }

    // rates fetch --db P --year Y --half H --kind legal|tax [--host H] [--port N] [--meal AMOUNT] [--dry-run]
    int fetch(const QStringList& args)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("half"), QStringLiteral("kind"), QStringLiteral("host"),
                QStringLiteral("port"), QStringLiteral("meal") },
            { QStringLiteral("dry-run") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("year"));
        o.require(QStringLiteral("half"));
        o.require(QStringLiteral("kind"));
        const QString kind = o.value(QStringLiteral("kind"));
        // Anything other than "tax" first maps to the legal table. An unknown kind is refused only
        // when no earlier option failed, which keeps the first error as the one reported.
        const db::RateTable table = kind == QLatin1String("tax") ? db::RateTable::Tax : db::RateTable::Legal;
        if (o.ok() && kind != QLatin1String("legal") && kind != QLatin1String("tax"))
            o.fail(QStringLiteral("--kind %1: legal ya da tax olmalı").arg(kind));
        const QString year = o.value(QStringLiteral("year")), half = o.value(QStringLiteral("half"));
        if (o.ok())
            if (const QString rule = services::checkRatePeriod(table, year, half); !rule.isEmpty())
                o.fail(QStringLiteral("--year %1 --half %2: %3").arg(year, half, rule));
        services::RateServiceAddress address;
        // Without --host, the configured service host is used, and an empty host is refused below.
        // The port must be 1 to 65535, so 0 is not accepted.
        address.host = o.has(QStringLiteral("host")) ? o.value(QStringLiteral("host")) : services::serviceHost();
        address.port = static_cast<quint16>(o.integer(QStringLiteral("port"), 1, 65535, services::kServicePort, QStringLiteral("kapı")));
        if (o.ok() && address.host.trimmed().isEmpty())
            o.fail(QStringLiteral("--host: oran servisinin adresi tanımlı değil (SERVIS); --host verin"));
        QVariant meal;
        // --meal is allowed only with the legal table, and it must parse to a non-empty value that
        // passes the rule of the YEMEK column.
        if (o.ok() && o.has(QStringLiteral("meal"))) {
            const db::RateColumn* yemek = db::findRateColumn(db::RateTable::Legal, QStringLiteral("YEMEK"));
            const QString text = o.value(QStringLiteral("meal"));
            if (table != db::RateTable::Legal)
                o.fail(QStringLiteral("--meal: yalnız --kind legal ile"));
            else if (QString bad = services::rateValueOf(*yemek, text, meal); !bad.isEmpty() || meal.isNull())
                o.fail(QStringLiteral("--meal %1: Dikkat!! Yemek Ücretini Kontrol Ediniz..").arg(text));
            else if (QString rule = services::checkRateValue(table, *yemek, meal); !rule.isEmpty())
                o.fail(QStringLiteral("--meal %1: %2").arg(text, rule));
        }
        if (!o.ok())
            return usageError(QStringLiteral("rates"), o.error());

        // The audit rows take the user of the settings.
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        const services::Workspace& d = *workspace;
        services::RatePeriodRow row;
        // The stored period row is loaded before the service is asked, so a period that cannot be
        // read fails without a network request.
        if (const db::Error e = services::loadRatePeriod(d, table, year, half, row); !e.ok()) {
            err(e.text());
            return Failed;
        }
        services::RateFetch fetched = services::fetchRates(address, table, year, half);
        if (!fetched.ok()) {
            err(fetched.error);
            return Failed;
        }
        // A given meal amount replaces whatever YEMEK the service returned, both in the save and
        // in the printed values.
        if (!meal.isNull())
            fetched.values.insert(QStringLiteral("YEMEK"), meal);
        // --dry-run skips the save but still prints the values that would be written.
        if (!o.has(QStringLiteral("dry-run"))) {
            const services::RateSave saved = services::saveRatePeriod(d, session, row, fetched.values);
            if (const int rc = savedOrRefused(saved); rc != Ok)
                return rc;
        }
        // Only columns that the service or --meal supplied are printed, in the table's column
        // order.
        for (const db::RateColumn& c : db::rateColumns(table))
            if (fetched.values.contains(c.name))
                out(c.name + u'\t' + valueText(fetched.values.value(c.name)));
        return Ok;
    }

} // namespace

int runRates(const QStringList& args)
{
    // args.value(1) is empty when no subcommand follows, which falls through to the usage error.
    // Each subcommand gets the list starting at its own name.
    const QString sub = args.value(1);
    if (sub == QLatin1String("list"))
        return list(args.mid(1));
    if (sub == QLatin1String("set"))
        return set(args.mid(1));
    if (sub == QLatin1String("fetch"))
        return fetch(args.mid(1));
    return usageError(QStringLiteral("rates"), QStringLiteral("rates: alt komut gerekli (list, set, fetch)"));
}

} // namespace cli
