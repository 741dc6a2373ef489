/*
 * Maintains ISCHESTUR, the earning-type lines of each staff kind, and ISCKES, the deduction names,
 * and maps slot numbers 1..10 to the KAZn column of ISCMAAS and the KAZSn column of ISCBORBIL.
 * Every read of ISCHESTUR uses one SELECT column list that rowOf decodes by position, so the two
 * must change together. Statements that splice a column name into SQL take it from the fixed slot
 * tables by number, never from text. update and updateDeductionName report through `found` whether
 * exactly one row changed, and insertDefaults seeds fourteen lines for one staff kind.
 */
#include "db/earning_type_rows.h"

#include "db/query.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

    // Index slot-1 holds slot n's column, so slot 3 maps to "KAZ3" here and to "KAZS3" in the
    // switch table.
    const char* const kAmountColumns[kEarningSlots] = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8",
        "KAZ9", "KAZ10" };
    const char* const kSwitchColumns[kEarningSlots] = { "KAZS1", "KAZS2", "KAZS3", "KAZS4", "KAZS5", "KAZS6", "KAZS7",
        "KAZS8", "KAZS9", "KAZS10" };

    // The trailing space lets each caller append its WHERE clause directly; the column order here
    // is the index order rowOf reads.
    const QString kSelect = QStringLiteral(
        "SELECT HNO, PTUR, KOD, ADI, DUR, TUR, AG, GT, GV, DV, SIG, IND, KAZ1 FROM ISCHESTUR ");

    EarningTypeDefinition rowOf(const QSqlQuery& q)
    {
        EarningTypeDefinition r;
        r.hno = q.value(0).toInt();
        // Flag and code columns are trimmed because they may be stored padded; the name ADI is
        // kept as stored.
        r.ptur = q.value(1).toString().trimmed();
        r.kod = q.value(2).toString().trimmed();
        r.adi = q.value(3).toString();
        r.dur = q.value(4).toString().trimmed();
        r.tur = q.value(5).toString().trimmed();
        r.ag = q.value(6).toString().trimmed();
        r.gt = q.value(7).toString().trimmed();
        r.gv = q.value(8).toString().trimmed();
        r.dv = q.value(9).toString().trimmed();
        r.sig = q.value(10).toString().trimmed();
        r.ind = q.value(11).toString().trimmed();
        r.kaz1 = moneyOf(q.value(12));
        return r;
    }

} // namespace

QString slotAmountColumn(int slot)
{
    // Slot 0 or 11 gives an empty string, which callers check before building SQL.
    return slot >= 1 && slot <= kEarningSlots ? QString::fromLatin1(kAmountColumns[slot - 1]) : QString();
}

QString slotSwitchColumn(int slot)
{
    return slot >= 1 && slot <= kEarningSlots ? QString::fromLatin1(kSwitchColumns[slot - 1]) : QString();
}

EarningTypeRows::EarningTypeRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error EarningTypeRows::list(const QString& ptur, const QString& kod, std::vector<EarningTypeDefinition>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    // An empty `kod` drops the KOD filter, returning both general lines and slots of the staff
    // kind.
    const Error error = kod.isEmpty()
        ? execute(q, kSelect + QStringLiteral("WHERE PTUR=? ORDER BY HNO"), { ptur })
        : execute(q, kSelect + QStringLiteral("WHERE PTUR=? AND KOD=? ORDER BY HNO"), { ptur, kod });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back(rowOf(q));
    return {};
}

Error EarningTypeRows::find(int hno, const QString& ptur, EarningTypeDefinition& row, bool& found) const
{
    found = false;
    QSqlQuery q(m_db);
    const Error error = execute(q, kSelect + QStringLiteral("WHERE HNO=? AND PTUR=?"), { hno, ptur });
    if (!error.ok())
        return error;
    // With no match, `row` keeps whatever the caller passed in and only `found` tells the
    // difference.
    if (q.next()) {
        row = rowOf(q);
        found = true;
    }
    return {};
}

Error EarningTypeRows::update(const EarningTypeDefinition& row, bool& found)
{
    QSqlQuery q(m_db);
    // HNO and PTUR form the key, so neither they nor KOD change; KAZ1 is bound as money rather
    // than through storedValue.
    const Error error = execute(q,
        QStringLiteral("UPDATE ISCHESTUR SET ADI=?, DUR=?, TUR=?, AG=?, GT=?, GV=?, DV=?, SIG=?, IND=?, KAZ1=? "
                       "WHERE HNO=? AND PTUR=?"),
        { row.adi, row.dur, row.tur, row.ag, row.gt, row.gv, row.dv, row.sig, row.ind, QVariant::fromValue(row.kaz1),
            row.hno, row.ptur });
    // `found` is false both on an error and when no row matched the key.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error EarningTypeRows::insertDefaults(const QString& ptur)
{
    QSqlQuery q(m_db);
    const QString sql = QStringLiteral("INSERT INTO ISCHESTUR (HNO, PTUR, KOD, ADI, DUR, TUR, AG, GT, GV, DV, SIG, IND, "
                                       "KAZ1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    if (!q.prepare(sql))
        return Error::fromSql(q.lastError());
    const char* general[] = { "Yevmiye Tutarı", "Yemek Tutarı", "Aile Yardımı", "Çocuk Yardımı " };
    for (int hno = 1; hno <= 4 + kEarningSlots; ++hno) {
        // The four general lines are in use and enter the insurance, income-tax and stamp-tax bases (the
        // allowances' exempt parts are the calculation's business); the ten slots exist but wait for the
        // institution.
        const bool isGeneral = hno <= 4;
        const QString flagGvSig = isGeneral ? QStringLiteral("E") : QStringLiteral("H");
        // Twelve values for the twelve placeholders, in the column order of the INSERT; KAZ1 is
        // written as the literal 0.
        const Error error = executePrepared(q,
            { hno, ptur, isGeneral ? QStringLiteral("G") : QStringLiteral("K"),
                isGeneral ? QString::fromUtf8(general[hno - 1]) : QStringLiteral("Hesap Adı"),
                isGeneral ? QStringLiteral("V") : QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("A"),
                QStringLiteral("C"), flagGvSig, QStringLiteral("E"), flagGvSig, QStringLiteral("H") });
        if (!error.ok())
            return error;
    }
    return {};
}

Error EarningTypeRows::nameExists(const QString& name, bool& exists) const
{
    exists = false;
    QSqlQuery q(m_db);
    // Both sides are upper-cased under the Turkish collation and the name is trimmed first, so "
    // yemek tutarı" matches "Yemek Tutarı". There is no PTUR filter, so names of both staff kinds
    // count.
    const Error error = execute(q,
        QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR WHERE UPPER(ADI COLLATE PXW_TURK) = "
                       "UPPER(CAST(? AS VARCHAR(15) CHARACTER SET WIN1254) COLLATE PXW_TURK)"),
        { name.trimmed() });
    if (!error.ok())
        return error;
    exists = q.next() && q.value(0).toInt() > 0;
    return {};
}

Error EarningTypeRows::usedSlots(const QString& year, const QString& mtur, std::array<bool, kEarningSlots>& used) const
{
    used.fill(false);
    QString counts;
    for (int n = 1; n <= kEarningSlots; ++n) {
        const QString c = slotAmountColumn(n);
        // Builds one counting expression per slot, with a comma before every one but the first,
        // e.g. "SUM(CASE WHEN B.KAZ1 > 0 THEN 1 ELSE 0 END), SUM(... B.KAZ2 ...)"; the names come
        // from slotAmountColumn.
        counts += QStringLiteral("%1SUM(CASE WHEN B.%2 > 0 THEN 1 ELSE 0 END)").arg(n > 1 ? QStringLiteral(", ") : QString(), c);
    }
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT %1 FROM ISCMAAS B JOIN BIRIM BR ON (B.BKOD=BR.BKOD AND BR.TUR='I' AND BR.MTUR=?) "
                       "WHERE B.YIL=?")
            .arg(counts),
        { mtur, year });
    if (!error.ok())
        return error;
    // The aggregate returns one row even when no record matches; its sums are then NULL, which
    // reads as 0 and leaves the slot unused. Result column n belongs to slot n+1.
    if (q.next())
        for (int n = 0; n < kEarningSlots; ++n)
            used[static_cast<size_t>(n)] = q.value(n).toLongLong() > 0;
    return {};
}

Error EarningTypeRows::switchSlotOnForContractUnits(int slot)
{
    const QString column = slotSwitchColumn(slot);
    // An out-of-range slot returns an error carrying the number and runs no statement.
    if (column.isEmpty())
        return Error::other(QStringLiteral("DİKKAT! Geçersiz hesap numarası: %1").arg(slot));
    QSqlQuery q(m_db);
    // Sets the switch for every ISCBORBIL row of an active contract unit (BIRIM TUR 'I', AKTIF
    // 'A', MTUR 'S'), whatever its previous value.
    return execute(q,
        QStringLiteral("UPDATE ISCBORBIL B SET %1='E' WHERE B.BKOD IN (SELECT BR.BKOD FROM BIRIM BR "
                       "WHERE BR.TUR='I' AND BR.AKTIF='A' AND BR.MTUR='S')")
            .arg(column));
}

Error EarningTypeRows::deductionNames(std::vector<DeductionNameRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT HARNO, KESADI, TUTAR, AKTIF, TUMPER FROM ISCKES ORDER BY HARNO"));
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), moneyOf(q.value(2)), q.value(3).toString().trimmed(),
            q.value(4).toString().trimmed() });
    return {};
}

Error EarningTypeRows::insertDeductionName(const DeductionNameRow& row)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, TUTAR, AKTIF, TUMPER) VALUES (?, ?, ?, ?, ?)"),
        { row.harno, row.kesadi, QVariant::fromValue(row.tutar), row.aktif, row.tumper });
}

Error EarningTypeRows::updateDeductionName(int harnoBefore, const DeductionNameRow& row, bool& found)
{
    QSqlQuery q(m_db);
    // The row is located by its old number, so `row.harno` may renumber the deduction in the same
    // statement.
    const Error error = execute(q,
        QStringLiteral("UPDATE ISCKES SET HARNO=?, KESADI=?, TUTAR=?, AKTIF=?, TUMPER=? WHERE HARNO=?"),
        { row.harno, row.kesadi, QVariant::fromValue(row.tutar), row.aktif, row.tumper, harnoBefore });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

} // namespace db
