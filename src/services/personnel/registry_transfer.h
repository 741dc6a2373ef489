#pragma once
// The registry carried in files: one line per person and unit row (a person without one has an empty
// BKOD), tab- or ';'-separated with a header of column names: SICIL's, then BKOD, PKOD and ISCBORBIL's.
// Dates DD.MM.YYYY; numbers with a decimal point (a comma is read too). Export, import, export gives the
// same bytes. An import checks every line first and writes all of it in one unit of work, or nothing.
#include "db/error.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QStringList>

namespace services {

struct RegistryImport {
    enum class Status {
        Done,
        BadInput, // lines that cannot be read or break a rule: `problems`, "satır N: ..."
        NeedsUpdate, // numbers already registered and no `update`
        NeedsConfirmation, // check digits that do not hold and no `yes`
        Failed,
    };
    Status status = Status::Done;
    QString message;
    QStringList problems;
    int peopleAdded = 0, peopleUpdated = 0, unitRowsAdded = 0, unitRowsUpdated = 0;
};

// `update`: registered people (by PKAYNO when given, else by TCKNO) and their unit rows are updated;
// `yes`: numbers whose check digits fail are taken as they are.
RegistryImport importRegistry(QSqlDatabase database, const QByteArray& file, bool update, bool yes);

// Every person (or only those of unit `bkod`, with that unit's row) as the file's bytes, UTF-8.
db::Error exportRegistry(const QSqlDatabase& database, int bkod, QByteArray& file, int& lines);

} // namespace services
