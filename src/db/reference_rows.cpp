/*
 * Reads the pick lists the screens offer into CodeName rows. Each public method supplies one
 * SELECT whose first three columns are code, name and kind, and the shared read method turns that
 * result into the list.
 */
#include "db/reference_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

ReferenceRows::ReferenceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

// Every list reads code, name and kind, in that order.
std::vector<CodeName> ReferenceRows::read(const QString& sql, Error& error) const
{
    std::vector<CodeName> out;
    QSqlQuery q(m_db);
    error = execute(q, sql);
    if (!error.ok())
        return out;
    // On an error the list is empty and error says why; on no rows it is empty with error ok.
    while (q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() });
    return out;
}

std::vector<CodeName> ReferenceRows::activeUnits(Error& error, UnitOrder order) const
{
    // Only units with TUR='I' and AKTIF='A' are listed. The name order uses the PXW_TURK collation
    // so that Turkish letters sort in their alphabet order.
    return read(QStringLiteral("SELECT BKOD, BIRIM, MTUR FROM BIRIM WHERE TUR='I' AND AKTIF='A' ORDER BY %1")
                    .arg(order == UnitOrder::Code ? QStringLiteral("BKOD") : QStringLiteral("BIRIM COLLATE PXW_TURK")),
        error);
}

std::vector<CodeName> ReferenceRows::positions(Error& error) const
{
    // These lists have no kind, so an empty literal fills the third column that read expects.
    return read(QStringLiteral("SELECT PKOD, POZISYON, '' FROM POZISYON ORDER BY PKOD"), error);
}

std::vector<CodeName> ReferenceRows::workerUnions(Error& error) const
{
    return read(QStringLiteral("SELECT SENKOD, SENDIKA, '' FROM SENDIKA WHERE TUR='I' ORDER BY SENKOD"), error);
}

std::vector<CodeName> ReferenceRows::pensionCompanies(Error& error) const
{
    return read(QStringLiteral("SELECT FKOD, FIRMA, '' FROM BESFIRMA ORDER BY FKOD"), error);
}

std::vector<CodeName> ReferenceRows::codeList(CodeList list, Error& error) const
{
    // The enum's value is the TNM list number, so Education selects TUR=7 and DeclarationNature
    // selects TUR=8.
    return read(QStringLiteral("SELECT TKOD, ACIK, KY FROM TNM WHERE TUR=%1 ORDER BY TKOD").arg(static_cast<int>(list)), error);
}

} // namespace db
