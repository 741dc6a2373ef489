#pragma once
// IZLEM, the audit trail several programs share: each row carries its program's code (PRG).
#include "db/error.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace db {

// A row to write, its texts already cut to their columns.
struct AuditEntry {
    QString prg;
    QDateTime at;
    QString usr;
    QString adsoy;
    QString acik;
    QString bolum;
    QString tur;
    int kayno1 = 0;
    int kayno2 = 0;
};

// A row as the viewer lists it.
struct AuditRow {
    QDate tarih;
    QTime saat;
    QString usr;
    QString adsoy;
    QString acik;
    QString bolum;
    QString tur;
    int kayno1 = 0;
};

enum class AuditOrder { Time, UserThenTime, RecordNo };

// Which rows of one program to read; empty texts and a null date set no condition.
struct AuditSelection {
    QString prg;
    QDate date;
    bool fromDate = false; // that day on, instead of that day only
    QString usr;
    QString tur;
    QString bolum;
    QString acikPart; // part of the description, matched as text
    AuditOrder order = AuditOrder::Time;
};

class AuditRows {
public:
    explicit AuditRows(QSqlDatabase database);

    // Inside the caller's unit of work.
    Error insert(const AuditEntry& entry);

    std::vector<AuditRow> rows(const AuditSelection& selection, Error& error) const;
    // The distinct users and sections of every program's rows, in order.
    QStringList users(Error& error) const;
    QStringList sections(Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
