/*
 * Converts child records between stored rows and sheet records, counts a worker's children by age
 * on a given day, and compares or writes those counts against the worker's unit rows. childSummary
 * reads the registry header, the child rows and the unit counts, stopping at the first database
 * error. updateChildCounts recounts inside one unit of work, writes the counts to the unit rows,
 * and adds an audit row only when some row changed. ChildSource lists one worker's children with
 * YAS computed from its fixed today, and checks the birth date before a row is written.
 */
#include "services/personnel/children.h"

#include "core/age.h"
#include "db/child_rows.h"
#include "db/connection.h"
#include "services/shell/audit.h"


namespace services {

namespace {

    // Trims the texts and cuts them to their column widths (25 for ADSOY, 1 for ODUR and CINS);
    // the HNO read here is replaced by updateRow, and insertRow copies back the number the insert
    // leaves in the row.
    db::ChildRow rowOf(const Record& r, int pkayno)
    {
        db::ChildRow c;
        c.pkayno = pkayno;
        c.hno = r.value(QStringLiteral("HNO")).toInt();
        c.adsoy = r.value(QStringLiteral("ADSOY")).toString().trimmed().left(25);
        c.dtar = dateOfText(r.value(QStringLiteral("DTAR")).toString());
        c.odur = r.value(QStringLiteral("ODUR")).toString().trimmed().left(1);
        c.cins = r.value(QStringLiteral("CINS")).toString().trimmed().left(1);
        return c;
    }

} // namespace

// Tries "dd.MM.yyyy" first, then ISO, so "05.03.2010" and "2010-03-05" give the same date; text in
// neither form gives an invalid date.
QDate dateOfText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

QString textOfDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// An unset or invalid date gives age 0, so a child with no birth date counts among those aged 6 or
// less.
int childAge(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return 0;
    return core::ageInYears({ birth.year(), birth.month(), birth.day() }, { today.year(), today.month(), today.day() });
}

ChildTally countChildren(const std::vector<QDate>& births, const QDate& today)
{
    ChildTally t;
    // Age 6 still counts as under, so a child born 10.05.2018 is under on 01.05.2025 and over from
    // 10.05.2025.
    for (const QDate& b : births)
        ++(childAge(b, today) <= 6 ? t.under : t.over);
    return t;
}

ChildSummary childSummary(const QSqlDatabase& database, int pkayno, int bkod, const QDate& today)
{
    ChildSummary s;
    QString tckno;
    bool found = false;
    // Each read runs only if the one before it succeeded; on any error only the error text is
    // dependable in the result.
    db::Error e = db::personHeader(database, pkayno, s.name, tckno, found);
    std::vector<db::ChildRow> rows;
    if (e.ok())
        e = db::ChildRows(database).ofWorker(pkayno, rows);
    std::vector<db::ChildCounts> units;
    if (e.ok())
        e = db::ChildRows(database).unitCounts(pkayno, units);
    if (!e.ok()) {
        s.error = e.text();
        return s;
    }
    std::vector<QDate> births;
    for (const db::ChildRow& r : rows)
        births.push_back(r.dtar);
    s.tally = countChildren(births, today);
    // With bkod 0 every unit row is compared; unitRows counts the rows compared, so 0 means no
    // such row and also no mismatch.
    for (const db::ChildCounts& u : units) {
        if (bkod != 0 && u.bkod != bkod)
            continue;
        ++s.unitRows;
        if (u.coc1 != s.tally.under || u.coc2 != s.tally.over)
            s.mismatch = true;
    }
    return s;
}

QString updateChildCounts(QSqlDatabase database, Session& session, int pkayno, const QDate& today, ChildTally* written)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    db::ChildRows rows(database);
    std::vector<db::ChildRow> children;
    // The tally is taken from whatever was read, but the counts are written only if the read
    // succeeded; any error returns before the commit.
    db::Error e = rows.ofWorker(pkayno, children);
    std::vector<QDate> births;
    for (const db::ChildRow& r : children)
        births.push_back(r.dtar);
    const ChildTally t = countChildren(births, today);
    int changed = 0;
    if (e.ok())
        e = rows.setUnitCounts(pkayno, t.under, t.over, changed);
    if (!e.ok())
        return e.text();
    // The audit row is written only when some unit row was changed, and its failure also returns
    // before the commit.
    if (changed > 0) {
        session.audit.bolum = QStringLiteral("İSC-BORBİL");
        session.audit.tur = QStringLiteral("D");
        session.audit.kayno1 = pkayno;
        session.audit.kayno2 = 0;
        session.audit.acik = QStringLiteral("Çocuk sayıları: COC1=%1 COC2=%2 DIGCOC=%3").arg(t.under).arg(t.over).arg(t.total());
        if (const QString failure = IZLKAYIT(database, session); !failure.isEmpty())
            return failure;
    }
    if (const QString failure = work.commit(); !failure.isEmpty())
        return failure;
    // The written counts are handed back only after the commit has succeeded.
    if (written)
        *written = t;
    return {};
}

ChildSource::ChildSource(QSqlDatabase database, Session& session, int pkayno, QDate today)
    : TableSource(std::move(database), session)
    , m_pkayno(pkayno)
    , m_today(today)
{
}

Record ChildSource::blank() const
{
    Record r;
    addField(r, "PKAYNO", QMetaType::Int, m_pkayno);
    addField(r, "HNO", QMetaType::Int, 0);
    addField(r, "ADSOY", QMetaType::QString, QString());
    addField(r, "ODUR", QMetaType::QString, QString());
    addField(r, "CINS", QMetaType::QString, QString());
    addField(r, "DTAR", QMetaType::QString, QString());
    addField(r, "YAS", QMetaType::Int, 0); // a new row starts with age 0
    return r;
}

QStringList ChildSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("HNO") }; }

db::Error ChildSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<db::ChildRow> read;
    const db::Error e = db::ChildRows(database()).ofWorker(m_pkayno, read);
    if (!e.ok())
        return e;
    for (const db::ChildRow& c : read) {
        // Each row starts from blank(), so PKAYNO is always this source's worker.
        Record r = blank();
        r.setValue(QStringLiteral("HNO"), c.hno);
        r.setValue(QStringLiteral("ADSOY"), c.adsoy);
        r.setValue(QStringLiteral("ODUR"), c.odur);
        r.setValue(QStringLiteral("CINS"), c.cins);
        r.setValue(QStringLiteral("DTAR"), textOfDate(c.dtar));
        r.setValue(QStringLiteral("YAS"), childAge(c.dtar, m_today));
        rows.push_back(r);
    }
    return {};
}

QString ChildSource::check(const Record& row) const
{
    // A typed date that is no date must not be stored as an empty one without a word.
    const QString text = row.value(QStringLiteral("DTAR")).toString().trimmed();
    // Empty text passes and is stored as no date; text that is no date, or a date after m_today,
    // is refused with kBirthDateWrong.
    const QDate d = dateOfText(text);
    if (!text.isEmpty() && (!d.isValid() || d > m_today))
        return kBirthDateWrong;
    return {};
}

db::Error ChildSource::insertRow(Record& row)
{
    db::ChildRow c = rowOf(row, m_pkayno);
    const db::Error e = db::ChildRows(database()).insert(c);
    // The number given on insert is copied into the record, so later edits and removals find the
    // row by its key.
    if (e.ok())
        row.setValue(QStringLiteral("HNO"), c.hno);
    return e;
}

db::Error ChildSource::updateRow(const Record& before, const Record& after)
{
    db::ChildRow c = rowOf(after, m_pkayno);
    // The key comes from the row as it was loaded, so the stored row is found even if HNO was
    // changed in the record.
    c.hno = before.value(QStringLiteral("HNO")).toInt();
    bool found = false;
    const db::Error e = db::ChildRows(database()).update(c, found);
    // A statement that succeeds but matches no row reports rowGone().
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error ChildSource::removeRow(const Record& row)
{
    bool found = false;
    const db::Error e = db::ChildRows(database()).remove(m_pkayno, row.value(QStringLiteral("HNO")).toInt(), found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

} // namespace services
