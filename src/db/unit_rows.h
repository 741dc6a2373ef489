#pragma once
// BIRIM, the worker units (TUR 'I'), with what goes with a unit: its workers' payroll parameters
// (ISCBORBIL) and its accounting mapping (ISCNAKBIL, ISCNAKTAN), which are deleted and copied with it.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

namespace db {

struct UnitRow {
    int bkod = 0;
    QString birim; // name
    QString mtur; // staff kind: "N", "S", "G", "D"
    QString aktif; // "A" active, "P" passive
    QString sigdestek; // "E"/"H"
    QString mas, mun, sas, sun, ias, iun, tas, tun; // signatories' names and titles
    QString baslik; // payroll heading
    QString maastur;
    QString ttba, ttsa;
};

// A text column of BIRIM with the characters it holds.
struct UnitColumn {
    const char* name;
    int width;
};
// The columns a unit screen edits besides BKOD, with their widths.
const std::vector<UnitColumn>& unitTextColumns();

class UnitRows {
public:
    explicit UnitRows(QSqlDatabase database);

    // Every worker unit in the Turkish order of its name.
    Error all(std::vector<UnitRow>& rows) const;
    Error find(int bkod, UnitRow& row, bool& found) const;
    // Inserts with the code the row carries; a taken code is a UniqueKey failure.
    Error insert(const UnitRow& row);
    Error update(const UnitRow& row, bool& found);
    // Deletes the unit, its workers' payroll parameters and its accounting mapping. Refuses (`used`
    // true, nothing deleted) when a stored payroll row names the unit; the stored payrolls are never
    // touched. Call inside a unit of work.
    Error remove(int bkod, bool& used, bool& found);
    // The next free code: the largest worker-unit code plus one.
    Error nextCode(int& code) const;
    // Copies unit `from` under `to` with the name `name`: the unit row, every worker's payroll
    // parameters (zero seniority dates cleared in the copies) and the unit's accounting mapping. Call
    // inside a unit of work. `workers` is the number of worker rows copied.
    Error copy(int from, int to, const QString& name, int& workers);
    // Workers on the rolls (DURUM other than 'E') per unit, in one grouped query.
    Error workerCounts(std::map<int, int>& counts) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
