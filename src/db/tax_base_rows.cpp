/*
 * Reads and writes a worker's income-tax base rows in ISCMAAS and the lists shown beside them,
 * each method running one bound query on the stored connection. Every method reports through
 * `error` or its returned Error, and after a failed query the readers return an empty list, an
 * empty optional or a default value. Rows are keyed by worker (PKAYNO), unit (BKOD), year, kind
 * (TUR) and month (AY). bases() and total() sum over all units, while row(), correct() and
 * deductions() stay within one unit.
 */
#include "db/tax_base_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

TaxBaseRows::TaxBaseRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

// Only records with MDUR 'E' are listed. For example, codes "10", "9" and "100" come back as "9",
// "10", "100", because the shorter trimmed code sorts first; equal codes fall back to PKAYNO.
std::vector<BaseWorker> TaxBaseRows::activeWorkers(int unit, Error& error) const
{
    std::vector<BaseWorker> out;
    QSqlQuery q(m_db);
    // PKOD is a code of digits: by length first gives the numeric order.
    error = execute(q,
        QStringLiteral("SELECT B.PKAYNO, B.PKOD, S.ADI||' '||S.SOYADI FROM ISCBORBIL B LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO"
                       " WHERE B.BKOD=? AND B.MDUR='E' ORDER BY CHAR_LENGTH(TRIM(B.PKOD)), B.PKOD, B.PKAYNO"),
        { unit });
    // The LEFT JOIN keeps a record that has no registry row; its name is then the NULL
    // concatenation, read as an empty text.
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() });
    return out;
}

// The result is empty both on a failed query and when there is no active record, so the caller
// tells the two apart by `error`.
std::optional<BaseWorker> TaxBaseRows::activeWorker(int unit, int pkayno, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT B.PKAYNO, B.PKOD, S.ADI||' '||S.SOYADI FROM ISCBORBIL B LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO"
                       " WHERE B.BKOD=? AND B.PKAYNO=? AND B.MDUR='E'"),
        { unit, pkayno });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return BaseWorker { q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() };
}

// BKOD is not in the grouping, so there is one MonthBase per month and kind, summed over every
// unit the worker had that year. The list is ordered by month, then kind.
std::vector<MonthBase> TaxBaseRows::bases(const QString& year, int pkayno, Error& error) const
{
    std::vector<MonthBase> out;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT AY, TUR, SUM(GVMAT), SUM(GVMAT1) FROM ISCMAAS WHERE YIL=? AND PKAYNO=? GROUP BY AY, TUR ORDER BY AY, TUR"),
        { year, pkayno });
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString(), moneyOf(q.value(2)), moneyOf(q.value(3)) });
    return out;
}

// Sums GVMAT over every month, kind and unit of the year; a failed query gives a default Money.
core::Money TaxBaseRows::total(const QString& year, int pkayno, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT SUM(GVMAT) FROM ISCMAAS WHERE PKAYNO=? AND YIL=?"), { pkayno, year });
    return error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
}

// All five key parts are bound, so only the row of one unit is read.
std::optional<StoredBase> TaxBaseRows::row(const BaseKey& k, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT GVMAT, GVMAT1 FROM ISCMAAS WHERE PKAYNO=? AND BKOD=? AND YIL=? AND TUR=? AND AY=?"),
        { k.pkayno, k.bkod, k.year, k.kind, k.month });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return StoredBase { moneyOf(q.value(0)), moneyOf(q.value(1)) };
}

// Only the key, PKOD and the two bases are given; every other ISCMAAS column takes whatever the
// table supplies for an omitted column.
Error TaxBaseRows::insertBaseOnly(const BaseKey& k, const QString& pkod, core::Money gvmat, core::Money gvmat1)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("INSERT INTO ISCMAAS (TUR, AY, YIL, BKOD, PKAYNO, PKOD, GVMAT, GVMAT1) VALUES (?,?,?,?,?,?,?,?)"),
        { k.kind, k.month, k.year, k.bkod, k.pkayno, pkod, QVariant::fromValue(gvmat), QVariant::fromValue(gvmat1) });
}

int TaxBaseRows::correct(const BaseKey& k, core::Money gvmat, core::Money gvmat1, Error& error)
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("UPDATE ISCMAAS SET GVMAT=?, GVMAT1=? WHERE PKAYNO=? AND BKOD=? AND YIL=? AND TUR=? AND AY=?"),
        { QVariant::fromValue(gvmat), QVariant::fromValue(gvmat1), k.pkayno, k.bkod, k.year, k.kind, k.month });
    // The result is 0 both for a failed statement and for a key with no row; `error` tells the two
    // apart.
    return error.ok() ? q.numRowsAffected() : 0;
}

std::array<QString, 5> TaxBaseRows::deductionNames(Error& error) const
{
    std::array<QString, 5> out;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT HARNO, KESADI FROM ISCKES WHERE HARNO BETWEEN 1 AND 5"));
    // The query returns HARNO only within 1..5, so subtracting one indexes slots 0..4; a number
    // with no row leaves its slot empty.
    while (error.ok() && q.next())
        out[static_cast<size_t>(q.value(0).toInt() - 1)] = q.value(1).toString().trimmed();
    return out;
}

DeductionHeader TaxBaseRows::deductionHeader(int unit, int pkayno, Error& error) const
{
    DeductionHeader h;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT S.ADI||' '||S.SOYADI, S.SSN, P.POZISYON FROM SICIL S"
                       " LEFT JOIN ISCBORBIL B ON B.PKAYNO=S.PKAYNO AND B.BKOD=? LEFT JOIN POZISYON P ON P.PKOD=B.UKOD"
                       " WHERE S.PKAYNO=?"),
        { unit, pkayno });
    // The registry row alone decides `found`. The unit record and the position are LEFT JOINed, so
    // a person with no record in `unit` is found with an empty position.
    if (error.ok() && q.next()) {
        h.found = true;
        h.name = q.value(0).toString().trimmed();
        h.ssn = q.value(1).toString().trimmed();
        h.position = q.value(2).toString().trimmed();
    }
    return h;
}

std::vector<DeductionMonth> TaxBaseRows::deductions(const QString& year, int unit, int pkayno, Error& error) const
{
    std::vector<DeductionMonth> out;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT AY, TUR, KES1, KES2, KES3, KES4, KES5, ICRA FROM ISCMAAS WHERE YIL=? AND PKAYNO=? AND BKOD=? ORDER BY AY, TUR"),
        { year, pkayno, unit });
    // Unlike bases(), this stays within one unit and does not sum: each stored row of the year
    // gives one DeductionMonth, so a month appears once per kind.
    while (error.ok() && q.next()) {
        DeductionMonth m;
        m.month = q.value(0).toInt();
        m.kind = q.value(1).toString();
        // KES1..KES5 are select columns 2..6; ICRA follows as column 7.
        for (int i = 0; i < 5; ++i)
            m.kes[static_cast<size_t>(i)] = moneyOf(q.value(2 + i));
        m.icra = moneyOf(q.value(7));
        out.push_back(m);
    }
    return out;
}

std::vector<InsuredPerson> TaxBaseRows::insured(bool workersOnly, Error& error) const
{
    std::vector<InsuredPerson> out;
    QSqlQuery q(m_db);
    // A person with rows in several units is one insured person: his longest seniority stands for him.
    error = execute(q,
        QStringLiteral("SELECT S.PKAYNO, S.ADI||' '||S.SOYADI, S.SSN, S.CINS, S.SIGBASTAR, S.ICTAR, S.SIGTUR, B.KIDEM, B.KIDEMTAR"
                       " FROM SICIL S LEFT JOIN (SELECT PKAYNO, MAX(KIDEM) KIDEM, MIN(KIDEMTAR) KIDEMTAR FROM ISCBORBIL"
                       " GROUP BY PKAYNO) B ON B.PKAYNO=S.PKAYNO%1 ORDER BY 2 COLLATE PXW_TURK, S.PKAYNO")
            .arg(workersOnly ? QStringLiteral(" WHERE S.TUR='I'") : QString()));
    // The subquery reduces ISCBORBIL to one row per PKAYNO, with the highest KIDEM and the
    // earliest KIDEMTAR, which can come from different units. A person with no record reads as
    // seniority 0 with an invalid date. The filter text goes after the join, and ORDER BY 2 sorts
    // by the name column in Turkish collation, then by PKAYNO.
    while (error.ok() && q.next()) {
        InsuredPerson p;
        p.pkayno = q.value(0).toInt();
        p.name = q.value(1).toString().trimmed();
        p.ssn = q.value(2).toString().trimmed();
        p.sex = q.value(3).toString().trimmed();
        p.started = q.value(4).toDate();
        p.left = q.value(5).toDate();
        p.insuranceKind = q.value(6).toString().trimmed();
        p.seniority = q.value(7).toDouble();
        p.seniorityDate = q.value(8).toDate();
        out.push_back(p);
    }
    return out;
}

} // namespace db
