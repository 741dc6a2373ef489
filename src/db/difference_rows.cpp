/*
 * Reads and writes ISCMAAS rows for the difference payroll. It reads a unit's salary rows (TUR
 * '1') for two months, the workers on the unit's list, and the month's difference rows (TUR '2')
 * in a chosen order. It also writes entered amounts onto difference rows and creates zero
 * difference rows. The read methods run only while the Error passed in is still ok, so a caller
 * can chain several reads and check once; a skipped read returns an empty Table. Every statement
 * runs on the one database handle the object holds.
 */
#include "db/difference_rows.h"

#include <QSqlError>

namespace db {

namespace {

    // The ten slot amount columns under alias M, shared by salaryRows and records so both select
    // KAZ1..KAZ10 in the same order.
    const QString kSlots = QStringLiteral("M.KAZ1, M.KAZ2, M.KAZ3, M.KAZ4, M.KAZ5, M.KAZ6, M.KAZ7, M.KAZ8, M.KAZ9, M.KAZ10");

} // namespace

DifferenceRows::DifferenceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Table DifferenceRows::salaryRows(int bkod, const QString& year, int month1, int month2, Error& error) const
{
    Table table;
    // Skipped when an earlier read already failed; the empty table is returned and the earlier
    // error is kept.
    if (error.ok())
        error = readTable(m_db,
            QStringLiteral("SELECT M.PKAYNO, M.AY, M.YEVMIYE, M.YEMEK, M.YEMTUT, ") + kSlots
                + QStringLiteral(", M.KAZA1, M.KAZA2, M.KAZA3, M.KAZA4, M.KAZA5, M.KAZA6, M.KAZA7, M.KAZA8, M.KAZA9, M.KAZA10 "
                                 "FROM ISCMAAS M WHERE M.BKOD=? AND M.YIL=? AND M.TUR='1' AND M.AY IN (?, ?)"),
            { bkod, year, month1, month2 }, table);
    return table;
}

Table DifferenceRows::unitWorkers(int bkod, Error& error) const
{
    Table table;
    // Ordering by length first and then by text puts code "9" before "10", which plain text order
    // would reverse; workers whose MDUR is 'H' are left out, and a NULL MDUR counts as listed.
    if (error.ok())
        error = readTable(m_db,
            QStringLiteral("SELECT B.PKAYNO, B.PKOD, S.SSN, (S.ADI||' '||S.SOYADI) ADSOY, B.MDUR FROM ISCBORBIL B "
                           "LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO WHERE B.BKOD=? AND COALESCE(B.MDUR,'')<>'H' "
                           "ORDER BY CHAR_LENGTH(B.PKOD), B.PKOD"),
            { bkod }, table);
    return table;
}

Table DifferenceRows::records(int bkod, const QString& year, int month, RowOrder order, Error& error) const
{
    QString key;
    // Each order key starts from the joined SICIL columns or the row's own code; the Name order
    // sorts by the Turkish collation so letters such as Ç and Ş fall in alphabet order.
    switch (order) {
    case RowOrder::RegistryNo: key = QStringLiteral("S.SSN, CHAR_LENGTH(M.PKOD), M.PKOD"); break;
    case RowOrder::Name: key = QStringLiteral("ADSOY COLLATE PXW_TURK"); break;
    case RowOrder::Code: key = QStringLiteral("CHAR_LENGTH(M.PKOD), M.PKOD"); break;
    }
    Table table;
    if (error.ok())
        error = readTable(m_db,
            QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.PKOD, S.SSN, (S.ADI||' '||S.SOYADI) ADSOY, M.CG, M.YG, M.YEVMIYE, M.YEMEK, ")
                + kSlots
                + QStringLiteral(", M.KES1 FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                                 "WHERE M.BKOD=? AND M.YIL=? AND M.AY=? AND M.TUR='2' ORDER BY ")
                + key,
            { bkod, year, month }, table);
    return table;
}

Error DifferenceRows::saveAmounts(int bkod, const QString& year, int month, const std::vector<DifferenceAmounts>& rows, int& booked, int& missing)
{
    // The counters start at zero even when the method returns early with an error.
    booked = missing = 0;
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("UPDATE ISCMAAS SET CG=?, YG=?, YEVMIYE=?, YEMEK=?, KAZ1=?, KAZ2=?, KAZ3=?, KAZ4=?, KAZ5=?, "
                                  "KAZ6=?, KAZ7=?, KAZ8=?, KAZ9=?, KAZ10=?, KES1=? "
                                  "WHERE BKOD=? AND PKAYNO=? AND TUR='2' AND YIL=? AND AY=? AND COALESCE(YEVNO,0)=0")))
        return Error::fromSql(q.lastError());
    // A second statement tells a row held back by its voucher (YEVNO set) apart from a row that
    // does not exist, since both leave the UPDATE with no affected rows.
    QSqlQuery exists(m_db);
    if (!exists.prepare(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=? AND PKAYNO=? AND TUR='2' AND YIL=? AND AY=?")))
        return Error::fromSql(exists.lastError());
    auto stored = [](core::Money m) { return storedValue(QVariant::fromValue(m)); };
    for (const DifferenceAmounts& r : rows) {
        // The bound values follow the SET list (CG, YG, YEVMIYE, YEMEK, KAZ1..KAZ10, KES1) and
        // then the WHERE key (BKOD, PKAYNO, YIL, AY): 19 values for 19 placeholders.
        QVariantList values { stored(r.cg), stored(r.yg), stored(r.yevmiye), stored(r.yemek) };
        for (const core::Money& k : r.kaz)
            values << stored(k);
        values << stored(r.kes1) << bkod << r.pkayno << year << month;
        Error error = executePrepared(q, values);
        if (!error.ok())
            return error;
        // A changed row needs no further check.
        if (q.numRowsAffected() > 0)
            continue;
        error = executePrepared(exists, { bkod, r.pkayno, year, month });
        if (!error.ok())
            return error;
        const bool there = exists.next() && exists.value(0).toInt() > 0;
        // Releases the count result so the same prepared statement can run again for the next row.
        exists.finish();
        // Increments whichever counter the condition picks: a row that exists but was not updated
        // is booked, and a row that does not exist is missing.
        ++(there ? booked : missing);
    }
    return {};
}

Error DifferenceRows::insertZero(int bkod, int pkayno, const QString& pkod, const QString& year, int month)
{
    QSqlQuery q(m_db);
    // The values are bound in column order (PKAYNO, BKOD, PKOD, AY, YIL), not in the method's
    // parameter order; TUR is fixed at '2' and every amount is zero.
    return execute(q,
        QStringLiteral("INSERT INTO ISCMAAS (PKAYNO, BKOD, PKOD, AY, YIL, TUR, CG, YG, YEVMIYE, YEMEK, YEMTUT, KAZ1, KAZ2, KAZ3, "
                       "KAZ4, KAZ5, KAZ6, KAZ7, KAZ8, KAZ9, KAZ10, KES1) "
                       "VALUES (?, ?, ?, ?, ?, '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
        { pkayno, bkod, pkod, month, year });
}

} // namespace db
