/*
 * Builds the SQL for the payroll lists and reads each result into a Table, plus the small lookups
 * these lists need. Every statement goes through read, which counts it in m_statements before
 * handing it to readTable. Month lists share one SELECT skeleton filled from kMonthLists; the unit
 * or staff-kind filter comes from scopeCondition over the active-unit join kUnitJoin, and detail
 * lists filter by date range through detailCondition. Each builder appends placeholder values in
 * the same order it appends their text to the statement.
 */
#include "db/list_rows.h"

#include <QSqlQuery>

namespace db {

namespace {

    QString trimmed(const QVariant& v) { return v.toString().trimmed(); }

    // Parenthesised so the COLLATE in kByName applies to the whole concatenated name.
    const QString kName = QStringLiteral("(S.ADI||' '||S.SOYADI)");
    const QString kByName = kName + QStringLiteral(" COLLATE PXW_TURK");

    // The rows, kinds, condition and columns of each month list; every text here is fixed.
    struct MonthListSql {
        MonthList list;
        const char* kinds; // condition on M.TUR; empty: every kind
        // Appended as is; each non-empty text starts with AND.
        const char* condition;
        // Columns selected after the common ones.
        const char* columns;
        // Extra join placed after the two BIRIM joins; the Union condition tests SN.TUR, so it
        // needs its join.
        const char* join;
    };

    // monthRows takes the entry whose list matches; each of the twelve MonthList values appears
    // once.
    const MonthListSql kMonthLists[] = {
        { MonthList::Bank, "M.TUR='1'", "", "M.NET, M.SSKMATRAH", "" },
        { MonthList::Insurance, "M.TUR='1'", "", "M.SG, M.SSKMATRAH, M.SIGHI, M.SIGHD", "" },
        { MonthList::Unemployment, "M.TUR='1'", "", "M.SSKMATRAH, M.ISSIZI, M.ISSIZD", "" },
        { MonthList::Union, "", " AND SN.TUR='I' AND M.SENDIKA>0",
            "M.SENDIKA, M.SENKOD, SN.SENDIKA SENADI, S.IGTAR, S.ICTAR, S.CIKSNDN",
            " JOIN SENDIKA SN ON (SN.SENKOD=M.SENKOD)" },
        { MonthList::Special, "M.TUR='1'",
            " AND (COALESCE(M.KES1,0)+COALESCE(M.KES2,0)+COALESCE(M.KES3,0)+COALESCE(M.KES4,0)+COALESCE(M.KES5,0))>0",
            "M.KES1, M.KES2, M.KES3, M.KES4, M.KES5", "" },
        { MonthList::Garnishment, "", " AND M.ICRA>0", "M.ICRA, M.ICRANO, I.ACIK ICRAACIK",
            " LEFT JOIN ICRA I ON (I.PKAYNO=M.PKAYNO AND I.HARNO=M.ICRANO)" },
        { MonthList::Rent, "", " AND M.KIRA>0", "M.KIRA", "" },
        { MonthList::Tax, "M.TUR='1'", "", "M.GVMAT, M.GVOR, M.GELVER, M.DVMAT, M.DAMVER", "" },
        { MonthList::Bonus, "M.TUR='3'", "", "M.NET, M.SSKMATRAH", "" },
        { MonthList::Education, "M.TUR='5'", "", "M.NET, M.SSKMATRAH", "" },
        { MonthList::Pension, "M.TUR='1'", " AND M.BES>0", "S.DTAR, M.BES, M.SSKMATRAH", "" },
        { MonthList::Base, "", "", "M.SSKMATRAH", "" },
    };

    // The unit or staff-kind restriction of a scope over the unit join B.
    QString scopeCondition(const ListScope& s, QVariantList& values)
    {
        // A unit overrides the staff kind: with a unit set, only M.BKOD is bound and staff is
        // ignored.
        if (s.unit != 0) {
            values << s.unit;
            return QStringLiteral(" AND M.BKOD=?");
        }
        switch (s.staff) {
        // Permanent means MTUR 'N', or with permanentIsNotContract anything but 'S'. B joins only
        // active units, so a row whose unit is inactive or missing has B.MTUR NULL and is dropped
        // by either test, as by the contract test.
        case StaffKind::Permanent: return s.permanentIsNotContract ? QStringLiteral(" AND B.MTUR<>'S'") : QStringLiteral(" AND B.MTUR='N'");
        case StaffKind::Contract: return QStringLiteral(" AND B.MTUR='S'");
        case StaffKind::All: break;
        }
        return {};
    }

    // Only an active BIRIM row of TUR 'I' joins, so filters on B columns see NULL for any other
    // unit.
    const QString kUnitJoin = QStringLiteral(" LEFT JOIN BIRIM B ON (B.BKOD=M.BKOD AND B.TUR='I' AND B.AKTIF='A')");

} // namespace

ListRows::ListRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error ListRows::read(const QString& sql, const QVariantList& values, Table& rows)
{
    // Counted before the call, so a failing statement counts too.
    ++m_statements;
    return readTable(m_db, sql, values, rows);
}

Error ListRows::monthRows(MonthList list, const ListScope& scope, Table& rows)
{
    const MonthListSql* def = nullptr;
    for (const MonthListSql& d : kMonthLists)
        if (d.list == list)
            def = &d;
    // YIL and AY are bound first, matching the WHERE that precedes every optional filter.
    QVariantList values { scope.year, scope.month };
    // %1 is the name expression, %2 the list's columns. BIRIM is joined twice: B only for active
    // units, for the staff filter, and U for any unit of TUR 'I', to show its MTUR and name.
    QString sql = QStringLiteral("SELECT M.PKAYNO, M.BKOD, M.TUR, M.PKOD, %1 ADSOY, S.TCKNO, S.SSN, S.BHN, U.MTUR, U.BIRIM BIRIMADI, %2 "
                                 "FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO)")
                      .arg(kName, QString::fromLatin1(def->columns))
        + kUnitJoin + QStringLiteral(" LEFT JOIN BIRIM U ON (U.BKOD=M.BKOD AND U.TUR='I')") + QString::fromLatin1(def->join)
        + QStringLiteral(" WHERE M.YIL=? AND M.AY=?");
    // An empty kinds text adds no TUR filter, so the Union, Garnishment, Rent and Base lists
    // include every payroll kind.
    if (*def->kinds)
        sql += QStringLiteral(" AND ") + QString::fromLatin1(def->kinds);
    sql += QString::fromLatin1(def->condition);
    // The union code is bound before the scope's unit so the values stay in the order of their
    // placeholders.
    if (list == MonthList::Union && scope.senkod != 0) {
        sql += QStringLiteral(" AND M.SENKOD=?");
        values << scope.senkod;
    }
    ListScope s = scope;
    // The Union list treats permanent as anything but contract; every other month list requires
    // MTUR 'N'.
    s.permanentIsNotContract = list == MonthList::Union;
    sql += scopeCondition(s, values);
    // Insurance sorts by name across units; every other list sorts by unit, then name, PKAYNO and
    // TUR, so a worker's several payroll kinds stay together.
    if (list == MonthList::Bank)
        // A unit's list by personnel code as a number (1, 2, 10, 11), not as text (1, 10, 11, 2).
        sql += scope.unit != 0 ? QStringLiteral(" ORDER BY M.BKOD, CHAR_LENGTH(TRIM(M.PKOD)), TRIM(M.PKOD), M.PKAYNO")
                               : QStringLiteral(" ORDER BY M.BKOD, ") + kByName + QStringLiteral(", M.PKAYNO");
    else if (list == MonthList::Insurance)
        sql += QStringLiteral(" ORDER BY ") + kByName + QStringLiteral(", M.BKOD, M.PKAYNO");
    else
        sql += QStringLiteral(" ORDER BY M.BKOD, ") + kByName + QStringLiteral(", M.PKAYNO, M.TUR");
    return read(sql, values, rows);
}

Error ListRows::companions(const ListScope& scope, Table& rows)
{
    QVariantList values { scope.year, scope.month };
    // Payroll kinds '2' to '5' of the month, sorted by worker, unit and kind. The scope is used
    // unchanged, so permanent follows the caller's permanentIsNotContract.
    QString sql = QStringLiteral("SELECT M.PKAYNO, M.BKOD, M.TUR, M.NET, M.CG, M.SSKMATRAH, M.SIGHI, M.SIGHD, M.ISSIZI, "
                                 "M.ISSIZD, M.GVMAT, M.GELVER, M.DVMAT, M.DAMVER FROM ISCMAAS M")
        + kUnitJoin + QStringLiteral(" WHERE M.YIL=? AND M.AY=? AND M.TUR IN ('2','3','4','5')");
    sql += scopeCondition(scope, values);
    sql += QStringLiteral(" ORDER BY M.PKAYNO, M.BKOD, M.TUR");
    return read(sql, values, rows);
}

Error ListRows::staffRows(const ListScope& scope, Table& rows)
{
    QVariantList values;
    // Reads current assignments from ISCBORBIL with MDUR 'E', not payroll rows, so no year or
    // month is bound.
    QString sql = QStringLiteral("SELECT B.PKAYNO, B.BKOD, B.PKOD, %1 ADSOY, P.POZISYON, S.OGRDUR, T.ACIK OGRACIK, B.YEVMIYE, "
                                 "S.SSN, S.BHN, S.TCKNO FROM ISCBORBIL B LEFT JOIN SICIL S ON (S.PKAYNO=B.PKAYNO) "
                                 "LEFT JOIN POZISYON P ON (P.PKOD=B.UKOD) "
                                 "LEFT JOIN TNM T ON (T.TUR=7 AND T.TKOD=S.OGRDUR) "
                                 "LEFT JOIN BIRIM BR ON (BR.BKOD=B.BKOD AND BR.TUR='I' AND BR.AKTIF='A') WHERE B.MDUR='E'")
                      .arg(kName);
    // Unlike scopeCondition, the staff kind here always tests MTUR 'N' or 'S' on the active-unit
    // join BR.
    if (scope.unit != 0) {
        sql += QStringLiteral(" AND B.BKOD=?");
        values << scope.unit;
    } else if (scope.staff == StaffKind::Permanent) {
        sql += QStringLiteral(" AND BR.MTUR='N'");
    } else if (scope.staff == StaffKind::Contract) {
        sql += QStringLiteral(" AND BR.MTUR='S'");
    }
    sql += QStringLiteral(" ORDER BY B.BKOD, ") + kByName + QStringLiteral(", B.PKAYNO");
    return read(sql, values, rows);
}

Error ListRows::summarySums(const ListScope& scope, Table& rows)
{
    QVariantList values { scope.year, scope.month };
    // A single row of sums over the month's TUR '1' payrolls; a month with no rows gives SAYI 0
    // and NULL sums.
    QString sql = QStringLiteral("SELECT COUNT(*) SAYI, SUM(M.GELVER) GELVER, SUM(M.DAMVER) DAMVER, SUM(M.SIGHI) SIGHI, "
                                 "SUM(M.SIGHD) SIGHD, SUM(M.ISSIZI) ISSIZI, SUM(M.ISSIZD) ISSIZD, SUM(M.HIZBOR) HIZBOR, "
                                 "SUM(M.ICRA) ICRA, SUM(M.KIRA) KIRA, SUM(M.SENDIKA) SENDIKA, SUM(M.BES) BES, "
                                 "SUM(M.KES1) KES1, SUM(M.KES2) KES2, SUM(M.KES3) KES3, SUM(M.KES4) KES4, SUM(M.KES5) KES5, "
                                 "SUM(M.KESTOP) KESTOP, SUM(M.VIADE) VIADE FROM ISCMAAS M")
        + kUnitJoin + QStringLiteral(" WHERE M.TUR='1' AND M.YIL=? AND M.AY=?");
    ListScope s = scope;
    s.permanentIsNotContract = true;
    sql += scopeCondition(s, values);
    return read(sql, values, rows);
}

Error ListRows::unionTotals(const ListScope& scope, core::Money& year, core::Money& all)
{
    QVariantList values { scope.year };
    // The year placeholder sits in the SELECT's CASE and so is bound first, ahead of the WHERE's
    // values. The first sum covers that year, the second every year.
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN M.YIL=? THEN M.SENDIKA ELSE 0 END), SUM(M.SENDIKA) FROM ISCMAAS M "
                                 "JOIN SENDIKA SN ON (SN.SENKOD=M.SENKOD)")
        + kUnitJoin + QStringLiteral(" WHERE SN.TUR='I' AND M.SENDIKA>0");
    if (scope.senkod != 0) {
        sql += QStringLiteral(" AND M.SENKOD=?");
        values << scope.senkod;
    }
    ListScope s = scope;
    s.permanentIsNotContract = true;
    sql += scopeCondition(s, values);
    Table t;
    const Error e = read(sql, values, t);
    if (!e.ok())
        return e;
    // With no result row both totals are empty Money values.
    year = t.rows.isEmpty() ? core::Money() : moneyOf(t.rows[0][0]);
    all = t.rows.isEmpty() ? core::Money() : moneyOf(t.rows[0][1]);
    return {};
}

Error ListRows::institution(ListInstitution& v)
{
    Table t;
    // Only the first PTANIM row is read; with no row, v is left as it was and success is returned.
    const Error e = read(QStringLiteral("SELECT FIRST 1 KURUM, TUR, FMDUR, ONIZ, ISSN, KMUSNO, KHESNO, SADI, BADI, CYIL, SKOD, "
                                        "KKOD, BKOD FROM PTANIM"),
        {}, t);
    if (!e.ok() || t.rows.isEmpty())
        return e;
    const auto& r = t.rows[0];
    // The 13 pointers follow the SELECT's column order, so column i goes to fields[i].
    QString* fields[] = { &v.kurum, &v.tur, &v.fmdur, &v.oniz, &v.issn, &v.kmusno, &v.khesno, &v.sadi, &v.badi, &v.cyil,
        &v.skod, &v.kkod, &v.bkod };
    for (int i = 0; i < 13; ++i)
        *fields[i] = trimmed(r[i]);
    return {};
}

namespace {
    // BKOD, then 13 text columns that unitOf copies as r[i + 1] into fields[i].
    const QString kUnitColumns = QStringLiteral("BKOD, BIRIM, MTUR, AKTIF, TTBA, TTSA, MAS, MUN, TAS, TUN, IAS, IUN, SAS, SUN");

    ListUnit unitOf(const QVector<QVariant>& r)
    {
        ListUnit u;
        u.bkod = r[0].toInt();
        QString* fields[] = { &u.name, &u.mtur, &u.aktif, &u.ttba, &u.ttsa, &u.mas, &u.mun, &u.tas, &u.tun, &u.ias, &u.iun,
            &u.sas, &u.sun };
        for (int i = 0; i < 13; ++i)
            *fields[i] = trimmed(r[i + 1]);
        return u;
    }
}

Error ListRows::unit(int bkod, ListUnit& unit, bool& found)
{
    Table t;
    const Error e = read(QStringLiteral("SELECT ") + kUnitColumns + QStringLiteral(" FROM BIRIM WHERE TUR='I' AND BKOD=?"), { bkod }, t);
    found = e.ok() && !t.rows.isEmpty();
    if (found)
        unit = unitOf(t.rows[0]);
    return e;
}

Error ListRows::units(bool passive, std::vector<ListUnit>& units)
{
    Table t;
    // Passive units are left out unless asked for; COALESCE makes a NULL AKTIF count as not
    // passive.
    const Error e = read(QStringLiteral("SELECT ") + kUnitColumns + QStringLiteral(" FROM BIRIM WHERE TUR='I'")
            + (passive ? QString() : QStringLiteral(" AND COALESCE(AKTIF,'')<>'P'"))
            + QStringLiteral(" ORDER BY BIRIM COLLATE PXW_TURK, BKOD"),
        {}, t);
    // Filled from whatever rows t holds; the read's error is returned alongside.
    units.clear();
    for (const auto& r : t.rows)
        units.push_back(unitOf(r));
    return e;
}

Error ListRows::unionOf(int senkod, ListUnion& row, bool& found)
{
    Table t;
    const Error e = read(QStringLiteral("SELECT SENKOD, SENDIKA, ADRES, BHNO FROM SENDIKA WHERE TUR='I' AND SENKOD=?"), { senkod }, t);
    found = e.ok() && !t.rows.isEmpty();
    if (found)
        row = { t.rows[0][0].toInt(), trimmed(t.rows[0][1]), trimmed(t.rows[0][2]), trimmed(t.rows[0][3]) };
    return e;
}

Error ListRows::workerUnions(std::vector<ListUnion>& rows)
{
    Table t;
    const Error e = read(QStringLiteral("SELECT SENKOD, SENDIKA, ADRES, BHNO FROM SENDIKA WHERE TUR='I' ORDER BY SENDIKA COLLATE PXW_TURK, SENKOD"), {}, t);
    rows.clear();
    for (const auto& r : t.rows)
        rows.push_back({ r[0].toInt(), trimmed(r[1]), trimmed(r[2]), trimmed(r[3]) });
    return e;
}

Error ListRows::deductionNames(ListDeductionNames& names)
{
    Table t;
    // Only HARNO 1 to 5 are read, mapped to indexes 0 to 4, e.g. HARNO 3 fills names[2]. A number
    // absent from ISCKES keeps an empty name and inactive after the reset; active needs AKTIF 'E'.
    const Error e = read(QStringLiteral("SELECT HARNO, KESADI, AKTIF FROM ISCKES WHERE HARNO BETWEEN 1 AND 5"), {}, t);
    names = {};
    for (const auto& r : t.rows) {
        const int n = r[0].toInt();
        names.names[size_t(n - 1)] = trimmed(r[1]);
        names.active[size_t(n - 1)] = trimmed(r[2]) == QLatin1String("E");
    }
    return e;
}

Error ListRows::workerExists(int pkayno, bool& found)
{
    Table t;
    const Error e = read(QStringLiteral("SELECT PKAYNO FROM SICIL WHERE PKAYNO=?"), { pkayno }, t);
    found = e.ok() && !t.rows.isEmpty();
    return e;
}

Error ListRows::unionMembers(const QString& year, int unit, int senkod, Table& rows)
{
    QVariantList values { year };
    // DISTINCT collapses a worker's several months into one row; ORDER BY 2, 1 sorts by the
    // collated name, then PKAYNO.
    QString sql = QStringLiteral("SELECT DISTINCT M.PKAYNO, %1 COLLATE PXW_TURK ADSOY FROM ISCMAAS M JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) "
                                 "WHERE M.YIL=? AND M.SENDIKA>0")
                      .arg(kName);
    if (unit != 0) {
        sql += QStringLiteral(" AND M.BKOD=?");
        values << unit;
    }
    if (senkod != 0) {
        sql += QStringLiteral(" AND M.SENKOD=?");
        values << senkod;
    }
    return read(sql + QStringLiteral(" ORDER BY 2, 1"), values, rows);
}

Error ListRows::pensionMembers(const QString& year, int unit, Table& rows)
{
    QVariantList values { year };
    // As unionMembers, for rows with a pension deduction, and with no union filter.
    QString sql = QStringLiteral("SELECT DISTINCT M.PKAYNO, %1 COLLATE PXW_TURK ADSOY FROM ISCMAAS M JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) "
                                 "WHERE M.YIL=? AND M.BES>0")
                      .arg(kName);
    if (unit != 0) {
        sql += QStringLiteral(" AND M.BKOD=?");
        values << unit;
    }
    return read(sql + QStringLiteral(" ORDER BY 2, 1"), values, rows);
}

namespace {
    // Optional filters go in unit, union, worker order, each bound as it is added; the date range
    // always comes last.
    QString detailCondition(const DetailScope& s, QVariantList& values, bool withUnion)
    {
        QString sql;
        if (s.unit != 0) {
            sql += QStringLiteral(" AND M.BKOD=?");
            values << s.unit;
        }
        // With withUnion false the union code is ignored even when set.
        if (withUnion && s.senkod != 0) {
            sql += QStringLiteral(" AND M.SENKOD=?");
            values << s.senkod;
        }
        if (s.pkayno != 0) {
            sql += QStringLiteral(" AND M.PKAYNO=?");
            values << s.pkayno;
        }
        // TAR, the 15th of the row's month, filters in the statement: a bad date never widens the list.
        sql += QStringLiteral(" AND M.TAR BETWEEN ? AND ?");
        values << s.from << s.to;
        return sql;
    }
}

Error ListRows::unionDetail(const DetailScope& scope, Table& rows)
{
    QVariantList values;
    // The inner join to SENDIKA keeps only TUR 'I' unions; the SICIL join is LEFT, so a payroll
    // row without a worker record still lists.
    QString sql = QStringLiteral("SELECT %1 ADSOY, S.TCKNO, S.IGTAR, S.ICTAR, S.CIKSNDN, M.SENDIKA, M.SENKOD, M.PKAYNO, M.BKOD, "
                                 "M.TUR, SN.SENDIKA SENADI, M.TAR FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) "
                                 "JOIN SENDIKA SN ON (SN.SENKOD=M.SENKOD) WHERE SN.TUR='I' AND M.SENDIKA>0")
                      .arg(kName);
    sql += detailCondition(scope, values, true);
    // byName keeps each worker's months together; otherwise rows run by date, with names sorted
    // within a date.
    sql += scope.byName ? QStringLiteral(" ORDER BY ") + kByName + QStringLiteral(", M.TAR, M.PKAYNO")
                        : QStringLiteral(" ORDER BY M.TAR, ") + kByName + QStringLiteral(", M.PKAYNO");
    return read(sql, values, rows);
}

Error ListRows::pensionDetail(const DetailScope& scope, Table& rows)
{
    QVariantList values;
    // Only TUR '1' rows with a pension deduction, filtered by detailCondition without the union
    // code.
    QString sql = QStringLiteral("SELECT M.PKAYNO, M.BKOD, M.AY, M.TUR, M.BES, %1 ADSOY, S.TCKNO, S.DTAR, M.SSKMATRAH, M.TAR "
                                 "FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) WHERE M.TUR='1' AND M.BES>0")
                      .arg(kName);
    sql += detailCondition(scope, values, false);
    sql += scope.byName ? QStringLiteral(" ORDER BY ") + kByName + QStringLiteral(", M.TAR, M.PKAYNO")
                        : QStringLiteral(" ORDER BY M.TAR, ") + kByName + QStringLiteral(", M.PKAYNO");
    return read(sql, values, rows);
}

} // namespace db
