/*
 * Handles the legal and tax rate tables: reading and writing rate numbers, checking values against
 * the column rules, and loading and saving one period's row. listRatePeriods joins both tables by
 * year and half-year into one list. A screen calls loadRatePeriod, edits the values, and passes
 * both the loaded row and the edited values to saveRatePeriod. saveRatePeriod checks the period
 * key, every value and the bracket order on the merged row, then writes only the changed columns
 * together with an audit row, in one unit of work. saveRatePeriods repeats that for both tables
 * inside an outer unit of work.
 */
#include "services/definitions/rates.h"

#include "core/decimal_text.h"

#include "db/column_rules.h"
#include "db/connection.h"
#include "db/rate_rows.h"
#include "services/shell/audit.h"

#include <QSqlField>
#include <QSqlRecord>
#include <map>
#include <optional>

namespace services {

RatePeriods listRatePeriods(const QSqlDatabase& database, const QString& year, QString* error)
{
    RatePeriods out;
    db::Table legal, tax;
    // Reads both tables for the year into legal and tax; error receives the read's text whether or
    // not the read succeeded.
    const db::Error e = db::RateRows(database).periods(year, legal, tax);
    if (error)
        *error = e.text();
    if (!e.ok())
        return out;
    // The period's key columns are named differently in the two tables.
    const auto keyed = [](const db::Table& t, const QString& half) {
        std::map<std::pair<QString, QString>, const QVector<QVariant>*> rows;
        const qsizetype y = t.columns.indexOf(QStringLiteral("YIL")), h = t.columns.indexOf(half);
        for (const auto& r : t.rows)
            rows[{ r.at(y).toString().trimmed(), r.at(h).toString().trimmed() }] = &r;
        return rows;
    };
    const auto legalRows = keyed(legal, QStringLiteral("DNM"));
    const auto taxRows = keyed(tax, QStringLiteral("DON"));
    // Each output column after YIL and DNM remembers its source table and index, with the legal
    // columns first and then the tax columns; both tables' half-year columns share the single DNM
    // output column.
    std::vector<std::pair<const db::Table*, qsizetype>> sources;
    out.columns = { QStringLiteral("YIL"), QStringLiteral("DNM") };
    for (const auto& [table, skip] : { std::pair { &legal, QStringLiteral("DNM") }, std::pair { &tax, QStringLiteral("DON") } })
        for (qsizetype i = 0; i < table->columns.size(); ++i)
            if (table->columns.at(i) != QLatin1String("YIL") && table->columns.at(i) != skip) {
                out.columns << table->columns.at(i);
                sources.emplace_back(table, i);
            }
    // The union of both tables' keys; std::map orders it by year text, then half-year text, which
    // gives the order of the rows.
    std::map<std::pair<QString, QString>, bool> periods;
    for (const auto& [key, row] : legalRows)
        periods[key] = true;
    for (const auto& [key, row] : taxRows)
        periods[key] = true;
    for (const auto& [key, present] : periods) {
        QVariantList line { key.first, key.second };
        const auto l = legalRows.find(key);
        const auto t = taxRows.find(key);
        for (const auto& [table, column] : sources) {
            // A period present in only one table gets null in every column of the other. For
            // example, a key found only in legal has all tax columns null.
            const QVector<QVariant>* row = table == &legal ? (l == legalRows.end() ? nullptr : l->second)
                                                           : (t == taxRows.end() ? nullptr : t->second);
            line << (row ? row->at(column) : QVariant());
        }
        out.rows.push_back(std::move(line));
    }
    return out;
}

namespace {

    using db::RateTable;
    using db::RateUnit;

    core::Money number(const QVariant& v) { return v.value<core::Money>(); }

    // Trimmed because some captions end in a space, such as "Sigorta Tabanı ".
    QString captionOf(RateTable table, const QString& column)
    {
        return rateCaption(table, column).trimmed();
    }

    // The table a column of rateColumns() belongs to.
    RateTable tableOf(const db::RateColumn& column)
    {
        // Compares addresses rather than names: only the legal table's own column object matches,
        // so a tax column is recognised even if a legal column shared its name. The argument must
        // therefore be an element of rateColumns(), not a copy.
        return db::findRateColumn(RateTable::Legal, column.name) == &column ? RateTable::Legal
                                                                            : RateTable::Tax;
    }

    // The rate tables' columns are in the program's one table of column rules.
    const db::ColumnRule& ruleOf(RateTable table, const db::RateColumn& column)
    {
        return *db::columnRule(db::rateTableName(table), column.name);
    }

    // The stored row as a record in the table's field order, numbers as lira, for DEGALAN.
    QSqlRecord auditRecord(const RatePeriodRow& key, const db::RateValues& values, bool withKey)
    {
        // Builds fields in rateColumns order after the key. Codes are strings, switches are ints,
        // and factors and amounts are doubles, while null values stay null. With withKey false,
        // YIL and the half-year field are null.
        QSqlRecord r;
        const auto add = [&r](const QString& name, QMetaType type, const QVariant& value) {
            QSqlField f(name, type);
            f.setValue(value);
            r.append(f);
        };
        add(QStringLiteral("YIL"), QMetaType(QMetaType::QString), withKey ? QVariant(key.year) : QVariant());
        add(db::halfYearColumn(key.table), QMetaType(QMetaType::QString), withKey ? QVariant(key.halfYear) : QVariant());
        for (const db::RateColumn& c : db::rateColumns(key.table)) {
            const QVariant v = values.value(c.name);
            if (c.unit == RateUnit::Code)
                add(c.name, QMetaType(QMetaType::QString), v);
            else if (c.unit == RateUnit::Switch)
                add(c.name, QMetaType(QMetaType::Int), v);
            else if (c.unit == RateUnit::Factor)
                add(c.name, QMetaType(QMetaType::Double),
                    v.isNull() ? QVariant() : QVariant(db::factorOf(v).toDouble()));
            else
                add(c.name, QMetaType(QMetaType::Double), v.isNull() ? QVariant() : QVariant(number(v).toDouble()));
        }
        return r;
    }

    bool sameValue(const QVariant& a, const QVariant& b)
    {
        // Two nulls are equal, and null against a value is a difference.
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        if (a.metaType() == QMetaType::fromType<core::Money>() && b.metaType() == QMetaType::fromType<core::Money>())
            return number(a) == number(b);
        // When either side is a Factor, both go through factorOf. A stored double and an edited
        // factor for TAK are then compared at the same six places, not as different variant types.
        if (a.metaType() == QMetaType::fromType<core::Factor>()
            || b.metaType() == QMetaType::fromType<core::Factor>())
            return db::factorOf(a) == db::factorOf(b);
        return a == b;
    }

} // namespace

// Any code other than "1", "2" or "3" gives empty text.
QString halfYearText(const QString& code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("OCAK/HAZİRAN");
    if (code == QLatin1String("2"))
        return QStringLiteral("TEMMUZ/ARALIK");
    if (code == QLatin1String("3"))
        return QStringLiteral("ENFLASYON FARKI");
    return {};
}

QStringList halfYearChoices(db::RateTable table)
{
    // Both tables offer the two halves; only the tax table adds code "3".
    QStringList choices { halfYearText(QStringLiteral("1")), halfYearText(QStringLiteral("2")) };
    if (table == RateTable::Tax)
        choices << halfYearText(QStringLiteral("3"));
    return choices;
}

QString rateCaption(db::RateTable table, const QString& column)
{
    static const std::map<QString, QString> legal {
        { QStringLiteral("SHI"), QStringLiteral("Sigorta İşçi Hissesi Oranı %") },
        { QStringLiteral("SHD"), QStringLiteral("Sigorta İşveren Hissesi Or. %") },
        { QStringLiteral("SHIGAZI"), QStringLiteral("Sigorta İşçi Hissesi Oranı % (Gazi)") },
        { QStringLiteral("SHDGAZI"), QStringLiteral("Sigorta İşveren Hissesi Or. % (Gazi)") },
        { QStringLiteral("SHDORAN"), QStringLiteral("Sigorta İşveren Destek Oranı") },
        { QStringLiteral("ISSIZI"), QStringLiteral("İşçi İşsizlik Sigorta Oranı  %") },
        { QStringLiteral("ISSIZD"), QStringLiteral("İşveren İşsizlik Sigorta Or.  %") },
        { QStringLiteral("STAV"), QStringLiteral("Sigorta Matrah Tavanı") },
        { QStringLiteral("STAB"), QStringLiteral("Sigorta Tabanı ") },
        { QStringLiteral("AYRDP"), QStringLiteral("Aile Yardımı Tutarı") },
        { QStringLiteral("CYRDP1"), QStringLiteral("Çocuk Yrd.Tut (0-6 Yaş)") },
        { QStringLiteral("CYRDP2"), QStringLiteral("Çocuk Yrd.Tut (6 Yaş Üstü)") },
        { QStringLiteral("YEMEK"), QStringLiteral("İşçi Yemek (Günlük)") },
        { QStringLiteral("YEMEK1"), QStringLiteral("Sözleşmeli Yemek (Günlük)") },
        { QStringLiteral("SAKDER1"), QStringLiteral("Sakatlık İndirimi 1. Derece") },
        { QStringLiteral("SAKDER2"), QStringLiteral("Sakatlık İndirimi 2. Derece") },
        { QStringLiteral("SAKDER3"), QStringLiteral("Sakatlık İndirimi 3. Derece") },
        { QStringLiteral("INDIRIM"), QStringLiteral("Vergi İndirimi") },
        { QStringLiteral("SENDIKA"), QStringLiteral("Sendika Aidat Oranı %") },
        { QStringLiteral("TAK"), QStringLiteral("Taban Aylığı Katsayısı") },
        { QStringLiteral("BES"), QStringLiteral("Bireysel Emeklilik Oranı") },
        { QStringLiteral("FMDUR"), QStringLiteral("Fazla Mesai Hesap Durumu") },
        { QStringLiteral("FMHIYEV"), QStringLiteral("F.Mesai Hafta İçi ") },
        { QStringLiteral("FMCTYEV"), QStringLiteral("F.Mesai Cumartesi ") },
        { QStringLiteral("FMHSYEV"), QStringLiteral("F.Mesai Pazar ") },
        { QStringLiteral("FMBYYEV"), QStringLiteral("F.Mesai Bayram ") },
        { QStringLiteral("ISKAZ"), QStringLiteral("İş Kazaları Sigorta Oranı %") },
        { QStringLiteral("ANA"), QStringLiteral("Analık Sigorta Oranı %") },
        { QStringLiteral("HAS"), QStringLiteral("Hastalık Sigorta Oranı %") },
        { QStringLiteral("HASAC"), QStringLiteral("Aday-Çırak Has. S.Oranı %") },
        { QStringLiteral("MALYAS"), QStringLiteral("Malüllük-Yaşlılık S.Or. %") },
        { QStringLiteral("ISSIZ"), QStringLiteral("İşsizlik Sigortası Oranı %") },
        { QStringLiteral("ILK"), QStringLiteral("İlköğretim") },
        { QStringLiteral("ORTA"), QStringLiteral("Ortaöğretim") },
        { QStringLiteral("YOKUL"), QStringLiteral("Yüksekokul") },
        { QStringLiteral("BAYRAM"), QStringLiteral("Bayram Yardımı") },
        { QStringLiteral("KIDTAV"), QStringLiteral("Kıdem Tazminatı Tavanı") },
    };
    static const std::map<QString, QString> tax {
        { QStringLiteral("DVER"), QStringLiteral("Maaş Damga Vergisi (Binde)") },
        { QStringLiteral("ASUCR"), QStringLiteral("Asgari Ücret") },
        { QStringLiteral("BEKOR"), QStringLiteral("Bekar") },
        { QStringLiteral("EV1OR"), QStringLiteral("Evli Kendisi") },
        { QStringLiteral("EV2OR"), QStringLiteral("Evli Eşi") },
        { QStringLiteral("COC1OR"), QStringLiteral("1. Çocuk") },
        { QStringLiteral("COC2OR"), QStringLiteral("2. Çocuk") },
        { QStringLiteral("COC3OR"), QStringLiteral("3. Çocuk") },
        { QStringLiteral("COC4OR"), QStringLiteral("4. Çocuk") },
        { QStringLiteral("COC5OR"), QStringLiteral("5. Çocuk") },
        { QStringLiteral("COC6OR"), QStringLiteral("Diğer Çoc") },
        { QStringLiteral("AGIUST"), QStringLiteral("A.G.İ Üst Limit") },
    };
    // Bracket captions are built from the digit. For example, "UST3" becomes "3. Dilim Üst Sınır"
    // and "OR2" becomes "2. Dilim Vergi Oranı (%)"; the size checks keep other tax names that
    // start with the same letters out of this path.
    if (table == RateTable::Tax && column.size() == 4 && column.startsWith(QLatin1String("UST")))
        return QStringLiteral("%1. Dilim Üst Sınır").arg(column.right(1));
    if (table == RateTable::Tax && column.size() == 3 && column.startsWith(QLatin1String("OR")))
        return QStringLiteral("%1. Dilim Vergi Oranı (%)").arg(column.right(1));
    const auto& captions = table == RateTable::Legal ? legal : tax;
    const auto it = captions.find(column);
    // Unknown columns fall back to their own name.
    return it == captions.end() ? column : it->second;
}

namespace {

    // Rates, limits and day counts as the tables hold them: "," or "." before the decimals, no
    // grouping, no sign.
    core::DecimalSyntax rateSyntax(int places)
    {
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::Plain;
        syntax.places = places;
        return syntax;
    }

    core::DecimalLayout trimmedLayout(QChar separator, int places)
    {
        return { static_cast<char>(separator.toLatin1()), false, 0, places };
    }

} // namespace

bool parseRateNumber(const QString& text, core::Money& value)
{
    // Thirteen whole digits at most: no column of the program comes near them.
    core::DecimalSyntax syntax = rateSyntax(4);
    // Four decimal places and thirteen whole digits. The text is trimmed first, and value is left
    // untouched when reading fails.
    syntax.wholeDigits = 13;
    const std::optional<core::Money> read = core::readMoney(text.trimmed().toStdString(), syntax);
    if (read)
        value = *read;
    return read.has_value();
}

bool parseRateFactor(const QString& text, core::Factor& value)
{
    // Same reading with six decimal places; value is untouched on failure.
    const std::optional<core::Factor> read = core::readFactor(text.trimmed().toStdString(), rateSyntax(6));
    if (read)
        value = *read;
    return read.has_value();
}

QString rateNumberText(core::Money value, QChar separator)
{
    return QString::fromStdString(core::writeMoney(value, trimmedLayout(separator, 4)));
}

QString rateNumberText(core::Factor value, QChar separator)
{
    return QString::fromStdString(core::writeFactor(value, trimmedLayout(separator, 6)));
}

QString rateValueText(const QVariant& value, QChar separator)
{
    if (value.metaType() == QMetaType::fromType<core::Money>())
        return rateNumberText(value.value<core::Money>(), separator);
    if (value.metaType() == QMetaType::fromType<core::Factor>())
        return rateNumberText(value.value<core::Factor>(), separator);
    // A stored DOUBLE PRECISION column: exact to the six places of the widest rate (the factor TAK).
    if (value.metaType().id() == QMetaType::Double)
        return rateNumberText(db::factorOf(value), separator);
    // Codes and switches use their plain text, and a null variant gives empty text.
    return value.toString();
}

bool rateColumnEmptyAllowed(db::RateTable table, const db::RateColumn& column)
{
    return ruleOf(table, column).emptyAllowed;
}

QString rateValueOf(const db::RateColumn& column, const QString& text, QVariant& value)
{
    const QString t = text.trimmed();
    // Empty or blank text is a valid null with no message, so it is up to the caller to refuse
    // empty where it matters.
    if (t.isEmpty()) {
        value = QVariant();
        return {};
    }
    switch (column.unit) {
    case RateUnit::Code:
        // A code is exactly one character, stored in upper case; "a" becomes "A", and "ab" is
        // refused.
        if (t.size() != 1)
            return QStringLiteral("DİKKAT! %1 tek harf olmalı..").arg(column.name);
        value = t.toUpper();
        return {};
    case RateUnit::Switch: {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok)
            return QStringLiteral("DİKKAT! %1 geçerli bir sayı değil..").arg(column.name);
        value = v;
        return {};
    }
    case RateUnit::Factor: {
        core::Factor f;
        // Factors are read by the column's own rule from the rule table rather than by
        // parseRateFactor.
        if (!db::parseFactorText(ruleOf(tableOf(column), column), t, f))
            return QStringLiteral("DİKKAT! %1 geçerli bir sayı değil..").arg(column.name);
        value = QVariant::fromValue(f);
        return {};
    }
    // Every other unit (rates, amounts, limits, day counts) is read as Money with at most four
    // decimals. On every refusal, value keeps what it held before the call.
    default: {
        core::Money m;
        if (!parseRateNumber(t, m))
            return QStringLiteral("DİKKAT! %1 geçerli bir sayı değil..").arg(column.name);
        value = QVariant::fromValue(m);
        return {};
    }
    }
}

QString checkRateValue(db::RateTable table, const db::RateColumn& column, const QVariant& value)
{
    // A row may hold nothing in a column; rateValueOf and the saves decide where empty is refused.
    if (value.isNull())
        return {};
    // The caption, trimmed, names the value in the rule's message.
    return db::checkColumnValue(ruleOf(table, column), value, captionOf(table, column.name));
}

QString checkRateRow(db::RateTable table, const db::RateValues& values, QString* column)
{
    // Walks every column of the table, not just those in values; a missing column reads as null
    // and passes. The first refused column stops the walk and is reported through column.
    for (const db::RateColumn& c : db::rateColumns(table))
        if (const QString rule = checkRateValue(table, c, values.value(c.name)); !rule.isEmpty()) {
            if (column)
                *column = c.name;
            return rule;
        }
    if (table != RateTable::Tax)
        return {};
    // The brackets' upper limits rise; the limits after the last one given may stay empty or zero.
    core::Money limits[4];
    // last is the index of the last non-zero limit, where a null limit counts as zero. Only limits
    // up to last must rise, so trailing empty brackets are allowed.
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        const QVariant v = values.value(QStringLiteral("UST%1").arg(i + 1));
        limits[i] = v.isNull() ? core::Money() : number(v);
        if (!limits[i].isZero())
            last = i;
    }
    // For example, UST1=100, UST2=0 and UST3=300 give last=2. At i=1, 0 ≤ 100, so UST2 is refused
    // with "2. Dilim ... 1. Dilimin". By contrast, 100, 200, 0, 0 gives last=1 and passes.
    for (int i = 1; i <= last; ++i)
        if (limits[i] <= limits[i - 1]) {
            if (column)
                *column = QStringLiteral("UST%1").arg(i + 1);
            return QStringLiteral("DİKKAT! %1. Dilim Üst Sınırı %2. Dilimin Üst Sınırından büyük olmalı..").arg(i + 1).arg(i);
        }
    return {};
}

QString checkRatePeriod(db::RateTable table, const QString& year, const QString& halfYear)
{
    // Exactly four ASCII digits are required. The "1900" bound is a text comparison, which orders
    // correctly only because both sides have four digits.
    bool digits = year.size() == 4;
    for (const QChar c : year)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits || year < QLatin1String("1900"))
        return QStringLiteral("DİKKAT! Yıl dört haneli olmalı..");
    // "3" is accepted only for the tax table.
    if (halfYear != QLatin1String("1") && halfYear != QLatin1String("2") && !(table == RateTable::Tax && halfYear == QLatin1String("3")))
        return table == RateTable::Tax ? QStringLiteral("DİKKAT! Dönem 1, 2 ya da 3 olmalı..") : QStringLiteral("DİKKAT! Dönem 1 ya da 2 olmalı..");
    return {};
}

db::Error loadRatePeriod(const QSqlDatabase& database, db::RateTable table, const QString& year, const QString& halfYear,
    RatePeriodRow& row)
{
    // The row is reset so that nothing from an earlier period survives the read.
    row = RatePeriodRow {};
    row.table = table;
    row.year = year;
    row.halfYear = halfYear;
    const db::Error error = db::RateRows(database).readPeriod(table, year, halfYear, row.values, row.stored);
    // A period with no stored row gets every column as null, so screens and sameValue see an
    // explicit null for each column. The read's error is returned either way.
    if (!row.stored)
        for (const db::RateColumn& c : db::rateColumns(table))
            row.values.insert(c.name, QVariant());
    return error;
}

RateSave saveRatePeriod(QSqlDatabase database, Session& session, const RatePeriodRow& loaded, const db::RateValues& after)
{
    RateSave result;
    // The period key is checked before any value, so a bad year refuses the save even when nothing
    // changed.
    if (const QString rule = checkRatePeriod(loaded.table, loaded.year, loaded.halfYear); !rule.isEmpty()) {
        result.status = RateSave::Status::Refused;
        result.message = rule;
        return result;
    }
    // The loaded row with the edits laid over it; the row rules are checked on this whole row,
    // while only changed columns are written.
    db::RateValues whole = loaded.values;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const db::RateColumn* column = db::findRateColumn(loaded.table, it.key());
        // Every edited name must be a column of this table.
        if (!column) {
            result.status = RateSave::Status::Refused;
            result.message = QStringLiteral("DİKKAT! %1 %2 tablosunda yok..").arg(it.key(), db::rateTableName(loaded.table));
            return result;
        }
        // A value the payroll cannot go without is never taken away (a new row's empty fields stay
        // unwritten).
        if (it.value().isNull() && !loaded.values.value(it.key()).isNull()
            && !ruleOf(loaded.table, *column).emptyAllowed) {
            result.status = RateSave::Status::Refused;
            result.message = QStringLiteral("DİKKAT! %1 boş olamaz.").arg(captionOf(loaded.table, it.key()));
            result.column = it.key();
            return result;
        }
        // Unchanged values, by sameValue, are kept out of written but still enter whole.
        if (!sameValue(loaded.values.value(it.key()), it.value()))
            result.written.insert(it.key(), it.value());
        whole.insert(it.key(), it.value());
    }
    // On refusal, written is cleared and result.column names the refused value.
    if (const QString rule = checkRateRow(loaded.table, whole, &result.column); !rule.isEmpty()) {
        result.status = RateSave::Status::Refused;
        result.message = rule;
        result.written.clear();
        return result;
    }
    // A new row whose fields all stay empty is not a row.
    if (!loaded.stored) {
        // For a row not yet stored, nulls are dropped from written, so a new row gets only the
        // fields that were given.
        for (auto it = result.written.begin(); it != result.written.end();)
            it = it.value().isNull() ? result.written.erase(it) : std::next(it);
    }
    // Nothing to write: the status stays Unchanged, and no unit of work or audit row is started.
    if (result.written.isEmpty())
        return result;

    // Marks the save failed, clears written, and returns a copy of result.
    const auto fail = [&result](const db::Error& e) {
        result.status = RateSave::Status::Failed;
        result.message = e.text();
        result.written.clear();
        return result;
    };
    db::UnitOfWork work(database);
    if (!work.started())
        return fail(work.failure());
    // For tax rates the audit comes before the write and compares the loaded row with the merged
    // row. A new row's before record has null key fields. An audit row is written only when
    // DEGALAN returns non-empty text, and a non-empty answer from IZLKAYIT fails the save.
    if (loaded.table == RateTable::Tax) {
        const QString changes = DEGALAN(auditRecord(loaded, loaded.values, loaded.stored), auditRecord(loaded, whole, true));
        if (!changes.isEmpty()) {
            session.audit.acik = QStringLiteral("VERGİ ORANLARI ") + changes;
            session.audit.bolum = QStringLiteral("TANIMLAR");
            session.audit.tur = QStringLiteral("D");
            if (const QString failure = IZLKAYIT(database, session); !failure.isEmpty())
                return fail(db::Error::other(failure));
        }
    }
    bool inserted = false;
    // Writes only the columns in written; inserted is set by the call but not read afterwards.
    if (const db::Error e = db::RateRows(database).writePeriod(loaded.table, loaded.year, loaded.halfYear, result.written, inserted); !e.ok())
        return fail(e);
    // For legal rates, one fixed audit line is written after the write, giving the year, the
    // half-year's text and the table kind.
    if (loaded.table == RateTable::Legal) {
        session.audit.acik = QStringLiteral(" YIL:") + loaded.year + QStringLiteral(" DÖNEM:") + halfYearText(loaded.halfYear)
            + QStringLiteral(" TÜRÜ:KANUNİ ORANLAR");
        session.audit.bolum = QStringLiteral("TANIMLAR");
        session.audit.tur = QStringLiteral("D");
        if (const QString failure = IZLKAYIT(database, session); !failure.isEmpty())
            return fail(db::Error::other(failure));
    }
    // A non-empty result from commit means it failed; the status becomes Stored only after that
    // check passes.
    if (!work.commit().isEmpty())
        return fail(work.failure());
    result.status = RateSave::Status::Stored;
    return result;
}

} // namespace services

namespace services {

RateSave saveRatePeriods(QSqlDatabase database, Session& session, const QString& year, const QString& halfYear,
    const std::map<db::RateTable, db::RateValues>& values)
{
    RateSave result;
    // One unit of work covers both tables, and each saveRatePeriod opens its own unit of work
    // inside it.
    db::UnitOfWork work(database);
    if (!work.started()) {
        result.status = RateSave::Status::Failed;
        result.message = work.error();
        return result;
    }
    // std::map visits the tables in the order of their RateTable values. Each table's row is
    // loaded again within the unit before its edits are applied.
    for (const auto& [table, given] : values) {
        RatePeriodRow row;
        if (const db::Error e = loadRatePeriod(database, table, year, halfYear, row); !e.ok()) {
            result.status = RateSave::Status::Failed;
            result.message = e.text();
            return result;
        }
        RateSave saved = saveRatePeriod(database, session, row, given);
        // The first refusal or failure is returned as saveRatePeriod gave it, before the outer
        // commit.
        if (saved.status == RateSave::Status::Refused || saved.status == RateSave::Status::Failed)
            return saved;
        // Stored when at least one table wrote something, and Unchanged when neither did.
        if (saved.status == RateSave::Status::Stored)
            result.status = RateSave::Status::Stored;
    }
    // The outer unit is committed only after every table was saved or left unchanged.
    if (!work.commit().isEmpty()) {
        result.status = RateSave::Status::Failed;
        result.message = work.error();
    }
    return result;
}

} // namespace services
