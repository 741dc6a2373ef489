/*
 * Gives every table-backed source the same save. Each added and changed row is first checked
 * against the table's rules; then removals, changes and additions run in one unit of work, and
 * each single-row write is followed by its audit row when the table describes one. Money crosses
 * records as its integer units.
 */
#include "services/shell/record_source.h"

#include "core/money.h"
#include "db/connection.h"
#include "services/shell/audit.h"

#include <QSqlField>

namespace services {

QVariant moneyValue(core::Money amount) { return QVariant::fromValue<qlonglong>(amount.units()); }

core::Money moneyOf(const QVariant& value) { return core::Money::fromUnits(value.toLongLong()); }

QString auditKind(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Added: return QStringLiteral("Y");
    case ChangeKind::Changed: return QStringLiteral("D");
    case ChangeKind::Removed: return QStringLiteral("S");
    }
    // Reached only for a value outside the three enumerators, and gives an empty kind.
    return {};
}

db::Error rowGone()
{
    return db::Error::other(QStringLiteral("DİKKAT! Kayıt başka bir iş istasyonunda silinmiş. Listeyi yenileyiniz."));
}

TableSource::TableSource(QSqlDatabase database, Session& session)
    : m_db(std::move(database))
    , m_session(session)
{
}

QString TableSource::check(const Record&) const { return {}; }

bool TableSource::describe(ChangeKind, const Record&, const Record&, PendingAudit&) const { return false; }

db::Error TableSource::audit(ChangeKind kind, const Record& before, const Record& after)
{
    // An unaudited change writes nothing more; otherwise IZLKAYIT is given the session whose
    // pending audit describe has just filled.
    if (!describe(kind, before, after, m_session.audit))
        return {};
    const QString failure = IZLKAYIT(m_db, m_session);
    return failure.isEmpty() ? db::Error {} : db::Error::other(failure);
}

db::Error TableSource::save(RecordChanges& changes)
{
    // The rules first: a refused row must not cost a transaction.
    for (const Record& r : changes.added)
        if (const QString rule = check(r); !rule.isEmpty())
            return db::Error::other(rule);
    for (const RecordEdit& e : changes.changed)
        if (const QString rule = check(e.after); !rule.isEmpty())
            return db::Error::other(rule);
    // This is checked after the rules, so an empty action returns before any transaction is
    // opened.
    if (changes.empty())
        return {};

    db::UnitOfWork work(m_db);
    if (!work.started())
        return work.failure();
    for (const Record& r : changes.removed) {
        db::Error e = removeRow(r);
        if (e.ok())
            e = audit(ChangeKind::Removed, r, {});
        // Any failure returns before the commit, so nothing of this action is committed.
        if (!e.ok())
            return e;
    }
    for (const RecordEdit& edit : changes.changed) {
        // An edit that changed nothing is neither written nor audited.
        if (edit.before == edit.after)
            continue;
        db::Error e = updateRow(edit.before, edit.after);
        if (e.ok())
            e = audit(ChangeKind::Changed, edit.before, edit.after);
        if (!e.ok())
            return e;
    }
    // The keys reach the caller's rows only once the whole action is committed.
    std::vector<Record> added = changes.added;
    // insertRow fills the keys into these copies; if a later row fails, the caller's added rows
    // stay without keys.
    for (Record& r : added) {
        db::Error e = insertRow(r);
        if (e.ok())
            e = audit(ChangeKind::Added, {}, r);
        if (!e.ok())
            return e;
    }
    if (!work.commit().isEmpty())
        return work.failure();
    changes.added = std::move(added);
    return {};
}

void addField(Record& row, const QString& name, QMetaType::Type type, const QVariant& value)
{
    QSqlField f(name, QMetaType(type));
    f.setValue(value);
    row.append(f);
}

} // namespace services
