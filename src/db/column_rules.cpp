/*
 * Builds, once per process, the validation rules for the columns that screens and imports write,
 * and checks text and stored values against them. Each ColumnRule holds a table and column, a
 * ValueKind, inclusive low and high bounds in the kind's units, a width, decimals, whether empty
 * is allowed, a code list, and a pattern with its description. columnRules fills one vector from
 * the rate tables, the worker's unit parameters, the registry and the special payroll entries, and
 * columnRule finds a rule by table and column. columnValueOf parses text into a typed QVariant
 * with parseColumnText, then checks it with checkColumnValue; both return an empty string on
 * success and a message otherwise.
 */
#include "db/column_rules.h"

#include "db/rate_rows.h"

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

namespace db {

namespace {

    // Bounds of amounts, rates and days are stored in these money units, so days(…, 31, …) gets a
    // high of 31 * kMoney.
    constexpr qint64 kMoney = core::Money::scale;

    ColumnRule amount(const QString& table, const QString& column, bool empty = true)
    {
        // An amount is 0 to kAmountLimit with four decimals, and may be empty unless the caller
        // says otherwise.
        ColumnRule r { table, column, ValueKind::Amount, 0, kAmountLimit, 0, 4, empty, {}, {}, {} };
        return r;
    }
    ColumnRule signedAmount(const QString& table, const QString& column)
    {
        ColumnRule r = amount(table, column);
        r.low = -kAmountLimit;
        return r;
    }
    ColumnRule days(const QString& table, const QString& column, qint64 high, int decimals, bool empty = true)
    {
        // high is given in whole days and scaled to units; with decimals 0, parseColumnText
        // refuses one and a half days, as for a difference row's CG.
        return { table, column, ValueKind::Days, 0, high * kMoney, 0, decimals, empty, {}, {}, {} };
    }
    ColumnRule integer(const QString& table, const QString& column, qint64 low, qint64 high)
    {
        return { table, column, ValueKind::Integer, low, high, 0, 0, true, {}, {}, {} };
    }
    ColumnRule codes(const QString& table, const QString& column, const QStringList& list,
        ValueKind kind = ValueKind::Code)
    {
        int width = 0;
        for (const QString& c : list)
            width = std::max(width, int(c.size()));
        // The width is the longest code, and an empty value is allowed only when the empty string
        // is one of the codes: { "", "E", "H" } gives width 1 and allows empty.
        return { table, column, kind, 0, 0, width, 0, list.contains(QString()), list, {}, {} };
    }
    // Each pattern compiled once: an import checks it on every line.
    bool matchesPattern(const QString& pattern, const QString& text)
    {
        // The cache is shared by every caller, so the lookup, the insert and the match all run
        // under one mutex.
        static QMutex mutex;
        static QHash<QString, QRegularExpression> compiled;
        const QMutexLocker lock(&mutex);
        auto it = compiled.find(pattern);
        if (it == compiled.end())
            it = compiled.insert(pattern, QRegularExpression(pattern));
        return it->match(text).hasMatch();
    }

    ColumnRule pattern(
        const QString& table, const QString& column, int width, const QString& re, const QString& form)
    {
        // A pattern rule never allows an empty value and has no code list.
        return { table, column, ValueKind::Code, 0, 0, width, 0, false, {}, re, form };
    }

    // The rate tables' columns by their unit; the engine cannot go without the ones that may not be empty.
    void addRates(std::vector<ColumnRule>& rules)
    {
        static const QStringList required { "SHI", "SHD", "ISSIZI", "ISSIZD", "STAV", "STAB", "ASUCR", "UST1",
            "OR1", "DVER" };
        for (const RateTable t : { RateTable::Legal, RateTable::Tax }) {
            const QString table = rateTableName(t);
            for (const RateColumn& c : rateColumns(t)) {
                // Only the listed columns are required; every other rate column may be empty.
                const bool empty = !required.contains(c.name);
                switch (c.unit) {
                case RateUnit::Percent:
                case RateUnit::PerMille:
                    // A percent goes up to 100 and a per mille up to 1000, both in money units
                    // with four decimals.
                    rules.push_back({ table, c.name, ValueKind::Rate, 0,
                        (c.unit == RateUnit::Percent ? 100 : 1000) * kMoney, 0, 4, empty, {}, {}, {} });
                    break;
                case RateUnit::Amount:
                    rules.push_back(amount(table, c.name, empty));
                    break;
                case RateUnit::Factor:
                    // TAK is published with six decimals; the overtime multipliers reach the engine with
                    // four.
                    rules.push_back({ table, c.name, ValueKind::Factor, 0, 999'999'999'999, 0,
                        c.name == QLatin1String("TAK") ? 6 : 4, empty, {}, {}, {} });
                    break;
                case RateUnit::Code:
                    rules.push_back(codes(table, c.name, { "", "G", "S", "D" }));
                    break;
                case RateUnit::Switch:
                    rules.push_back(codes(table, c.name, { "", "0", "1" }, ValueKind::Flag));
                    break;
                }
            }
        }
    }

    // A worker's standing parameters in a unit, as the payroll screens, "worker set" and the registry
    // import write them.
    void addWorker(std::vector<ColumnRule>& rules)
    {
        const QString t = QStringLiteral("ISCBORBIL");
        // PKOD must be one to nine digits, so leading letters or a tenth digit are refused.
        rules.push_back(pattern(
            t, "PKOD", 9, QStringLiteral("^[0-9]{1,9}$"), QStringLiteral("yalnızca rakam, en çok 9 hane")));
        rules.push_back(codes(t, "MDUR", { "", "E", "H", "İ" }));
        rules.push_back(codes(t, "MHALI", { "", "E", "B", "D" }));
        rules.push_back(codes(t, "ESI", { "", "E", "H", "." }));
        rules.push_back(codes(t, "DURUM", { "", "0", "1", "2", "3", "4", "5" }));
        rules.push_back(codes(t, "EGUNNDN",
            { "", "01", "03", "04", "05", "07", "08", "09", "10", "11", "12", "13", "15", "16", "17", "18",
                "19", "20", "21", "22" }));
        for (const char* flag : { "ACOCYRD", "GAZI", "ISSIG", "SENDIKA", "BES", "BRUTNET", "KISZAMAN" })
            rules.push_back(codes(t, flag, { "", "E", "H" }, ValueKind::Flag));
        // KIDEMTAR is a date with no bounds; only its validity is checked.
        rules.push_back({ t, "KIDEMTAR", ValueKind::Date, 0, 0, 0, 0, true, {}, {}, {} });
        for (const char* d : { "SG", "CG", "YG", "RG", "IG", "EGUN" })
            rules.push_back(days(t, d, 31, 4));
        for (const char* n : { "COC1", "COC2", "DIGCOC", "SAKDER" })
            rules.push_back(integer(t, n, 0, 99));
        for (const char* n : { "UKOD", "SENKOD", "BESKOD" })
            rules.push_back(integer(t, n, 0, 32767));
        for (const char* a :
            { "YEVMIYE", "KIDEM", "KIDORAN", "SAKOR", "BESORAN", "EKTAZ", "OZIN", "HIZBOR", "ICRA", "KIRA" })
            rules.push_back(amount(t, a));
        // Ten earning slots, each with a yes/no flag, an amount and a day count from 0 to 31.
        for (int i = 1; i <= 10; ++i) {
            rules.push_back(codes(t, QStringLiteral("KAZS%1").arg(i), { "", "E", "H" }, ValueKind::Flag));
            rules.push_back(amount(t, QStringLiteral("KAZD%1").arg(i)));
            rules.push_back(integer(t, QStringLiteral("KG%1").arg(i), 0, 31));
        }
        for (int i = 1; i <= 5; ++i)
            rules.push_back(amount(t, QStringLiteral("KES%1").arg(i)));
    }

    // The person: the identity number is eleven digits (its check digits are a question, not a rule).
    void addRegistry(std::vector<ColumnRule>& rules)
    {
        rules.push_back(pattern(
            QStringLiteral("SICIL"), "TCKNO", 11, QStringLiteral("^[0-9]{11}$"), QStringLiteral("11 rakam")));
    }

    // The month's entries of the special payrolls: the overtime hours (ISCFMES) and the payroll rows
    // (ISCMAAS) of the bonus ("3") and the difference ("2") that their files fill; the same column holds
    // other values in the two, so each kind is a table of its own here.
    void addEntries(std::vector<ColumnRule>& rules)
    {
        // Overtime hours are whole numbers from 0 to 999.
        for (const char* h : { "FMGUN", "FMCT", "FMPZ", "FMBY" })
            rules.push_back(integer(QStringLiteral("ISCFMES"), h, 0, 999));
        // The table name carries the payroll kind after a slash, so CG allows 365 days with four
        // decimals here but only 31 whole days under ISCMAAS/2.
        const QString bonus = QStringLiteral("ISCMAAS/3");
        rules.push_back(days(bonus, "CG", 365, 4));
        rules.push_back(amount(bonus, "KES1"));
        const QString difference = QStringLiteral("ISCMAAS/2");
        for (const char* d : { "CG", "YG" })
            rules.push_back(days(difference, d, 31, 0));
        // A difference may take back what was paid: its amounts have a sign.
        for (const char* a : { "YEVMIYE", "YEMEK", "KES1" })
            rules.push_back(signedAmount(difference, a));
        for (int i = 1; i <= 10; ++i)
            rules.push_back(signedAmount(difference, QStringLiteral("KAZ%1").arg(i)));
        // The education aid: a year's amount per school level, and per worker the children at each level
        // and an amount entered by hand in place of the levels' sum.
        for (const char* level : { "ILKOKUL", "ORTAOKUL", "LISE", "UNIVERSITE" }) {
            rules.push_back(amount(QStringLiteral("EGTTUTAR"), level));
            rules.push_back(integer(QStringLiteral("ISCEGITIM"), level, 0, 20));
        }
        rules.push_back(amount(QStringLiteral("ISCEGITIM"), "TUTAR"));
    }

    QString shownBound(const ColumnRule& rule, qint64 bound)
    {
        // Integers and flags print as they are; other kinds print whole units, then a comma and
        // the fraction without trailing zeros, so a money bound of 315000 units shows as 31,5.
        if (rule.kind == ValueKind::Integer || rule.kind == ValueKind::Flag)
            return QString::number(bound);
        const qint64 scale = rule.kind == ValueKind::Factor ? core::Factor::scale : kMoney;
        QString text = QString::number(bound / scale);
        if (const qint64 rest = bound % scale; rest != 0) {
            QString fraction
                = QString::number(rest).rightJustified(rule.kind == ValueKind::Factor ? 6 : 4, u'0');
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
            text += u',' + fraction;
        }
        return text;
    }

    QString rangeMessage(const ColumnRule& rule, const QString& name)
    {
        return QStringLiteral("DİKKAT! %1 %2 ile %3 arasında olmalı..")
            .arg(name, shownBound(rule, rule.low), shownBound(rule, rule.high));
    }

    bool isEmpty(const QVariant& v)
    {
        // Null, invalid and all-space strings count as empty; the text "0" does not.
        return v.isNull() || !v.isValid()
            || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
    }

    // A number's units in its kind: ten-thousandths or millionths.
    qint64 unitsOf(const ColumnRule& rule, const QVariant& v)
    {
        // Factors are counted in millionths through factorOf; every other numeric kind is counted
        // in money units.
        if (rule.kind == ValueKind::Factor)
            return factorOf(v).units();
        return moneyOf(v).units();
    }

} // namespace

bool parseFactorText(const ColumnRule& rule, const QString& text, core::Factor& value, bool allowSign)
{
    std::int64_t units = 0;
    // At most rule.decimals places are read (clamped to 0..6), then the units are scaled to six
    // places, multiplying by 10 once per missing place after an overflow check: one and a half
    // with 4 decimals reads 15000 and becomes 1500000.
    const int decimals = std::clamp(rule.decimals, 0, 6);
    if (!core::parseDecimal(text.trimmed().toStdString(), decimals, allowSign, units))
        return false;
    for (int d = decimals; d < 6; ++d) {
        if (units > INT64_MAX / 10 || units < INT64_MIN / 10)
            return false;
        units *= 10;
    }
    value = core::Factor::fromUnits(units);
    return true;
}

core::Factor factorOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<core::Factor>())
        return value.value<core::Factor>();
    // A Money is converted by multiplying its units by the ratio of the two scales; any other
    // variant goes through a double.
    if (value.metaType() == QMetaType::fromType<core::Money>())
        return core::Factor::fromUnits(
            value.value<core::Money>().units() * (core::Factor::scale / core::Money::scale));
    return core::Factor::fromDouble(value.toDouble());
}

const std::vector<ColumnRule>& columnRules()
{
    // Built on the first call by a thread-safe static initialization; the vector keeps the order
    // of the add calls.
    static const std::vector<ColumnRule> rules = [] {
        std::vector<ColumnRule> r;
        addRates(r);
        addWorker(r);
        addRegistry(r);
        addEntries(r);
        return r;
    }();
    return rules;
}

const ColumnRule* columnRule(const QString& table, const QString& column)
{
    // Pointers into the static vector stay valid because it is never changed after it is built;
    // for a repeated table and column the later rule wins, since QHash::insert replaces.
    static const QHash<QString, const ColumnRule*> byName = [] {
        QHash<QString, const ColumnRule*> h;
        for (const ColumnRule& r : columnRules())
            h.insert(r.table + u'.' + r.column, &r);
        return h;
    }();
    // An unknown column gives nullptr, which callers take as having no rule.
    return byName.value(table + u'.' + column, nullptr);
}

QString columnValueOf(const ColumnRule& rule, const QString& text, QVariant& value, const QString& given)
{
    const QString name = given.isEmpty() ? rule.column : given;
    // Checking runs only after a successful parse; empty text parses to an invalid value, which
    // the check then accepts or refuses by emptyAllowed.
    if (const QString bad = parseColumnText(rule, text, value, name); !bad.isEmpty())
        return bad;
    return checkColumnValue(rule, value, name);
}

QString parseColumnText(const ColumnRule& rule, const QString& text, QVariant& value, const QString& given)
{
    const QString name = given.isEmpty() ? rule.column : given;
    const QString t = text.trimmed();
    // value is reset first, so every error return and empty text leave it invalid.
    value = QVariant();
    if (t.isEmpty())
        return {};
    const std::string digits = t.toStdString();
    switch (rule.kind) {
    case ValueKind::Amount:
    case ValueKind::Rate:
    case ValueKind::Days: {
        std::int64_t units = 0;
        // Day counts with no decimals are whole; a sign is read so that the range can name it.
        static constexpr std::int64_t steps[] = { 10000, 1000, 100, 10, 1 };
        // Text is read with four places and a sign allowed; the column's step then rejects extra
        // places: decimals 2 gives step 100, so 123450 units fail and 123400 pass.
        if (!core::parseDecimal(digits, 4, true, units)
            || units % steps[std::clamp(rule.decimals, 0, 4)] != 0)
            return QStringLiteral("DİKKAT! %1 sayı değil: %2").arg(name, t);
        value = QVariant::fromValue(core::Money::fromUnits(units));
        break;
    }
    case ValueKind::Factor: {
        core::Factor f;
        if (!parseFactorText(rule, t, f, true))
            return QStringLiteral("DİKKAT! %1 sayı değil: %2").arg(name, t);
        value = QVariant::fromValue(f);
        break;
    }
    case ValueKind::Integer: {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        // Integers are limited to the int range even when the rule allows more.
        if (!ok || n < INT_MIN || n > INT_MAX)
            return QStringLiteral("DİKKAT! %1 tam sayı olmalı: %2").arg(name, t);
        value = int(n);
        break;
    }
    case ValueKind::Date: {
        // The day.month.year form is tried first, then ISO; anything else is refused.
        QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            return QStringLiteral("DİKKAT! %1 için geçersiz tarih (GG.AA.YYYY): %2").arg(name, t);
        value = d;
        break;
    }
    case ValueKind::Flag:
        // For flags whose codes include "0", a number is stored as an int and other text as a
        // string; the check compares the value's text either way.
        if (rule.codes.contains(QStringLiteral("0"))) {
            bool ok = false;
            const int n = t.toInt(&ok);
            value = ok ? QVariant(n) : QVariant(t);
            break;
        }
        value = t;
        break;
    case ValueKind::Code:
    case ValueKind::Text:
        value = t;
        break;
    }
    return {};
}

QString checkColumnValue(const ColumnRule& rule, const QVariant& value, const QString& given)
{
    const QString name = given.isEmpty() ? rule.column : given;
    // Emptiness is decided before the kind, so an empty value never reaches the range or code
    // checks.
    if (isEmpty(value))
        return rule.emptyAllowed ? QString() : QStringLiteral("DİKKAT! %1 boş olamaz.").arg(name);
    switch (rule.kind) {
    case ValueKind::Amount:
    case ValueKind::Rate:
    case ValueKind::Days:
    case ValueKind::Factor: {
        // NaN or infinity is refused before it is converted to units.
        if (value.metaType().id() == QMetaType::Double && !std::isfinite(value.toDouble()))
            return QStringLiteral("DİKKAT! %1 geçerli bir sayı değil..").arg(name);
        if (value.metaType().id() == QMetaType::Double) {
            // A stored or file double beyond what 64 bits of units hold is out of range by itself.
            const double scale
                = rule.kind == ValueKind::Factor ? double(core::Factor::scale) : double(kMoney);
            // 9.0e18 stays below the int64 limit, so a double that passes can be turned into units
            // without overflow.
            if (std::fabs(value.toDouble() * scale) > 9.0e18)
                return rangeMessage(rule, name);
        }
        const qint64 units = unitsOf(rule, value);
        // The places the kind holds beyond the column's decimals must be zero.
        const int places = rule.kind == ValueKind::Factor ? 6 : 4;
        qint64 step = 1;
        // The step is 10 to the number of places beyond the column's decimals: money with 4
        // decimals gives 1, days with 0 give 10000, a factor with 4 gives 100.
        for (int i = std::clamp(rule.decimals, 0, places); i < places; ++i)
            step *= 10;
        if (units % step != 0)
            return QStringLiteral("DİKKAT! %1 en çok %2 ondalık basamak alır..").arg(name).arg(rule.decimals);
        // A negative value on a column whose low is 0 or more gets its own message; a Money is
        // shown in decimal text.
        if (units < 0 && rule.low >= 0)
            return QStringLiteral("DİKKAT! %1 eksi olamaz: %2")
                .arg(name,
                    value.metaType() == QMetaType::fromType<core::Money>()
                        ? QString::fromStdString(core::toDecimalText(value.value<core::Money>()))
                        : value.toString());
        // Both bounds are inclusive and compared in units.
        if (units < rule.low || units > rule.high)
            return rangeMessage(rule, name);
        return {};
    }
    case ValueKind::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // A value that does not read as a whole number gets the range message as well.
        if (!ok || n < rule.low || n > rule.high)
            return rangeMessage(rule, name);
        return {};
    }
    case ValueKind::Date:
        return value.toDate().isValid()
            ? QString()
            : QStringLiteral("DİKKAT! %1 için geçersiz tarih: %2").arg(name, value.toString());
    case ValueKind::Flag:
    case ValueKind::Code: {
        const QString text = value.toString().trimmed();
        // Codes are compared after trimming, and the message lists them without the empty code.
        if (!rule.codes.isEmpty() && !rule.codes.contains(text)) {
            QStringList shown = rule.codes;
            shown.removeAll(QString());
            return QStringLiteral("DİKKAT! %1 için geçersiz değer: %2 (%3 olmalı)")
                .arg(name, text, shown.join(QStringLiteral(", ")));
        }
        // A value on a pattern rule must match the whole expression, and the message shows
        // rule.form.
        if (!rule.pattern.isEmpty() && !matchesPattern(rule.pattern, text))
            return QStringLiteral("DİKKAT! %1 için geçersiz değer: %2 (%3)").arg(name, text, rule.form);
        return {};
    }
    case ValueKind::Text:
        // The width counts characters; a rule whose width is 0 has no limit.
        if (rule.width > 0 && value.toString().size() > rule.width)
            return QStringLiteral("DİKKAT! %1 en çok %2 karakter olabilir.").arg(name).arg(rule.width);
        return {};
    }
    return {};
}

} // namespace db
