#pragma once
// The stored payroll rows as the archive browses them: any year, unit, month, worker and kind; their
// totals, payment marks and the deletion of a unit's month; and one worker's stored months.
#include "core/money.h"
#include "db/error.h"
#include "db/query.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <vector>

namespace db {

// What the archive lists; 0 and an empty kind are "Tümü".
struct ArchiveFilter {
    QString year;
    int month = 0;
    int unit = 0; // BKOD
    int pkayno = 0;
    QString kind; // TUR "1".."5"
};

// One listed row: its key and what the grid shows.
struct ArchiveRow {
    int bkod = 0;
    int pkayno = 0;
    int month = 0;
    QString kind;
    QString pkod, name, ssn, unitName;
    core::Money yevmiye, geltop, kestop, net;
    QString paid; // ODE: "1" paid, "2" not paid
    int paymentNo = 0; // ODENO
    QDate paymentDate; // ODETAR
};

struct UnitChoice {
    int bkod = 0;
    QString name;
};

struct WorkerChoice {
    int pkayno = 0;
    QString name;
};

// One stored month of a worker as his history shows it.
struct HistoryRow {
    int month = 0;
    QString kind;
    double cg = 0, yg = 0, sg = 0, rg = 0;
    core::Money yevmiye, yevtut, yemek, acocyrd, sskmatrah, geltop, kestop, net;
};

class ArchiveRows {
public:
    explicit ArchiveRows(QSqlDatabase database);

    // Worker units by name; `activeOnly` leaves out the passive ones (AKTIF "P").
    std::vector<UnitChoice> units(bool activeOnly, Error& error) const;
    // The years that have stored rows, latest first.
    QStringList years(Error& error) const;
    // The workers with stored rows (of one unit when `unit` is set), by name and then record number.
    std::vector<WorkerChoice> workers(int unit, Error& error) const;

    // The selection's rows, one statement: by name, then worker, month, kind and unit; without the unit's
    // name, which the caller takes from units().
    // In the printed order (names as the server collates them, then record number, month, kind, unit);
    // `statements` gets the number of statements run.
    std::vector<ArchiveRow> list(const ArchiveFilter& filter, Error& error, int* statements = nullptr) const;
    // The same rows with every stored column and the worker's, unit's and union's names: what the
    // payroll forms and the workbook print.
    Table printed(const ArchiveFilter& filter, Error& error) const;
    // Sums of ISCMAAS columns over the selection, one statement; `rows` counts the rows summed.
    QHash<QString, core::Money> sums(const ArchiveFilter& filter, const QStringList& columns, int& rows, Error& error) const;
    // The first stored slot names of the selection: KAZA1..KAZA10, KESA1..KESA5.
    QStringList slotNames(const ArchiveFilter& filter, Error& error) const;

    // The latest month with salary rows (kind "1") of a unit in a year; 0 when none.
    int latestSalaryMonth(const QString& year, int unit, Error& error) const;
    // The highest voucher number on the rows of a unit's month and kind; 0 when none is booked.
    qint64 bookedVoucher(const QString& year, int month, int unit, const QString& kind, Error& error) const;
    // Deletes the rows of a unit's month and kind; the number of rows deleted.
    int remove(const QString& year, int month, int unit, const QString& kind, Error& error);

    // Payment state, number and date on every row of the selection, one statement; the rows marked.
    int markPaid(const ArchiveFilter& filter, const QString& state, int number, const QDate& date, Error& error);
    // The same on one row by its key; false when there is no such row.
    bool markRow(const ArchiveRow& row, const QString& year, const QString& state, int number, const QDate& date, Error& error);

    // The stored months of a worker in a unit (all years when `year` is empty), by month.
    std::vector<HistoryRow> history(int unit, int pkayno, const QString& year, int month, const QString& kind, Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
