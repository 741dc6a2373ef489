#pragma once
// Transactions left "in limbo" by a two-database unit whose process died between the two phases:
// found and ended through the server's repair service.
#include "db/error.h"
#include "db/firebird_service.h"

#include <QString>
#include <vector>

namespace db {

// A transaction left prepared in one database: its number, the state and the advice the server's
// repair service gives, and the description it was prepared with (empty when none was stored).
struct LimboTransaction {
    qint64 id = 0;
    enum class Advice { Unknown, Commit, Rollback } advice = Advice::Unknown;
    QString description;
};

// The limbo transactions of `database` through the services API (repair, list limbo transactions),
// each with the description read from RDB$TRANSACTIONS.
Error listLimbo(const DatabaseAddress& database, std::vector<LimboTransaction>& limbo);
// Commits or rolls back one limbo transaction through the services API.
Error resolveLimbo(const DatabaseAddress& database, qint64 id, bool commit);

} // namespace db
