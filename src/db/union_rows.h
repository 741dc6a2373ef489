#pragma once
// SENDIKA rows of the worker unions (TUR "I"); the civil-servant program keeps its own in the same table.
#include "db/error.h"
#include "engine/rate.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct UnionRow {
    int senkod = 0;
    QString sendika;
    engine::Rate orn; // dues rate, percent
    QString bhno; // bank account
    QString hesap; // "A" monthly, "G" daily
    QString htur; // "N" normal, "S" contract
};

class UnionRows {
public:
    explicit UnionRows(QSqlDatabase database);

    Error all(std::vector<UnionRow>& rows) const;
    // Gives the row the next code over all unions, whatever program they belong to, and inserts it.
    Error insert(UnionRow& row);
    Error update(const UnionRow& row, bool& found);

private:
    QSqlDatabase m_db;
};

} // namespace db
