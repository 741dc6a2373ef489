/*
 * Reads and updates the salary archive ISCMAAS for the archive screens and printouts. Most
 * selections go through where(), which appends the WHERE text and its bound values in matching
 * order, so values bound earlier in a statement must already be in the list. list() fetches rows
 * unsorted and orders them in memory by the registry's collated name order, while printed() lets
 * the server sort. remove and bookedVoucher address one unit, kind, month and year through
 * monthKey.
 */
#include "db/archive_rows.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace db {

namespace {

    // The selection's conditions on ISCMAAS M; the year always, the others as chosen.
    QString where(const ArchiveFilter& f, QVariantList& values, const QString& a = QStringLiteral("M."))
    {
        // The year is always bound; a zero unit, month or record number and an empty kind leave
        // that condition out, so a filter of a year and month 3 gives " WHERE M.YIL=? AND M.AY=?"
        // with the year and 3 as values.
        QString sql = QStringLiteral(" WHERE %1YIL=?").arg(a);
        values << f.year;
        if (f.unit != 0) {
            sql += QStringLiteral(" AND %1BKOD=?").arg(a);
            values << f.unit;
        }
        if (f.month != 0) {
            sql += QStringLiteral(" AND %1AY=?").arg(a);
            values << f.month;
        }
        if (f.pkayno != 0) {
            sql += QStringLiteral(" AND %1PKAYNO=?").arg(a);
            values << f.pkayno;
        }
        if (!f.kind.isEmpty()) {
            sql += QStringLiteral(" AND %1TUR=?").arg(a);
            values << f.kind;
        }
        return sql;
    }

    // Namesakes stay apart: the record number breaks the tie, then the month, kind and unit.
    const QString kOrder = QStringLiteral(
        " ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, M.PKAYNO, M.AY, M.TUR, M.BKOD");

    // The unit is joined only among worker units (TUR 'I'); with a LEFT JOIN an archive row
    // without such a unit is kept with null unit columns.
    const QString kJoins = QStringLiteral(" FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO"
                                          " LEFT JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I'");

    // The kind of a month's key: the unit's rows of one year, month and kind.
    QString monthKey(QVariantList& values, const QString& year, int month, int unit, const QString& kind)
    {
        // Values go in the order of the placeholders, BKOD, TUR, AY, YIL, not in the order of the
        // parameters.
        values << unit << kind << month << year;
        return QStringLiteral(" WHERE BKOD=? AND TUR=? AND AY=? AND YIL=?");
    }

} // namespace

ArchiveRows::ArchiveRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

std::vector<UnitChoice> ArchiveRows::units(bool activeOnly, Error& error) const
{
    std::vector<UnitChoice> out;
    QSqlQuery q(m_db);
    // COALESCE lets a unit with no AKTIF value count as active; with activeOnly only 'P' is left
    // out.
    error = execute(q,
        QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I'%1 ORDER BY BIRIM COLLATE PXW_TURK, BKOD")
            .arg(activeOnly ? QStringLiteral(" AND COALESCE(AKTIF,'')<>'P'") : QString()));
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed() });
    return out;
}

QStringList ArchiveRows::years(Error& error) const
{
    QStringList out;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT DISTINCT YIL FROM ISCMAAS ORDER BY YIL DESC"));
    while (error.ok() && q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

std::vector<WorkerChoice> ArchiveRows::workers(int unit, Error& error) const
{
    std::vector<WorkerChoice> out;
    QVariantList values;
    // One row per record number: MIN picks a single name from the joined rows, and a worker
    // without a registry entry gets a null name, read as empty text.
    QString sql = QStringLiteral("SELECT M.PKAYNO, MIN(S.ADI||' '||S.SOYADI) FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO");
    if (unit != 0) {
        sql += QStringLiteral(" WHERE M.BKOD=?");
        values << unit;
    }
    sql += QStringLiteral(" GROUP BY M.PKAYNO ORDER BY 2 COLLATE PXW_TURK, 1");
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed() });
    return out;
}

std::vector<ArchiveRow> ArchiveRows::list(const ArchiveFilter& f, Error& error, int* statements) const
{
    std::vector<ArchiveRow> out;
    int run = 0;
    // The rows are put in order here, not by the server: sorting a year's 120,000 rows by collated names
    // costs the server more than fetching them. The names' order is still the server's own collation,
    // read once over the registry (a single worker's rows need none), so the grid and the printouts agree.
    QHash<int, int> place;
    // With one worker chosen the map stays empty, every row's name key is -1 and only the month,
    // kind and unit order the rows.
    if (f.pkayno == 0) {
        QSqlQuery names(m_db);
        error = execute(names, QStringLiteral("SELECT PKAYNO FROM SICIL ORDER BY ADI COLLATE PXW_TURK, SOYADI COLLATE PXW_TURK, PKAYNO"));
        // run counts statements actually sent: 2 for a whole selection, 1 for a single worker or
        // when the registry read fails.
        ++run;
        for (int n = 0; error.ok() && names.next(); ++n)
            place.insert(names.value(0).toInt(), n);
    }
    QVariantList values;
    // The unit's name comes from the caller's unit list: a join per row for a handful of units costs more.
    const QString sql = QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.AY, M.TUR, M.PKOD, S.ADI||' '||S.SOYADI, S.SSN,"
                                       " M.YEVMIYE, M.GELTOP, M.KESTOP, M.NET, M.ODE, M.ODENO, M.ODETAR"
                                       " FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO")
        + where(f, values);
    QSqlQuery q(m_db);
    if (error.ok()) {
        error = execute(q, sql, values);
        ++run;
    }
    // Each row's place in the order as a compact key, sorted instead of the rows themselves.
    struct Key {
        int name; // place of the worker's name; -1 without a registry entry (no name), which comes first
        int pkayno, month;
        QChar kind;
        int bkod;
        int row;
    };
    std::vector<Key> keys;
    while (error.ok() && q.next()) {
        ArchiveRow r;
        r.bkod = q.value(0).toInt();
        r.pkayno = q.value(1).toInt();
        r.month = q.value(2).toInt();
        r.kind = q.value(3).toString();
        r.pkod = q.value(4).toString().trimmed();
        r.name = q.value(5).toString().trimmed();
        r.ssn = q.value(6).toString().trimmed();
        r.yevmiye = moneyOf(q.value(7));
        r.geltop = moneyOf(q.value(8));
        r.kestop = moneyOf(q.value(9));
        r.net = moneyOf(q.value(10));
        r.paid = q.value(11).toString();
        r.paymentNo = q.value(12).toInt();
        r.paymentDate = q.value(13).toDate();
        // row is the index the row gets in out, so the sorted keys can pull rows back by position;
        // an empty kind becomes the null character, which sorts before any letter.
        keys.push_back({ place.value(r.pkayno, -1), r.pkayno, r.month, r.kind.isEmpty() ? QChar() : r.kind.front(), r.bkod, int(out.size()) });
        out.push_back(std::move(r));
    }
    if (statements)
        *statements = run;
    // An error after some rows were read drops them and returns an empty list; statements has
    // still been set.
    if (!error.ok())
        return {};
    // Worker A ranked 0 with months 2 and 1 and worker B ranked 1 give A 1, A 2, then B; rows
    // ranked -1, without a registry entry, precede all of them.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.name, a.pkayno, a.month, a.kind, a.bkod) < std::tie(b.name, b.pkayno, b.month, b.kind, b.bkod);
    });
    std::vector<ArchiveRow> sorted;
    sorted.reserve(out.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(out[size_t(k.row)]));
    return sorted;
}

Table ArchiveRows::printed(const ArchiveFilter& f, Error& error) const
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT M.*, (S.ADI||' '||S.SOYADI) ADSOY, S.TCKNO, S.SSN, B.BIRIM, B.MTUR,"
                                       " N.SENDIKA SENAD")
        + kJoins + QStringLiteral(" LEFT JOIN SENDIKA N ON N.SENKOD=M.SENKOD") + where(f, values) + kOrder;
    Table table;
    // The server sorts here, by kOrder with the Turkish collation.
    error = readTable(m_db, sql, values, table);
    return table;
}

QHash<QString, core::Money> ArchiveRows::sums(const ArchiveFilter& f, const QStringList& columns, int& rows, Error& error) const
{
    QHash<QString, core::Money> out;
    QStringList select;
    for (const QString& c : columns)
        select << QStringLiteral("SUM(M.%1)").arg(c);
    QVariantList values;
    QSqlQuery q(m_db);
    rows = 0;
    // For columns NET and GELTOP this sends "SELECT COUNT(*), SUM(M.NET),SUM(M.GELTOP) FROM
    // ISCMAAS M WHERE M.YIL=?" plus the chosen conditions; COUNT is column 0, so the sum of column
    // i is read at i + 1.
    error = execute(q, QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS M").arg(select.join(u',')) + where(f, values), values);
    if (!error.ok() || !q.next())
        return out;
    rows = q.value(0).toInt();
    for (int i = 0; i < columns.size(); ++i)
        out.insert(columns.at(i), moneyOf(q.value(i + 1)));
    return out;
}

QStringList ArchiveRows::slotNames(const ArchiveFilter& f, Error& error) const
{
    QStringList columns;
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("KAZA%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("KESA%1").arg(i);
    // A base-only row carries no names: the first row that has any speaks for the selection.
    QVariantList values;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT FIRST 1 %1 FROM ISCMAAS M").arg(columns.join(u','))
            + where(f, values) + QStringLiteral(" ORDER BY CASE WHEN M.KAZA1 IS NULL AND M.KESA1 IS NULL THEN 1 ELSE 0 END, M.AY, M.PKAYNO"),
        values);
    QStringList out;
    const bool found = error.ok() && q.next();
    // Always fifteen entries in column order, all empty when no row matched or the query failed.
    for (int i = 0; i < columns.size(); ++i)
        out << (found ? q.value(i).toString().trimmed() : QString());
    return out;
}

int ArchiveRows::latestSalaryMonth(const QString& year, int unit, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT MAX(AY) FROM ISCMAAS WHERE TUR='1' AND YIL=? AND BKOD=?"), { year, unit });
    // MAX over no rows is null and reads as 0, the same value returned on an error.
    return error.ok() && q.next() ? q.value(0).toInt() : 0;
}

qint64 ArchiveRows::bookedVoucher(const QString& year, int month, int unit, const QString& kind, Error& error) const
{
    QVariantList values;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT MAX(YEVNO) FROM ISCMAAS") + monthKey(values, year, month, unit, kind), values);
    return error.ok() && q.next() ? static_cast<qint64>(q.value(0).toDouble()) : 0;
}

int ArchiveRows::remove(const QString& year, int month, int unit, const QString& kind, Error& error)
{
    QVariantList values;
    QSqlQuery q(m_db);
    // Deletes every row of that unit, kind, month and year and returns how many, 0 on an error.
    error = execute(q, QStringLiteral("DELETE FROM ISCMAAS") + monthKey(values, year, month, unit, kind), values);
    return error.ok() ? q.numRowsAffected() : 0;
}

int ArchiveRows::markPaid(const ArchiveFilter& f, const QString& state, int number, const QDate& date, Error& error)
{
    // State, number and date fill the SET placeholders, so they are in values before where()
    // appends the conditions; the empty prefix fits the unaliased UPDATE.
    QVariantList values { state, number, date };
    const QString conditions = where(f, values, QString());
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("UPDATE ISCMAAS SET ODE=?, ODENO=?, ODETAR=?") + conditions, values);
    return error.ok() ? q.numRowsAffected() : 0;
}

bool ArchiveRows::markRow(const ArchiveRow& r, const QString& year, const QString& state, int number, const QDate& date, Error& error)
{
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("UPDATE ISCMAAS SET ODE=?, ODENO=?, ODETAR=? WHERE BKOD=? AND PKAYNO=? AND TUR=? AND YIL=? AND AY=?"),
        { state, number == 0 ? QVariant() : QVariant(number), date.isValid() ? QVariant(date) : QVariant(), r.bkod, r.pkayno,
            r.kind, year, r.month });
    return error.ok() && q.numRowsAffected() == 1;
}

std::vector<HistoryRow> ArchiveRows::history(int unit, int pkayno, const QString& year, int month, const QString& kind, Error& error) const
{
    std::vector<HistoryRow> out;
    // Unit and record number are always bound; month, kind and year follow in the order their
    // conditions are added, each left out when 0 or empty, so an empty year returns the worker's
    // rows of every year.
    QVariantList values { unit, pkayno };
    QString sql = QStringLiteral("SELECT AY, TUR, CG, YG, SG, RG, YEVMIYE, YEVTUT, YEMEK, ACOCYRD, SSKMATRAH, GELTOP, KESTOP, NET"
                                 " FROM ISCMAAS WHERE BKOD=? AND PKAYNO=?");
    if (month != 0) {
        sql += QStringLiteral(" AND AY=?");
        values << month;
    }
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" AND TUR=?");
        values << kind;
    }
    if (!year.isEmpty()) {
        sql += QStringLiteral(" AND YIL=?");
        values << year;
    }
    sql += QStringLiteral(" ORDER BY YIL, AY, TUR");
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    while (error.ok() && q.next()) {
        HistoryRow r;
        r.month = q.value(0).toInt();
        r.kind = q.value(1).toString();
        r.cg = q.value(2).toDouble();
        r.yg = q.value(3).toDouble();
        r.sg = q.value(4).toDouble();
        r.rg = q.value(5).toDouble();
        r.yevmiye = moneyOf(q.value(6));
        r.yevtut = moneyOf(q.value(7));
        r.yemek = moneyOf(q.value(8));
        r.acocyrd = moneyOf(q.value(9));
        r.sskmatrah = moneyOf(q.value(10));
        r.geltop = moneyOf(q.value(11));
        r.kestop = moneyOf(q.value(12));
        r.net = moneyOf(q.value(13));
        out.push_back(r);
    }
    return out;
}

} // namespace db
