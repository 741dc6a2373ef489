#pragma once
// The rows a definition screen or an editable grid shows and writes: named values in a QSqlRecord
// (money as a count of ten-thousandths, qint64), read and written through a source that writes every
// change of one user action, with its audit rows, in one unit of work.
#include "db/error.h"
#include "services/shell/session.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <vector>

namespace core {
class Money;
}

namespace services {

using Record = QSqlRecord;

// Money held in a record: its units as qint64, so that no double decides a kuruş.
QVariant moneyValue(core::Money amount);
core::Money moneyOf(const QVariant& value);

struct RecordEdit {
    Record before;
    Record after;
};

// What one "Kayıt" writes.
struct RecordChanges {
    std::vector<Record> added; // come back with their keys after a successful save
    std::vector<RecordEdit> changed;
    std::vector<Record> removed;
    bool empty() const { return added.empty() && changed.empty() && removed.empty(); }
};

class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Every row, in the order the screen lists them.
    virtual db::Error load(std::vector<Record>& rows) = 0;
    // A new row with the table's defaults; every row has its fields.
    virtual Record blank() const = 0;
    // The fields that tell one row from another.
    virtual QStringList keyFields() const = 0;
    // Writes all of it or nothing: removals, changes, then additions.
    virtual db::Error save(RecordChanges& changes) = 0;
};

enum class ChangeKind { Added, Changed, Removed };

// The audit kind IZLTUR of a change: "Y", "D" or "S".
QString auditKind(ChangeKind kind);

// A source over one table: the rules, the unit of work and the audit rows are here once; a table adds
// its reads and single-row writes and, when it is audited, the description of a change.
class TableSource : public RecordSource {
public:
    db::Error save(RecordChanges& changes) final;

protected:
    TableSource(QSqlDatabase database, Session& session);

    // A rule of the program the row breaks, as the text shown to the user; empty when it is fine.
    virtual QString check(const Record& row) const;
    virtual db::Error insertRow(Record& row) = 0; // fills the key
    virtual db::Error updateRow(const Record& before, const Record& after) = 0;
    virtual db::Error removeRow(const Record& row) = 0;
    // Fills the pending audit record for a change; false when the table is not audited. `before` is
    // empty for an addition, `after` for a removal.
    virtual bool describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const;

    QSqlDatabase& database() { return m_db; }
    Session& session() { return m_session; }

private:
    db::Error audit(ChangeKind kind, const Record& before, const Record& after);

    QSqlDatabase m_db;
    Session& m_session;
};

// Appends a field of `type` holding `value` to a row being made (a source's blank row).
void addField(Record& row, const QString& name, QMetaType::Type type, const QVariant& value);

// The failure a source reports when a row it is to change or delete is no longer there.
db::Error rowGone();

} // namespace services
