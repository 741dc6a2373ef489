/*
 * Builds the SQL behind the attendance sheet's reads and writes of the ISCBORBIL day columns.
 * Column names come from a fixed list or from slot numbers bounded by kDaySlots, and all values
 * travel as bound parameters. sheet and transferRowByRow share one row filter (MDUR not 'H',
 * optional unit) and one name ordering, so a failed bulk transfer can be replayed row by row in
 * the order the sheet shows. update passes every column to updateColumns, which accepts
 * caller-given names only after matching them against dayColumns.
 */
#include "db/attendance_rows.h"

#include "db/query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace db {

namespace {

    // Slot n maps to column KGn, e.g. 3 gives KG3; the callers here keep n within 1..kDaySlots.
    QString kgName(int n) { return QStringLiteral("KG%1").arg(n); }

    // The SET list and its values of a transfer; the columns come from the slot numbers only.
    QString setList(const AttendanceValues& v, QVariantList& values)
    {
        // Values are appended in the same order as the placeholders. EGUNNDN is bound to an empty
        // string, so every transfer clears it.
        QString sql = QStringLiteral("SG=?, CG=?, YG=?, EGUNNDN=?");
        values << storedValue(QVariant::fromValue(v.sg)) << storedValue(QVariant::fromValue(v.cg))
               << storedValue(QVariant::fromValue(v.yg)) << QStringLiteral("");
        // Slots outside 1..kDaySlots are skipped without an error, so {0:5, 3:12} writes only
        // KG3=12. The map keeps the KG columns in ascending slot order.
        for (const auto& [n, days] : v.kg) {
            if (n < 1 || n > kDaySlots)
                continue;
            sql += QStringLiteral(", ") + kgName(n) + QStringLiteral("=?");
            values << days;
        }
        return sql;
    }

} // namespace

const std::vector<QString>& AttendanceRows::dayColumns()
{
    // A function-local static built on first use: 14 names, SG, CG, YG, EGUNNDN, then KG1..KG10.
    static const std::vector<QString> columns = [] {
        std::vector<QString> c { QStringLiteral("SG"), QStringLiteral("CG"), QStringLiteral("YG"), QStringLiteral("EGUNNDN") };
        for (int n = 1; n <= kDaySlots; ++n)
            c.push_back(kgName(n));
        return c;
    }();
    return columns;
}

AttendanceRows::AttendanceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error AttendanceRows::daySlots(std::vector<DaySlot>& found) const
{
    found.clear();
    QSqlQuery q(m_db);
    // HNO 5..14 are exactly the slots whose days fit KG1..KG10 (HNO - 4). Ordering by HNO then
    // PTUR keeps the rows of one HNO adjacent, lowest PTUR first.
    const Error e = execute(q, QStringLiteral("SELECT HNO, ADI FROM ISCHESTUR WHERE HNO>4 AND HNO<=14 AND DUR='V' AND AG='G' "
                                              "AND GT='D' ORDER BY HNO, PTUR"));
    if (!e.ok())
        return e;
    while (q.next()) {
        const int hno = q.value(0).toInt();
        // Only the first row of each HNO is kept. Because those rows are adjacent, comparing with
        // the last kept slot is enough.
        if (!found.empty() && found.back().hno == hno)
            continue;
        found.push_back({ hno, q.value(1).toString().trimmed() });
    }
    return {};
}

Error AttendanceRows::sheet(int bkod, std::vector<AttendanceRow>& rows) const
{
    rows.clear();
    // Columns 0..11 are fixed and the KG columns follow from index 12; the read loop below relies
    // on this.
    QString sql = QStringLiteral("SELECT B.PKAYNO, B.BKOD, S.ADI, S.SOYADI, P.POZISYON, B.YEVMIYE, B.SG, B.CG, B.YG, B.EGUNNDN, "
                                 "S.ICTAR, S.CIKSNDN");
    for (int n = 1; n <= kDaySlots; ++n)
        sql += QStringLiteral(", B.") + kgName(n);
    // The LEFT JOINs keep a row whose SICIL or POZISYON row is missing; its name and position then
    // read as empty.
    sql += QStringLiteral(" FROM ISCBORBIL B LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO LEFT JOIN POZISYON P ON P.PKOD=B.UKOD "
                          "WHERE B.MDUR<>'H'");
    QVariantList values;
    if (bkod != 0) {
        sql += QStringLiteral(" AND B.BKOD=?");
        values << bkod;
    }
    // PKAYNO and BKOD break ties between equal names. transferRowByRow repeats this clause so both
    // walk the rows in the same order.
    sql += QStringLiteral(" ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, B.PKAYNO, B.BKOD");
    QSqlQuery q(m_db);
    const Error e = execute(q, sql, values);
    if (!e.ok())
        return e;
    while (q.next()) {
        AttendanceRow r;
        r.pkayno = q.value(0).toInt();
        r.bkod = q.value(1).toInt();
        // The outer trim drops the joining space when either part is empty, e.g. a missing surname
        // gives just the first name.
        r.adsoy = (q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed()).trimmed();
        r.pozisyon = q.value(4).toString().trimmed();
        r.yevmiye = moneyOf(q.value(5));
        r.sg = moneyOf(q.value(6));
        r.cg = moneyOf(q.value(7));
        r.yg = moneyOf(q.value(8));
        r.egunndn = q.value(9).toString().trimmed();
        r.ictar = q.value(10).toDate();
        r.ciksndn = q.value(11).toString().trimmed();
        for (int n = 0; n < kDaySlots; ++n)
            r.kg[static_cast<size_t>(n)] = q.value(12 + n).toInt();
        rows.push_back(std::move(r));
    }
    return {};
}

Error AttendanceRows::update(const AttendanceRow& row, bool& found)
{
    // Every writable column is sent, so update overwrites all fourteen, not just the ones that
    // changed.
    std::map<QString, QVariant> columns { { QStringLiteral("SG"), QVariant::fromValue(row.sg) },
        { QStringLiteral("CG"), QVariant::fromValue(row.cg) }, { QStringLiteral("YG"), QVariant::fromValue(row.yg) },
        { QStringLiteral("EGUNNDN"), row.egunndn } };
    for (int n = 1; n <= kDaySlots; ++n)
        columns[kgName(n)] = row.kg[static_cast<size_t>(n - 1)];
    return updateColumns(row.pkayno, row.bkod, columns, found);
}

Error AttendanceRows::updateColumns(int pkayno, int bkod, const std::map<QString, QVariant>& columns, bool& found)
{
    found = false;
    QString set;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        const auto& known = dayColumns();
        // Each name is checked before it is pasted into the SET text. The first unknown name
        // aborts before any statement runs.
        if (std::find(known.begin(), known.end(), name) == known.end())
            return Error::other(QStringLiteral("DİKKAT! Puantaj sütunu tanınmıyor: %1").arg(name));
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral("=?");
        values << storedValue(value);
    }
    // An empty map runs nothing and reports the row as found.
    if (set.isEmpty()) {
        found = true;
        return {};
    }
    // The key values go last, matching the WHERE placeholders that follow the SET ones.
    values << pkayno << bkod;
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("UPDATE ISCBORBIL SET ") + set + QStringLiteral(" WHERE PKAYNO=? AND BKOD=?"), values);
    // A failed statement and zero affected rows both leave found false.
    found = e.ok() && q.numRowsAffected() > 0;
    return e;
}

Error AttendanceRows::transfer(int bkod, const AttendanceValues& v, int& rows)
{
    rows = 0;
    QVariantList values;
    QString sql = QStringLiteral("UPDATE ISCBORBIL SET ") + setList(v, values) + QStringLiteral(" WHERE MDUR<>'H'");
    if (bkod != 0) {
        sql += QStringLiteral(" AND BKOD=?");
        values << bkod;
    }
    QSqlQuery q(m_db);
    // The count rises before the statement runs, so a failing one is counted too. transfer is the
    // one method here that raises it.
    ++m_statements;
    const Error e = execute(q, sql, values);
    if (e.ok())
        rows = q.numRowsAffected();
    return e;
}

Error AttendanceRows::transferRowByRow(int bkod, const AttendanceValues& v, int& pkayno, int& failedBkod)
{
    pkayno = failedBkod = 0;
    std::vector<std::pair<int, int>> keys;
    {
        QSqlQuery q(m_db);
        // Same filter and order as sheet, so the keys come in the order the user sees.
        const Error e = execute(q, QStringLiteral("SELECT B.PKAYNO, B.BKOD FROM ISCBORBIL B LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO "
                                                  "WHERE B.MDUR<>'H'")
                + (bkod != 0 ? QStringLiteral(" AND B.BKOD=?") : QString())
                + QStringLiteral(" ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, B.PKAYNO, B.BKOD"),
            bkod != 0 ? QVariantList { bkod } : QVariantList {});
        if (!e.ok())
            return e;
        while (q.next())
            keys.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    }
    QVariantList set;
    // Prepared once and run once per key. `set` holds the SET values, and each run appends that
    // row's PKAYNO and BKOD.
    const QString sql = QStringLiteral("UPDATE ISCBORBIL SET ") + setList(v, set) + QStringLiteral(" WHERE PKAYNO=? AND BKOD=?");
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        return Error::fromSql(q.lastError());
    for (const auto& [pk, bk] : keys) {
        QVariantList values = set;
        values << pk << bk;
        // The loop stops at the first failing row and reports its key. Rows updated before it are
        // left as written.
        if (const Error e = executePrepared(q, values); !e.ok()) {
            pkayno = pk;
            failedBkod = bk;
            return e;
        }
    }
    return {};
}

} // namespace db
