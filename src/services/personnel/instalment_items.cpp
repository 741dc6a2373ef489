/*
 * Backs the garnishment and service-debt item tables. Rows come from the subclass's listed() and
 * are copied onto blank() records; edits are checked by check() and turned into db::InstalmentItem
 * values by itemOf() before InstalmentItemRows writes them to the table chosen by m_table. An
 * insert copies the HARNO that the write left in the item back into the row, and an update keys on
 * the row's HARNO from before the edit. A deletion is always answered with the message given to
 * the constructor. instalmentTotals reads the debt and payment sums for the totals line.
 */
#include "services/personnel/instalment_items.h"

#include "core/decimal_text.h"

#include "services/personnel/children.h"

#include <algorithm>

namespace services {

using core::Money;

namespace {

    // Trims ACIK and cuts it to 60 characters. Any DUR other than "T" after trimming is stored as
    // "D", so a blank or unknown state counts as running. HARNO comes from the record, but
    // updateRow replaces it with the pre-edit value.
    db::InstalmentItem itemOf(const Record& r, int pkayno)
    {
        db::InstalmentItem g;
        g.pkayno = pkayno;
        g.harno = r.value(QStringLiteral("HARNO")).toInt();
        g.bastar = dateOfText(r.value(QStringLiteral("BASTAR")).toString());
        g.acik = r.value(QStringLiteral("ACIK")).toString().trimmed().left(60);
        g.tutar = moneyOf(r.value(QStringLiteral("TUTAR")));
        g.kestut = moneyOf(r.value(QStringLiteral("KESTUT")));
        g.dur = r.value(QStringLiteral("DUR")).toString().trimmed() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("D");
        return g;
    }

} // namespace

// Both sums come from one call, and each is raised to zero if negative before remaining() uses
// them. For example, total -50 and paid 20 become total 0 and paid 20, so remaining() is -20. The
// error text is passed back whether or not the call succeeded.
InstalmentTotals instalmentTotals(const QSqlDatabase& database, db::InstalmentTable table, int pkayno, QString* error)
{
    InstalmentTotals t;
    const db::Error e = db::InstalmentItemRows(database, table).totals(pkayno, t.total, t.paid);
    t.total = std::max(t.total, Money {});
    t.paid = std::max(t.paid, Money {});
    if (error)
        *error = e.text();
    return t;
}

InstalmentItemSource::InstalmentItemSource(QSqlDatabase database, Session& session, int pkayno, db::InstalmentTable table, QString noRemoval)
    : TableSource(std::move(database), session)
    , m_pkayno(pkayno)
    , m_table(table)
    , m_noRemoval(std::move(noRemoval))
{
}

// load() starts every row from this template, so PKAYNO is always this worker's number and any
// value the item lacks keeps these defaults. Money is held as a long long that load() fills
// through moneyValue().
Record InstalmentItemSource::blank() const
{
    Record r;
    addField(r, "PKAYNO", QMetaType::Int, m_pkayno);
    addField(r, "HARNO", QMetaType::Int, 0);
    addField(r, "BASTAR", QMetaType::QString, QString());
    addField(r, "ACIK", QMetaType::QString, QString());
    addField(r, "TUTAR", QMetaType::LongLong, qlonglong(0));
    addField(r, "KESTUT", QMetaType::LongLong, qlonglong(0));
    addField(r, "DUR", QMetaType::QString, QStringLiteral("D")); // a new item is running ("Devam Ediyor")
    return r;
}

QStringList InstalmentItemSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("HARNO") }; }

db::Error InstalmentItemSource::load(std::vector<Record>& rows)
{
    // Rows are cleared first, so a failed listed() leaves the table empty and its error is
    // returned.
    rows.clear();
    std::vector<db::InstalmentItem> read;
    const db::Error e = listed(read);
    if (!e.ok())
        return e;
    for (const db::InstalmentItem& g : read) {
        Record r = blank();
        r.setValue(QStringLiteral("HARNO"), g.harno);
        r.setValue(QStringLiteral("BASTAR"), textOfDate(g.bastar));
        r.setValue(QStringLiteral("ACIK"), g.acik);
        r.setValue(QStringLiteral("TUTAR"), moneyValue(g.tutar));
        r.setValue(QStringLiteral("KESTUT"), moneyValue(g.kestut));
        r.setValue(QStringLiteral("DUR"), g.dur);
        rows.push_back(r);
    }
    return {};
}

// An item without a positive total used to vanish without a word; now it is named and stays to be mended.
QString InstalmentItemSource::check(const Record& row) const
{
    // The first failing test wins. The total must be strictly positive, and the monthly deduction
    // may be zero but not negative. An empty date passes; only non-empty text that does not parse
    // is refused.
    if (moneyOf(row.value(QStringLiteral("TUTAR"))) <= Money {})
        return kItemAmountMissing;
    if (moneyOf(row.value(QStringLiteral("KESTUT"))) < Money {})
        return kItemInstalmentNegative;
    const QString date = row.value(QStringLiteral("BASTAR")).toString().trimmed();
    if (!date.isEmpty() && !dateOfText(date).isValid())
        return kItemDateWrong;
    return {};
}

// Only a successful insert copies the new HARNO into the row, so after a failure the record is
// left as it was.
db::Error InstalmentItemSource::insertRow(Record& row)
{
    db::InstalmentItem g = itemOf(row, m_pkayno);
    const db::Error e = db::InstalmentItemRows(database(), m_table).insert(g);
    if (e.ok())
        row.setValue(QStringLiteral("HARNO"), g.harno);
    return e;
}

// The key comes from the row before editing, so a HARNO changed in `after` cannot redirect the
// update. When no row matches, the result is rowGone().
db::Error InstalmentItemSource::updateRow(const Record& before, const Record& after)
{
    db::InstalmentItem g = itemOf(after, m_pkayno);
    g.harno = before.value(QStringLiteral("HARNO")).toInt();
    bool found = false;
    const db::Error e = db::InstalmentItemRows(database(), m_table).update(g, found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

// No row is touched; the subclass's message becomes the error for every deletion.
db::Error InstalmentItemSource::removeRow(const Record&) { return db::Error::other(m_noRemoval); }

// A removal describes the before row and any other change the after row. The section is "İCRA" for
// garnishments and "HİZBOR" otherwise. simplified() collapses the spaces left when BASTAR or ACIK
// is empty. The result is true for every kind.
bool InstalmentItemSource::describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const
{
    const Record& r = kind == ChangeKind::Removed ? before : after;
    audit.bolum = m_table == db::InstalmentTable::Garnishment ? QStringLiteral("İCRA") : QStringLiteral("HİZBOR");
    audit.tur = auditKind(kind);
    audit.kayno1 = m_pkayno;
    audit.kayno2 = r.value(QStringLiteral("HARNO")).toInt();
    audit.acik = QStringLiteral("%1 %2 Tutar: %3 Taksit: %4")
                     .arg(r.value(QStringLiteral("BASTAR")).toString(), r.value(QStringLiteral("ACIK")).toString().trimmed(),
                         QString::fromStdString(core::writeMoney(moneyOf(r.value(QStringLiteral("TUTAR"))))),
                         QString::fromStdString(core::writeMoney(moneyOf(r.value(QStringLiteral("KESTUT"))))))
                     .simplified();
    return true;
}

} // namespace services
