/*
 * Exports definition tables to tab-separated files and imports them back. Each TableSpec ties a
 * file to a table, its key columns, a filter for shared tables, columns never carried and a row
 * rule that repeats the screens' checks. Import reads, types and checks every present file,
 * including header mapping, cell parsing, duplicate keys and rules, before anything is written.
 * Then one unit of work compares each row and, when applying, writes it, collecting the changes. A
 * dry run is rolled back. The rates file holds two tables, ISCKANOR and VEROR, and is read as two
 * parts.
 */
#include "services/definitions/definition_transfer.h"

#include "db/output_file.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "db/earning_type_rows.h"
#include "db/institution_settings_rows.h"
#include "db/query.h"
#include "db/rate_rows.h"
#include "db/table_transfer.h"
#include "services/definitions/earning_types.h"
#include "services/definitions/institution.h"
#include "services/definitions/positions.h"
#include "services/definitions/rates.h"
#include "services/definitions/unions.h"
#include "services/files/input_table.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <functional>

namespace services {

namespace {

    using Row = QMap<QString, QVariant>;
    using Rule = std::function<QString(const Row&)>;

    // Kept outside tableSpecs because one file holds two tables; it is always the last file
    // exported and imported.
    const QString kRatesFile = QStringLiteral("ORANLAR.tsv");

    // Returns the trimmed text of the column; a column missing from the row gives an empty string.
    QString text(const Row& r, const char* column) { return r.value(QString::fromLatin1(column)).toString().trimmed(); }

    QString oneOf(const Row& r, const char* column, const QStringList& codes)
    {
        const QString v = text(r, column);
        // An empty value passes here, since emptiness is each rule's own check. Any other value
        // must be one of the codes, for example "AKTIF: E/H olmalı".
        return v.isEmpty() || codes.contains(v) ? QString()
                                                : QStringLiteral("%1: %2 olmalı").arg(QLatin1String(column), codes.join(u'/'));
    }

    // The checks the screens make on a row, for rows that come from a file.
    QString earningTypeRule(const Row& r)
    {
        db::EarningTypeDefinition t;
        // ADI is the only text taken untrimmed.
        t.hno = r.value(QStringLiteral("HNO")).toInt();
        t.ptur = text(r, "PTUR");
        t.kod = text(r, "KOD");
        t.adi = r.value(QStringLiteral("ADI")).toString();
        t.dur = text(r, "DUR");
        t.tur = text(r, "TUR");
        t.ag = text(r, "AG");
        t.gt = text(r, "GT");
        t.gv = text(r, "GV");
        t.dv = text(r, "DV");
        t.sig = text(r, "SIG");
        t.ind = text(r, "IND");
        t.kaz1 = db::moneyOf(r.value(QStringLiteral("KAZ1")));
        // Rows 1 to 4 must have KOD G and later rows K: HNO 3 with KOD K gives "KOD: satır 3 için
        // G olmalı".
        if (const QString expected = t.hno <= 4 ? QStringLiteral("G") : QStringLiteral("K"); t.kod != expected)
            return QStringLiteral("KOD: satır %1 için %2 olmalı").arg(t.hno).arg(expected);
        return checkEarningType(t);
    }

    QString deductionRule(const Row& r)
    {
        const int harno = r.value(QStringLiteral("HARNO")).toInt();
        // A number of zero or below, or an empty name, is incomplete and is checked before the
        // upper limit. HARNO 6 with a name is too large.
        if (harno <= 0 || text(r, "KESADI").isEmpty())
            return DeductionNameSource::kIncomplete;
        if (harno > 5)
            return DeductionNameSource::kNumberTooLarge;
        if (db::moneyOf(r.value(QStringLiteral("TUTAR"))) < core::Money())
            return QStringLiteral("DİKKAT! Tutar sıfırdan küçük olamaz.");
        return oneOf(r, "AKTIF", { QStringLiteral("E"), QStringLiteral("H") });
    }

    QString positionRule(const Row& r)
    {
        if (text(r, "POZISYON").isEmpty())
            return PositionSource::kNameRequired;
        // Either amount below zero refuses the row.
        if (db::moneyOf(r.value(QStringLiteral("YEVMIYE"))) < core::Money() || db::moneyOf(r.value(QStringLiteral("SOZUCRT"))) < core::Money())
            return QStringLiteral("DİKKAT! Tutar sıfırdan küçük olamaz.");
        return {};
    }

    QString unionRule(const Row& r)
    {
        // Only worker unions are accepted; other TUR values are refused rather than skipped.
        if (text(r, "TUR") != QLatin1String("I"))
            return QStringLiteral("TUR: yalnız işçi sendikaları (I) aktarılır");
        if (text(r, "SENDIKA").isEmpty())
            return UnionSource::kNameRequired;
        // The stored percent to its millionths, as every rate of the program.
        const engine::Rate rate = engine::Rate::fromUnits(db::factorOf(r.value(QStringLiteral("ORN"))).units());
        // The rate must lie from zero to one hundred percent inclusive, compared in the rate's own
        // units.
        if (rate.units() < 0 || rate.units() > 100 * engine::Rate::unitsPerPercent)
            return UnionSource::kRateOutOfRange;
        if (const QString e = oneOf(r, "HESAP", { QStringLiteral("A"), QStringLiteral("G") }); !e.isEmpty())
            return e;
        return oneOf(r, "HTUR", { QStringLiteral("N"), QStringLiteral("S") });
    }

    QString unitRule(const Row& r)
    {
        if (text(r, "TUR") != QLatin1String("I"))
            return QStringLiteral("TUR: yalnız işçi birimleri (I) aktarılır");
        if (r.value(QStringLiteral("BKOD")).toInt() <= 0)
            return QStringLiteral("BKOD: sıfırdan büyük olmalı");
        if (text(r, "BIRIM").isEmpty())
            return QStringLiteral("DİKKAT! Birim Adı Boş Olamaz..");
        // The code columns are checked in this order, and the first bad one is reported.
        for (const auto& [column, codes] : { std::pair { "MTUR", QStringList { "N", "S", "G", "D" } },
                 std::pair { "AKTIF", QStringList { "A", "P" } }, std::pair { "SIGDESTEK", QStringList { "E", "H" } } })
            if (const QString e = oneOf(r, column, codes); !e.isEmpty())
                return e;
        return {};
    }

    // The settings screen's checks over the columns it edits; the others pass as stored.
    QString settingsRule(const Row& r)
    {
        // Only columns that institutionSettingsColumn accepts are checked. Double cells are turned
        // into money values first.
        InstitutionValues edited;
        for (auto it = r.begin(); it != r.end(); ++it)
            if (db::institutionSettingsColumn(it.key()))
                edited.insert(it.key(), it.value().metaType().id() == QMetaType::Double ? moneyValue(db::moneyOf(it.value())) : it.value());
        const InstitutionProblem problem = checkInstitution(edited);
        return problem.ok() ? QString() : QStringLiteral("%1: %2").arg(problem.column, problem.message);
    }

    // The rate screens' rules: each value by its column's unit, then the rising bracket limits.
    QString rateRule(db::RateTable table, const Row& r)
    {
        const QString year = text(r, "YIL");
        // The year must have exactly four characters and be at least 1900, so "99" and "0999" are
        // both refused.
        if (year.size() != 4 || year.toInt() < 1900)
            return QStringLiteral("YIL: dört haneli bir yıl olmalı");
        db::RateValues values;
        // Columns the rate table does not know are ignored. Non-double values, including nulls,
        // pass untouched.
        for (auto it = r.begin(); it != r.end(); ++it) {
            const db::RateColumn* column = db::findRateColumn(table, it.key());
            if (!column)
                continue;
            const QVariant& v = it.value();
            // A factor keeps its six decimals (TAK); the other numbers are four-decimal amounts and rates.
            if (v.metaType().id() != QMetaType::Double)
                values.insert(it.key(), v);
            else if (column->unit == db::RateUnit::Factor)
                values.insert(it.key(), QVariant::fromValue(db::factorOf(v)));
            else
                values.insert(it.key(), QVariant::fromValue(db::moneyOf(v)));
        }
        // A column the payroll cannot go without is not emptied by a file either.
        for (auto it = r.begin(); it != r.end(); ++it)
            if (const db::RateColumn* c = db::findRateColumn(table, it.key());
                c && it.value().isNull() && !rateColumnEmptyAllowed(table, *c))
                return QStringLiteral("%1: DİKKAT! %2 boş olamaz.")
                    .arg(it.key(), rateCaption(table, it.key()).trimmed());
        // checkRateRow may name the failing column, which then prefixes its message.
        QString column;
        const QString broken = checkRateRow(table, values, &column);
        return broken.isEmpty() ? QString() : column.isEmpty() ? broken : QStringLiteral("%1: %2").arg(column, broken);
    }

    // Describes one table as its own file. keys identify a row when rows are compared and written,
    // and where limits both export and import to this program's rows.
    struct TableSpec {
        QString file;
        QString table;
        QStringList keys;
        QString where; // the rows of this program in a table it shares
        QStringList skipped; // never carried
        Rule rule;
    };

    const std::vector<TableSpec>& tableSpecs()
    {
        // This order is the order of export, import and writing. PTANIM has no keys, which suits
        // its single row.
        static const std::vector<TableSpec> specs {
            // The schema version belongs to the database, not to its definitions.
            { QStringLiteral("PTANIM.tsv"), QStringLiteral("PTANIM"), {}, {}, { QStringLiteral("VER") }, settingsRule },
            { QStringLiteral("BIRIM.tsv"), QStringLiteral("BIRIM"), { QStringLiteral("BKOD"), QStringLiteral("TUR") },
                QStringLiteral("TUR='I'"), {}, unitRule },
            { QStringLiteral("POZISYON.tsv"), QStringLiteral("POZISYON"), { QStringLiteral("PKOD") }, {}, {}, positionRule },
            { QStringLiteral("SENDIKA.tsv"), QStringLiteral("SENDIKA"), { QStringLiteral("SENKOD") }, QStringLiteral("TUR='I'"), {},
                unionRule },
            { QStringLiteral("ISCHESTUR.tsv"), QStringLiteral("ISCHESTUR"),
                { QStringLiteral("HNO"), QStringLiteral("KOD"), QStringLiteral("PTUR") }, {}, {}, earningTypeRule },
            { QStringLiteral("ISCKES.tsv"), QStringLiteral("ISCKES"), { QStringLiteral("HARNO") }, {}, {}, deductionRule },
        };
        return specs;
    }

    db::Error writeFile(const QString& path, const QStringList& header, const QVector<QStringList>& rows)
    {
        // Every line, the header included, ends with a newline, and the text is encoded as UTF-8.
        QByteArray bytes = header.join(u'\t').toUtf8() + '\n';
        for (const QStringList& r : rows)
            bytes += r.join(u'\t').toUtf8() + '\n';
        if (const QString e = db::writeOutputBytes(path, bytes); !e.isEmpty())
            return db::Error::other(e);
        return {};
    }

    struct FileLines {
        QStringList header;
        // Each row keeps its file line number for messages.
        std::vector<std::pair<int, QStringList>> rows; // line number, cells
    };

    QString readFile(const QString& path, const QString& name, FileLines& lines)
    {
        const db::InputFile file = db::readInputFile(path);
        if (!file.ok())
            return QStringLiteral("%1: %2").arg(name, file.message);
        TableFormat format;
        format.skip = TableFormat::Skip::Empty;
        format.header = true;
        InputTable table = readTable(file.bytes, format);
        // A headerLine of 0 means the file has no header. Empty lines are skipped.
        if (table.headerLine == 0)
            return QStringLiteral("%1: başlık satırı yok").arg(name);
        lines.header = table.header;
        for (TableRow& row : table.rows) {
            if (row.cells.size() != lines.header.size())
                return QStringLiteral("%1 satır %2: %3 sütun bekleniyordu, %4 var")
                    .arg(name)
                    .arg(row.line)
                    .arg(lines.header.size())
                    .arg(row.cells.size());
            lines.rows.emplace_back(row.line, std::move(row.cells));
        }
        return {};
    }

    // One table's part of a file: its columns in the file's order and where each cell is.
    struct Part {
        QString table;
        QStringList keys;
        QString where;
        Rule rule;
        // columns[i] is read from the file cell at cellIndex[i].
        std::vector<db::ColumnInfo> columns;
        std::vector<qsizetype> cellIndex;
        // Each row holds its file line number and its stored values in the order of columns.
        std::vector<std::pair<int, QVariantList>> rows;
        QString renamedKey; // the file's DNM is VEROR's DON
    };

    QString keyText(const Part& p, const QVariantList& values)
    {
        // The key columns are joined in key order, for example "BKOD=7 TUR=I". A part without keys
        // gives an empty string.
        QStringList parts;
        for (const QString& k : p.keys)
            for (size_t i = 0; i < p.columns.size(); ++i)
                if (p.columns[i].name == k)
                    parts << k + QLatin1Char('=') + db::cellText(values.at(static_cast<qsizetype>(i)));
        return parts.join(u' ');
    }

    // Maps the header onto the table's columns; every key must be there.
    QString planPart(const QSqlDatabase& database, const QString& name, const QStringList& header, Part& part,
        const QStringList& skipped, const QStringList& allowedForeign, const QMap<QString, QString>& renamed = {})
    {
        // renamed maps a file header onto a table column, such as DNM onto DON. An unknown header
        // is skipped only if it is listed as another table's column. Skipped columns are dropped,
        // and a column named twice is refused. A missing key is reported under the file's name: a
        // missing DON is reported as DNM.
        std::vector<db::ColumnInfo> catalogue;
        if (const db::Error e = db::tableColumns(database, part.table, catalogue); !e.ok())
            return e.text();
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString column = renamed.value(header.at(i), header.at(i));
            const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const db::ColumnInfo& c) { return c.name == column; });
            if (found == catalogue.end()) {
                if (allowedForeign.contains(header.at(i)))
                    continue;
                return QStringLiteral("%1 satır 1: bilinmeyen sütun %2").arg(name, header.at(i));
            }
            if (skipped.contains(column))
                continue;
            if (std::any_of(part.columns.begin(), part.columns.end(), [&](const db::ColumnInfo& c) { return c.name == column; }))
                return QStringLiteral("%1 satır 1: %2 sütunu iki kez var").arg(name, header.at(i));
            part.columns.push_back(*found);
            part.cellIndex.push_back(i);
        }
        for (const QString& k : part.keys)
            if (std::none_of(part.columns.begin(), part.columns.end(), [&](const db::ColumnInfo& c) { return c.name == k; }))
                return QStringLiteral("%1 satır 1: anahtar sütun %2 yok").arg(name, renamed.key(k, k));
        return {};
    }

    // A cell of a column the program's rules know is read by them (a factor keeps its six decimals); the
    // others by the catalogue.
    bool cellOf(const QString& table, const db::ColumnInfo& c, const QString& cell, QVariant& typed,
        QVariant& stored, QString& reason)
    {
        // typed is what the row rule sees and stored is what is written; without a column rule the
        // two are the same.
        if (const db::ColumnRule* rule = db::columnRule(table, c.name)) {
            // The range and emptiness are the row rule's, which names the column as the screens do.
            reason = db::parseColumnText(*rule, cell, typed);
            stored = db::storedValue(typed);
            return reason.isEmpty();
        }
        const bool ok = db::cellValue(c, cell, typed, reason);
        stored = typed;
        return ok;
    }

    // Reads the cells of every row into values; a row whose own cells are all empty is no row of this table.
    // A key given twice is refused with both lines: the second row would silently replace the first.
    QString readPart(const QString& name, const FileLines& lines, Part& part, bool skipEmpty)
    {
        // The first pass looks for a filled cell outside the keys. skipEmpty is set only for the
        // rates file, so a line holding only VEROR values is no row of ISCKANOR.
        db::DuplicateKeys seen;
        for (const auto& [number, cells] : lines.rows) {
            QVariantList values;
            Row row;
            bool any = false;
            for (size_t i = 0; i < part.columns.size(); ++i) {
                const db::ColumnInfo& c = part.columns[i];
                const QString& cell = cells.at(part.cellIndex[i]);
                if (!part.keys.contains(c.name) && !cell.isEmpty())
                    any = true;
            }
            if (skipEmpty && !any)
                continue;
            for (size_t i = 0; i < part.columns.size(); ++i) {
                const db::ColumnInfo& c = part.columns[i];
                const QString& cell = cells.at(part.cellIndex[i]);
                QVariant typed, stored;
                QString reason;
                if (!cellOf(part.table, c, cell, typed, stored, reason))
                    return QStringLiteral("%1 satır %2, %3: %4").arg(name).arg(number).arg(c.name, reason);
                values << stored;
                row.insert(c.name, typed);
            }
            const QString key = keyText(part, values);
            // Parts without keys are never checked for duplicates. The key text is built from
            // stored values, and earlier returns the first line with the same text.
            if (const int first = part.keys.isEmpty() ? 0 : seen.earlier(key, number); first > 0)
                return QStringLiteral("%1: %2").arg(name, db::DuplicateKeys::message(key, first, number));
            // The rule runs only after every cell of the row has been parsed.
            if (part.rule)
                if (const QString broken = part.rule(row); !broken.isEmpty())
                    return QStringLiteral("%1 satır %2: %3").arg(name).arg(number).arg(broken);
            part.rows.emplace_back(number, values);
        }
        return {};
    }

} // namespace

// Returns the spec files in order, then the rates file.
QStringList definitionFiles()
{
    QStringList files;
    for (const TableSpec& s : tableSpecs())
        files << s.file;
    return files << kRatesFile;
}

db::Error exportDefinitions(const QSqlDatabase& database, const QString& folder, QStringList& written)
{
    // written is cleared first and gains each path after its file is written. The first error
    // stops the export, and files already written stay on disk.
    written.clear();
    if (!QDir().mkpath(folder))
        return db::Error::other(QStringLiteral("DİKKAT! %1 klasörü oluşturulamıyor.").arg(folder));
    for (const TableSpec& s : tableSpecs()) {
        std::vector<db::ColumnInfo> columns;
        if (const db::Error e = db::tableColumns(database, s.table, columns); !e.ok())
            return e;
        columns.erase(std::remove_if(columns.begin(), columns.end(), [&](const db::ColumnInfo& c) { return s.skipped.contains(c.name); }),
            columns.end());
        QStringList header;
        for (const db::ColumnInfo& c : columns)
            header << c.name;
        QVector<QStringList> rows;
        if (const db::Error e = db::TableTransfer(database, s.table, columns, s.keys, s.where).rows(rows); !e.ok())
            return e;
        const QString path = QDir(folder).filePath(s.file);
        if (const db::Error e = writeFile(path, header, rows); !e.ok())
            return e;
        written << path;
    }
    QString error;
    const RatePeriods periods = listRatePeriods(database, {}, &error);
    if (!error.isEmpty())
        return db::Error::other(error);
    QVector<QStringList> rows;
    for (const QVariantList& r : periods.rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << db::cellText(v.metaType().id() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        rows << cells;
    }
    const QString path = QDir(folder).filePath(kRatesFile);
    if (const db::Error e = writeFile(path, periods.columns, rows); !e.ok())
        return e;
    written << path;
    return {};
}

DefinitionImport importDefinitions(const QSqlDatabase& database, const QString& folder, bool apply)
{
    DefinitionImport result;
    // Each call marks the result as bad input and returns it, so a returned bad(...) ends the
    // import.
    auto bad = [&](const QString& message) {
        result.status = DefinitionImport::Status::BadInput;
        result.message = message;
        return result;
    };

    // Every file is read and checked before the first write.
    std::vector<std::pair<QString, Part>> parts;
    for (const TableSpec& s : tableSpecs()) {
        const QString path = QDir(folder).filePath(s.file);
        // A missing file is skipped, not refused, so an empty folder imports nothing.
        if (!QFile::exists(path))
            continue;
        FileLines lines;
        if (const QString e = readFile(path, s.file, lines); !e.isEmpty())
            return bad(e);
        Part part { s.table, s.keys, s.where, s.rule, {}, {}, {}, {} };
        if (const QString e = planPart(database, s.file, lines.header, part, s.skipped, {}); !e.isEmpty())
            return bad(e);
        if (const QString e = readPart(s.file, lines, part, false); !e.isEmpty())
            return bad(e);
        // PTANIM may hold only one row.
        if (s.table == QLatin1String("PTANIM") && part.rows.size() > 1)
            return bad(QStringLiteral("%1: tek satır olmalı").arg(s.file));
        result.filesRead << s.file;
        parts.emplace_back(s.file, std::move(part));
    }
    if (const QString path = QDir(folder).filePath(kRatesFile); QFile::exists(path)) {
        FileLines lines;
        if (const QString e = readFile(path, kRatesFile, lines); !e.isEmpty())
            return bad(e);
        std::vector<db::ColumnInfo> legalColumns, taxColumns;
        if (const db::Error e = db::tableColumns(database, QStringLiteral("ISCKANOR"), legalColumns); !e.ok())
            return bad(e.text());
        if (const db::Error e = db::tableColumns(database, QStringLiteral("VEROR"), taxColumns); !e.ok())
            return bad(e.text());
        QStringList legalNames, taxNames;
        for (const auto& c : legalColumns)
            legalNames << c.name;
        for (const auto& c : taxColumns)
            taxNames << c.name;
        // A column of either table is the other's foreign column; the file's DNM names both halves.
        Part legal { QStringLiteral("ISCKANOR"), { QStringLiteral("YIL"), QStringLiteral("DNM") }, {},
            [](const Row& r) { return rateRule(db::RateTable::Legal, r); }, {}, {}, {}, {} };
        Part tax { QStringLiteral("VEROR"), { QStringLiteral("YIL"), QStringLiteral("DON") }, {},
            [](const Row& r) { return rateRule(db::RateTable::Tax, r); }, {}, {}, {}, {} };
        if (const QString e = planPart(database, kRatesFile, lines.header, legal, {}, taxNames); !e.isEmpty())
            return bad(e);
        if (const QString e = planPart(database, kRatesFile, lines.header, tax, {}, legalNames + QStringList { QStringLiteral("DNM") },
                { { QStringLiteral("DNM"), QStringLiteral("DON") } });
            !e.isEmpty())
            return bad(e);
        if (const QString e = readPart(kRatesFile, lines, legal, true); !e.isEmpty())
            return bad(e);
        if (const QString e = readPart(kRatesFile, lines, tax, true); !e.isEmpty())
            return bad(e);
        result.filesRead << kRatesFile;
        parts.emplace_back(kRatesFile, std::move(legal));
        parts.emplace_back(kRatesFile, std::move(tax));
    }

    // The compare and all writes share this one unit of work. Every failure below returns before
    // commit.
    db::UnitOfWork work(database);
    if (!work.started()) {
        result.status = DefinitionImport::Status::Failed;
        result.message = work.error();
        return result;
    }
    for (auto& [file, part] : parts) {
        db::TableTransfer transfer(database, part.table, part.columns, part.keys, part.where);
        for (const auto& [line, values] : part.rows) {
            db::RowChange change = db::RowChange::Unchanged;
            QStringList changed;
            // The change is found even in a dry run. Only an apply writes it.
            db::Error e = transfer.compare(values, change, changed);
            if (e.ok() && apply)
                e = transfer.write(values, change);
            if (!e.ok()) {
                result.status = DefinitionImport::Status::Failed;
                result.message = QStringLiteral("%1 satır %2: %3").arg(file).arg(line).arg(e.text());
                return result;
            }
            // Unchanged rows are not reported. The Added flag separates new rows from changed
            // ones, and changed lists the columns that differ.
            if (change != db::RowChange::Unchanged)
                result.changes.push_back({ file, line, keyText(part, values), change == db::RowChange::Added, changed });
        }
    }
    // The worker record has five deduction columns, whatever the file says.
    std::vector<db::DeductionNameRow> names;
    // The names are counted after the writes, inside the same unit of work, so the count includes
    // the file's own rows. More than five is refused before commit.
    if (const db::Error e = db::EarningTypeRows(database).deductionNames(names); !e.ok()) {
        result.status = DefinitionImport::Status::Failed;
        result.message = e.text();
        return result;
    }
    if (names.size() > 5)
        return bad(QStringLiteral("ISCKES.tsv: en çok beş kesinti tanımlanabilir."));
    if (!apply) {
        // Nothing written: the comparison only read.
        work.rollback();
        // Without apply, the status says whether applying would change anything.
        result.status = result.changes.empty() ? DefinitionImport::Status::Done : DefinitionImport::Status::NeedsConfirmation;
        return result;
    }
    if (const QString e = work.commit(); !e.isEmpty()) {
        result.status = DefinitionImport::Status::Failed;
        result.message = e;
        return result;
    }
    return result;
}

} // namespace services
