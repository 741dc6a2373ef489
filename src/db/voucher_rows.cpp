/*
 * Serves the payroll voucher: it reads sums, union dues, per-worker values and booking stamps from
 * ISCMAAS, keeps a work table ISCQRNAK of voucher lines per user and attachment, and books
 * vouchers into the accounting database. Every ISCMAAS query gets its filter from scopeCondition,
 * and resolveUnits may first turn the unit filters into a fixed list of codes so that later
 * queries use an IN list instead of a subquery. VoucherRows and VoucherAccountingRows each query
 * one connection directly, while VoucherBooking sends every statement through a
 * TwoDatabaseTransaction shared with its caller, choosing the payroll or accounting side per call.
 * Bulk line inserts are cut into runs by inBatches and written as EXECUTE BLOCK statements built
 * by groupedInsert.
 */
#include "db/voucher_rows.h"

#include "db/query.h"
#include "db/schema.h"
#include "db/schema_upgrade.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace db {

namespace {

    // NULL counts as 0; any other value is rounded to the nearest whole number, halves away from
    // zero, so 12.5 gives 13.
    qint64 wholeOf(const QVariant& v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble())); }

    // Column names are pasted into SQL text, so only an uppercase letter followed by uppercase
    // letters or digits passes: "BRUT" passes, "M.BRUT" and "brut" do not.
    bool plainColumn(const QString& name)
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9]*$"));
        return plain.match(name).hasMatch();
    }

    // NULL becomes an empty string; other values are trimmed of surrounding spaces.
    QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

    // One column of a grouped insert: its name, the type of its parameter and the parameter's name.
    struct BlockColumn {
        const char* name;
        const char* type;
        // Own columns get the row index appended to this name, so "O" becomes O0, O1 and so on.
        const char* parameter;
    };

    // An EXECUTE BLOCK inserting `rows` rows into `table`: the `shared` columns take one value, bound
    // once for all the rows, the `own` columns a value per row. A run of per-worker lines differs only in
    // the amount and the worker's account, so binding the rest once saves most of the work per line.
    // Values: the shared ones, then the own ones row by row.
    QString groupedInsert(const char* table, const std::vector<BlockColumn>& shared, const std::vector<BlockColumn>& own, int rows)
    {
        QStringList parameters, names, sharedMarks;
        for (const BlockColumn& c : shared) {
            parameters << QStringLiteral("%1 %2=?").arg(QLatin1String(c.parameter), QLatin1String(c.type));
            names << QLatin1String(c.name);
            sharedMarks << u':' + QLatin1String(c.parameter);
        }
        // Own parameters are declared row by row, which fixes the binding order: shared values,
        // then row 0's own values, then row 1's. With own columns S and O and two rows: S0, O0,
        // S1, O1.
        for (int r = 0; r < rows; ++r)
            for (const BlockColumn& c : own)
                parameters << QStringLiteral("%1%2 %3=?").arg(QLatin1String(c.parameter)).arg(r).arg(QLatin1String(c.type));
        for (const BlockColumn& c : own)
            names << QLatin1String(c.name);
        // Each INSERT starts with the shared marks; the loop below appends the row's own marks,
        // each with a leading comma.
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3").arg(QLatin1String(table), names.join(u','), sharedMarks.join(u','));
        QString body;
        for (int r = 0; r < rows; ++r) {
            body += head;
            for (const BlockColumn& c : own)
                body += QStringLiteral(",:%1%2").arg(QLatin1String(c.parameter)).arg(r);
            body += QStringLiteral(");");
        }
        // With table T, shared {A, INTEGER, X}, own {B, INTEGER, Y} and two rows the text is
        // EXECUTE BLOCK (X INTEGER=?,Y0 INTEGER=?,Y1 INTEGER=?) AS BEGIN INSERT INTO T (A,B)
        // VALUES (:X,:Y0);INSERT INTO T (A,B) VALUES (:X,:Y1); END.
        return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END").arg(parameters.join(u','), body);
    }

    // Cuts `count` lines into batches of at most `most` consecutive lines that share their shared
    // columns (`same(first, other)`), and hands each batch to `batch(from, rows)`.
    template <typename Same, typename Batch>
    Error inBatches(size_t count, size_t most, Same same, Batch batch)
    {
        for (size_t from = 0; from < count;) {
            size_t to = from + 1;
            // Each line is compared with the first line of the batch, not with the previous one; a
            // batch ends at `most` lines or at the first line that differs. Lines A A B A with
            // most 2 give [0,2), [2,3) and [3,4). No lines means no batch.
            while (to < count && to - from < most && same(from, to))
                ++to;
            // The first failing batch stops the loop; earlier batches have already been written.
            if (Error e = batch(from, int(to - from)); !e.ok())
                return e;
            from = to;
        }
        return {};
    }

    // Covers the fields that fill the shared columns of the work table; borc, alacak and ckod are
    // bound per row, so lines differing only in those still share a batch.
    bool sameDefinition(const VoucherWorkLine& a, const VoucherWorkLine& b)
    {
        return a.hesno == b.hesno && a.bkayno == b.bkayno && a.k == b.k && a.f == b.f && a.ft == b.ft && a.e == b.e && a.dur == b.dur
            && a.tur == b.tur && a.acik == b.acik;
    }

} // namespace

// Appends the values in the order of the marks it writes, so any values for marks that come
// earlier in the statement must already be in `values`. The alias, such as "M.", is prefixed to
// every column.
QString scopeCondition(const VoucherScope& scope, const QString& alias, QVariantList& values)
{
    QString c = QStringLiteral("%1TUR=? AND %1AY=? AND %1YIL=?").arg(alias);
    values << scope.kind << scope.month << scope.year;
    if (scope.unit > 0) {
        c += QStringLiteral(" AND %1BKOD=?").arg(alias);
        values << scope.unit;
    }
    // With a resolved list the unit filters become an IN list; an empty list gives 1=0, matching
    // nothing, since an empty IN () is not valid SQL.
    if ((scope.activeUnitsOnly || !scope.staff.isEmpty()) && scope.unitsResolved) {
        if (scope.units.empty())
            return c + QStringLiteral(" AND 1=0");
        QStringList marks;
        for (int unit : scope.units) {
            marks << QStringLiteral("?");
            values << unit;
        }
        return c + QStringLiteral(" AND %1BKOD IN (%2)").arg(alias, marks.join(u','));
    }
    // Not resolved: the same filters as a subquery on BIRIM, evaluated by the database on each
    // query.
    if (scope.activeUnitsOnly || !scope.staff.isEmpty()) {
        // A unit without an active mark counts as active; only "P" (passive) is left out.
        c += QStringLiteral(" AND %1BKOD IN (SELECT B.BKOD FROM BIRIM B WHERE B.TUR='I'").arg(alias);
        if (scope.activeUnitsOnly)
            c += QStringLiteral(" AND COALESCE(B.AKTIF,'')<>'P'");
        if (!scope.staff.isEmpty()) {
            c += QStringLiteral(" AND B.MTUR=?");
            values << scope.staff;
        }
        c += u')';
    }
    return c;
}

VoucherRows::VoucherRows(QSqlDatabase payroll)
    : m_db(std::move(payroll))
{
}

Error VoucherRows::resolveUnits(VoucherScope& scope) const
{
    // Earlier results are cleared first, so a failed or unfiltered call leaves unitsResolved false
    // and scopeCondition falls back to the subquery.
    scope.units.clear();
    scope.unitsResolved = false;
    if (!scope.activeUnitsOnly && scope.staff.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT BKOD FROM BIRIM WHERE TUR='I'");
    QVariantList values;
    if (scope.activeUnitsOnly)
        sql += QStringLiteral(" AND COALESCE(AKTIF,'')<>'P'"); // no mark counts as active
    if (!scope.staff.isEmpty()) {
        sql += QStringLiteral(" AND MTUR=?");
        values << scope.staff;
    }
    // The single unit, when set, narrows the list too, so the IN list never holds codes the BKOD=?
    // condition would exclude anyway.
    if (scope.unit > 0) {
        sql += QStringLiteral(" AND BKOD=?");
        values << scope.unit;
    }
    QSqlQuery q(m_db);
    const Error error = execute(q, sql + QStringLiteral(" ORDER BY BKOD"), values);
    while (error.ok() && q.next())
        scope.units.push_back(q.value(0).toInt());
    scope.unitsResolved = error.ok();
    return error;
}

Error VoucherRows::sums(const VoucherScope& scope, const std::vector<QString>& columns, ColumnSums& sums) const
{
    sums.clear();
    QStringList parts;
    // Every name is checked before any query runs; one bad name returns an error with `sums` left
    // empty. No columns means no query at all.
    for (const QString& c : columns) {
        if (!plainColumn(c))
            return Error::other(QStringLiteral("Geçersiz sütun adı: %1").arg(c));
        parts << QStringLiteral("SUM(%1)").arg(c);
    }
    if (parts.isEmpty())
        return {};
    QVariantList values;
    const QString where = scopeCondition(scope, QString(), values);
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT %1 FROM ISCMAAS WHERE %2").arg(parts.join(u','), where), values);
    if (!error.ok())
        return error;
    const bool row = q.next();
    // Without a row every column gets a zero Money.
    for (int i = 0; i < int(columns.size()); ++i)
        sums[columns[i]] = row ? moneyOf(q.value(i)) : core::Money();
    return {};
}

Error VoucherRows::unionDues(const VoucherScope& scope, std::map<int, core::Money>& byEsenkod) const
{
    byEsenkod.clear();
    QVariantList values;
    const QString where = scopeCondition(scope, QStringLiteral("M."), values);
    QSqlQuery q(m_db);
    // Dues are grouped by the union's ESENKOD; a SENKOD with no matching worker-union row (TUR
    // 'I') falls under 0, and rows with zero dues are skipped.
    const Error error = execute(q,
        QStringLiteral("SELECT COALESCE(S.ESENKOD,0), SUM(M.SENDIKA) FROM ISCMAAS M "
                       "LEFT JOIN SENDIKA S ON S.SENKOD=M.SENKOD AND S.TUR='I' "
                       "WHERE %1 AND M.SENDIKA<>0 GROUP BY 1")
            .arg(where),
        values);
    if (!error.ok())
        return error;
    while (q.next())
        byEsenkod[q.value(0).toInt()] += moneyOf(q.value(1));
    return {};
}

Error VoucherRows::workerValues(const VoucherScope& scope, const std::vector<QString>& columns, std::vector<WorkerValues>& rows) const
{
    rows.clear();
    QStringList list;
    for (const QString& c : columns) {
        if (!plainColumn(c))
            return Error::other(QStringLiteral("Geçersiz sütun adı: %1").arg(c));
        list << QStringLiteral("M.") + c;
    }
    QVariantList values;
    const QString where = scopeCondition(scope, QStringLiteral("M."), values);
    QSqlQuery q(m_db);
    // The LEFT JOIN keeps workers without a SICIL row, with a NULL CKOD; the requested column
    // values start at result index 3.
    const Error error = execute(q,
        QStringLiteral("SELECT M.BKOD, M.PKAYNO, S.CKOD%1 FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                       "WHERE %2 ORDER BY M.PKAYNO, M.BKOD")
            .arg(list.isEmpty() ? QString() : u',' + list.join(u','), where),
        values);
    if (!error.ok())
        return error;
    while (q.next()) {
        WorkerValues w;
        w.bkod = q.value(0).toInt();
        w.pkayno = q.value(1).toInt();
        w.ckod = q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toInt());
        for (int i = 0; i < int(columns.size()); ++i)
            w.values.push_back(moneyOf(q.value(3 + i)));
        rows.push_back(std::move(w));
    }
    return {};
}

Error VoucherRows::stamps(const VoucherScope& scope, std::vector<VoucherStamp>& stamps) const
{
    stamps.clear();
    QVariantList values;
    const QString where = scopeCondition(scope, QString(), values);
    QSqlQuery q(m_db);
    // One stamp per pair of voucher number and record number, NULL read as 0, with its row count;
    // rows never booked give (0, 0, n).
    const Error error = execute(q,
        QStringLiteral("SELECT COALESCE(YEVNO,0), COALESCE(YEVKAYNO,0), COUNT(*) FROM ISCMAAS WHERE %1 GROUP BY 1,2").arg(where),
        values);
    while (error.ok() && q.next())
        stamps.push_back({ wholeOf(q.value(0)), wholeOf(q.value(1)), q.value(2).toInt() });
    return error;
}

Error VoucherRows::rowCount(const VoucherScope& scope, int& rows) const
{
    QVariantList values;
    const QString where = scopeCondition(scope, QString(), values);
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE %1").arg(where), values);
    // `rows` is 0 on a failed query.
    rows = error.ok() && q.next() ? q.value(0).toInt() : 0;
    return error;
}

Error VoucherRows::rowsWithRecordNumber(qint64 yevkayno, int& rows) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YEVKAYNO=?"), { yevkayno });
    rows = error.ok() && q.next() ? q.value(0).toInt() : 0;
    return error;
}

Error VoucherRows::ensureWorkTable()
{
    Error error;
    // An existing table returns the ok error; a failed check returns its error without trying to
    // create.
    if (hasTable(m_db, QStringLiteral("ISCQRNAK"), error) || !error.ok())
        return error;
    const QString failure = executeDdl(m_db, { QString::fromLatin1(kVoucherWorkTableDdl) });
    // Another workstation may have made it at the same moment.
    if (!failure.isEmpty() && !hasTable(m_db, QStringLiteral("ISCQRNAK"), error))
        return Error::other(failure);
    // The table either was just created or was found after a failed create.
    return {};
}

Error VoucherRows::attachmentId(qint64& id) const
{
    QSqlQuery q(m_db);
    // The id of this connection's attachment; together with the user number it keys the work lines
    // in BAGNO. It is 0 on a failed query.
    const Error error = execute(q, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    id = error.ok() && q.next() ? q.value(0).toLongLong() : 0;
    return error;
}

Error VoucherRows::replaceWorkLines(int usrno, qint64 attachment, QChar kind, const std::vector<VoucherWorkLine>& lines)
{
    QSqlQuery q(m_db);
    // Lines of attachments that ended without closing the screen (a crash, a lost network).
    Error error = execute(q,
        QStringLiteral("DELETE FROM ISCQRNAK WHERE BAGNO IS NULL OR BAGNO NOT IN (SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS)"));
    // Then this user's own lines under this attachment, so the new lines replace the old ones
    // instead of adding to them.
    if (error.ok())
        error = removeWorkLines(usrno, attachment);
    if (!error.ok())
        return error;
    // The order here must match the order values are appended in the batch below; the k, f and e
    // lists are appended whole, so they must hold 5, 4 and 4 values to fill K1–K5, F1–F4 and
    // E1–E4.
    static const std::vector<BlockColumn> kShared { { "USRNO", "SMALLINT", "U" }, { "BAGNO", "BIGINT", "G" }, { "MTUR", "CHAR(1)", "M" },
        { "HESNO", "VARCHAR(15)", "H" }, { "BKAYNO", "INTEGER", "B" }, { "K1", "VARCHAR(15)", "K1" }, { "K2", "VARCHAR(15)", "K2" },
        { "K3", "VARCHAR(15)", "K3" }, { "K4", "VARCHAR(15)", "K4" }, { "K5", "VARCHAR(15)", "K5" }, { "F1", "VARCHAR(15)", "F1" },
        { "F2", "VARCHAR(15)", "F2" }, { "F3", "VARCHAR(15)", "F3" }, { "F4", "VARCHAR(15)", "F4" }, { "FT", "VARCHAR(2)", "FT" },
        { "E1", "VARCHAR(15)", "E1" }, { "E2", "VARCHAR(15)", "E2" }, { "E3", "VARCHAR(15)", "E3" }, { "E4", "VARCHAR(15)", "E4" },
        { "DUR", "CHAR(1)", "D" }, { "TUR", "CHAR(1)", "T" }, { "ACIK", "VARCHAR(60)", "A" } };
    // SIRA is each line's position in `lines` plus one, which workLines uses to read the lines
    // back in order.
    static const std::vector<BlockColumn> kOwn { { "SIRA", "INTEGER", "S" }, { "BORC", "DOUBLE PRECISION", "O" },
        { "ALACAK", "DOUBLE PRECISION", "L" }, { "CKOD", "SMALLINT", "C" } };
    // Prepared blocks are kept by row count, so a run of full 96-line batches is prepared only
    // once.
    std::map<int, QSqlQuery> prepared; // by the number of rows
    return inBatches(
        lines.size(), 96, [&](size_t a, size_t b) { return sameDefinition(lines[a], lines[b]); },
        [&](size_t from, int rows) {
            auto it = prepared.find(rows);
            if (it == prepared.end()) {
                QSqlQuery batch(m_db);
                if (!batch.prepare(groupedInsert("ISCQRNAK", kShared, kOwn, rows)))
                    return Error::fromSql(batch.lastError());
                it = prepared.emplace(rows, std::move(batch)).first;
            }
            const VoucherWorkLine& first = lines[from];
            // Shared text values are cut to their column lengths: HESNO 15, FT 2, DUR and TUR 1,
            // ACIK 60; `kind` fills MTUR.
            QVariantList v { usrno, attachment, QString(kind), first.hesno.left(15), first.bkayno };
            for (const QString& p : first.k)
                v << p;
            for (const QString& p : first.f)
                v << p;
            v << first.ft.left(2);
            for (const QString& p : first.e)
                v << p;
            v << first.dur.left(1) << first.tur.left(1) << first.acik.left(60);
            for (int i = 0; i < rows; ++i) {
                const VoucherWorkLine& l = lines[from + size_t(i)];
                v << int(from) + i + 1 << QVariant::fromValue(l.borc) << QVariant::fromValue(l.alacak) << l.ckod;
            }
            return executePrepared(it->second, v);
        });
}

Error VoucherRows::removeWorkLines(int usrno, qint64 attachment)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("DELETE FROM ISCQRNAK WHERE USRNO=? AND BAGNO=?"), { usrno, attachment });
}

Error VoucherRows::workLines(int usrno, qint64 attachment, std::vector<VoucherWorkLine>& lines) const
{
    lines.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT HESNO,BKAYNO,K1,K2,K3,K4,K5,F1,F2,F3,F4,FT,E1,E2,E3,E4,BORC,ALACAK,DUR,TUR,CKOD,ACIK "
                       "FROM ISCQRNAK WHERE USRNO=? AND BAGNO=? ORDER BY SIRA"),
        { usrno, attachment });
    // Rows are read only when the query succeeded.
    while (error.ok() && q.next()) {
        VoucherWorkLine l;
        l.hesno = textOf(q.value(0));
        l.bkayno = wholeOf(q.value(1));
        for (int i = 0; i < 5; ++i)
            l.k[i] = textOf(q.value(2 + i));
        for (int i = 0; i < 4; ++i)
            l.f[i] = textOf(q.value(7 + i));
        l.ft = textOf(q.value(11));
        for (int i = 0; i < 4; ++i)
            l.e[i] = textOf(q.value(12 + i));
        l.borc = moneyOf(q.value(16));
        l.alacak = moneyOf(q.value(17));
        l.dur = textOf(q.value(18));
        l.tur = textOf(q.value(19));
        l.ckod = q.value(20).isNull() ? QVariant() : QVariant(q.value(20).toInt());
        // ACIK keeps its spaces, unlike the other text columns.
        l.acik = q.value(21).toString();
        lines.push_back(l);
    }
    return error;
}

VoucherAccountingRows::VoucherAccountingRows(QSqlDatabase accounting, int year, bool yearColumns)
    : m_db(std::move(accounting))
    , m_year(year)
    , m_yearColumns(yearColumns)
{
}

Error VoucherAccountingRows::payee(const QVariant& ckod, Payee& payee, bool& found) const
{
    payee = {};
    found = false;
    // A NULL code gives `found` false without a query.
    if (ckod.isNull())
        return {};
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT C.CKOD,CARI,YETKILI,VERDA,VERNO,BANKA,SUBE,BANHES,TCKNO FROM CARI C "
                       "LEFT JOIN CBANKA B ON(B.CKOD=C.CKOD) WHERE C.CKOD=? ORDER BY CARI"),
        { ckod.toInt() });
    // The LEFT JOIN finds a payee with no bank row; with several bank rows only the first one read
    // is used. Column 0 (C.CKOD) is not read.
    if (error.ok() && q.next()) {
        found = true;
        payee = { textOf(q.value(1)), textOf(q.value(2)), textOf(q.value(3)), textOf(q.value(4)), textOf(q.value(5)),
            textOf(q.value(6)), textOf(q.value(7)), textOf(q.value(8)) };
    }
    return error;
}

Error VoucherAccountingRows::voucherExists(qint64 kayno, bool& exists) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT KAYNO FROM YEVMIYE WHERE KAYNO=?"), { kayno });
    exists = error.ok() && q.next();
    return error;
}

VoucherBooking::VoucherBooking(TwoDatabaseTransaction& transaction, int year, bool yearColumns)
    : m_tx(transaction)
    , m_year(year)
    , m_yearColumns(yearColumns)
{
}

Error VoucherBooking::stamps(const VoucherScope& scope, std::vector<VoucherStamp>& stamps)
{
    stamps.clear();
    QVariantList values;
    const QString where = scopeCondition(scope, QString(), values);
    QVector<QVector<QVariant>> rows;
    const Error error = m_tx.select(TwoDatabaseTransaction::Payroll,
        QStringLiteral("SELECT COALESCE(YEVNO,0), COALESCE(YEVKAYNO,0), COUNT(*) FROM ISCMAAS WHERE %1 GROUP BY 1,2").arg(where), values,
        rows);
    // Same grouping as VoucherRows::stamps, but read through the transaction's payroll side.
    for (const auto& r : std::as_const(rows))
        stamps.push_back({ wholeOf(r.value(0)), wholeOf(r.value(1)), r.value(2).toInt() });
    return error;
}

Error VoucherBooking::rowsStamped(qint64 yevkayno, int& rows)
{
    QVector<QVector<QVariant>> r;
    const Error error = m_tx.select(TwoDatabaseTransaction::Payroll, QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YEVKAYNO=?"),
        { yevkayno }, r);
    // 0 when the select returns no row, including after a failure.
    rows = r.isEmpty() ? 0 : r.first().value(0).toInt();
    return error;
}

Error VoucherBooking::voucherExists(qint64 kayno, bool& exists)
{
    QVector<QVector<QVariant>> r;
    const Error error = m_tx.select(TwoDatabaseTransaction::Accounting, QStringLiteral("SELECT KAYNO FROM YEVMIYE WHERE KAYNO=?"), { kayno }, r);
    // Any returned row means the record exists; check `error` as well, since a failed select also
    // leaves `r` empty.
    exists = !r.isEmpty();
    return error;
}

Error VoucherBooking::deleteVoucher(qint64 kayno)
{
    // The lines (MUHHAR) are deleted before the header (YEVMIYE), and the header only when the
    // lines' delete succeeded.
    Error error = m_tx.execute(TwoDatabaseTransaction::Accounting, QStringLiteral("DELETE FROM MUHHAR WHERE KAYNO=?"), { kayno });
    if (error.ok())
        error = m_tx.execute(TwoDatabaseTransaction::Accounting, QStringLiteral("DELETE FROM YEVMIYE WHERE KAYNO=?"), { kayno });
    return error;
}

namespace {
    Error nextOf(TwoDatabaseTransaction& tx, const QString& sql, qint64& value)
    {
        QVector<QVector<QVariant>> r;
        const Error error = tx.select(TwoDatabaseTransaction::Accounting, sql, {}, r);
        // 0 when the select returns no row.
        value = r.isEmpty() ? 0 : r.first().value(0).toLongLong();
        return error;
    }
} // namespace

Error VoucherBooking::nextRecordNumber(qint64& kayno)
{
    // GEN_ID with step 1 takes a new number on every call.
    return nextOf(m_tx, QStringLiteral("SELECT GEN_ID(GEN_YEVKAYNO,1) YENINO FROM RDB$DATABASE"), kayno);
}

Error VoucherBooking::nextVoucherNumber(qint64& yevno)
{
    return nextOf(m_tx, QStringLiteral("SELECT GEN_ID(GEN_YEVNO,1) YENINO FROM RDB$DATABASE"), yevno);
}

Error VoucherBooking::signatories(const QString& bkod0, AccountingSignatories& s)
{
    s = {};
    QVector<QVector<QVariant>> r;
    // The officer and title come from the first TANIM row; no row leaves them empty.
    Error error = m_tx.select(TwoDatabaseTransaction::Accounting, QStringLiteral("SELECT SAY,SUNV FROM TANIM"), {}, r);
    if (!error.ok())
        return error;
    if (!r.isEmpty()) {
        s.officer = textOf(r.first().value(0));
        s.officerTitle = textOf(r.first().value(1));
    }
    // `r` is reused; without a BIRIM row for the unit (and year, when the database has year
    // columns) the unit signatories stay empty.
    error = m_yearColumns
        ? m_tx.select(TwoDatabaseTransaction::Accounting,
              QStringLiteral("SELECT HADSOY,HGOR,TADSOY,TGOR FROM BIRIM WHERE BKOD=? AND YIL=?"), { bkod0, m_year }, r)
        : m_tx.select(TwoDatabaseTransaction::Accounting, QStringLiteral("SELECT HADSOY,HGOR,TADSOY,TGOR FROM BIRIM WHERE BKOD=?"),
              { bkod0 }, r);
    if (error.ok() && !r.isEmpty()) {
        s.hadsoy = textOf(r.first().value(0));
        s.hgor = textOf(r.first().value(1));
        s.tadsoy = textOf(r.first().value(2));
        s.tgor = textOf(r.first().value(3));
    }
    return error;
}

Error VoucherBooking::insertHeader(const VoucherHeaderValues& h, const AccountingSignatories& s)
{
    // Empty texts are stored as NULL.
    const auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // The values follow the column list: FISTUR and MTUR both 'Ö', FISNO 0, `cheques` filling both
    // ODE and TUT, ACIK cut to 50 characters.
    QVariantList v { h.date, QStringLiteral("Ö"), orNull(h.bkod0), h.ckod.isNull() ? QVariant() : QVariant(h.ckod.toInt()), 0,
        QVariant::fromValue(h.accrual), QVariant::fromValue(h.deduction), QVariant::fromValue(h.cheques), orNull(h.acik.left(50)),
        orNull(h.ekler), QVariant::fromValue(h.cheques), orNull(s.officer), orNull(s.officerTitle), orNull(s.hadsoy),
        orNull(s.hgor), orNull(s.tadsoy), orNull(s.tgor), h.yevno, h.kayno, QStringLiteral("Ö") };
    QString sql = QStringLiteral("INSERT INTO YEVMIYE (YEVTAR,FISTUR,BRMKOD,CKOD,FISNO,TAH,KES,ODE,ACIK,EKLER,TUT,MYET,MYETUNV,"
                                 "HADSOY,HGOR,TADSOY,TGOR,YEVNO,KAYNO,MTUR%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?%2)");
    // The YIL column and its mark are added only with year columns, and its value goes last to
    // match.
    if (m_yearColumns) {
        sql = sql.arg(QStringLiteral(",YIL"), QStringLiteral(",?"));
        v << m_year;
    } else {
        sql = sql.arg(QString(), QString());
    }
    return m_tx.execute(TwoDatabaseTransaction::Accounting, sql, v);
}

Error VoucherBooking::insertLines(qint64 kayno, const std::vector<VoucherWorkLine>& lines)
{
    // Many lines per statement: a voucher of per-worker lines has thousands, and each statement costs a
    // round through the client library however small it is.
    std::vector<BlockColumn> shared { { "KAYNO", "INTEGER", "K" }, { "HKOD", "VARCHAR(15)", "H" }, { "BKAYNO", "INTEGER", "B" } };
    if (m_yearColumns)
        shared.push_back({ "YIL", "INTEGER", "Y" });
    static const std::vector<BlockColumn> kOwn { { "HARNO", "INTEGER", "N" }, { "BORC", "DOUBLE PRECISION", "O" },
        { "ALACAK", "DOUBLE PRECISION", "L" } };
    // Built texts are kept by row count, so equal-sized batches reuse the same text.
    std::map<int, QString> texts; // by the number of rows
    return inBatches(
        lines.size(), 128,
        [&](size_t a, size_t b) { return lines[a].hesno == lines[b].hesno && lines[a].bkayno == lines[b].bkayno; },
        [&](size_t from, int rows) {
            QString& sql = texts[rows];
            if (sql.isEmpty())
                sql = groupedInsert("MUHHAR", shared, kOwn, rows);
            const VoucherWorkLine& first = lines[from];
            // An empty account is stored as NULL.
            QVariantList values { kayno, first.hesno.isEmpty() ? QVariant() : QVariant(first.hesno.left(15)), first.bkayno };
            if (m_yearColumns)
                values << m_year;
            for (int i = 0; i < rows; ++i) {
                const VoucherWorkLine& l = lines[from + size_t(i)];
                // HARNO is the line's position in the whole voucher plus one, continuing across
                // batches.
                values << int(from) + i + 1 << QVariant::fromValue(l.borc) << QVariant::fromValue(l.alacak);
            }
            return m_tx.execute(TwoDatabaseTransaction::Accounting, sql, values);
        });
}

Error VoucherBooking::stamp(const VoucherScope& scope, qint64 yevno, qint64 kayno, const QString& yevtur)
{
    // The SET values come first because scopeCondition appends its own after them, in the order of
    // the marks. Matching rows get ODE '1' with the voucher and record numbers; YEVTUR only when
    // given.
    QVariantList values { yevno, kayno };
    QString set = QStringLiteral("YEVNO=?, ODE='1', YEVKAYNO=?");
    if (!yevtur.isEmpty()) {
        set += QStringLiteral(", YEVTUR=?");
        values << yevtur;
    }
    const QString where = scopeCondition(scope, QString(), values);
    return m_tx.execute(TwoDatabaseTransaction::Payroll, QStringLiteral("UPDATE ISCMAAS SET %1 WHERE %2").arg(set, where), values);
}

} // namespace db
