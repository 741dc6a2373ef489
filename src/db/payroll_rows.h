#pragma once
// ISCMAAS, the stored payroll rows: the only place that reads and writes them. A scope names the rows
// of one payroll (year, month, kind) in one unit or in every active unit of a staff kind.
#include "core/money.h"
#include "db/error.h"
#include "db/query.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace db {

// BIRIM.MTUR of the units a "Tümü" run covers: both kinds, "N" permanent workers, "S" contract staff.
enum class StaffKind { All, Permanent, Contract };

struct PayrollScope {
    QString year;
    int month = 0;
    QString kind = QStringLiteral("1"); // TUR: "1" salary, "2" difference, "3" bonus, "4" overtime
    int unit = 0; // BKOD; 0 = every active worker unit of the staff kind
    StaffKind staff = StaffKind::All;
    bool includePassive = false; // the worker list also takes rows off the payroll (MDUR "H")
};

// The order of printed rows inside a unit: personnel code, name (Turkish collation), registry number.
enum class RowOrder { Code, Name, RegistryNo };

// One stored row as column and value, in the order the caller gives them; the names are the ISCMAAS
// columns, so no second list of positions has to be kept in step with the values. Names are literals
// (views, no copy per row).
using RowValues = std::vector<std::pair<QLatin1String, QVariant>>;

// " AND <column>=?" for the scope's unit, or the active worker units of its staff kind; the value is
// appended to `values`. The special payrolls' own queries cover the same rows as the writer's.
QString scopeUnitCondition(const PayrollScope& scope, QVariantList& values, const QString& column);

// A unit and worker pair as a hash key.
inline qint64 unitWorkerKey(int bkod, int pkayno) { return (qint64(bkod) << 32) | quint32(pkayno); }

// The totals of one stored row: what a fresh computation of the month is measured against.
struct StoredAmounts {
    core::Money geltop, kestop, net;
};

class PayrollRows {
public:
    explicit PayrollRows(QSqlDatabase database);

    // The latest month of the kind stored for any unit of the scope in its year; 0 when none.
    int latestMonth(const PayrollScope& scope, Error& error) const;
    // The highest voucher number booked on the scope's rows; 0 when none is booked.
    qint64 bookedVoucher(const PayrollScope& scope, Error& error) const;
    // Unit and worker of every stored row of the scope.
    QSet<qint64> storedKeys(const PayrollScope& scope, Error& error) const;
    int storedCount(const PayrollScope& scope, Error& error) const;
    // The totals of every stored row of the scope, by unitWorkerKey.
    QHash<qint64, StoredAmounts> storedAmounts(const PayrollScope& scope, Error& error) const;

    // Prepares the row writes for rows shaped like `sample`. Must be called before insert/replace.
    Error prepare(const PayrollScope& scope, const RowValues& sample);
    // A new row of the scope.
    Error insert(const RowValues& row);
    // Rewrites a stored row of the scope in place; columns the row does not carry are cleared. A row that
    // carries a voucher number is never touched: `booked` is set and nothing is written.
    Error replace(int bkod, int pkayno, const RowValues& row, bool& booked);
    // Removes a stored row of the scope unless it is booked.
    Error remove(const PayrollScope& scope, int bkod, int pkayno, bool& booked);

    // The stored rows of the scope (one worker when `pkayno` is set) with the worker's name and numbers,
    // unit, staff kind, position and union name, by unit and then `order`: what the printouts read.
    Table printed(const PayrollScope& scope, RowOrder order, int pkayno, Error& error) const;
    // The same rows with normal workers before contract staff (the unit's MTUR first, then as above),
    // handed to `each` `chunk` rows at a time as they are read, so that a month of any size is never held
    // whole; `each` returns false to stop. `limit` > 0 reads only that many rows.
    Error printedInChunks(const PayrollScope& scope, RowOrder order, int chunk, const std::function<bool(const Table&)>& each,
        int limit = 0) const;
    // The staff kinds (the units' MTUR) the printed rows of the scope have, in their order.
    QStringList printedStaffKinds(const PayrollScope& scope, Error& error) const;

    // Sums of stored columns over the scope: `columns` are ISCMAAS column names.
    QHash<QString, core::Money> sums(const PayrollScope& scope, const QStringList& columns, int& rows, Error& error) const;

private:
    QSqlDatabase m_db;
    PayrollScope m_scope;
    QStringList m_cleared;
    RowStatement m_insert, m_replace;
    QSqlQuery m_remove;
};

} // namespace db
