// units copy / units delete, and mapping rollover: the units screen's jobs.
#include "cli/commands.h"
#include "cli/options.h"
#include "db/connection.h"
#include "db/settings.h"
#include "services/definitions/units.h"
#include "services/shell/database_service.h"

#include <QUuid>

namespace cli {

namespace {

    bool openPayroll(const Options& o)
    {
        const services::PayrollOpenResult opened = services::openPayrollDatabase(o.value(QStringLiteral("db")));
        if (!opened.ok)
            err(opened.message);
        return opened.ok;
    }

    int exitOf(services::Outcome outcome)
    {
        switch (outcome) {
        case services::Outcome::Done: return Ok;
        case services::Outcome::Refused: return Refused;
        case services::Outcome::Failed: break;
        }
        return Failed;
    }

    int finish(services::Outcome outcome, const QStringList& lines, const QString& message)
    {
        if (outcome == services::Outcome::Done)
            out(lines.join(u'\n'));
        else
            err(message);
        return exitOf(outcome);
    }

    int copy(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("name") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        o.require(QStringLiteral("name"));
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(QStringLiteral("units"), o.error());
        if (!openPayroll(o))
            return Failed;
        const services::UnitResult r
            = services::copyUnit(db::payrollConnection().database(), unit, o.value(QStringLiteral("name")));
        return finish(r.outcome,
            { QStringLiteral("BKOD\t%1").arg(r.bkod), QStringLiteral("BIRIM\t%1").arg(o.value(QStringLiteral("name")).trimmed()),
                QStringLiteral("ISCI\t%1").arg(r.workers) },
            r.message);
    }

    int remove(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit") }, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(QStringLiteral("units"), o.error());
        if (!o.has(QStringLiteral("yes"))) {
            err(QStringLiteral("BU KAYIT SİLİNECEK Mİ (onay için --yes)"));
            return Refused;
        }
        if (!openPayroll(o))
            return Failed;
        const services::UnitResult r = services::deleteUnit(db::payrollConnection().database(), unit);
        return finish(r.outcome, { QStringLiteral("SILINDI\t%1").arg(unit) }, r.message);
    }

} // namespace

int runUnits(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("copy"))
        return copy(args.mid(1));
    if (sub == QLatin1String("delete"))
        return remove(args.mid(1));
    return usageError(QStringLiteral("units"), QStringLiteral("units: alt komut gerekli (copy, delete)"));
}

int runMapping(const QStringList& args)
{
    if (args.value(1) != QLatin1String("rollover"))
        return usageError(QStringLiteral("mapping"), QStringLiteral("mapping: alt komut gerekli (rollover)"));
    Options o(args.mid(1), { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("accounting-db") },
        { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("year"));
    const QString year = o.value(QStringLiteral("year"));
    if (o.has(QStringLiteral("year")) && (year.size() != 4 || year.toInt() < 1900))
        o.fail(QStringLiteral("--year %1: dört haneli bir yıl olmalı").arg(year));
    if (!o.ok())
        return usageError(QStringLiteral("mapping"), o.error());
    if (year.toInt() < services::kFirstMappingYear) {
        err(QStringLiteral("DİKKAT! Nakit tanımları %1 ve sonraki yıllar için güncellenebilir.").arg(services::kFirstMappingYear));
        return Refused;
    }
    if (!o.has(QStringLiteral("yes"))) {
        err(services::kRolloverQuestion + QStringLiteral(" (onay için --yes)"));
        return Refused;
    }
    if (!openPayroll(o))
        return Failed;
    // The accounting database named on the line, else the one of the user's accounting settings.
    QString problem;
    db::Connection named(QStringLiteral("cli-accounting-") + QUuid::createUuid().toString());
    QSqlDatabase accounting;
    if (o.has(QStringLiteral("accounting-db"))) {
        const QString path = o.value(QStringLiteral("accounting-db"));
        problem = named.open({ path, QStringLiteral("SYSDBA"), db::databasePassword() });
        if (!problem.isEmpty())
            problem += u'\n' + path;
        else
            accounting = named.database();
    } else {
        const services::AccountingOpenResult opened
            = services::MUHIBASEAC(db::readProgramSettings().nviyol, year);
        if (opened.ok)
            accounting = db::accountingConnection().database();
        else
            problem = (opened.message.isEmpty() ? QString() : opened.message + u'\n') + opened.databaseName;
    }
    const services::RolloverResult r
        = services::rolloverMapping(db::payrollConnection().database(), accounting, year, problem);
    return finish(r.outcome,
        { QStringLiteral("YIL\t%1").arg(year), QStringLiteral("SILINEN\t%1").arg(r.replaced),
            QStringLiteral("AKTARILAN\t%1").arg(r.carried), QStringLiteral("BUTCESIZ\t%1").arg(r.withoutBudget) },
        r.message);
}

} // namespace cli
