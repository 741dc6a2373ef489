/*
 * Reads the pension detail list and the members offered for its choice, following the same path as
 * the union detail list: checkDetailRequest validates the request and builds the scope, ListRows
 * runs the query, and the BES column of the rows is summed.
 */
#include "services/printouts/pension_list.h"

namespace services {

DetailList readPensionDetail(const QSqlDatabase& database, const DetailRequest& request)
{
    DetailList list;
    db::ListRows rows(database);
    db::DetailScope scope;
    DetailRequest r = request;
    r.senkod = 0; // the pension list has no union choice
    // On a refusal, checkDetailRequest has already set the error and `refused`, so no query runs.
    if (checkDetailRequest(rows, r, list, scope)) {
        const db::Error e = rows.pensionDetail(scope, list.rows);
        if (!e.ok())
            list.error = e.text();
        // After a failed query the table has no rows, so the loop below adds nothing.
        const int c = static_cast<int>(list.rows.columns.indexOf(QStringLiteral("BES")));
        for (const auto& row : list.rows.rows)
            list.total += db::moneyOf(row[c]);
    }
    list.statements = rows.statements();
    // Any refusal or failure leaves no rows, but the statement count is still reported.
    if (!list.ok())
        list.rows = {};
    return list;
}

std::vector<Member> pensionMembers(const QSqlDatabase& database, const QString& year, int unit, QString* error)
{
    db::Table t;
    const db::Error e = db::ListRows(database).pensionMembers(year, unit, t);
    if (error)
        *error = e.text();
    std::vector<Member> members;
    for (const auto& r : t.rows)
        members.push_back({ r[0].toInt(), r[1].toString().trimmed() });
    return members;
}

} // namespace services
