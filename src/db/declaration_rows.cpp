/*
 * Reads the stored monthly payroll rows and institution settings that the social-security
 * declaration needs, each query built from a fixed column list plus the shared scope filter and
 * run through execute(). Values are read back by position, so the column order of each SELECT and
 * the order of the reads must change together. A failed query returns its Error with the output
 * vector already cleared.
 */
#include "db/declaration_rows.h"

#include "db/query.h"

#include <QSqlQuery>
#include <cmath>

namespace db {

namespace {

    QString trimmed(const QVariant& v) { return v.toString().trimmed(); }

    // The month and kind of the rows, then the unit or the unit's staff kind; both may apply.
    QString scopeCondition(const DeclarationScope& s, const QString& kind, QVariantList& values)
    {
        values << s.month << s.year << kind;
        QString sql = QStringLiteral(" WHERE M.AY=? AND M.YIL=? AND M.TUR=?");
        if (s.unit != 0) {
            values << s.unit;
            sql += QStringLiteral(" AND M.BKOD=?");
        }
        if (s.staff != StaffKind::All) {
            values << (s.staff == StaffKind::Permanent ? QStringLiteral("N") : QStringLiteral("S"));
            sql += QStringLiteral(" AND BR.MTUR=?");
        }
        return sql;
    }

} // namespace

DeclarationRows::DeclarationRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error DeclarationRows::salaryRows(const DeclarationScope& scope, std::vector<DeclarationSalaryRow>& rows) const
{
    rows.clear();
    QVariantList values;
    // The position joins on the row's own UKOD, not on the worker's current parameters.
    const QString sql = QStringLiteral(
        "SELECT M.BKOD, M.PKAYNO, M.PKOD, M.CG, M.SG, M.EGUNNDN, S.TCKNO, S.SSN, S.ADI, S.SOYADI, S.OSOYAD, "
        "S.BMAHIYET, S.ISYERISIRA, P.EPKOD, BR.MTUR, M.SAKDER, M.SAKOR, "
        "M.NET, M.SSKMATRAH, M.VIADE, M.GVMAT, M.SAKTUT, M.GELVER, M.GELVERKES, M.GVMAT1, M.DAMVER, M.DAMVER1, M.DAMVERKES "
        "FROM ISCMAAS M "
        "LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) "
        "LEFT JOIN POZISYON P ON (P.PKOD=M.UKOD) "
        "LEFT JOIN BIRIM BR ON (BR.BKOD=M.BKOD AND BR.TUR='I')")
        + scopeCondition(scope, QStringLiteral("1"), values) + QStringLiteral(" AND M.SSKMATRAH>0 ORDER BY M.BKOD, M.PKOD");
    QSqlQuery q(m_db);
    const Error e = execute(q, sql, values);
    if (!e.ok())
        return e;
    // Unmatched left joins leave SICIL, POZISYON and BIRIM columns null; trimmed() turns them into
    // empty text, while the workplace order stays a QVariant so its null remains visible.
    while (q.next()) {
        DeclarationSalaryRow r;
        r.bkod = q.value(0).toInt();
        r.pkayno = q.value(1).toInt();
        r.pkod = trimmed(q.value(2));
        // Day counts are read as doubles and rounded to the nearest whole day, so a stored 29.6
        // becomes 30.
        r.cg = int(std::lround(q.value(3).toDouble()));
        r.sg = int(std::lround(q.value(4).toDouble()));
        r.egunndn = trimmed(q.value(5));
        r.tckno = trimmed(q.value(6));
        r.ssn = trimmed(q.value(7));
        r.adi = trimmed(q.value(8));
        r.soyadi = trimmed(q.value(9));
        r.osoyad = trimmed(q.value(10));
        r.bmahiyet = trimmed(q.value(11));
        r.isyerisira = q.value(12);
        r.epkod = trimmed(q.value(13));
        r.mtur = trimmed(q.value(14));
        r.sakder = q.value(15).toInt();
        r.sakor = moneyOf(q.value(16));
        core::Money* amounts[] = { &r.net, &r.sskmatrah, &r.viade, &r.gvmat, &r.saktut, &r.gelver, &r.gelverkes, &r.gvmat1,
            &r.damver, &r.damver1, &r.damverkes };
        // The pointers follow the SELECT list from M.NET at index 17 to M.DAMVERKES at index 27.
        for (int i = 0; i < 11; ++i)
            *amounts[i] = moneyOf(q.value(17 + i));
        rows.push_back(std::move(r));
    }
    return {};
}

Error DeclarationRows::bonusRows(const DeclarationScope& scope, const QString& kind, std::vector<DeclarationBonusRow>& rows) const
{
    rows.clear();
    QVariantList values;
    const QString sql = QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.SSKMATRAH, M.GVMAT, M.GELVER, M.DAMVER FROM ISCMAAS M "
                                       "LEFT JOIN BIRIM BR ON (BR.BKOD=M.BKOD AND BR.TUR='I')")
        + scopeCondition(scope, kind, values) + QStringLiteral(" ORDER BY M.BKOD, M.PKAYNO");
    QSqlQuery q(m_db);
    const Error e = execute(q, sql, values);
    if (!e.ok())
        return e;
    // The braced values follow DeclarationBonusRow's field order: bkod, pkayno, then the four
    // amounts as selected.
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), moneyOf(q.value(2)), moneyOf(q.value(3)), moneyOf(q.value(4)),
            moneyOf(q.value(5)) });
    return {};
}

Error DeclarationRows::settings(DeclarationSettings& s) const
{
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT KANUN, UNITEKOD, EUNITEKOD, ILKOD, ASUCISTISNA FROM PTANIM"));
    if (!e.ok())
        return e;
    // Reset only after the query succeeded, so on failure the caller's settings stay as they were;
    // with no PTANIM row they stay default, and only the first row is read.
    s = {};
    if (q.next()) {
        s.kanun = trimmed(q.value(0));
        s.unitekod = trimmed(q.value(1));
        s.eunitekod = trimmed(q.value(2));
        s.ilkod = q.value(3);
        s.asucistisna = trimmed(q.value(4));
    }
    return {};
}

} // namespace db
