#pragma once
// The union detail list (SENDİKA LİSTESİ): union dues of every year and kind over a date range, limited
// to a unit, a union and a member, chosen by their codes. The pension detail list shares the request and
// the result (pension_list.h).
#include "db/list_rows.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

struct DetailRequest {
    QString from, to; // "GG.AA.YYYY" as typed
    int unit = 0; // 0 "Tümü"
    int senkod = 0; // union list only; 0 "Tümü"
    int pkayno = 0; // 0 "Tümü"
    bool byName = false; // "Sıralama": "Adı Soyadı", else "Tarih"
};

struct DetailList {
    QString error;
    bool refused = false; // a missing or invalid date, an unknown unit, union or worker
    QDate from, to;
    db::Table rows; // ADSOY, TCKNO, the amount (SENDIKA or BES), TAR, ...
    core::Money total; // of the shown rows
    QString unitText; // "Tümü" or the unit's name
    QString kurum; // PTANIM.KURUM for the printout's header
    db::ListUnion chosenUnion;
    int statements = 0;
    bool ok() const { return error.isEmpty(); }
};

struct Member {
    int pkayno = 0;
    QString name;
};

DetailList readUnionDetail(const QSqlDatabase& database, const DetailRequest& request);
// Members with union dues in the working year, in the unit and union when chosen.
std::vector<Member> unionMembers(const QSqlDatabase& database, const QString& year, int unit, int senkod, QString* error);

// Shared by both detail lists: checks the dates and the choices; false with `list` refused.
bool checkDetailRequest(db::ListRows& rows, const DetailRequest& request, DetailList& list, db::DetailScope& scope);
// "GG.AA.YYYY"; invalid when it is not a calendar date.
QDate detailDate(const QString& text);

} // namespace services
