#pragma once
// SICIL, the personnel registry: one row per person the institution pays, referred to by its PKAYNO from
// the payroll parameters, payroll rows, children, orders, leave and the civil-servant tables.
#include "db/error.h"
#include "db/query.h"
#include "db/table_transfer.h"

#include <QHash>
#include <QSet>

#include <QDate>
#include <QSqlDatabase>
#include <QVariantMap>
#include <vector>

namespace db {

// The columns of SICIL in table order, with their kinds and widths: the one list every reader and writer
// of the registry uses.
const std::vector<ColumnInfo>& registryColumns();
const ColumnInfo* registryColumn(const QString& name);

struct RegistryListRow {
    int pkayno = 0;
    QString adsoy, ssn, tckno, baba;
};

// A worker's unit row as the search lists it.
struct WorkerSearchRow {
    int bkod = 0;
    QString birim;
    QString pkod;
    QString tckno, adi, soyadi, adsoy;
    int ukod = 0;
    QString ssn, pozisyon;
    int pkayno = 0;
    QString ksn;
};

class RegistryRows {
public:
    explicit RegistryRows(QSqlDatabase database);

    // Every person, ordered by SSN (`bySsn`) or by name.
    // `workersOnly`: the people of this program only (TUR "I"), for an institution whose registry also
    // holds the civil-servant program's people (institution kind "K").
    Error list(bool bySsn, std::vector<RegistryListRow>& rows, bool workersOnly = false) const;
    // The whole row by column name; `found` false when there is none.
    Error load(int pkayno, QVariantMap& row, bool& found) const;
    // Inserts the given columns; PKAYNO comes from the generator when absent and is written back.
    Error insert(QVariantMap& row);
    Error update(int pkayno, const QVariantMap& columns, bool& found);
    Error remove(int pkayno, bool& found);
    // Locks the person's row for the rest of the transaction (no one else changes or deletes it meanwhile).
    Error lock(int pkayno, bool& found);
    // The first table that refers to the person, in the order the delete check asks; empty when none.
    // A table missing from the database (the civil-servant ones) counts as empty.
    Error firstReference(int pkayno, QString& table) const;
    // The people other than `except` registered under the number: "PKAYNO ADI SOYADI".
    Error holdersOf(const QString& tckno, int except, QStringList& holders) const;

    // The registry screen's choices: provinces, and the districts of one province, by name.
    Error provinces(std::vector<std::pair<int, QString>>& rows) const;
    Error districts(int ilkod, std::vector<std::pair<int, QString>>& rows) const;

    // TFRMPERARA's list: the workers' unit rows, of one unit or of all (`bkod` 0).
    Error searchWorkers(int bkod, std::vector<WorkerSearchRow>& rows) const;

private:
    QSqlDatabase m_db;
};

// The registry carried in files: every person, with their unit rows. A fixed number of statements
// whatever the number of rows; the columns are the registry's fixed list and ISCBORBIL's catalogue.
class RegistryTransferRows {
public:
    explicit RegistryTransferRows(QSqlDatabase database);

    // ISCBORBIL's columns from the catalogue, PKAYNO, BKOD and PKOD first.
    Error unitColumns(std::vector<ColumnInfo>& columns) const;
    // PKAYNO -> TCKNO of every person; the worker units; the (PKAYNO, BKOD) pairs that have a row.
    Error people(QHash<int, QString>& tcknoByPkayno) const;
    Error workerUnits(QSet<int>& units) const;
    Error unitRows(QSet<qint64>& pairs) const;
    static qint64 pairKey(int pkayno, int bkod) { return (qint64(pkayno) << 32) | quint32(bkod); }
    Error generator(qint64& value) const;
    Error advanceGenerator(qint64 by);

    // Prepares the four writes for the columns a file carries: inserts of `person` (PKAYNO first) and
    // `unit` (PKAYNO and BKOD first); updates of the `personSet` and `unitSet` columns, the key bound last.
    Error prepare(const QStringList& person, const QStringList& personSet, const QStringList& unit, const QStringList& unitSet);
    Error insertPerson(const QVariantList& values);
    Error updatePerson(const QVariantList& values);
    Error insertUnitRow(const QVariantList& values);
    Error updateUnitRow(const QVariantList& values);

    // People with their unit rows (LEFT: people without one too), by PKAYNO and BKOD; only the unit's
    // rows when `bkod` is not 0.
    Error exportRows(int bkod, const QStringList& person, const QStringList& unit, Table& table) const;

private:
    QSqlDatabase m_db;
    RowStatement m_insertPerson, m_updatePerson, m_insertUnit, m_updateUnit;
    bool m_updatesPerson = false, m_updatesUnit = false;
};

// The tables that refer to a registry row, in the order the delete check asks them.
const QStringList& registryReferringTables();

} // namespace db
