/*
 * Validates detail-list requests and reads the union detail list and the members offered for its
 * choice. checkDetailRequest validates the dates and looks up each chosen code in order: unit,
 * union, worker. On success it fills a DetailScope, which the list's query then uses. The pension
 * list reuses the same check.
 */
#include "services/printouts/union_list.h"

#include "services/shell/code_lists.h"

namespace services {

QDate detailDate(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")); }

bool checkDetailRequest(db::ListRows& rows, const DetailRequest& request, DetailList& list, db::DetailScope& scope)
{
    // A refusal marks the list as refused, while a database failure further down sets only the
    // error text.
    auto refuse = [&](const QString& message) {
        list.error = message;
        list.refused = true;
        return false;
    };
    // The unit text is set before any check, so even a refused list carries "Tümü".
    list.unitText = kAllUnits;
    if (request.from.trimmed().isEmpty())
        return refuse(QStringLiteral("Başlama Tarihini Giriniz"));
    if (request.to.trimmed().isEmpty())
        return refuse(QStringLiteral("Bitiş Tarihini Giriniz"));
    // The dates are trimmed before parsing, so surrounding blanks do not make a date invalid.
    list.from = detailDate(request.from);
    list.to = detailDate(request.to);
    // A date that is not one shows no rows, not every row of every year.
    if (!list.from.isValid() || !list.to.isValid())
        return refuse(QStringLiteral("Dikkat!! Tarih formatı uygun değil.."));
    db::ListInstitution institution;
    // A failed institution read does not return at once: every later lookup is skipped while `e`
    // is not ok, and the error is reported at the end.
    db::Error e = rows.institution(institution);
    list.kurum = institution.kurum;
    bool found = true;
    // A code of 0 means "Tümü", so it needs no lookup and is never refused.
    if (e.ok() && request.unit != 0) {
        db::ListUnit unit;
        e = rows.unit(request.unit, unit, found);
        if (e.ok() && !found)
            return refuse(QStringLiteral("DİKKAT! %1 KODLU BİRİM BULUNAMADI..").arg(request.unit));
        list.unitText = unit.name;
    }
    if (e.ok() && request.senkod != 0) {
        e = rows.unionOf(request.senkod, list.chosenUnion, found);
        if (e.ok() && !found)
            return refuse(QStringLiteral("DİKKAT! %1 KODLU SENDİKA BULUNAMADI..").arg(request.senkod));
    }
    if (e.ok() && request.pkayno != 0) {
        e = rows.workerExists(request.pkayno, found);
        if (e.ok() && !found)
            return refuse(QStringLiteral("DİKKAT! %1 KAYIT NOLU PERSONEL BULUNAMADI..").arg(request.pkayno));
    }
    // Only an error from one of these reads reaches this branch, and the list is not marked as
    // refused.
    if (!e.ok()) {
        list.error = e.text();
        return false;
    }
    // The scope is filled only after every check has passed.
    scope.from = list.from;
    scope.to = list.to;
    scope.unit = request.unit;
    scope.senkod = request.senkod;
    scope.pkayno = request.pkayno;
    scope.byName = request.byName;
    return true;
}

DetailList readUnionDetail(const QSqlDatabase& database, const DetailRequest& request)
{
    DetailList list;
    db::ListRows rows(database);
    db::DetailScope scope;
    if (checkDetailRequest(rows, request, list, scope)) {
        const db::Error e = rows.unionDetail(scope, list.rows);
        if (!e.ok())
            list.error = e.text();
        // The SENDIKA column is summed over the rows, so the total matches the rows that are
        // shown.
        const int c = static_cast<int>(list.rows.columns.indexOf(QStringLiteral("SENDIKA")));
        for (const auto& row : list.rows.rows)
            list.total += db::moneyOf(row[c]);
    }
    // The statement count is kept even when the rows are cleared below.
    list.statements = rows.statements();
    if (!list.ok())
        list.rows = {};
    return list;
}

std::vector<Member> unionMembers(const QSqlDatabase& database, const QString& year, int unit, int senkod, QString* error)
{
    db::Table t;
    const db::Error e = db::ListRows(database).unionMembers(year, unit, senkod, t);
    if (error)
        *error = e.text();
    std::vector<Member> members;
    // Column 0 is the record number and column 1 the trimmed name.
    for (const auto& r : t.rows)
        members.push_back({ r[0].toInt(), r[1].toString().trimmed() });
    return members;
}

} // namespace services
