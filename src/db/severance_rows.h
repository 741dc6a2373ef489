#pragma once
// What the severance calculation reads of one worker: the registry dates, the unit's name, the last
// monthly payroll record and the exit year's leave.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace db {

struct SeverancePerson {
    QString adsoy, ssn, birim;
    QDate igtar, ictar, kgt; // hiring, exit, arrival at the institution
};

// The worker's last salary row (TUR '1'): the latest year, then its latest month; the picked unit's row
// when the month has several.
struct SeveranceMonthly {
    QString yil;
    int ay = 0;
    core::Money yevmiye, yemtut, aileyrd, cocyrd, cocyrd1;
    std::array<core::Money, 10> kaz {};
    std::array<QString, 10> kaza;
};

struct SeveranceLeave {
    bool entitled = false; // an IZINMIKTAR row of the year exists
    core::Money gun, devir; // days of the year and carried over (a missing DEVIR is 0)
    core::Money taken; // IZIN days starting in the year, every kind
};

class SeveranceRows {
public:
    explicit SeveranceRows(QSqlDatabase database);

    Error person(int pkayno, int bkod, SeverancePerson& person, bool& found) const;
    Error lastMonthly(int pkayno, int bkod, SeveranceMonthly& monthly, bool& found) const;
    Error leave(int pkayno, int year, SeveranceLeave& leave) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
