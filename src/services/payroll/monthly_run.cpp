/*
 * Runs the monthly payroll through the shared writer. YAZHAZIRLA either computes every worker's
 * line first, or accepts lines already computed for the same list. storeLines then hands
 * writePayroll one PayrollRowWrite per index, carrying the record values and a callback for the
 * garnishment and service-debt writes. writePayroll's status is mapped to a RunOutcome, and on
 * success the totals are read through db::PayrollRows. BRUTNET rewrites daily wages from net
 * contract wages inside one unit of work.
 */
#include "services/payroll/monthly_run.h"

#include "db/connection.h"
#include "db/worker_rows.h"
#include "engine/net_to_gross.h"
#include "services/payroll/payroll_record.h"
#include "services/payroll/payroll_writer.h"
#include "services/shell/audit.h"
#include "services/shell/calendar.h"

namespace services {

using core::Money;

namespace {

    // The side writes of a computed worker: garnishment and service-debt balances, the order's payment.
    QString orderWrites(db::WorkerRows& workers, const Selection& s, const WorkerEntry& w, const engine::PayrollLine& line)
    {
        // Each write runs only while the previous one succeeded. The first failure's text is
        // returned, and an empty text means success.
        db::Error e;
        if (line.garnishment.storeIcra)
            e = workers.setGarnishmentBalance(w.pkayno, *line.garnishment.storeIcra);
        if (e.ok() && line.garnishment.writePayment && line.garnishment.orderServed)
            e = workers.replaceGarnishmentPayment(w.pkayno, *line.garnishment.orderServed, s.month, s.year, line.garnishment.amount);
        if (e.ok() && line.serviceDebt.storeHizbor)
            e = workers.setServiceDebtBalance(w.pkayno, *line.serviceDebt.storeHizbor);
        return e.text();
    }

    // Stored sums and the names the printouts know them by ("FAZMES:FMES" is printed as FMES).
    const QStringList& totalColumns()
    {
        // The list is built once and shared by ALTTOPLAM and periodTotalColumns.
        static const QStringList sums = [] {
            QStringList c { "YEVTUT", "KIDTUT", "YEMTUT", "ACOCYRD", "EKTAZ", "ISSIZD", "ISSIZI", "SSKMATRAH", "SIGHD",
                "SIGHI", "KANEK", "FARK" };
            for (int i = 1; i <= 10; ++i)
                c << QStringLiteral("KAZ%1").arg(i);
            c << QStringList { "FAZMES:FMES", "VIADE:ASGIND", "GELTOP", "GELVER", "DAMVER", "SENDIKA", "KIRA", "ICRA",
                "GVMAT", "HIZBOR:HBORC" };
            for (int i = 1; i <= 5; ++i)
                c << QStringLiteral("KES%1").arg(i);
            c << QStringList { "OZELKES", "KESTOP", "NET", "BES", "AILEYRD", "COCYRD", "COCYRD1", "FMHI", "FMCT", "FMPZ",
                "FMBY", "GELVER1", "DAMVER1", "GELVERKES", "DAMVERKES" };
            return c;
        }();
        return sums;
    }

    // A stored daily wage the program's rules refuse (written before they held, or by another program).
} // namespace

const QStringList& periodTotalColumns() { return totalColumns(); }

// Copies the selection's period, unit, staff filter and passive flag into the scope. The kind is
// given by the caller.
db::PayrollScope payrollScope(const Selection& s, const QString& kind)
{
    db::PayrollScope scope;
    scope.year = s.year;
    scope.month = s.month;
    scope.kind = kind;
    scope.unit = s.unit;
    scope.staff = s.filter;
    scope.includePassive = s.includePassive;
    return scope;
}

AuditHook monthlyRunAudit(const Session& session)
{
    return [s = session](QSqlDatabase& database, const QString& kind, const QString& description) mutable {
        s.audit.acik = description;
        s.audit.bolum = QStringLiteral("İSCİ-MAAŞ");
        s.audit.tur = kind;
        s.audit.kayno1 = 0;
        s.audit.kayno2 = 0;
        return IZLKAYIT(database, s);
    };
}

namespace {

    // What stops a run before any line: the inputs' failure or refusal, an empty list. False with `out` set.
    bool runnable(const PayrollInputs& inputs, RunOutcome& out)
    {
        // An input error becomes Refused when the inputs mark it as a refusal, for example missing
        // rates; otherwise it becomes Failed.
        if (!inputs.error().isEmpty()) {
            out.status = inputs.refused() ? RunOutcome::Status::Refused : RunOutcome::Status::Failed;
            out.message = inputs.error();
            return false;
        }
        if (inputs.workers().empty()) {
            out.status = RunOutcome::Status::Empty;
            out.message = QStringLiteral("DİKKAT! Bordroya girecek personel bulunamadı..");
            return false;
        }
        return true;
    }

    // The guards, the rows of the lines (one per listed worker) and the side writes, then the totals.
    RunOutcome storeLines(
        QSqlDatabase database, const PayrollInputs& inputs, const std::vector<engine::PayrollLine>& lines, const RunOptions& options)
    {
        RunOutcome out;
        const Selection& s = inputs.selection();
        PayrollWriteRequest request;
        request.scope = payrollScope(s);
        request.replaceExisting = options.replaceExisting;
        request.monthName = monthName(s.month);
        request.progress = options.progress;
        request.afterGuards = options.afterGuards;
        if (options.audit)
            request.audit = [&](QSqlDatabase& d, const QString& kind) {
                return options.audit(d, kind, QStringLiteral("YIL:%1 AY:%2 Birimi: %3").arg(s.year).arg(s.month).arg(options.unitText).left(150));
            };
        db::WorkerRows workers(database);
        const auto& list = inputs.workers();
        // writePayroll asks for row i through this lambda. `lines` must line up with the list by
        // index, which both YAZHAZIRLA overloads ensure.
        const PayrollWriteOutcome w = writePayroll(database, request, static_cast<int>(list.size()), [&](int i) {
            const WorkerEntry& e = list[static_cast<size_t>(i)];
            const engine::PayrollLine& line = lines[static_cast<size_t>(i)];
            PayrollRowWrite row;
            row.bkod = e.bkod;
            row.pkayno = e.pkayno;
            row.label = e.pkod + u' ' + e.adsoy;
            row.values = payrollRecord(inputs, e, line);
            // The line is captured by value; the workers, the selection and the entry are captured
            // by reference and outlive the call.
            row.alsoWrite = [&workers, &s, &e, line](QSqlDatabase&) { return orderWrites(workers, s, e, line); };
            return row;
        });
        out.message = w.message;
        out.auditKind = w.auditKind;
        // Every status except Written returns at once with writePayroll's message. Only a write
        // that succeeded goes on to the totals.
        switch (w.status) {
        case PayrollWriteOutcome::Status::Written: break;
        case PayrollWriteOutcome::Status::NeedsConfirmation: out.status = RunOutcome::Status::NeedsConfirmation; return out;
        case PayrollWriteOutcome::Status::Refused: out.status = RunOutcome::Status::Refused; return out;
        case PayrollWriteOutcome::Status::Failed: out.status = RunOutcome::Status::Failed; return out;
        case PayrollWriteOutcome::Status::Stopped: out.status = RunOutcome::Status::Stopped; return out;
        }
        out.rows = w.rows;
        QString error;
        // A totals failure does not undo the write. The status stays Written and the error becomes
        // the message.
        out.totals = ALTTOPLAM(database, s, &error);
        out.status = RunOutcome::Status::Written;
        out.message = error;
        return out;
    }

} // namespace

RunOutcome YAZHAZIRLA(QSqlDatabase database, const PayrollInputs& inputs, const RunOptions& options)
{
    RunOutcome out;
    if (!runnable(inputs, out))
        return out;
    const auto& list = inputs.workers();
    // Every line is computed before the first write: a worker whose amounts leave what the money type
    // holds stops the run with his name, never the program, and nothing is written.
    std::vector<engine::PayrollLine> lines;
    lines.reserve(list.size());
    for (const WorkerEntry& e : list) {
        // The first worker out of range stops the run as Refused. The message is set by
        // computeWithinRange.
        std::optional<engine::PayrollLine> line = inputs.computeWithinRange(e, out.message);
        if (!line) {
            out.status = RunOutcome::Status::Refused;
            return out;
        }
        lines.push_back(std::move(*line));
    }
    return storeLines(database, inputs, lines, options);
}

RunOutcome YAZHAZIRLA(
    QSqlDatabase database, const PayrollInputs& inputs, const std::vector<engine::PayrollLine>& lines, const RunOptions& options)
{
    RunOutcome out;
    if (!runnable(inputs, out))
        return out;
    // Lines of another list are not this list's: computed again from the inputs.
    if (lines.size() != inputs.workers().size())
        return YAZHAZIRLA(database, inputs, options);
    // These lines were not computed here, so only the stored-wage check that computeWithinRange
    // would have made is repeated.
    for (const WorkerEntry& e : inputs.workers())
        if (out.message = inputs.storedWageRefusal(e); !out.message.isEmpty()) {
            out.status = RunOutcome::Status::Refused;
            return out;
        }
    return storeLines(database, inputs, lines, options);
}

ListTotals listTotals(const std::vector<engine::PayrollLine>& lines)
{
    ListTotals t;
    for (const engine::PayrollLine& l : lines) {
        t.geltop += l.geltop;
        t.kestop += l.kestop;
        t.net += l.net;
    }
    // The count is the number of lines. For an empty vector, it is 0 and all sums are zero.
    t.count = static_cast<int>(lines.size());
    return t;
}

PeriodTotals ALTTOPLAM(const QSqlDatabase& database, const Selection& s, QString* errorOut)
{
    QStringList columns;
    for (const QString& c : totalColumns())
        columns << c.section(u':', 0, 0);
    db::Error error;
    PeriodTotals t;
    // The sums are keyed by column. A column with no sum reads as a default Money.
    const QHash<QString, Money> sums = db::PayrollRows(database).sums(payrollScope(s), columns, t.rows, error);
    for (const QString& c : totalColumns())
        t.values.insert(c.contains(u':') ? c.section(u':', 1) : c, sums.value(c.section(u':', 0, 0)));
    if (errorOut)
        *errorOut = error.text();
    return t;
}

engine::NetToGross netToGross(const PayrollInputs& in, const WorkerEntry& w, Money contractWage)
{
    return engine::BRUTNET(
        { contractWage, w.worker.cg, in.monthInputs(w).yearToDate.topmat1, w.unit.mtur, in.context().institution.asucIstisna },
        in.context().rates);
}

int BRUTNET(QSqlDatabase database, const Selection& s, QString* errorOut)
{
    const PayrollInputs in = PayrollInputs::load(database, s);
    db::WorkerRows workers(database);
    // A load failure is turned into a db::Error, so the wage read is skipped and -1 is returned.
    db::Error error = in.error().isEmpty() ? db::Error {} : db::Error::other(in.error());
    const QHash<qint64, Money> netWage = error.ok() ? workers.netContractWages(error) : QHash<qint64, Money> {};
    if (!error.ok()) {
        if (errorOut)
            *errorOut = error.text();
        return -1;
    }
    db::UnitOfWork work(database);
    int changed = 0;
    for (const WorkerEntry& w : in.workers()) {
        const auto it = netWage.constFind(db::unitWorkerKey(w.bkod, w.pkayno));
        if (it == netWage.cend())
            continue;
        const engine::NetToGross r = netToGross(in, w, it.value());
        if (!r.yevmiye)
            continue;
        // The first failed write stops the loop. The commit is then skipped and -1 is returned.
        error = workers.setDailyWage(w.pkayno, w.bkod, *r.yevmiye);
        if (!error.ok())
            break;
        ++changed;
    }
    QString text = error.text();
    if (text.isEmpty())
        text = work.commit();
    if (!text.isEmpty()) {
        if (errorOut)
            *errorOut = text;
        return -1;
    }
    return changed;
}

} // namespace services
