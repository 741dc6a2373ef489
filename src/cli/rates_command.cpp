// rates: the legal and tax rates of the stored periods.
#include "cli/commands.h"
#include "cli/options.h"
#include "db/connection.h"
#include "services/definitions/rates.h"
#include "services/shell/database_service.h"

namespace cli {

namespace {

    // A value as other programs read it: "." decimals, no grouping, empty for none.
    QString cell(const QVariant& v)
    {
        if (v.isNull())
            return {};
        if (v.metaType().id() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString().trimmed();
    }

    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year") });
        o.require(QStringLiteral("db"));
        const QString year = o.value(QStringLiteral("year"));
        if (o.has(QStringLiteral("year")) && (year.size() != 4 || year.toInt() < 1900))
            o.fail(QStringLiteral("--year %1: dört haneli bir yıl olmalı").arg(year));
        if (!o.ok())
            return usageError(QStringLiteral("rates"), o.error());
        const services::PayrollOpenResult opened = services::openPayrollDatabase(o.value(QStringLiteral("db")));
        if (!opened.ok) {
            err(opened.message);
            return Failed;
        }
        QString error;
        const services::RatePeriods periods = services::listRatePeriods(db::payrollConnection().database(), year, &error);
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

} // namespace

int runRates(const QStringList& args)
{
    if (args.size() < 2 || args.at(1) != QLatin1String("list"))
        return usageError(QStringLiteral("rates"), QStringLiteral("rates: alt komut gerekli (list)"));
    return list(args.mid(1));
}

} // namespace cli
