/*
 * Manages a worker's leave records and the unit-wide leave-year jobs. LeaveSource builds records
 * from blank(), converts them to db::LeaveRow with rowOf(), checks them with check(), and writes,
 * updates or removes them through LeaveRows, describing each change for the audit. Day counts are
 * read as exact hundredths by parseLeaveDays, stored in a DOUBLE column and shown again by
 * daysText. entitleUnit and openLeaveYear each run inside a UnitOfWork, write their audit row
 * through IZLKAYIT before committing, and zero their counts on any failure. The remaining
 * functions are read-only lookups that report an error text through an optional pointer.
 */
#include "services/personnel/leave.h"

#include "core/decimal_text.h"
#include "db/connection.h"
#include "db/unit_rows.h"
#include "services/shell/audit.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace services {

namespace {

    QString text(const Record& r, const char* name) { return r.value(QString::fromLatin1(name)).toString().trimmed(); }
    QDate date(const Record& r, const char* name) { return r.value(QString::fromLatin1(name)).toDate(); }

    // Puts the first argument and the unit code on a heading line with the database text below it;
    // for example, 17 and 4 give "HATA !! 17  4" followed by the text.
    QString failureText(int pkayno, int bkod, const db::Error& e)
    {
        return QStringLiteral("HATA !! %1  %2\n%3").arg(pkayno).arg(bkod).arg(e.text());
    }

} // namespace

// ITUR codes 1 to 4 index this list in order, and leaveKindText and the audit text depend on that
// order.
const QStringList& leaveKinds()
{
    static const QStringList kinds { QStringLiteral("Yıllık İzin"), QStringLiteral("Hastalık İzni"),
        QStringLiteral("Mazeret İzni"), QStringLiteral("Ücretsiz İzin") };
    return kinds;
}

// Codes outside 1..4, including the 0 that blank() gives a new row, produce an empty name.
QString leaveKindText(int itur) { return itur >= 1 && itur <= leaveKinds().size() ? leaveKinds().at(itur - 1) : QString(); }

bool parseLeaveDays(const QString& text, core::Money& days)
{
    // Whole days and hundredths, read exactly: "2,5" is 25000 ten-thousandths.
    core::DecimalSyntax syntax;
    syntax.form = core::DecimalForm::Plain;
    syntax.places = 2;
    syntax.wholeDigits = 3;
    const std::optional<core::Money> read = core::readDays(text.trimmed().toStdString(), syntax, core::DayStep::Any);
    // Accepts from half a day (scale / 2 units) up to 366 days inclusive. Unreadable or
    // out-of-range text returns false and leaves `days` untouched.
    if (!read || *read < core::Money::fromUnits(core::Money::scale / 2) || *read > core::Money::lira(366))
        return false;
    days = *read;
    return true;
}

bool parseEntitlementDays(const QString& text, int& days)
{
    // After trimming, only one to three plain digits match, so signs, decimals and inner spaces
    // are refused. With the cap below, 0 to 365 pass.
    static const QRegularExpression form(QStringLiteral("^\\d{1,3}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return false;
    const int d = t.toInt();
    if (d > 365)
        return false;
    days = d;
    return true;
}

QString daysText(double days)
{
    // The stored DOUBLE column read back to its hundredths, then one decimal unless the days are whole.
    const core::Money exact = core::Money::fromDouble(days);
    // A value with a fraction, such as 2.5, is not a multiple of scale and gets one place; 3.0
    // gets none.
    const int places = exact.units() % core::Money::scale == 0 ? 0 : 1;
    return QString::fromStdString(core::writeMoney(exact, { ',', true, places, places }));
}

// Uses llround, so halves round away from zero: 12.5 shows as 13 and -0.5 as -1.
QString balanceText(double days) { return QString::number(std::llround(days)); }

LeaveBalance leaveBalance(const QSqlDatabase& database, int pkayno, int year, QString* error)
{
    db::LeaveSums s;
    const db::Error e = db::LeaveRows(database).sums(pkayno, year, s);
    if (error)
        *error = e.text();
    LeaveBalance b;
    // On a failed read every field keeps LeaveBalance's defaults, while *error still receives the
    // text. For example, entitledBefore 60 and usedBefore 45 give a carried balance of 15.
    if (!e.ok())
        return b;
    // Entitlements of the earlier years less the leave that ended before this one; DEVIR is not counted.
    b.carried = s.entitledBefore - s.usedBefore;
    b.entitled = s.entitled;
    b.used = s.used;
    return b;
}

LeaveSource::LeaveSource(QSqlDatabase database, Session& session, int pkayno)
    : TableSource(std::move(database), session)
    , m_pkayno(pkayno)
{
}

// Dates start null, so check() reports a new row as missing its dates until both are set. MIKTAR
// is text so that it passes through parseLeaveDays and daysText.
Record LeaveSource::blank() const
{
    Record r;
    addField(r, "PKAYNO", QMetaType::Int, m_pkayno);
    addField(r, "HARNO", QMetaType::Int, 0);
    addField(r, "ITUR", QMetaType::Int, 0);
    addField(r, "BASTAR", QMetaType::QDate, QDate());
    addField(r, "BITTAR", QMetaType::QDate, QDate());
    addField(r, "MIKTAR", QMetaType::QString, QString());
    addField(r, "OTAR", QMetaType::QDate, QDate());
    for (const char* name : { "OSAY", "ADRES", "NOT", "TEL", "YET", "UNV", "YET1", "UNV1" })
        addField(r, QString::fromLatin1(name), QMetaType::QString, QString());
    return r;
}

QStringList LeaveSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("HARNO") }; }

db::Error LeaveSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<db::LeaveRow> read;
    // The rows read are returned together with the call's error, even when that error is set.
    const db::Error e = db::LeaveRows(database()).ofWorker(m_pkayno, read);
    for (const db::LeaveRow& l : read) {
        Record r = blank();
        r.setValue(QStringLiteral("HARNO"), l.harno);
        r.setValue(QStringLiteral("ITUR"), l.itur);
        r.setValue(QStringLiteral("BASTAR"), l.bastar);
        r.setValue(QStringLiteral("BITTAR"), l.bittar);
        r.setValue(QStringLiteral("MIKTAR"), daysText(l.miktar));
        r.setValue(QStringLiteral("OTAR"), l.otar);
        r.setValue(QStringLiteral("OSAY"), l.osay);
        r.setValue(QStringLiteral("ADRES"), l.adres);
        r.setValue(QStringLiteral("NOT"), l.note);
        r.setValue(QStringLiteral("TEL"), l.tel);
        r.setValue(QStringLiteral("YET"), l.yet);
        r.setValue(QStringLiteral("UNV"), l.unv);
        r.setValue(QStringLiteral("YET1"), l.yet1);
        r.setValue(QStringLiteral("UNV1"), l.unv1);
        rows.push_back(r);
    }
    return e;
}

db::LeaveRow LeaveSource::rowOf(const Record& r)
{
    db::LeaveRow l;
    l.pkayno = r.value(QStringLiteral("PKAYNO")).toInt();
    l.harno = r.value(QStringLiteral("HARNO")).toInt();
    l.itur = r.value(QStringLiteral("ITUR")).toInt();
    l.bastar = date(r, "BASTAR");
    l.bittar = date(r, "BITTAR");
    core::Money days;
    // Unreadable day text leaves miktar at LeaveRow's default; check() reports such a row with
    // kLeaveDaysWrong. ADRES and NOT keep their spaces, while the short fields are trimmed.
    if (parseLeaveDays(text(r, "MIKTAR"), days))
        l.miktar = days.toDouble(); // the stored DOUBLE column; exact for hundredths
    l.otar = date(r, "OTAR");
    l.osay = text(r, "OSAY");
    l.adres = r.value(QStringLiteral("ADRES")).toString();
    l.note = r.value(QStringLiteral("NOT")).toString();
    l.tel = text(r, "TEL");
    l.yet = text(r, "YET");
    l.unv = text(r, "UNV");
    l.yet1 = text(r, "YET1");
    l.unv1 = text(r, "UNV1");
    return l;
}

// A leave without days or dates used to be dropped without a word; now it is named and stays.
QString LeaveSource::check(const Record& row) const
{
    core::Money days;
    if (!parseLeaveDays(text(row, "MIKTAR"), days))
        return kLeaveDaysWrong;
    // A null date is also invalid, so an unset date is reported as missing before the validity
    // test. A leave that ends on its start day passes the last test.
    const QVariant start = row.value(QStringLiteral("BASTAR")), end = row.value(QStringLiteral("BITTAR"));
    if (start.toDate().isNull() || end.toDate().isNull())
        return kLeaveDatesMissing;
    if (!start.toDate().isValid() || !end.toDate().isValid())
        return kLeaveDateWrong;
    if (end.toDate() < start.toDate())
        return kLeaveEndsBeforeStart;
    return {};
}

db::Error LeaveSource::insertRow(Record& row)
{
    db::LeaveRow l = rowOf(row);
    // PKAYNO is forced to this worker whatever the record holds; on success the HARNO the insert
    // assigned goes back into the row.
    l.pkayno = m_pkayno;
    const db::Error e = db::LeaveRows(database()).insert(l);
    if (e.ok())
        row.setValue(QStringLiteral("HARNO"), l.harno);
    return e;
}

db::Error LeaveSource::updateRow(const Record& before, const Record& after)
{
    db::LeaveRow l = rowOf(after);
    l.pkayno = m_pkayno;
    // The key comes from the pre-edit row, so a changed HARNO cannot redirect the update; no match
    // gives rowGone().
    l.harno = before.value(QStringLiteral("HARNO")).toInt();
    bool found = false;
    const db::Error e = db::LeaveRows(database()).update(l, found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error LeaveSource::removeRow(const Record& row)
{
    bool found = false;
    // Deletes by this worker and the row's HARNO; if nothing matched, the result is rowGone().
    const db::Error e = db::LeaveRows(database()).remove(m_pkayno, row.value(QStringLiteral("HARNO")).toInt(), found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

bool LeaveSource::describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const
{
    const Record& r = kind == ChangeKind::Removed ? before : after;
    audit.bolum = QStringLiteral("İZİN");
    audit.tur = auditKind(kind);
    audit.kayno1 = m_pkayno;
    audit.kayno2 = r.value(QStringLiteral("HARNO")).toInt();
    // Joins the kind name, both dates as dd.MM.yyyy and the MIKTAR text. trimmed() drops the
    // leading space left when the kind code is out of range.
    audit.acik = QStringLiteral("%1 %2 - %3 %4 gün")
                     .arg(leaveKindText(r.value(QStringLiteral("ITUR")).toInt()),
                         date(r, "BASTAR").toString(QStringLiteral("dd.MM.yyyy")),
                         date(r, "BITTAR").toString(QStringLiteral("dd.MM.yyyy")), text(r, "MIKTAR"))
                     .trimmed();
    return true;
}

// The day text is validated before any database access, and the unit's workers are read before the
// unit of work starts. Database failures return with the status left at BulkResult's default, and
// the counts are reset on every failure after the write, so they are reported only with Done.
BulkResult entitleUnit(QSqlDatabase database, Session& session, int bkod, const QString& year, const QString& daysText)
{
    BulkResult out;
    int days = 0;
    if (!parseEntitlementDays(daysText, days)) {
        out.status = BulkStatus::Refused;
        out.message = kEntitlementDaysWrong;
        return out;
    }
    db::LeaveRows rows(database);
    std::vector<db::UnitWorker> workers;
    if (const db::Error e = rows.unitWorkers(bkod, workers); !e.ok()) {
        out.message = e.text();
        return out;
    }
    std::vector<int> pkaynos;
    for (const db::UnitWorker& w : workers)
        pkaynos.push_back(w.pkayno);
    db::UnitOfWork work(database);
    if (!work.started()) {
        out.message = work.error();
        return out;
    }
    int failed = 0;
    // When setEntitlement reports a nonzero `failed`, that value and the unit code head the
    // message through failureText.
    if (const db::Error e = rows.setEntitlement(pkaynos, year, days, out.inserted, out.updated, failed); !e.ok()) {
        out.message = failed ? failureText(failed, bkod, e) : e.text();
        out.inserted = out.updated = 0;
        return out;
    }
    // One audit row covers the whole unit (kayno2 0) in the same unit of work. If IZLKAYIT fails,
    // commit is never attempted.
    session.audit.bolum = QStringLiteral("İZİN");
    session.audit.tur = QStringLiteral("D");
    session.audit.kayno1 = bkod;
    session.audit.kayno2 = 0;
    session.audit.acik = QStringLiteral("Yıllık İzin Giriş %1 %2 gün").arg(year).arg(days);
    QString failure = IZLKAYIT(database, session);
    if (failure.isEmpty())
        failure = work.commit();
    if (!failure.isEmpty()) {
        out.message = failure;
        out.inserted = out.updated = 0;
        return out;
    }
    out.status = BulkStatus::Done;
    return out;
}

BulkResult openLeaveYear(QSqlDatabase database, Session& session, int bkod, int year)
{
    BulkResult out;
    // Unit 0 and years outside 1901..9999 are refused before a unit of work is opened.
    if (bkod == 0) {
        out.status = BulkStatus::Refused;
        out.message = kChooseUnit;
        return out;
    }
    if (year < 1901 || year > 9999) {
        out.status = BulkStatus::Refused;
        out.message = kLeaveYearWrong;
        return out;
    }
    db::UnitOfWork work(database);
    if (!work.started()) {
        out.message = work.error();
        return out;
    }
    int failed = 0;
    // The carry-over is that of the year before the year opened, whichever year is chosen.
    if (const db::Error e = db::LeaveRows(database).openYear(bkod, year, year - 1, 30, out.inserted, failed); !e.ok()) {
        out.message = failed ? failureText(failed, bkod, e) : e.text();
        out.inserted = 0;
        return out;
    }
    QString failure;
    // The audit row is written only when at least one row was inserted, but the commit runs either
    // way, so a run that inserts nothing still ends Done with kYearOpened.
    if (out.inserted > 0) {
        session.audit.bolum = QStringLiteral("İZİN");
        session.audit.tur = QStringLiteral("Y");
        session.audit.kayno1 = bkod;
        session.audit.kayno2 = 0;
        session.audit.acik = QStringLiteral("Yıllık İzinler %1: %2 personel").arg(year).arg(out.inserted);
        failure = IZLKAYIT(database, session);
    }
    if (failure.isEmpty())
        failure = work.commit();
    if (!failure.isEmpty()) {
        out.message = failure;
        out.inserted = 0;
        return out;
    }
    out.status = BulkStatus::Done;
    out.message = kYearOpened;
    return out;
}

std::vector<QString> leaveYears(const QSqlDatabase& database, const QString& workingYear, QString* error)
{
    std::vector<QString> years;
    const db::Error e = db::LeaveRows(database).payrollYears(years);
    if (error)
        *error = e.text();
    // The working year is added only when the payroll lacks it, and then the list is sorted
    // descending. The sort compares strings, which matches numeric order for four-digit years.
    // When the year is already present, the database order is kept.
    if (!workingYear.isEmpty() && std::find(years.begin(), years.end(), workingYear) == years.end()) {
        years.push_back(workingYear);
        std::sort(years.begin(), years.end(), std::greater<>());
    }
    return years;
}

namespace {
    // Unlike instalmentTotals and leaveBalance, an ok result clears *error to an empty string.
    void keep(const db::Error& e, QString* error)
    {
        if (error)
            *error = e.ok() ? QString() : e.text();
    }
} // namespace

std::vector<db::UnitWorker> leaveUnitWorkers(const QSqlDatabase& database, int bkod, QString* error)
{
    std::vector<db::UnitWorker> workers;
    keep(db::LeaveRows(database).unitWorkers(bkod, workers), error);
    return workers;
}

std::vector<CodeName> leaveYearUnits(const QSqlDatabase& database, QString* error)
{
    std::vector<db::UnitRow> rows;
    keep(db::UnitRows(database).all(rows), error);
    std::vector<CodeName> units;
    // Each unit row becomes a CodeName of its code, name and mtur, in the order all() returned
    // them.
    units.reserve(rows.size());
    for (const db::UnitRow& u : rows)
        units.push_back({ u.bkod, u.birim, u.mtur });
    return units;
}

std::vector<db::EntitlementRow> leaveEntitlements(const QSqlDatabase& database, const QString& year, int bkod, QString* error)
{
    std::vector<db::EntitlementRow> rows;
    keep(db::LeaveRows(database).entitlements(year, bkod, rows), error);
    return rows;
}

} // namespace services
