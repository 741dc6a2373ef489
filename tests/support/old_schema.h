#pragma once
// A payroll database as it stood before 18.009, built from a demo database: what the upgrade steps add
// is dropped again (columns, HIZBOR, ISCHESTUR's staff kind with its key back to HNO, KOD, VEROR's
// period columns), VER is "17.950" and the rows have their old shape.
#include "support/test_database.h"

namespace testing_support {

// Known rows of the old shape, checked after the upgrade.
namespace old_rows {
    // ISCMAAS rows (BKOD 1, TUR '1', YIL '2019'): PKAYNO, YEMEK (the meal amount), YG (meal days).
    inline constexpr struct {
        int pkayno;
        double yemek;
        double yg;
    } kMeals[] = { { 9001, 300.0, 30.0 }, { 9002, 250.0, 0.0 }, { 9003, 0.0, 22.0 }, { 9004, 91.0, 7.0 } };
    // ISCBORBIL.DURUM by PKAYNO before the upgrade; digits and unknown letters stay.
    inline constexpr struct {
        int pkayno;
        const char* before;
        const char* after;
    } kStatus[] = { { 1, "N", "0" }, { 2, "A", "1" }, { 3, "F", "2" }, { 4, "T", "3" }, { 5, "Y", "5" },
        { 6, "2", "2" }, { 7, "X", "X" }, { 8, "4", "4" } };
    inline constexpr int kEarningTypes = 12;
    inline constexpr double kLatestDuesRate = 1.75; // SENDIKA of the latest ISCKANOR period
    inline constexpr double kOtherUnionRate = 2.5; // ORN of the union of the other kind
} // namespace old_rows

// Empty when the database `t` now has the old schema; else what failed.
QString makeOldSchema(TestDatabase& t);

} // namespace testing_support
