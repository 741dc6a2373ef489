/*
 * Backs a unit's monthly attendance sheet and its bulk inputs. AttendanceSource loads the sheet's
 * rows, checks edits and writes only updates, refusing inserts and deletions. transferValues and
 * transferAttendance write one set of day values to a unit's rows. readAttendanceFile parses a
 * header-led file into per-row updates, which importAttendance applies in one unit of work. Every
 * day count is read by parseDayCount and held to the range rule of the SG column.
 */
#include "services/personnel/attendance.h"

#include "core/decimal_text.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "db/reference_rows.h"
#include "services/definitions/rates.h"
#include "services/files/input_table.h"
#include "services/personnel/children.h"
#include "services/shell/code_lists.h"

#include <algorithm>
#include <optional>

namespace services {

using core::Money;

namespace {

    QString kgField(int n) { return QStringLiteral("KG%1").arg(n); }

    // An empty reason is accepted; otherwise the code must equal the first two characters of some
    // entry in the reason list.
    bool knownReason(const QString& code)
    {
        if (code.isEmpty())
            return true;
        for (const QString& entry : missingDayReasons())
            if (entry.left(2) == code)
                return true;
        return false;
    }

    // Any failure of the rule becomes one message naming the caption and the range 0 to
    // kMaxMonthDays.
    QString dayRule(const QString& caption, Money days)
    {
        // The sheet's day columns share the rule of SG in the program's table of column rules.
        if (!db::checkColumnValue(
                *db::columnRule(QStringLiteral("ISCBORBIL"), QStringLiteral("SG")), QVariant::fromValue(days))
                 .isEmpty())
            return QStringLiteral("DİKKAT! %1 0 ile %2 arasında olmalıdır.").arg(caption.trimmed()).arg(kMaxMonthDays);
        return {};
    }

    // Only the keys, SG, CG, YG, the reason and the KG slots travel to the update; the name,
    // position, daily wage and dates are shown but never written. The reason is cut to two
    // characters, as check() reads it.
    db::AttendanceRow rowOf(const Record& r)
    {
        db::AttendanceRow a;
        a.pkayno = r.value(QStringLiteral("PKAYNO")).toInt();
        a.bkod = r.value(QStringLiteral("BKOD")).toInt();
        a.sg = moneyOf(r.value(QStringLiteral("SG")));
        a.cg = moneyOf(r.value(QStringLiteral("CG")));
        a.yg = moneyOf(r.value(QStringLiteral("YG")));
        a.egunndn = r.value(QStringLiteral("EGUNNDN")).toString().trimmed().left(2);
        for (int n = 1; n <= db::kDaySlots; ++n)
            a.kg[static_cast<size_t>(n - 1)] = r.value(kgField(n)).toInt();
        return a;
    }

} // namespace

QString parseDayCount(const QString& caption, const QString& text, Money& days, bool whole)
{
    const QString name = caption.trimmed();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("DİKKAT! %1 boş bırakılamaz.").arg(name);
    // Read as every day count of the program: "," or "." before the decimals, no grouping, no sign.
    core::DecimalSyntax syntax;
    syntax.form = core::DecimalForm::Plain;
    syntax.wholeDigits = 13;
    // With `whole` set, only whole days are accepted, as for the KG slots. The text may carry up
    // to 13 whole digits before the range rule applies.
    const std::optional<Money> read = core::readDays(t.toStdString(), syntax, whole ? core::DayStep::Whole : core::DayStep::Any);
    if (!read)
        return QStringLiteral("DİKKAT! %1 için \"%2\" geçerli bir gün sayısı değil.").arg(name, t);
    days = *read;
    return dayRule(name, days);
}

// The error text is copied whenever a pointer is given.
std::vector<db::DaySlot> attendanceSlots(const QSqlDatabase& database, QString* error)
{
    std::vector<db::DaySlot> found;
    const db::Error e = db::AttendanceRows(database).daySlots(found);
    if (error)
        *error = e.text();
    return found;
}

// Returns the days short of the insurance days and is never negative: insurance days 30 and SG 26
// give 4, while SG 30 or more gives 0.
Money missingDays(Money insuranceDays, Money sg) { return sg < insuranceDays ? insuranceDays - sg : Money {}; }

AttendanceSource::AttendanceSource(QSqlDatabase database, Session& session)
    : TableSource(std::move(database), session)
{
}

// The daily wage and the three day counts are declared LongLong and filled through moneyValue. The
// KG slots are whole ints and the entry date is text.
Record AttendanceSource::blank() const
{
    Record r;
    addField(r, QStringLiteral("PKAYNO"), QMetaType::Int, 0);
    addField(r, QStringLiteral("BKOD"), QMetaType::Int, 0);
    addField(r, QStringLiteral("ADSOY"), QMetaType::QString, QString());
    addField(r, QStringLiteral("POZISYON"), QMetaType::QString, QString());
    addField(r, QStringLiteral("YEVMIYE"), QMetaType::LongLong, qlonglong(0));
    addField(r, QStringLiteral("SG"), QMetaType::LongLong, qlonglong(0));
    addField(r, QStringLiteral("CG"), QMetaType::LongLong, qlonglong(0));
    addField(r, QStringLiteral("YG"), QMetaType::LongLong, qlonglong(0));
    addField(r, QStringLiteral("EGUNNDN"), QMetaType::QString, QString());
    addField(r, QStringLiteral("ICTAR"), QMetaType::QString, QString());
    addField(r, QStringLiteral("CIKSNDN"), QMetaType::QString, QString());
    for (int n = 1; n <= db::kDaySlots; ++n)
        addField(r, kgField(n), QMetaType::Int, 0);
    return r;
}

QStringList AttendanceSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("BKOD") }; }

db::Error AttendanceSource::load(std::vector<Record>& rows)
{
    // Cleared first, so a failed read leaves no stale rows.
    rows.clear();
    std::vector<db::AttendanceRow> read;
    const db::Error e = db::AttendanceRows(database()).sheet(m_bkod, read);
    if (!e.ok())
        return e;
    rows.reserve(read.size());
    for (const db::AttendanceRow& a : read) {
        Record r = blank();
        r.setValue(QStringLiteral("PKAYNO"), a.pkayno);
        r.setValue(QStringLiteral("BKOD"), a.bkod);
        r.setValue(QStringLiteral("ADSOY"), a.adsoy);
        r.setValue(QStringLiteral("POZISYON"), a.pozisyon);
        r.setValue(QStringLiteral("YEVMIYE"), moneyValue(a.yevmiye));
        r.setValue(QStringLiteral("SG"), moneyValue(a.sg));
        r.setValue(QStringLiteral("CG"), moneyValue(a.cg));
        r.setValue(QStringLiteral("YG"), moneyValue(a.yg));
        r.setValue(QStringLiteral("EGUNNDN"), a.egunndn);
        r.setValue(QStringLiteral("ICTAR"), textOfDate(a.ictar));
        r.setValue(QStringLiteral("CIKSNDN"), a.ciksndn);
        for (int n = 1; n <= db::kDaySlots; ++n)
            r.setValue(kgField(n), a.kg[static_cast<size_t>(n - 1)]);
        rows.push_back(r);
    }
    return {};
}

// The first failing rule wins, in the order SG, CG, YG, KG1 upward, then the reason. Each KG slot
// is wrapped as whole lira days so the same day rule applies; for example, 31 becomes Money 31.
QString AttendanceSource::check(const Record& row) const
{
    for (const auto& [field, caption] : { std::pair { "SG", "Sig.G." }, std::pair { "CG", "Çal.G." }, std::pair { "YG", "Yem.G." } })
        if (QString rule = dayRule(QString::fromUtf8(caption), moneyOf(row.value(QLatin1String(field)))); !rule.isEmpty())
            return rule;
    for (int n = 1; n <= db::kDaySlots; ++n)
        if (QString rule = dayRule(kgField(n), Money::lira(row.value(kgField(n)).toInt())); !rule.isEmpty())
            return rule;
    if (!knownReason(row.value(QStringLiteral("EGUNNDN")).toString().trimmed().left(2)))
        return QStringLiteral("DİKKAT! Eksik gün nedeni listede yok.");
    return {};
}

// The sheet only edits existing rows; adding a row and removing one are both always refused with a
// message.
db::Error AttendanceSource::insertRow(Record&)
{
    return db::Error::other(QStringLiteral("DİKKAT! Puantajda satır eklenemez."));
}

db::Error AttendanceSource::updateRow(const Record&, const Record& after)
{
    bool found = false;
    const db::Error e = db::AttendanceRows(database()).update(rowOf(after), found);
    // An update that matched no row is reported as rowGone().
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error AttendanceSource::removeRow(const Record&)
{
    return db::Error::other(QStringLiteral("DİKKAT! Puantajda satır silinemez."));
}

QString transferValues(const QString& sg, const QString& cg, const QString& yg, const std::vector<TransferField>& extra,
    db::AttendanceValues& values)
{
    // Reset first; after a refusal, the values parsed before it stay in place.
    values = {};
    if (QString e = parseDayCount(QStringLiteral("Sigorta Günü"), sg, values.sg); !e.isEmpty())
        return e;
    if (QString e = parseDayCount(QStringLiteral("Çalışma Günü"), cg, values.cg); !e.isEmpty())
        return e;
    if (QString e = parseDayCount(QStringLiteral("Yemek Günü"), yg, values.yg); !e.isEmpty())
        return e;
    for (const TransferField& f : extra) {
        // Slots outside 1 to kDaySlots are skipped without a message.
        if (f.slot < 1 || f.slot > db::kDaySlots)
            continue;
        Money days;
        if (QString e = parseDayCount(f.caption, f.text, days, true); !e.isEmpty())
            return e;
        // Whole days as an int: units() divided by Money::scale, so 3 days give 3.
        values.kg[f.slot] = static_cast<int>(days.units() / Money::scale);
    }
    return {};
}

QString transferAttendance(QSqlDatabase database, int bkod, const db::AttendanceValues& values, TransferReport* report)
{
    int written = 0;
    {
        // First attempt: the whole transfer as one statement in its own unit of work. On success
        // the report gets the written count and the statements run.
        db::UnitOfWork work(database);
        if (!work.started())
            return work.error();
        db::AttendanceRows rows(database);
        const db::Error e = rows.transfer(bkod, values, written);
        if (e.ok()) {
            if (const QString failure = work.commit(); !failure.isEmpty())
                return failure;
            if (report)
                *report = { written, rows.statements() };
            return {};
        }
        // The failed attempt is rolled back before the probe starts.
        work.rollback();
    }
    // The one statement failed as a whole; the rows are written one by one, and rolled back, only to
    // name the row it stumbled on.
    int pkayno = 0, failed = 0;
    db::Error e;
    {
        db::UnitOfWork probe(database);
        if (!probe.started())
            return probe.error();
        e = db::AttendanceRows(database).transferRowByRow(bkod, values, pkayno, failed);
        probe.rollback();
    }
    // pkayno 0 means the probe named no row. The result is then its error text, or a general
    // message when no error came back.
    if (pkayno == 0)
        return e.ok() ? QStringLiteral("HATA !! Puantaj aktarılamadı.") : e.text();
    // Otherwise the message names the row's pkayno and the probe's `failed` value above the error
    // text.
    return QStringLiteral("HATA !! %1  %2\n%3").arg(pkayno).arg(failed).arg(e.text());
}

QString readAttendanceFile(const QString& path, std::vector<AttendanceImportLine>& lines)
{
    // Cleared first; on any refusal, the lines parsed so far stay in it.
    lines.clear();
    const db::InputFile file = db::readInputFile(path);
    if (!file.ok())
        return file.message;
    TableFormat format;
    format.comments = true;
    format.header = true;
    const InputTable table = readTable(file.bytes, format);
    // headerLine 0 means the table found no header.
    if (table.headerLine == 0)
        return QStringLiteral("%1: başlık satırı yok").arg(path);
    QStringList header;
    // Header names are compared trimmed and upper-cased. PKAYNO and BKOD are required, and every
    // other name must be a known day column.
    for (const QString& c : table.header)
        header << c.trimmed().toUpper();
    {
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(table.headerLine);
        if (!header.contains(QStringLiteral("PKAYNO")) || !header.contains(QStringLiteral("BKOD")))
            return where + QStringLiteral("başlıkta PKAYNO ve BKOD olmalı");
        for (const QString& c : header) {
            const auto& known = db::AttendanceRows::dayColumns();
            if (c != QLatin1String("PKAYNO") && c != QLatin1String("BKOD") && std::find(known.begin(), known.end(), c) == known.end())
                return where + QStringLiteral("bilinmeyen sütun %1").arg(c);
        }
    }
    db::DuplicateKeys seen;
    for (const TableRow& row : table.rows) {
        const int number = row.line;
        const QStringList& cells = row.cells;
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(number);
        // Each row must have exactly as many cells as the header. Every message starts with
        // "path:line: ".
        if (cells.size() != header.size())
            return where + QStringLiteral("%1 sütun beklenirken %2 var").arg(header.size()).arg(cells.size());
        AttendanceImportLine line;
        line.line = number;
        for (int i = 0; i < header.size(); ++i) {
            const QString& name = header.at(i);
            const QString text = cells.at(i).trimmed();
            bool ok = true;
            if (name == QLatin1String("PKAYNO") || name == QLatin1String("BKOD")) {
                const int v = text.toInt(&ok);
                // PKAYNO and BKOD must be positive integers; zero and non-numeric text are
                // refused.
                if (!ok || v <= 0)
                    return where + QStringLiteral("%1 geçerli bir numara değil: \"%2\"").arg(name, text);
                (name == QLatin1String("PKAYNO") ? line.pkayno : line.bkod) = v;
            } else if (name == QLatin1String("EGUNNDN")) {
                // The reason is checked like the sheet's but stored as given, not cut to two
                // characters.
                if (!knownReason(text))
                    return where + QStringLiteral("eksik gün nedeni \"%1\" listede yok").arg(text);
                line.columns[name] = text;
            } else {
                Money days;
                const bool slot = name.startsWith(QLatin1String("KG"));
                if (QString rule = parseDayCount(name, text, days, slot); !rule.isEmpty())
                    return where + rule;
                // KG columns are parsed as whole days and stored as int, so KG2 "3" gives 3. Other
                // columns keep Money, so SG "26,5" stays 26.5.
                line.columns[name] = slot ? QVariant(static_cast<int>(days.units() / Money::scale)) : QVariant::fromValue(days);
            }
        }
        // One line per row: a second one would silently replace the first.
        const QString key = QStringLiteral("PKAYNO %1 BKOD %2").arg(line.pkayno).arg(line.bkod);
        // earlier() returns the first line that had the key, so the message names both lines.
        if (const int first = seen.earlier(key, number); first > 0)
            return where + db::DuplicateKeys::message(key, first, number);
        lines.push_back(std::move(line));
    }
    return {};
}

QString importAttendance(QSqlDatabase database, const std::vector<AttendanceImportLine>& lines, bool* refused)
{
    if (refused)
        *refused = false;
    // All lines run in one unit of work: the first failing or missing row rolls back every earlier
    // update.
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    db::AttendanceRows rows(database);
    for (const AttendanceImportLine& l : lines) {
        bool found = false;
        if (const db::Error e = rows.updateColumns(l.pkayno, l.bkod, l.columns, found); !e.ok()) {
            work.rollback();
            return QStringLiteral("HATA !! %1  %2\n%3").arg(l.pkayno).arg(l.bkod).arg(e.text());
        }
        if (!found) {
            work.rollback();
            // Only a missing row sets refused; a database error leaves it false.
            if (refused)
                *refused = true;
            return QStringLiteral("DİKKAT! %1. satır: %2 numaralı personelin %3 biriminde puantaj kaydı yok.")
                .arg(l.line)
                .arg(l.pkayno)
                .arg(l.bkod);
        }
    }
    return work.commit();
}

std::vector<CodeName> attendanceUnits(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    // error is emptied on success and holds the failure text otherwise.
    std::vector<db::CodeName> units = db::ReferenceRows(database).activeUnits(e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return units;
}

} // namespace services
