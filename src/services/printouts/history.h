#pragma once
// A worker's stored months in one unit: the history screen and its printout. The screen's own year,
// month and kind choices; the session's working year is never read or changed here.
#include "db/archive_rows.h"

namespace services {

struct HistoryQuery {
    int unit = 0;
    int pkayno = 0;
    QString year; // empty: every year
    int month = 0; // 0: every month
    QString kind; // empty: every kind
};

struct WorkerHistory {
    std::vector<db::HistoryRow> rows;
    QString name, ssn; // "Adı Soyadı", "Sicil No"
    QString error;
};

// The rows, with the worker's name and insurance number; an unknown worker or unit is an error.
WorkerHistory workerHistory(const QSqlDatabase& database, const HistoryQuery& query);
// The years with stored rows, latest first.
QStringList historyYears(const QSqlDatabase& database, QString* error);

} // namespace services
