/*
 * Reads and writes the leave records in IZIN and the yearly entitlements in IZINMIKTAR through one
 * QSqlDatabase handle, along with the worker and payroll rows the leave screen reads. Every method
 * runs parameterised statements through execute and returns its Error; output arguments are reset
 * first and stay partly filled when a later step fails. kColumns fixes one column order: leaveOf
 * reads by that position, insert binds PKAYNO and HARNO and then valuesOf's thirteen values in it,
 * so the three must change together. setEntitlement and openYear write row by row and stop at the
 * first failed write, reporting how far they got.
 */
#include "db/leave_rows.h"

#include "db/query.h"

#include <QSqlQuery>
#include <QSet>

namespace db {

namespace {

    // An invalid date binds as a NULL of date type, so a date the user left unset is stored as
    // NULL.
    QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
    QVariant textValue(const QString& s, int width)
    {
        // Empty text binds as a typed NULL; other text is cut to the column width the caller
        // passes, e.g. an 18-character phone number keeps its first 15 characters for TEL.
        return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.left(width));
    }
    // Position 0 is PKAYNO, 1 HARNO, then ITUR to UNV1 in the order valuesOf builds them. NOT is
    // quoted because it is an SQL keyword.
    const QString kColumns = QStringLiteral("PKAYNO, HARNO, ITUR, BASTAR, BITTAR, MIKTAR, OTAR, OSAY, ADRES, \"NOT\", TEL, "
                                            "YET, UNV, YET1, UNV1");

    QVariantList valuesOf(const LeaveRow& r)
    {
        // Widths: OSAY and TEL 15, ADRES and the note 4000, the four officer and title fields 20.
        // update appends PKAYNO and HARNO after these for its WHERE, insert puts them in front.
        return { r.itur, dateValue(r.bastar), dateValue(r.bittar), r.miktar, dateValue(r.otar), textValue(r.osay, 15),
            textValue(r.adres, 4000), textValue(r.note, 4000), textValue(r.tel, 15), textValue(r.yet, 20),
            textValue(r.unv, 20), textValue(r.yet1, 20), textValue(r.unv1, 20) };
    }

    double number(QSqlQuery& q)
    {
        return q.next() ? q.value(0).toDouble() : 0.0;
    }

    // Sums per worker of a grouped query: PKAYNO, value.
    Error grouped(const QSqlDatabase& d, const QString& sql, const QVariantList& values, std::map<int, double>& out)
    {
        QSqlQuery q(d);
        const Error e = execute(q, sql, values);
        // Rows are read only when the statement succeeded. out is not cleared, so entries already
        // there stay unless the query returns the same PKAYNO.
        while (e.ok() && q.next())
            out[q.value(0).toInt()] = q.value(1).toDouble();
        return e;
    }

    // YIL is compared as text, so a year binds as its decimal string, e.g. 2024 as "2024".
    QString yearText(int year) { return QString::number(year); }

} // namespace

LeaveRows::LeaveRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

namespace {

    // Expects q positioned on a row of a kColumns SELECT. The short text fields are trimmed; ADRES
    // and the note are kept as read.
    LeaveRow leaveOf(const QSqlQuery& q)
    {
        LeaveRow r;
        r.pkayno = q.value(0).toInt();
        r.harno = q.value(1).toInt();
        r.itur = q.value(2).toInt();
        r.bastar = q.value(3).toDate();
        r.bittar = q.value(4).toDate();
        r.miktar = q.value(5).toDouble();
        r.otar = q.value(6).toDate();
        r.osay = q.value(7).toString().trimmed();
        r.adres = q.value(8).toString();
        r.note = q.value(9).toString();
        r.tel = q.value(10).toString().trimmed();
        r.yet = q.value(11).toString().trimmed();
        r.unv = q.value(12).toString().trimmed();
        r.yet1 = q.value(13).toString().trimmed();
        r.unv1 = q.value(14).toString().trimmed();
        return r;
    }

} // namespace

Error LeaveRows::ofWorker(int pkayno, std::vector<LeaveRow>& rows) const
{
    // Cleared first, so a failed query leaves the caller an empty list together with the error.
    rows.clear();
    QSqlQuery q(m_db);
    // Ties on start date fall back to HARNO, so two leaves starting the same day keep the order
    // they were numbered in.
    const Error e = execute(q, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM IZIN WHERE PKAYNO=? ORDER BY BASTAR, HARNO"),
        { pkayno });
    while (e.ok() && q.next())
        rows.push_back(leaveOf(q));
    return e;
}

Error LeaveRows::find(int harno, LeaveRow& row, bool& found) const
{
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM IZIN WHERE HARNO=?"), { harno });
    // found is false both when no record has this HARNO and when the query fails; row is left
    // untouched then.
    found = e.ok() && q.next();
    if (found)
        row = leaveOf(q);
    return e;
}

Error LeaveRows::person(int pkayno, UnitWorker& w, bool& found) const
{
    QSqlQuery q(m_db);
    // The name is ADI and SOYADI joined with one space in the statement and trimmed afterwards.
    const Error e = execute(q, QStringLiteral("SELECT PKAYNO, ADI||' '||SOYADI, EMSNO FROM SICIL WHERE PKAYNO=?"), { pkayno });
    found = e.ok() && q.next();
    if (found)
        w = { q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() };
    return e;
}

Error LeaveRows::insert(LeaveRow& row)
{
    QSqlQuery q(m_db);
    // HARNO comes from the GEN_HARNO generator in its own statement before the insert. A generator
    // value is used up even when the insert then fails, so numbers can have gaps.
    Error e = execute(q, QStringLiteral("SELECT GEN_ID(GEN_HARNO, 1) FROM RDB$DATABASE"));
    if (!e.ok())
        return e;
    // A generator query that returns no row becomes an error of its own, since there is no HARNO
    // to insert with.
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni izin numarası alınamadı."));
    const int harno = q.value(0).toInt();
    // PKAYNO and HARNO lead to match kColumns, then the thirteen values of valuesOf: fifteen
    // placeholders in all.
    QVariantList values { row.pkayno, harno };
    values << valuesOf(row);
    e = execute(q, QStringLiteral("INSERT INTO IZIN (") + kColumns + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        values);
    // HARNO is written back to the caller's row only after the insert succeeded.
    if (e.ok())
        row.harno = harno;
    return e;
}

Error LeaveRows::update(const LeaveRow& row, bool& found)
{
    QSqlQuery q(m_db);
    QVariantList values = valuesOf(row);
    // Matching on both PKAYNO and HARNO means a HARNO that belongs to another worker updates
    // nothing.
    values << row.pkayno << row.harno;
    const Error e = execute(q,
        QStringLiteral("UPDATE IZIN SET ITUR=?, BASTAR=?, BITTAR=?, MIKTAR=?, OTAR=?, OSAY=?, ADRES=?, \"NOT\"=?, TEL=?, "
                       "YET=?, UNV=?, YET1=?, UNV1=? WHERE PKAYNO=? AND HARNO=?"),
        values);
    // found is true only when exactly one row changed; zero rows means no such record for this
    // worker.
    found = e.ok() && q.numRowsAffected() == 1;
    return e;
}

Error LeaveRows::remove(int pkayno, int harno, bool& found)
{
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("DELETE FROM IZIN WHERE PKAYNO=? AND HARNO=?"), { pkayno, harno });
    // As in update, found needs exactly one deleted row.
    found = e.ok() && q.numRowsAffected() == 1;
    return e;
}

Error LeaveRows::sums(int pkayno, int year, LeaveSums& s) const
{
    // Reset first, so a failure part-way leaves the later sums at 0.
    s = {};
    const QString y = yearText(year);
    // For 2024: entitlement of years before "2024", leave that ended before 2024-01-01,
    // entitlement of "2024", and leave ending from 2024-01-01 to 2024-12-31. A leave running from
    // December into January counts wholly in the year it ends.
    const QDate first(year, 1, 1), last(year, 12, 31);
    QSqlQuery q(m_db);
    Error e = execute(q, QStringLiteral("SELECT SUM(GUN) FROM IZINMIKTAR WHERE YIL<? AND PKAYNO=?"), { y, pkayno });
    // Each step runs only if the previous one succeeded; the same QSqlQuery is executed again for
    // every sum.
    if (e.ok())
        s.entitledBefore = number(q);
    if (e.ok())
        e = execute(q, QStringLiteral("SELECT SUM(MIKTAR) FROM IZIN WHERE BITTAR<? AND PKAYNO=?"), { first, pkayno });
    if (e.ok())
        s.usedBefore = number(q);
    if (e.ok())
        e = execute(q, QStringLiteral("SELECT SUM(GUN) FROM IZINMIKTAR WHERE YIL=? AND PKAYNO=?"), { y, pkayno });
    if (e.ok())
        s.entitled = number(q);
    if (e.ok())
        e = execute(q, QStringLiteral("SELECT SUM(MIKTAR) FROM IZIN WHERE BITTAR BETWEEN ? AND ? AND PKAYNO=?"),
            { first, last, pkayno });
    if (e.ok())
        s.used = number(q);
    return e;
}

Error LeaveRows::unitWorkers(int bkod, std::vector<UnitWorker>& workers) const
{
    workers.clear();
    QSqlQuery q(m_db);
    // Only the unit's ISCBORBIL rows with MDUR 'E' are joined to SICIL, sorted by first name then
    // surname under the PXW_TURK collation, with PKAYNO breaking ties.
    const Error e = execute(q,
        QStringLiteral("SELECT S.PKAYNO, S.ADI||' '||S.SOYADI, S.EMSNO FROM ISCBORBIL B JOIN SICIL S ON S.PKAYNO=B.PKAYNO "
                       "WHERE B.BKOD=? AND B.MDUR='E' ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, S.PKAYNO"),
        { bkod });
    while (e.ok() && q.next())
        workers.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() });
    return e;
}

Error LeaveRows::setEntitlement(const std::vector<int>& pkaynos, const QString& year, int gun, int& inserted,
    int& updated, int& failed)
{
    // All three counts start at zero; failed stays 0 unless a write fails.
    inserted = updated = failed = 0;
    QSet<int> present;
    {
        QSqlQuery q(m_db);
        // One query finds which workers already have a row for the year, so each worker then needs
        // a single write instead of a check and a write.
        const Error e = execute(q, QStringLiteral("SELECT PKAYNO FROM IZINMIKTAR WHERE YIL=?"), { year });
        if (!e.ok())
            return e;
        while (q.next())
            present.insert(q.value(0).toInt());
    }
    // Both statements are prepared once and run for each worker with new values.
    RowStatement insert(m_db), update(m_db);
    Error e = insert.prepare(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN) VALUES (?,?,?)"));
    if (e.ok())
        e = update.prepare(QStringLiteral("UPDATE IZINMIKTAR SET GUN=? WHERE PKAYNO=? AND YIL=?"));
    if (!e.ok())
        return e;
    for (const int pk : pkaynos) {
        // The choice rests on the rows found before the loop, not on rows written inside it.
        const bool there = present.contains(pk);
        // The update binds GUN first to follow its SET before WHERE; the insert binds PKAYNO, YIL,
        // GUN.
        e = there ? update.run({ gun, pk, year }) : insert.run({ pk, year, gun });
        // The first failure stops the loop; inserted and updated then count the rows written
        // before it.
        if (!e.ok()) {
            failed = pk;
            return e;
        }
        // Increments the counter of the branch taken for this worker.
        ++(there ? updated : inserted);
    }
    return {};
}

Error LeaveRows::openYear(int bkod, int year, int previous, int gun, int& inserted, int& failed)
{
    inserted = failed = 0;
    const QString y = yearText(year), p = yearText(previous);
    std::vector<int> workers;
    {
        // Workers of the unit with no IZINMIKTAR row for the new year, in PKAYNO order. MDUR is
        // not filtered, so passive assignments are opened too.
        QSqlQuery q(m_db);
        const Error e = execute(q,
            QStringLiteral("SELECT B.PKAYNO FROM ISCBORBIL B WHERE B.BKOD=? AND NOT EXISTS "
                           "(SELECT 1 FROM IZINMIKTAR M WHERE M.PKAYNO=B.PKAYNO AND M.YIL=?) ORDER BY B.PKAYNO"),
            { bkod, y });
        if (!e.ok())
            return e;
        while (q.next())
            workers.push_back(q.value(0).toInt());
    }
    // Nothing to open: returns success with both counts 0 and runs no sum queries.
    if (workers.empty())
        return {};
    std::map<int, double> entitled, used;
    // Previous year's entitlement per worker of the unit, GUN plus DEVIR with a NULL DEVIR taken
    // as 0.
    Error e = grouped(m_db,
        QStringLiteral("SELECT M.PKAYNO, SUM(M.GUN + COALESCE(M.DEVIR, 0)) FROM IZINMIKTAR M "
                       "WHERE M.YIL=? AND M.PKAYNO IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=?) GROUP BY M.PKAYNO"),
        { p, bkod }, entitled);
    if (e.ok())
        e = grouped(m_db,
            QStringLiteral("SELECT I.PKAYNO, SUM(I.MIKTAR) FROM IZIN I WHERE I.BASTAR BETWEEN ? AND ? "
                           "AND I.PKAYNO IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=?) GROUP BY I.PKAYNO"),
            { QDate(previous, 1, 1), QDate(previous, 12, 31), bkod }, used);
    if (!e.ok())
        return e;
    RowStatement insert(m_db);
    e = insert.prepare(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN, DEVIR) VALUES (?,?,?,?)"));
    if (!e.ok())
        return e;
    for (const int pk : workers) {
        const auto t = entitled.find(pk);
        const auto k = used.find(pk);
        // A worker missing from either map counts 0 there. E.g. GUN 20 and DEVIR 5 in the previous
        // year with 18.5 days taken: 25 − 18.5 = 6.5, stored by qRound as 7. A worker who took
        // more than the entitlement gets a negative DEVIR.
        const double devir = (t == entitled.end() ? 0.0 : t->second) - (k == used.end() ? 0.0 : k->second);
        e = insert.run({ pk, y, gun, qRound(devir) });
        // The first failed insert stops the loop; inserted counts the rows written before it.
        if (!e.ok()) {
            failed = pk;
            return e;
        }
        ++inserted;
    }
    return {};
}

Error LeaveRows::entitlements(const QString& year, int bkod, std::vector<EntitlementRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    QString sql = QStringLiteral("SELECT M.PKAYNO, M.YIL, M.GUN, M.DEVIR, S.ADI||' '||S.SOYADI FROM IZINMIKTAR M "
                                 "LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO WHERE M.YIL=?");
    QVariantList values { year };
    if (bkod != 0) {
        sql += QStringLiteral(" AND M.PKAYNO IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=?)");
        values << bkod;
    }
    sql += QStringLiteral(" ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, M.PKAYNO");
    const Error e = execute(q, sql, values);
    while (e.ok() && q.next()) {
        EntitlementRow r;
        r.pkayno = q.value(0).toInt();
        r.yil = q.value(1).toString().trimmed();
        r.gun = q.value(2).toInt();
        // hasDevir tells a NULL DEVIR from a stored 0, since devir reads 0 for both.
        r.hasDevir = !q.value(3).isNull();
        r.devir = q.value(3).toInt();
        r.adsoy = q.value(4).toString().trimmed();
        rows.push_back(r);
    }
    return e;
}

Error LeaveRows::payrollYears(std::vector<QString>& years) const
{
    years.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT DISTINCT YIL FROM ISCMAAS ORDER BY YIL DESC"));
    while (e.ok() && q.next())
        if (const QString y = q.value(0).toString().trimmed(); !y.isEmpty())
            years.push_back(y);
    return e;
}

Error LeaveRows::lastSalary(int pkayno, LastSalary& s) const
{
    // Reset first, so found stays false and the fields empty when no row matches or the query
    // fails.
    s = {};
    QSqlQuery q(m_db);
    // Only TUR '1' rows; the newest by year then month, and for a month stored under several units
    // the lowest BKOD.
    const Error e = execute(q,
        QStringLiteral("SELECT FIRST 1 YIL, AY, YEVMIYE, GVOR, SSKMATRAH FROM ISCMAAS WHERE TUR='1' AND PKAYNO=? "
                       "ORDER BY YIL DESC, AY DESC, BKOD"),
        { pkayno });
    if (e.ok() && q.next()) {
        s.found = true;
        s.yil = q.value(0).toString().trimmed();
        s.ay = q.value(1).toInt();
        s.yevmiye = moneyOf(q.value(2));
        s.gvor = engine::Rate::percent(q.value(3).toDouble());
        s.sskmatrah = moneyOf(q.value(4));
    }
    return e;
}

} // namespace db
