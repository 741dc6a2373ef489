/*
 * Carries the registry to and from a tab- or ';'-separated text. Export writes a header (SICIL's
 * columns, then ISCBORBIL's without PKAYNO) and one line per person and unit row, each cell
 * formatted so that import reads it back. Import first reads the header, then every line: it
 * parses each cell, applies the program's column rules, and compares the line against what the
 * database already holds and against earlier lines. It collects every problem before anything is
 * written. Only a file with no problems, and with any registered people or bad check digits
 * accepted through `update` or `yes`, is written, all in one unit of work.
 */
#include "services/personnel/registry_transfer.h"

#include "core/identity.h"
#include "core/windows1254.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "db/registry_rows.h"
#include "services/files/input_table.h"
#include "services/personnel/registry.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace services {

namespace {

    using db::ColumnInfo;

    // Quotes a cell only when it holds a tab, a quote, a line break or ';', since the reader
    // splits on these. Inner quotes are doubled, so a"b;c becomes "a""b;c".
    QString fileCell(const QString& value)
    {
        if (!value.contains(u'\t') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r') && !value.contains(u';'))
            return value;
        QString quoted = value;
        quoted.replace(u'"', QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    }

    // Turns one exported value into its cell. Null and invalid values give an empty cell, which
    // import reads as null. Doubles are written with up to 15 significant digits, so 1234.5 stays
    // 1234.5 and is not padded to fixed decimals. A date-time keeps only its date, because the
    // file has no time format.
    QString formatCell(const QVariant& v)
    {
        if (v.isNull() || !v.isValid())
            return {};
        switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        default: {
            // CHAR columns come back padded with blanks; no stored value ends in one on purpose.
            QString text = v.toString();
            while (text.endsWith(u' '))
                text.chop(1);
            return fileCell(text);
        }
        }
    }

    // INTEGER columns; every other integer column of these tables is a SMALLINT.
    bool wideInteger(const QString& column)
    {
        static const QSet<QString> wide { QStringLiteral("ISYERISIRA"), QStringLiteral("FMSAAT"), QStringLiteral("FMBAYRAM"),
            QStringLiteral("FMCT"), QStringLiteral("FMPZ") };
        return wide.contains(column);
    }

    // A cell as its column's value; the reason (Turkish) when it cannot be. A column of the program's
    // rules (the identity number, every pay parameter) is read by them, so that the file cannot store
    // what "worker set" refuses; the others by their type in the catalogue.
    QString parseCell(const db::ColumnRule* rule, const ColumnInfo& column, const QString& cell, QVariant& value)
    {
        // The value is cleared first, so an empty cell and a refused cell both leave null behind.
        value = QVariant();
        // An empty cell is decided by the line: a person without a unit row has no PKOD.
        if (cell.isEmpty())
            return {};
        // With a rule, the rule's reason is passed on unchanged (empty means accepted) and the
        // catalogue type is not consulted. The value kept is the stored form of what the rule
        // typed.
        if (rule) {
            QVariant typed;
            const QString reason = db::columnValueOf(*rule, cell, typed);
            value = db::storedValue(typed);
            return reason;
        }
        if (cell.isEmpty())
            return {};
        switch (column.type) {
        case ColumnInfo::Type::Integer: {
            bool ok = false;
            const qlonglong n = cell.trimmed().toLongLong(&ok);
            // The range is [-limit-1, limit]. For a SMALLINT column, "-32768" passes and "40000"
            // is refused; an INTEGER column takes up to 2147483647.
            const qlonglong limit = wideInteger(column.name) ? 2147483647LL : 32767LL;
            if (!ok || n > limit || n < -limit - 1)
                return QStringLiteral("%1 tam sayı olmalı (en çok %2): %3").arg(column.name).arg(limit).arg(cell);
            value = int(n);
            return {};
        }
        case ColumnInfo::Type::Double: {
            QString text = cell.trimmed();
            // A cell with more than one separator is refused rather than guessed: "1.234,56"
            // fails, while "12,5" becomes 12.5 once the comma is turned into a point.
            if (text.count(u',') + text.count(u'.') > 1)
                return QStringLiteral("%1 sayı değil (tek ondalık ayırıcı, binlik ayırıcı yok): %2").arg(column.name, cell);
            text.replace(u',', u'.');
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (!ok || !std::isfinite(d))
                return QStringLiteral("%1 sayı değil: %2").arg(column.name, cell);
            // No amount of the program goes beyond what the money type holds with room for the payroll.
            if (std::fabs(d) * double(core::Money::scale) > double(db::kAmountLimit))
                return QStringLiteral("%1 çok büyük: %2").arg(column.name, cell);
            value = d;
            return {};
        }
        case ColumnInfo::Type::Date: {
            // The d.M.yyyy pattern takes single-digit days and months as well as the two-digit
            // form that export writes.
            const QDate date = QDate::fromString(cell.trimmed(), QStringLiteral("d.M.yyyy"));
            if (!date.isValid())
                return QStringLiteral("%1 tarih değil (GG.AA.YYYY): %2").arg(column.name, cell);
            value = date;
            return {};
        }
        case ColumnInfo::Type::Text:
            // A length of 0 in the catalogue means the length is not checked.
            if (column.length > 0 && cell.size() > column.length)
                return QStringLiteral("%1 en çok %2 karakter olabilir: %3").arg(column.name).arg(column.length).arg(cell);
            // Only a text with a non-ASCII character is tested against Windows-1254; a pure ASCII
            // text always fits.
            if (std::any_of(cell.cbegin(), cell.cend(), [](QChar ch) { return ch.unicode() >= 0x80; })
                && !core::fitsWindows1254(cell.toStdU32String()))
                return QStringLiteral("%1 Türkçe kod sayfasında olmayan bir karakter içeriyor").arg(column.name);
            value = cell;
            return {};
        // A column of any other type falls through to the refusal below, so it cannot be written
        // from a file.
        case ColumnInfo::Type::Other: break;
        }
        return QStringLiteral("%1 dosyadan yazılamaz").arg(column.name);
    }

    // One person of the file: the first line that names them and what that line says.
    struct Person {
        // `values` follows personColumns' order and includes the PKAYNO slot when the file has
        // that column. `exists` means the person is stored under `pkayno` and will be updated, not
        // inserted.
        int line = 0;
        int pkayno = 0; // 0: a new number is given when written
        bool exists = false;
        QString tckno;
        QVariantList values; // the file's SICIL columns
    };

    // `exists` means the database already holds this person-and-unit pair, so the row is updated
    // instead of inserted.
    struct UnitRow {
        int person = 0; // index into the people
        int bkod = 0;
        bool exists = false;
        QVariantList values; // the file's ISCBORBIL columns after PKAYNO and BKOD
    };

} // namespace

// Returns the first stop it reaches: a bad file or header, line problems, registered people
// without `update`, check digits without `yes`, or a database failure. Otherwise it returns Done
// with the counts of rows added and updated.
RegistryImport importRegistry(QSqlDatabase database, const QByteArray& file, bool update, bool yes)
{
    RegistryImport result;
    // Marks the result Failed and returns a copy, so counts already made stay in the result.
    auto failed = [&](const QString& message) {
        result.status = RegistryImport::Status::Failed;
        result.message = message;
        return result;
    };
    TableFormat format;
    format.separator = TableFormat::Separator::TabOrSemicolon;
    format.skip = TableFormat::Skip::Empty;
    format.header = true;
    format.quotes = true;
    const InputTable table = readTable(file, format);
    if (!table.ok()) {
        result.status = RegistryImport::Status::BadInput;
        result.problems << QStringLiteral("satır %1: %2").arg(table.errorLine).arg(table.error);
        return result;
    }
    // A header line of 0 means no header was found, because blank lines are skipped and nothing
    // else was read.
    if (table.headerLine == 0) {
        result.status = RegistryImport::Status::BadInput;
        result.problems << QStringLiteral("satır 1: dosya boş");
        return result;
    }

    db::RegistryTransferRows rows(database);
    std::vector<ColumnInfo> unitColumns;
    if (const db::Error e = rows.unitColumns(unitColumns); !e.ok())
        return failed(e.text());

    // The header: each name a registry column, BKOD, PKOD or another column of ISCBORBIL, once.
    QStringList personColumns, unitNames;
    std::vector<const ColumnInfo*> personInfo, unitInfo;
    std::vector<std::pair<bool, int>> place; // per file column: person or unit, index
    const TableRow header { table.headerLine, table.header };
    QSet<QString> seen;
    // Names are trimmed and upper-cased before they are compared. A name the registry knows is
    // placed on the person side even if ISCBORBIL has it too, because it is looked up first. A
    // repeated name is reported and its column is left without a place.
    for (const QString& raw : header.cells) {
        const QString name = raw.trimmed().toUpper();
        if (seen.contains(name)) {
            result.problems << QStringLiteral("satır %1: %2 sütunu iki kez var").arg(header.line).arg(name);
            continue;
        }
        seen.insert(name);
        if (const ColumnInfo* c = db::registryColumn(name)) {
            place.emplace_back(true, int(personColumns.size()));
            personColumns << c->name;
            personInfo.push_back(c);
            continue;
        }
        const ColumnInfo* u = nullptr;
        for (const ColumnInfo& c : unitColumns)
            if (c.name == name)
                u = &c;
        if (!u) {
            result.problems << QStringLiteral("satır %1: bilinmeyen sütun %2").arg(header.line).arg(raw);
            continue;
        }
        place.emplace_back(false, int(unitNames.size()));
        unitNames << u->name;
        unitInfo.push_back(u);
    }
    for (const char* required : { "TCKNO", "ADI", "SOYADI" })
        if (!personColumns.contains(QLatin1String(required)))
            result.problems << QStringLiteral("satır %1: %2 sütunu gerekli").arg(header.line).arg(QLatin1String(required));
    const bool hasUnit = !unitNames.isEmpty();
    // Once any unit column appears, BKOD and PKOD must both be there, because a unit row cannot be
    // identified or written without them.
    if (hasUnit && (!unitNames.contains(QStringLiteral("BKOD")) || !unitNames.contains(QStringLiteral("PKOD"))))
        result.problems << QStringLiteral("satır %1: birim satırı için BKOD ve PKOD sütunları gerekli").arg(header.line);
    // Header problems stop the import before any line is read.
    if (!result.problems.isEmpty()) {
        result.status = RegistryImport::Status::BadInput;
        return result;
    }
    // Each index is -1 when the file lacks that column; later steps test for that before using it.
    const int pkaynoAt = int(personColumns.indexOf(QStringLiteral("PKAYNO")));
    const int tcknoAt = int(personColumns.indexOf(QStringLiteral("TCKNO")));
    const int turAt = int(personColumns.indexOf(QStringLiteral("TUR")));
    const int inoAt = int(personColumns.indexOf(QStringLiteral("INO")));
    const int bkodAt = int(unitNames.indexOf(QStringLiteral("BKOD")));
    const int pkodAt = int(unitNames.indexOf(QStringLiteral("PKOD")));
    const int mdurAt = int(unitNames.indexOf(QStringLiteral("MDUR")));
    const int unitPkaynoAt = int(unitNames.indexOf(QStringLiteral("PKAYNO")));

    // What the database has, read once whatever the file's size.
    QHash<int, QString> tcknoByPkayno;
    QSet<int> units;
    QSet<qint64> unitPairs;
    qint64 generator = 0;
    // Each read runs only when the one before it succeeded; the first error is returned as Failed.
    db::Error e = rows.people(tcknoByPkayno);
    if (e.ok())
        e = rows.workerUnits(units);
    if (e.ok())
        e = rows.unitRows(unitPairs);
    if (e.ok())
        e = rows.generator(generator);
    if (!e.ok())
        return failed(e.text());
    // When several stored people share one identity number, the lowest number wins. For example,
    // 12 and 7 with the same TCKNO map it to 7.
    QHash<QString, int> pkaynoByTckno;
    for (auto it = tcknoByPkayno.cbegin(); it != tcknoByPkayno.cend(); ++it) {
        const auto found = pkaynoByTckno.constFind(it.value());
        if (found == pkaynoByTckno.cend() || it.key() < found.value())
            pkaynoByTckno.insert(it.value(), it.key());
    }

    std::vector<Person> people;
    std::vector<UnitRow> unitRows;
    QHash<QString, int> personByTckno; // within the file
    QHash<int, int> personByPkayno;
    QSet<qint64> fileUnitPairs;
    db::DuplicateKeys lineKeys;
    QStringList registered, badCheckDigits;
    // Each file column's rule, looked up once. PKOD is checked with its line, against the same rule, once
    // the unit row is known to be there.
    std::vector<const db::ColumnRule*> rules(place.size(), nullptr);
    for (size_t i = 0; i < place.size(); ++i) {
        const auto [isPerson, at] = place[i];
        const ColumnInfo& column = isPerson ? *personInfo[size_t(at)] : *unitInfo[size_t(at)];
        if (column.name != QLatin1String("PKOD"))
            rules[i] = db::columnRule(isPerson ? QStringLiteral("SICIL") : QStringLiteral("ISCBORBIL"), column.name);
    }
    for (const TableRow& rec : table.rows) {
        auto bad = [&](const QString& why) { result.problems << QStringLiteral("satır %1: %2").arg(rec.line).arg(why); };
        // A line with a different number of cells from the header cannot be placed column by
        // column, so it is reported and skipped.
        if (rec.cells.size() != header.cells.size()) {
            bad(QStringLiteral("%1 sütun var, başlıkta %2").arg(rec.cells.size()).arg(header.cells.size()));
            continue;
        }
        QVariantList personValues(personColumns.size()), unitValues(unitNames.size());
        QStringList why;
        // Every cell of the line is parsed, and all of its reasons are reported together on one
        // problem line.
        for (int i = 0; i < rec.cells.size(); ++i) {
            const auto [isPerson, at] = place[size_t(i)];
            const ColumnInfo& column = isPerson ? *personInfo[size_t(at)] : *unitInfo[size_t(at)];
            QVariant value;
            if (const QString reason = parseCell(rules[size_t(i)], column, rec.cells.at(i), value); !reason.isEmpty())
                why << reason;
            (isPerson ? personValues : unitValues)[at] = value;
        }
        if (!why.isEmpty()) {
            bad(why.join(QStringLiteral("; ")));
            continue;
        }
        // The record excludes PKAYNO and is checked by the same refusal rules the record screen
        // applies.
        RegistryRecord record;
        for (int i = 0; i < personColumns.size(); ++i)
            if (i != pkaynoAt)
                record.insert(personColumns.at(i), personValues.at(i));
        if (const QString refusal = registryRecordRefusal(record); !refusal.isEmpty()) {
            bad(refusal);
            continue;
        }
        const QString tckno = personValues.at(tcknoAt).toString().trimmed();
        // givenPkayno is 0 when there is no PKAYNO column or the cell is empty. A number given as
        // 0 or below is refused.
        const int givenPkayno = pkaynoAt >= 0 ? personValues.at(pkaynoAt).toInt() : 0;
        if (pkaynoAt >= 0 && !personValues.at(pkaynoAt).isNull() && givenPkayno <= 0) {
            bad(QStringLiteral("PKAYNO sıfırdan büyük olmalı"));
            continue;
        }

        // The same person on an earlier line: by the number given, else by the identity number.
        int index = givenPkayno > 0 ? personByPkayno.value(givenPkayno, -1) : personByTckno.value(tckno, -1);
        // A person may appear on several lines, one per unit row. Each repeat must carry the same
        // identity number and exactly the same registry values as the first line.
        if (index >= 0) {
            Person& p = people[size_t(index)];
            if (p.tckno != tckno) {
                bad(QStringLiteral("PKAYNO %1 satır %2'de T.C.Kimlik No %3 ile geçiyor").arg(givenPkayno).arg(p.line).arg(p.tckno));
                continue;
            }
            if (p.values != personValues) {
                bad(QStringLiteral("aynı kişinin sicil bilgileri satır %1'dekinden farklı").arg(p.line));
                continue;
            }
        } else {
            Person p;
            p.line = rec.line;
            p.tckno = tckno;
            p.values = personValues;
            if (givenPkayno > 0) {
                p.pkayno = givenPkayno;
                // When a given number is stored, it must belong to the same identity number and
                // the person is updated. When it is not stored, the identity number must not be
                // registered under another number; otherwise the person is new and keeps the given
                // number.
                const auto stored = tcknoByPkayno.constFind(givenPkayno);
                if (stored != tcknoByPkayno.cend()) {
                    if (stored.value() != tckno) {
                        bad(QStringLiteral("PKAYNO %1 başka bir kişinin (T.C.Kimlik No %2)").arg(givenPkayno).arg(stored.value()));
                        continue;
                    }
                    p.exists = true;
                } else if (const int holder = pkaynoByTckno.value(tckno, 0); holder != 0) {
                    bad(QStringLiteral("T.C.Kimlik No %1 PKAYNO %2 ile kayıtlı, dosyada PKAYNO %3").arg(tckno).arg(holder).arg(givenPkayno));
                    continue;
                }
            } else if (const int holder = pkaynoByTckno.value(tckno, 0); holder != 0) {
                p.pkayno = holder;
                p.exists = true;
            }
            // These lists are reported only after every line is read. They stop the import unless
            // `update` (for registered people) or `yes` (for check digits) is given.
            if (p.exists)
                registered << QStringLiteral("satır %1: T.C.Kimlik No %2 kayıtlı (PKAYNO %3)").arg(rec.line).arg(tckno).arg(p.pkayno);
            if (!core::tcknValid(tckno.toStdString()))
                badCheckDigits << QStringLiteral("satır %1: T.C.Kimlik No %2 geçerli değil (denetim haneleri tutmuyor)").arg(rec.line).arg(tckno);
            // An account that is no IBAN is asked about here, where it enters, not first by the bank file.
            if (inoAt >= 0) {
                QString iban = personValues.at(inoAt).toString();
                iban.remove(u' ');
                if (!iban.isEmpty() && !core::ibanValid(iban.toStdString()))
                    badCheckDigits
                        << QStringLiteral("satır %1: IBAN No %2 geçerli değil").arg(rec.line).arg(iban);
            }
            // An empty TUR becomes "I", the same kind a new record gets when the file has no TUR
            // column at all.
            if (turAt >= 0 && p.values.at(turAt).toString().trimmed().isEmpty())
                p.values[turAt] = QStringLiteral("I");
            index = int(people.size());
            people.push_back(p);
            if (p.pkayno > 0)
                personByPkayno.insert(p.pkayno, index);
            // The person is indexed by identity number always, and by number only when one is
            // known, so that later lines find them either way.
            personByTckno.insert(tckno, index);
        }

        // One line per person and unit row: the same pair twice would leave the last line's values.
        const QString key = hasUnit && !unitValues.at(bkodAt).isNull()
            ? QStringLiteral("T.C.Kimlik No %1 BKOD %2").arg(tckno, unitValues.at(bkodAt).toString())
            : QStringLiteral("T.C.Kimlik No %1").arg(tckno);
        // lineKeys returns the first line that had the same key, or 0 if there was none.
        if (const int first = lineKeys.earlier(key, rec.line); first > 0) {
            bad(db::DuplicateKeys::message(key, first, rec.line));
            continue;
        }
        if (!hasUnit)
            continue;
        // With BKOD empty, the line is a person without a unit row. Any other unit cell filled
        // (except PKAYNO) is then a problem.
        if (unitValues.at(bkodAt).isNull()) {
            for (int i = 0; i < unitValues.size(); ++i)
                if (!unitValues.at(i).isNull() && i != unitPkaynoAt) {
                    bad(QStringLiteral("birim satırı bilgisi var ama BKOD boş"));
                    break;
                }
            continue;
        }
        const int bkod = unitValues.at(bkodAt).toInt();
        const QString pkod = unitValues.at(pkodAt).toString().trimmed();
        if (!units.contains(bkod)) {
            bad(QStringLiteral("BKOD %1 kodlu işçi birimi yok").arg(bkod));
            continue;
        }
        // PKOD is checked here, with the line, against the ISCBORBIL rule; it was skipped when the
        // cells were parsed.
        if (pkod.isEmpty()
            || !db::checkColumnValue(
                *db::columnRule(QStringLiteral("ISCBORBIL"), QStringLiteral("PKOD")), pkod)
                    .isEmpty()) {
            bad(QStringLiteral("PKOD yalnız rakam olmalı, en çok 9 hane: %1").arg(pkod));
            continue;
        }
        // An empty MDUR becomes "E", and any value other than E or H is refused.
        if (mdurAt >= 0) {
            const QString mdur = unitValues.at(mdurAt).toString().trimmed();
            if (mdur.isEmpty())
                unitValues[mdurAt] = QStringLiteral("E");
            else if (mdur != QLatin1String("E") && mdur != QLatin1String("H")) {
                bad(QStringLiteral("MDUR E ya da H olmalı: %1").arg(mdur));
                continue;
            }
        }
        const Person& p = people[size_t(index)];
        // fileUnitPairs is keyed by the person's index in the file, which works for new people
        // without a number yet. Stored pairs are keyed by number, so only a stored person can have
        // an existing row.
        const qint64 pairKey = db::RegistryTransferRows::pairKey(index, bkod);
        if (fileUnitPairs.contains(pairKey)) {
            bad(QStringLiteral("kişinin BKOD %1 satırı dosyada iki kez var").arg(bkod));
            continue;
        }
        fileUnitPairs.insert(pairKey);
        UnitRow u;
        u.person = index;
        u.bkod = bkod;
        u.exists = p.exists && unitPairs.contains(db::RegistryTransferRows::pairKey(p.pkayno, bkod));
        u.values = unitValues;
        unitRows.push_back(u);
    }
    // Any problem on any line stops the import before anything is written.
    if (!result.problems.isEmpty()) {
        result.status = RegistryImport::Status::BadInput;
        return result;
    }
    // Registered people are reported before bad check digits, so a run may need `update` first and
    // then `yes`.
    if (!registered.isEmpty() && !update) {
        result.status = RegistryImport::Status::NeedsUpdate;
        result.problems = registered;
        result.message = QStringLiteral("DİKKAT! %1 kişi zaten kayıtlı; güncellemek için --update veriniz.").arg(registered.size());
        return result;
    }
    if (!badCheckDigits.isEmpty() && !yes) {
        result.status = RegistryImport::Status::NeedsConfirmation;
        result.problems = badCheckDigits;
        result.message = QStringLiteral(
            "DİKKAT! %1 T.C.Kimlik No ya da IBAN No geçerli değil; yine de aktarmak için --yes veriniz.")
                             .arg(badCheckDigits.size());
        return result;
    }

    // New numbers above everything used, the generator moved past them.
    qint64 next = generator;
    // The new numbers start above the generator, every stored number and every number the file
    // gives. For example, with generator 40, highest stored 52 and a file number 60, new people
    // get 61, 62 and so on.
    for (auto it = tcknoByPkayno.cbegin(); it != tcknoByPkayno.cend(); ++it)
        next = std::max<qint64>(next, it.key());
    for (const Person& p : people)
        next = std::max<qint64>(next, p.pkayno);
    for (Person& p : people)
        if (p.pkayno == 0)
            p.pkayno = int(++next);
    // Numbers past 32767 are refused before the unit of work starts, so nothing is written.
    if (next > 32767)
        return failed(QStringLiteral("DİKKAT! Sicil numaraları 32767'yi aşıyor; aktarılamaz."));

    // Writing order is PKAYNO first, then the file's person columns in file order, then TUR
    // appended when the file lacks it.
    QStringList personWrite = personColumns;
    if (pkaynoAt < 0)
        personWrite.prepend(QStringLiteral("PKAYNO"));
    else
        personWrite.move(pkaynoAt, 0);
    const bool addTur = turAt < 0;
    if (addTur)
        personWrite << QStringLiteral("TUR");
    // Unit rows are written as PKAYNO, BKOD, then the file's other unit columns in file order
    // (unitOrder maps them back), with MDUR appended when the file lacks it.
    QStringList unitWrite;
    std::vector<int> unitOrder; // file's unit column index per written column after PKAYNO, BKOD
    if (hasUnit) {
        unitWrite << QStringLiteral("PKAYNO") << QStringLiteral("BKOD");
        for (int i = 0; i < unitNames.size(); ++i)
            if (i != bkodAt && i != unitPkaynoAt) {
                unitWrite << unitNames.at(i);
                unitOrder.push_back(i);
            }
        if (mdurAt < 0)
            unitWrite << QStringLiteral("MDUR");
    }

    db::UnitOfWork work(database);
    if (!work.started())
        return failed(work.error());
    // An update leaves alone what the file does not carry: TUR of a person, MDUR of a unit row.
    QStringList personSet = personWrite.mid(1), unitSet = unitWrite.mid(2);
    if (addTur)
        personSet.removeLast();
    if (hasUnit && mdurAt < 0)
        unitSet.removeLast();
    e = rows.prepare(personWrite, personSet, unitWrite, unitSet);
    for (const Person& p : people) {
        if (!e.ok())
            break;
        QVariantList values;
        values.reserve(personWrite.size() + 1);
        // The values follow personWrite: the number first, then the file's values without their
        // own PKAYNO slot.
        values << p.pkayno;
        for (int i = 0; i < p.values.size(); ++i)
            if (i != pkaynoAt)
                values << p.values.at(i);
        // For an update, the number moves from first to last, so the values are the personSet
        // columns followed by the key.
        if (p.exists) {
            values.removeFirst();
            values << p.pkayno;
            e = rows.updatePerson(values);
            ++result.peopleUpdated;
        } else {
            if (addTur)
                values << QStringLiteral("I");
            e = rows.insertPerson(values);
            ++result.peopleAdded;
        }
    }
    for (const UnitRow& u : unitRows) {
        if (!e.ok())
            break;
        // Each unit row takes its number from its person, which was given in the loop above for
        // new people.
        const int pkayno = people[size_t(u.person)].pkayno;
        QVariantList values;
        values.reserve(unitWrite.size());
        for (int i : unitOrder)
            values << u.values.at(i);
        // An update passes the set columns, then PKAYNO and BKOD. An insert passes PKAYNO, BKOD,
        // the columns, and "E" for MDUR when the file has none.
        if (u.exists) {
            values << pkayno << u.bkod;
            e = rows.updateUnitRow(values);
            ++result.unitRowsUpdated;
        } else {
            if (mdurAt < 0)
                values << QStringLiteral("E");
            values.prepend(u.bkod);
            values.prepend(pkayno);
            e = rows.insertUnitRow(values);
            ++result.unitRowsAdded;
        }
    }
    // The generator is moved up by the difference, so its next number lies above every number now
    // in use.
    if (e.ok() && next > generator)
        e = rows.advanceGenerator(next - generator);
    if (!e.ok())
        return failed(e.text());
    // Only a successful commit returns Done with the counts.
    if (const QString c = work.commit(); !c.isEmpty())
        return failed(c);
    return result;
}

// The header holds all registry columns, then every unit column except PKAYNO; `bkod` is passed on
// to the row query. Each row becomes one tab-separated line, and `lines` counts the data lines
// without the header.
db::Error exportRegistry(const QSqlDatabase& database, int bkod, QByteArray& file, int& lines)
{
    lines = 0;
    db::RegistryTransferRows rows(database);
    std::vector<ColumnInfo> unitColumns;
    if (const db::Error e = rows.unitColumns(unitColumns); !e.ok())
        return e;
    QStringList person, unit;
    for (const ColumnInfo& c : db::registryColumns())
        person << c.name;
    for (const ColumnInfo& c : unitColumns)
        if (c.name != QLatin1String("PKAYNO"))
            unit << c.name;
    db::Table table;
    if (const db::Error e = rows.exportRows(bkod, person, unit, table); !e.ok())
        return e;
    QString text = (person + unit).join(u'\t') + u'\n';
    for (const QVector<QVariant>& row : std::as_const(table.rows)) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& v : row)
            cells << formatCell(v);
        text += cells.join(u'\t') + u'\n';
        ++lines;
    }
    file = text.toUtf8();
    return {};
}

} // namespace services
