#pragma once
// COCUK, a worker's children, and the child counts COC1, COC2, DIGCOC of the worker's unit rows.
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct ChildRow {
    int pkayno = 0;
    int hno = 0; // unique over the whole table
    QString adsoy;
    QDate dtar; // null when not given
    QString odur; // "O", "İ", "L", "Y"
    QString cins; // "E", "K"
};

// The counts of one unit row of the worker.
struct ChildCounts {
    int bkod = 0;
    int coc1 = 0; // aged 6 or less
    int coc2 = 0; // older
    int digcoc = 0;
};

class ChildRows {
public:
    explicit ChildRows(QSqlDatabase database);

    Error ofWorker(int pkayno, std::vector<ChildRow>& rows) const;
    // A new row takes the largest HNO of the table plus one.
    Error insert(ChildRow& row);
    Error update(const ChildRow& row, bool& found);
    Error remove(int pkayno, int hno, bool& found);
    // How many children rows refer to the worker.
    Error countOf(int pkayno, int& count) const;

    // The counts of every unit row of the worker, by unit.
    Error unitCounts(int pkayno, std::vector<ChildCounts>& rows) const;
    // Sets the counts in every unit row of the worker; `rows` the number of rows changed.
    Error setUnitCounts(int pkayno, int coc1, int coc2, int& rows);

private:
    QSqlDatabase m_db;
};

// "ADI SOYADI" and TCKNO of a registry row; `found` false when there is none.
Error personHeader(const QSqlDatabase& database, int pkayno, QString& name, QString& tckno, bool& found);

} // namespace db
