/*
 * Serves a unit's worker rows as an editable grid over a fixed column list, giving each column a
 * type (money, count or text) from its name. The source loads the unit name and the rows and
 * checks every grid column with the worker rules. It refuses inserts and removals, writes only the
 * changed columns, and builds the audit text for each change. The free functions back the grid's
 * tools: the slot types of the unit's staff kind, parsing a raise rate, raising an amount exactly,
 * and the values a slot transfer puts on a row.
 */
#include "services/personnel/worker_grid.h"

#include "core/decimal_text.h"
#include "db/payroll_input_rows.h"
#include "db/query.h"
#include "db/worker_rows.h"
#include "services/definitions/rates.h"
#include "services/payroll/worker_parameters.h"
#include "services/shell/audit.h"

#include <QSqlField>
#include <algorithm>
#include <optional>

namespace services {

const QStringList& workerGridColumns()
{
    // Built once on the first call: 15 named columns, then KAZD1..KAZD10 and KAZS1..KAZS10, 35
    // columns in all.
    static const QStringList columns = [] {
        QStringList c { "YEVMIYE", "COC1", "COC2", "DIGCOC", "EKTAZ", "ICRA", "KIRA", "KES1", "KES2", "KES3", "KES4", "KES5",
            "MHALI", "ESI", "UKOD" };
        for (int n = 1; n <= 10; ++n)
            c << QStringLiteral("KAZD%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            c << QStringLiteral("KAZS%1").arg(n);
        return c;
    }();
    return columns;
}

bool isWorkerGridMoney(const QString& column)
{
    // Prefix tests: "KES" catches KES1..KES5 and "KAZD" catches the ten amount slots, while the
    // KAZS switches and MHALI, ESI stay text.
    return column == QLatin1String("YEVMIYE") || column == QLatin1String("EKTAZ") || column == QLatin1String("ICRA")
        || column == QLatin1String("KIRA") || column.startsWith(QLatin1String("KES")) || column.startsWith(QLatin1String("KAZD"));
}

namespace {

    bool isCount(const QString& column)
    {
        return column.startsWith(QLatin1String("COC")) || column == QLatin1String("DIGCOC") || column == QLatin1String("UKOD");
    }

    // The typed value the worker rules and the gateway take.
    QVariant typed(const QString& column, const QVariant& v)
    {
        // Money is tested first, counts next, and anything else goes as its string, so the KAZS
        // switches reach the rules as text.
        if (isWorkerGridMoney(column))
            return QVariant::fromValue(moneyOf(v));
        if (isCount(column))
            return v.toInt();
        return v.toString();
    }

    QString displayText(const QSqlField& f)
    {
        if (isWorkerGridMoney(f.name()))
            return QString::fromStdString(core::toTurkishText(moneyOf(f.value())));
        return fieldDisplayText(f);
    }

} // namespace

WorkerGridSource::WorkerGridSource(QSqlDatabase database, Session& session, int bkod)
    : TableSource(std::move(database), session)
    , m_bkod(bkod)
{
}

Record WorkerGridSource::blank() const
{
    // The two keys and the three name columns come before the grid columns; money columns are
    // declared qlonglong because they hold money units.
    Record r;
    for (const char* key : { "PKAYNO", "BKOD" })
        r.append(QSqlField(QString::fromLatin1(key), QMetaType::fromType<int>()));
    for (const char* text : { "PKOD", "ADSOY", "POZISYON" })
        r.append(QSqlField(QString::fromLatin1(text), QMetaType::fromType<QString>()));
    for (const QString& c : workerGridColumns())
        r.append(QSqlField(c, isWorkerGridMoney(c) ? QMetaType::fromType<qlonglong>()
                     : isCount(c)                  ? QMetaType::fromType<int>()
                                                   : QMetaType::fromType<QString>()));
    return r;
}

QStringList WorkerGridSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("BKOD") }; }

db::Error WorkerGridSource::load(std::vector<Record>& rows)
{
    db::WorkerRows gateway(database());
    db::Error e;
    m_unitName = gateway.unitName(m_bkod, e);
    if (!e.ok())
        return e;
    const std::vector<QVariantMap> read = gateway.gridRows(m_bkod, workerGridColumns(), e);
    if (!e.ok())
        return e;
    rows.clear();
    for (const QVariantMap& values : read) {
        // Each row starts from blank(), so every column exists with its type even when the gateway
        // map lacks it; a missing count becomes 0 and a missing text becomes an empty string.
        Record r = blank();
        for (int i = 0; i < r.count(); ++i) {
            const QString name = r.fieldName(i);
            const QVariant v = values.value(name);
            // Money goes through db::moneyOf and then moneyValue into units; every other column
            // follows the type blank() declared for it.
            if (isWorkerGridMoney(name))
                r.setValue(i, moneyValue(db::moneyOf(v)));
            else if (r.field(i).metaType() == QMetaType::fromType<int>())
                r.setValue(i, v.toInt());
            else
                r.setValue(i, v.toString());
        }
        rows.push_back(r);
    }
    return {};
}

QString WorkerGridSource::check(const Record& row) const
{
    // Returns the first rule message in column order, so a row with several faults shows only one.
    for (const QString& c : workerGridColumns())
        if (const QString rule = checkWorkerValue(c, typed(c, row.value(c))); !rule.isEmpty())
            return rule;
    return {};
}

// The grids only change rows: a worker is added or removed on the worker screen.
db::Error WorkerGridSource::insertRow(Record&) { return db::Error::other(QStringLiteral("DİKKAT! Bu listeye satır eklenemez.")); }
db::Error WorkerGridSource::removeRow(const Record&) { return db::Error::other(QStringLiteral("DİKKAT! Bu listeden satır silinemez.")); }

db::Error WorkerGridSource::updateRow(const Record& before, const Record& after)
{
    QVariantMap changes;
    // Only columns whose value differs are sent, typed as the rules take them; a row with no
    // change writes nothing and succeeds.
    for (const QString& c : workerGridColumns())
        if (before.value(c) != after.value(c))
            changes.insert(c, typed(c, after.value(c)));
    if (changes.isEmpty())
        return {};
    bool found = false;
    // Keyed by the row's PKAYNO and the source's own unit; when no row matches, the result is
    // rowGone() rather than a silent success.
    const db::Error e = db::WorkerRows(database()).update(before.value(QStringLiteral("PKAYNO")).toInt(), m_bkod, changes, found);
    if (!e.ok())
        return e;
    return found ? db::Error {} : rowGone();
}

bool WorkerGridSource::describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const
{
    // Only changes are audited here; inserts and removals are refused before they reach this
    // point.
    if (kind != ChangeKind::Changed)
        return false;
    // Copies of just the grid columns, so the difference text leaves out the keys and the names.
    Record b, a;
    for (const QString& c : workerGridColumns()) {
        b.append(before.field(c));
        a.append(after.field(c));
    }
    const QString who = QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3")
                            .arg(after.value(QStringLiteral("PKOD")).toString(), after.value(QStringLiteral("ADSOY")).toString(), m_unitName);
    // The worker part is cut to the width, the differences are appended, and the whole is cut
    // again, so acik never exceeds kAuditDescriptionWidth.
    audit.acik = (who.left(kAuditDescriptionWidth) + QLatin1Char('-') + DEGALAN(b, a, displayText)).left(kAuditDescriptionWidth);
    audit.bolum = QStringLiteral("İSC-BORBİL");
    audit.tur = auditKind(kind);
    audit.kayno1 = 0;
    audit.kayno2 = 0;
    return true;
}

std::vector<SlotType> unitSlotTypes(const QSqlDatabase& database, int bkod, QString* error)
{
    std::vector<SlotType> out;
    db::Error e;
    bool found = false;
    const bool normal = db::WorkerRows(database).normalStaffUnit(bkod, found, e);
    std::vector<db::EarningTypeRow> types;
    // When the unit lookup fails, the earning types are not read and the result is empty; the
    // error text goes to the caller.
    if (e.ok())
        types = db::PayrollInputRows(database).earningTypes(e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    // Sorted by HNO so the slots come in line order. Only HNO 5..14 of the unit's staff kind
    // become slots 1..10 (HNO 7 becomes slot 3), and TUR 'S' marks a switch.
    std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.hno < b.hno; });
    for (const db::EarningTypeRow& t : types)
        if (t.normal == normal && t.hno > 4 && t.hno <= 14)
            out.push_back({ t.hno - 4, t.name, t.type.tur == 'S' });
    return out;
}

QString parseRaiseRate(const QString& text, core::Money& rate)
{
    // A rate's number with a "-" for a cut, spaces allowed after it ("- 5").
    core::DecimalSyntax syntax;
    // Accepts plain digits, a leading minus that may be followed by spaces, and up to 13 whole
    // digits.
    syntax.form = core::DecimalForm::Plain;
    syntax.minus = true;
    syntax.spaceAfterSign = true;
    syntax.wholeDigits = 13;
    const std::optional<core::Money> read = core::readMoney(text.trimmed().toStdString(), syntax);
    if (!read)
        return QStringLiteral("DİKKAT! Oran geçersiz: %1").arg(text.trimmed());
    rate = *read;
    // Exactly -100 is allowed and makes raised() return zero for any amount; a lower rate would
    // flip the sign.
    if (rate < -core::Money::lira(100))
        return QStringLiteral("DİKKAT! Oran -100'den küçük olamaz: %1").arg(text.trimmed());
    return {};
}

core::Money raised(core::Money amount, core::Money rate)
{
    // amount x (100 + rate) / 100 exactly, then to the kuruş: no intermediate rounding can move a half.
    const core::Wide numerator = core::Wide { amount.units() } * (core::Money::lira(100).units() + rate.units());
    const core::Wide kurus = core::detail::roundHalfAway<core::Wide>(numerator, core::Wide { core::Money::lira(100).units() } * 100);
    // The rounded kuruş count is turned back into money units by multiplying by 100.
    return core::Money::fromUnits(static_cast<std::int64_t>(kurus) * 100);
}

std::vector<std::pair<QString, QVariant>> slotValues(const Record& row, const SlotTransfer& transfer)
{
    std::vector<std::pair<QString, QVariant>> out;
    // With either code bound set, PKOD must read as a number; a non-numeric code drops the row.
    if (transfer.pkodFrom || transfer.pkodTo) {
        bool number = false;
        const qint64 code = row.value(QStringLiteral("PKOD")).toString().trimmed().toLongLong(&number);
        if (!number || (transfer.pkodFrom && code < *transfer.pkodFrom) || (transfer.pkodTo && code > *transfer.pkodTo))
            return out;
    }
    // Position 0 takes every position; any other value must equal the row's UKOD.
    if (transfer.position != 0 && row.value(QStringLiteral("UKOD")).toInt() != transfer.position)
        return out;
    for (const SlotLine& line : transfer.lines) {
        // Slot numbers outside 1..10 are skipped without any message.
        if (line.slot < 1 || line.slot > 10)
            continue;
        switch (line.action) {
        case SlotLine::Action::Skip: break;
        case SlotLine::Action::Switch: out.emplace_back(QStringLiteral("KAZS%1").arg(line.slot), line.flag); break;
        case SlotLine::Action::Wage:
            // The row's YEVMIYE already holds money units, so it is copied as is, while Amount
            // converts line.amount through moneyValue.
            out.emplace_back(QStringLiteral("KAZD%1").arg(line.slot), row.value(QStringLiteral("YEVMIYE")).toLongLong());
            break;
        case SlotLine::Action::Amount: out.emplace_back(QStringLiteral("KAZD%1").arg(line.slot), moneyValue(line.amount)); break;
        }
    }
    return out;
}

} // namespace services
