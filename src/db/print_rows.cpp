/*
 * Reads the printouts' supporting data, each method running one statement through execute() and
 * reporting a failure through its Error argument. The summary's sums and union dues share
 * summaryCondition(), and both join BIRIM as B so that its staff kind condition can use B.MTUR.
 * Text values are trimmed as they are read.
 */
#include "db/print_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {

    QString trimmed(const QVariant& v) { return v.toString().trimmed(); }

    // The summary's rows: one unit, or the units of one staff kind, or all.
    QString summaryCondition(const SummaryScope& s, QVariantList& values)
    {
        // Values follow the placeholders: kind, year, month, then unit or staff kind. A nonzero
        // unit wins over a staff kind; with neither, the rows of every unit in the period count.
        values << s.kind << s.year << s.month;
        QString sql = QStringLiteral(" WHERE M.TUR=? AND M.YIL=? AND M.AY=?");
        if (s.unit != 0) {
            values << s.unit;
            sql += QStringLiteral(" AND M.BKOD=?");
        } else if (!s.staffKind.isEmpty()) {
            values << s.staffKind;
            sql += QStringLiteral(" AND B.MTUR=?");
        }
        return sql;
    }

} // namespace

PrintRows::PrintRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

std::optional<UnitHeaderRow> PrintRows::unitHeader(int bkod, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT BIRIM,MTUR,BASLIK,TAS,TUN,IAS,IUN,SAS,SUN FROM BIRIM WHERE TUR='I' AND BKOD=?"), { bkod });
    // An unknown unit gives no header and leaves the error unset.
    if (!error.ok() || !q.next())
        return std::nullopt;
    UnitHeaderRow u;
    // The pointers are in the SELECT's column order, so column i fills fields[i]; the nine must
    // stay in step with the statement.
    QString* fields[] = { &u.name, &u.mtur, &u.title, &u.tas, &u.tun, &u.ias, &u.iun, &u.sas, &u.sun };
    for (int i = 0; i < 9; ++i)
        *fields[i] = trimmed(q.value(i));
    return u;
}

QStringList PrintRows::deductionNamesInOrder(Error& error) const
{
    QStringList names;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT KESADI FROM ISCKES ORDER BY HARNO"));
    // A failed statement leaves the list empty.
    while (error.ok() && q.next())
        names << trimmed(q.value(0));
    return names;
}

QStringList PrintRows::summaryEarningNames(const QString& ptur, Error& error) const
{
    QStringList names;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT ADI FROM ISCHESTUR WHERE KOD='K' AND PTUR=? ORDER BY HNO"), { ptur });
    while (error.ok() && q.next())
        names << trimmed(q.value(0));
    return names;
}

QHash<int, QString> PrintRows::positionNames(Error& error) const
{
    QHash<int, QString> names;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT PKOD,POZISYON FROM POZISYON"));
    while (error.ok() && q.next())
        names.insert(q.value(0).toInt(), trimmed(q.value(1)));
    return names;
}

PrintSwitches PrintRows::switches(Error& error) const
{
    PrintSwitches s;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT FMDUR, ONIZ, IBORTUR, ASUCISTISNA FROM PTANIM"));
    // Only the first PTANIM row is read. With no row, every switch stays false.
    if (error.ok() && q.next()) {
        s.overtimeInPayroll = trimmed(q.value(0)) == QLatin1String("M");
        s.previewFirst = trimmed(q.value(1)) == QLatin1String("E");
        s.singleWorkerDetailed = trimmed(q.value(2)) == QLatin1String("1");
        s.minimumWageExemption = trimmed(q.value(3)) == QLatin1String("E");
    }
    return s;
}

SummarySums PrintRows::summarySums(const SummaryScope& scope, const QStringList& columns, Error& error) const
{
    SummarySums out;
    QStringList select;
    for (const QString& c : columns)
        select << QStringLiteral("SUM(M.%1)").arg(c);
    QVariantList values;
    const QString where = summaryCondition(scope, values);
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS M LEFT JOIN BIRIM B ON (B.BKOD=M.BKOD AND B.TUR='I')").arg(select.join(u','))
            + where,
        values);
    // On failure, rows stays 0 and no sums are set.
    if (!error.ok() || !q.next())
        return out;
    out.rows = q.value(0).toInt();
    for (int i = 0; i < columns.size(); ++i)
        out.sums.insert(columns.at(i), core::Money::fromDouble(q.value(i + 1).toDouble()));
    return out;
}

std::vector<std::pair<QString, core::Money>> PrintRows::unionDues(const SummaryScope& scope, Error& error) const
{
    std::vector<std::pair<QString, core::Money>> out;
    QVariantList values;
    const QString where = summaryCondition(scope, values);
    QSqlQuery q(m_db);
    // The inner join with SENDIKA drops rows whose SENKOD has no worker union. Only positive dues
    // are summed, grouped and ordered by union code; the code itself is not returned.
    error = execute(q,
        QStringLiteral("SELECT S.SENKOD, S.SENDIKA, SUM(M.SENDIKA) FROM ISCMAAS M JOIN SENDIKA S ON S.SENKOD=M.SENKOD AND S.TUR='I' "
                       "LEFT JOIN BIRIM B ON (B.BKOD=M.BKOD AND B.TUR='I')")
            + where + QStringLiteral(" AND M.SENDIKA>0 GROUP BY S.SENKOD, S.SENDIKA ORDER BY S.SENKOD"),
        values);
    while (error.ok() && q.next())
        out.emplace_back(trimmed(q.value(1)), core::Money::fromDouble(q.value(2).toDouble()));
    return out;
}

} // namespace db
