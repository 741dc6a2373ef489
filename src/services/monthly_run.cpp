/*
 * Stores a month's salary payroll and reads its totals back. YAZHAZIRLA checks the inputs, runs
 * the guard queries and counts the stored rows, and may ask for confirmation before any write. It
 * then runs writeMonth inside one db::UnitOfWork, which writes the ISCMAAS rows, the garnishment
 * and service-debt side writes, the removal of stale rows and the audit row, and either commits or
 * rolls back. ALTTOPLAM sums the stored month afterwards. BRUTNET rewrites the daily wages of
 * workers paid by a net contract wage. The helper queries share one error string through
 * Statement, so the first failure is kept and every later statement is skipped.
 */
#include "services/monthly_run.h"

#include "db/connection.h"
#include "db/query.h"
#include "engine/net_to_gross.h"
#include "services/audit.h"
#include "services/calendar.h"
#include "services/payroll_record.h"

#include <QSqlError>
#include <QSet>
#include <QSqlQuery>

namespace services {

using core::Money;

namespace {

    // The units a run of the selection writes: the chosen unit, or the active units of the staff filter.
    // Deletion, the guards and the totals all use this scope, so no row outside it is touched.
    QString unitScope(const Selection& s, QVariantList& values, const QString& column)
    {
        // A nonzero unit narrows the scope to that one unit. Its value is appended to the caller's
        // list, so the caller must already have appended the values of any placeholders that come
        // before this clause.
        if (s.unit != 0) {
            values << s.unit;
            return QStringLiteral(" AND %1=?").arg(column);
        }
        // With no unit chosen, the scope is the BIRIM rows with TUR='I' and AKTIF='A'. The staff
        // filter may add an MTUR condition, and any other filter adds none. The parenthesis opened
        // here is closed by the final return.
        QString scope = QStringLiteral(" AND %1 IN (SELECT BKOD FROM BIRIM WHERE TUR='I' AND AKTIF='A'").arg(column);
        if (s.filter == StaffFilter::Permanent)
            scope += QStringLiteral(" AND MTUR='N'");
        else if (s.filter == StaffFilter::Contract)
            scope += QStringLiteral(" AND MTUR='S'");
        return scope + u')';
    }

    // Runs its statement only while the shared error is still empty. If the statement fails, it
    // stores the failure there and next() returns false, so a loop over a failed or skipped
    // statement does not run at all.
    class Statement {
    public:
        Statement(const QSqlDatabase& d, const QString& sql, const QVariantList& values, QString& error)
            : m_q(d)
        {
            // An earlier failure means this statement never executes, and m_ok stays false.
            if (!error.isEmpty())
                return;
            error = db::run(m_q, sql, values);
            m_ok = error.isEmpty();
        }
        bool next() { return m_ok && m_q.next(); }
        QVariant value(int i) const { return m_q.value(i); }

    private:
        QSqlQuery m_q;
        bool m_ok = false;
    };

    // The year and month are appended before the unit values because their placeholders come first
    // in the text. The result selects the month's TUR='1' rows in the run's scope.
    QString yearMonthScope(const Selection& s, QVariantList& values)
    {
        values << s.year << s.month;
        return QStringLiteral(" WHERE YIL=? AND AY=? AND TUR='1'") + unitScope(s, values, QStringLiteral("BKOD"));
    }

    // Guards of the run; an empty string lets it go on.
    QString guard(const QSqlDatabase& d, const Selection& s, QString& error)
    {
        // The year is bound first because its placeholder comes before the unit scope's
        // placeholders.
        QVariantList values { s.year };
        // Finds each unit's latest stored month of the year. If any unit in scope has a later
        // month, the run is refused. For example, selecting month 3 while a unit's maximum is 5
        // returns the refusal.
        const QString latest = QStringLiteral("SELECT BKOD, MAX(AY) FROM ISCMAAS WHERE TUR='1' AND YIL=?")
            + unitScope(s, values, QStringLiteral("BKOD")) + QStringLiteral(" GROUP BY BKOD");
        Statement q(d, latest, values, error);
        while (q.next())
            if (q.value(1).toInt() > s.month)
                return QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz..");
        values.clear();
        // If the first query failed, the shared error makes this statement skip itself, and
        // v.next() is false.
        Statement v(d, QStringLiteral("SELECT MAX(YEVNO) FROM ISCMAAS") + yearMonthScope(s, values), values, error);
        // A positive YEVNO on any row of the month blocks the run. The number is shown as a whole
        // number.
        if (v.next() && v.value(0).toDouble() > 0)
            return QStringLiteral("DİKKAT.. %1 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. ")
                .arg(static_cast<qlonglong>(v.value(0).toDouble()));
        // An empty result does not prove that the guards ran, because a failed query also ends
        // here with an empty result. The caller must check `error` as well.
        return {};
    }

    // Returns 0 when the count query failed or was skipped, so the error has to be checked before
    // the count is trusted.
    int storedRows(const QSqlDatabase& d, const Selection& s, QString& error)
    {
        QVariantList values;
        Statement q(d, QStringLiteral("SELECT COUNT(PKAYNO) FROM ISCMAAS") + yearMonthScope(s, values), values, error);
        return q.next() ? q.value(0).toInt() : 0;
    }

    // The writes of MAASAYAZ inside the caller's unit of work.
    qint64 rowKey(int bkod, int pkayno) { return (qint64(bkod) << 32) | quint32(pkayno); }

    // The month's rows in the run's scope, by unit and worker.
    QSet<qint64> storedKeys(const QSqlDatabase& d, const Selection& s, QString& error)
    {
        // The keys found here decide two things: whether the run inserts or replaces, and which
        // stored rows are stale at the end.
        QSet<qint64> keys;
        QVariantList values;
        Statement q(d, QStringLiteral("SELECT BKOD, PKAYNO FROM ISCMAAS") + yearMonthScope(s, values), values, error);
        while (q.next())
            keys.insert(rowKey(q.value(0).toInt(), q.value(1).toInt()));
        return keys;
    }

    // The stored columns the run does not compute, read from the catalogue so that a column added later is
    // covered too: a replaced row loses them, as a new row would not have them.
    QStringList clearedColumns(const QSqlDatabase& d, QString& error)
    {
        QStringList cleared;
        // Reads the table's stored columns, excluding computed ones, in position order from the
        // database's system catalogue.
        Statement q(d,
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME='ISCMAAS' AND "
                           "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"),
            {}, error);
        // Columns that the record itself writes are excluded. Every remaining column is set to
        // NULL on a replaced row.
        while (q.next())
            if (!payrollRecordColumns().contains(q.value(0).toString()))
                cleared << q.value(0).toString();
        return cleared;
    }

    // The row statement: a plain insert into an empty month; a stored month is replaced row by row, since
    // rewriting a row in place costs the server far less than deleting the month and inserting it again.
    QString rowStatement(const QSqlDatabase& d, bool replacing, QString& error)
    {
        const QStringList& columns = payrollRecordColumns();
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!replacing)
            return QStringLiteral("INSERT INTO ISCMAAS (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));
        // A catalogue failure leaves the error set. writeMonth checks it before preparing the
        // statement.
        const QStringList cleared = clearedColumns(d, error);
        QStringList nulls;
        for (qsizetype i = 0; i < cleared.size(); ++i)
            nulls << QStringLiteral("NULL");
        // Rows are matched on the key columns, so an existing row is overwritten and a missing one
        // is inserted. The cleared columns take literal NULLs. For example, columns A,B and
        // cleared X give "(A,B,X) VALUES (?,?,NULL)".
        return QStringLiteral("UPDATE OR INSERT INTO ISCMAAS (%1) VALUES (%2) MATCHING (BKOD,PKAYNO,TUR,YIL,AY)")
            .arg((columns + cleared).join(u','), (marks + nulls).join(u','));
    }

    // Every write runs inside the caller's unit of work. The function returns the first error and
    // leaves the rollback to the caller. `rows` counts the rows written so far.
    QString writeMonth(QSqlDatabase& d, const PayrollInputs& in, const RunOptions& o, const QString& kind, int& rows)
    {
        const Selection& s = in.selection();
        QString error;
        // Rows of the scope that the run does not write again (workers no longer listed) go at the end.
        QSet<qint64> stale = storedKeys(d, s, error);
        // The run replaces rows only when the scope already holds rows. A failure in storedKeys or
        // rowStatement returns here, before anything is prepared.
        const QString sql = rowStatement(d, !stale.isEmpty(), error);
        if (!error.isEmpty())
            return error;
        QSqlQuery insert(d);
        if (!insert.prepare(sql))
            return db::describeError(insert.lastError());
        // The side statements are prepared once and reused for every worker.
        QSqlQuery icra(d), payDelete(d), payInsert(d), hizbor(d);
        icra.prepare(QStringLiteral("UPDATE ISCBORBIL SET ICRA=? WHERE PKAYNO=?"));
        payDelete.prepare(QStringLiteral("DELETE FROM IODEME WHERE PKAYNO=? AND HARNO=? AND AY=? AND YIL=?"));
        payInsert.prepare(QStringLiteral("INSERT INTO IODEME (PKAYNO,HARNO,AY,YIL,TUTAR) VALUES (?,?,?,?,?)"));
        hizbor.prepare(QStringLiteral("UPDATE ISCBORBIL SET HIZBOR=? WHERE PKAYNO=?"));

        const auto& workers = in.workers();
        const int total = static_cast<int>(workers.size());
        rows = 0;
        // Each worker's line is computed and written in list order. A failed row returns at once,
        // naming the worker by PKOD and name.
        for (const WorkerEntry& w : workers) {
            const engine::PayrollLine line = in.compute(w);
            const QVector<QVariant> record = payrollRecord(in, w, line);
            for (int i = 0; i < record.size(); ++i)
                insert.bindValue(i, record.at(i));
            if (!insert.exec())
                return QStringLiteral("%1 %2: %3").arg(w.pkod, w.adsoy, db::describeError(insert.lastError()));
            ++rows;
            // Whatever is left in stale after the loop belongs to workers no longer listed.
            stale.remove(rowKey(w.bkod, w.pkayno));
            if (line.garnishment.storeIcra)
                error = db::runPrepared(icra, { line.garnishment.storeIcra->toDouble(), w.pkayno });
            // The payment row is deleted and then inserted, so repeating the run leaves one IODEME
            // row per worker, order, month and year.
            if (error.isEmpty() && line.garnishment.writePayment && line.garnishment.orderServed) {
                error = db::runPrepared(payDelete, { w.pkayno, *line.garnishment.orderServed, s.month, s.year });
                if (error.isEmpty())
                    error = db::runPrepared(payInsert,
                        { w.pkayno, *line.garnishment.orderServed, s.month, s.year, line.garnishment.amount.toDouble() });
            }
            if (error.isEmpty() && line.serviceDebt.storeHizbor)
                error = db::runPrepared(hizbor, { line.serviceDebt.storeHizbor->toDouble(), w.pkayno });
            if (!error.isEmpty())
                return error;
            // Reports progress every 250 rows and at the last row. For example, 600 workers report
            // at 250, 500 and 600.
            if (o.progress && (rows % 250 == 0 || rows == total))
                o.progress(rows, total);
        }
        if (!stale.isEmpty()) {
            QSqlQuery del(d);
            del.prepare(QStringLiteral("DELETE FROM ISCMAAS WHERE BKOD=? AND PKAYNO=? AND TUR='1' AND YIL=? AND AY=?"));
            for (qint64 key : std::as_const(stale)) {
                // Unpacks the key that rowKey built: the high 32 bits hold the unit and the low 32
                // bits hold the worker.
                error = db::runPrepared(del, { int(key >> 32), int(key & 0xffffffff), s.year, s.month });
                if (!error.isEmpty())
                    return error;
            }
        }
        // The audit row is written in the same unit of work. Its error is returned, so a failed
        // audit rolls back the whole month. The description is cut to 150 characters.
        if (o.audit) {
            const QString description
                = QStringLiteral("YIL:%1 AY:%2 Birimi: %3").arg(s.year).arg(s.month).arg(o.unitText).left(150);
            return o.audit(d, kind, description);
        }
        return {};
    }

} // namespace

AuditHook monthlyRunAudit(const Session& session)
{
    // The session is copied into a mutable lambda. Each call fills the audit fields of that copy
    // with its own kind and description, and both record numbers are set to zero.
    return [s = session](QSqlDatabase& database, const QString& kind, const QString& description) mutable {
        s.audit.acik = description;
        s.audit.bolum = QStringLiteral("İSCİ-MAAŞ");
        s.audit.tur = kind;
        s.audit.kayno1 = 0;
        s.audit.kayno2 = 0;
        return IZLKAYIT(database, s);
    };
}

RunOutcome YAZHAZIRLA(QSqlDatabase database, const PayrollInputs& inputs, const RunOptions& options)
{
    // The checks run in order: input error, empty list, query failures, guard refusal, then
    // confirmation. Only after all of them does anything get written.
    RunOutcome out;
    const Selection& s = inputs.selection();
    if (!inputs.error().isEmpty()) {
        out.message = inputs.error();
        return out;
    }
    if (inputs.workers().empty()) {
        out.status = RunOutcome::Status::Empty;
        out.message = QStringLiteral("DİKKAT! Bordroya girecek personel bulunamadı..");
        return out;
    }
    QString error;
    // guard and storedRows share one error, so a query failure is reported before any refusal.
    const QString refusal = guard(database, s, error);
    const int existing = storedRows(database, s, error);
    if (!error.isEmpty()) {
        out.message = error;
        return out;
    }
    if (!refusal.isEmpty()) {
        out.status = RunOutcome::Status::Refused;
        out.message = refusal;
        return out;
    }
    // When stored rows exist and replacement was not approved, nothing is written. The caller asks
    // the clerk and calls again with replaceExisting set.
    if (existing > 0 && !options.replaceExisting) {
        out.status = RunOutcome::Status::NeedsConfirmation;
        out.message = QStringLiteral("D İ K K A T %1 AYI MAASLARI YAPILMIŞTIR.\nESKİ BİLGİLER SİLİNECEKTİR")
                          .arg(monthName(s.month));
        return out;
    }

    out.auditKind = existing > 0 ? QStringLiteral("D") : QStringLiteral("Y");
    {
        // The writes and the commit both happen inside this block. Any error rolls everything back
        // and resets rows to 0, so the outcome never reports rows that were undone.
        db::UnitOfWork work(database);
        if (!work.started()) {
            out.message = work.error();
            return out;
        }
        error = writeMonth(database, inputs, options, out.auditKind, out.rows);
        if (error.isEmpty())
            error = work.commit();
        if (!error.isEmpty()) {
            work.rollback();
            out.rows = 0;
            out.message = QStringLiteral("DİKKAT! Bordro kaydedilemedi, önceki kayıtlar aynen duruyor.\n%1").arg(error);
            return out;
        }
    }
    // The totals are read after the commit. A totals failure therefore leaves the status Written,
    // with the error as the message.
    out.totals = ALTTOPLAM(database, s, &error);
    out.status = RunOutcome::Status::Written;
    out.message = error;
    return out;
}

PeriodTotals ALTTOPLAM(const QSqlDatabase& database, const Selection& s, QString* errorOut)
{
    // The list is built once. A "COLUMN:NAME" entry is summed by its column and stored under its
    // name.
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
    QStringList select;
    for (const QString& c : sums)
        select << QStringLiteral("SUM(M.%1)").arg(c.section(u':', 0, 0));
    QVariantList values { s.year, s.month };
    // COUNT(*) is the first value of the result, which is why sum i is read from index i+1.
    QString sql = QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS M WHERE M.YIL=? AND M.AY=? AND M.TUR='1'")
                      .arg(select.join(u','))
        + unitScope(s, values, QStringLiteral("M.BKOD"));
    QString error;
    Statement q(database, sql, values, error);
    PeriodTotals t;
    if (q.next()) {
        t.rows = q.value(0).toInt();
        for (int i = 0; i < sums.size(); ++i) {
            // For example, "HIZBOR:HBORC" stores the sum of M.HIZBOR under the name HBORC.
            const QString name = sums.at(i).contains(u':') ? sums.at(i).section(u':', 1) : sums.at(i);
            t.values.insert(name, q.value(i + 1).toDouble());
        }
    }
    if (errorOut)
        *errorOut = error;
    return t;
}

// Loads the inputs and the net contract wages of BRUTNET='E' workers, then updates each matching
// listed worker's YEVMIYE inside one unit of work. It returns the number of workers changed, or
// -1.
int BRUTNET(QSqlDatabase database, const Selection& s, QString* errorOut)
{
    const PayrollInputs in = PayrollInputs::load(database, s);
    QString error = in.error();
    QHash<int, Money> netWage;
    {
        Statement q(database, QStringLiteral("SELECT B.PKAYNO, B.BKOD, P.SOZUCRT FROM ISCBORBIL B JOIN POZISYON P ON "
                                             "P.PKOD=B.UKOD WHERE B.BRUTNET='E' AND P.SOZUCRT>0"),
            {}, error);
        while (q.next())
            netWage.insert(q.value(0).toInt() * 100000 + q.value(1).toInt(), Money::fromDouble(q.value(2).toDouble()));
    }
    if (!error.isEmpty()) {
        if (errorOut)
            *errorOut = error;
        return -1;
    }
    db::UnitOfWork work(database);
    QSqlQuery update(database);
    update.prepare(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=? WHERE PKAYNO=? AND BKOD=?"));
    int changed = 0;
    for (const WorkerEntry& w : in.workers()) {
        const auto it = netWage.constFind(w.pkayno * 100000 + w.bkod);
        // Workers without a net contract wage are left untouched.
        if (it == netWage.cend())
            continue;
        const engine::NetToGross r = engine::BRUTNET({ it.value(), w.worker.cg, in.monthInputs(w).yearToDate.topmat1,
                                                         w.unit.mtur, in.context().institution.asucIstisna },
            in.context().rates);
        if (!r.yevmiye)
            continue;
        update.bindValue(0, r.yevmiye->toDouble());
        update.bindValue(1, w.pkayno);
        update.bindValue(2, w.bkod);
        // The first failed update stops the loop. The commit is then skipped and -1 is returned.
        if (!update.exec()) {
            error = db::describeError(update.lastError());
            break;
        }
        ++changed;
    }
    if (error.isEmpty())
        error = work.commit();
    if (!error.isEmpty()) {
        if (errorOut)
            *errorOut = error;
        return -1;
    }
    return changed;
}

} // namespace services
