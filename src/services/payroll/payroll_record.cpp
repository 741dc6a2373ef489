/*
 * Builds the ISCMAAS column and value list of one computed worker. Selection, slot names and meal
 * rate come from PayrollInputs, registry values from the WorkerEntry, and computed amounts from
 * the PayrollLine. A small Row helper appends name and value pairs in call order, so the order of
 * the calls in payrollRecord is the order of the row's columns. Amounts and rates go in unchanged
 * as Money and Rate variants. Overtime hours and day counts are rounded to whole numbers, and slot
 * names are cut to the column width.
 */
#include "services/payroll/payroll_record.h"


namespace services {

namespace {

    // Index i of each array pairs with index i of the line's kaz, the slot names, the worker's kes
    // and the deduction names.
    const char* const kKaz[] = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10" };
    const char* const kKaza[] = { "KAZA1", "KAZA2", "KAZA3", "KAZA4", "KAZA5", "KAZA6", "KAZA7", "KAZA8", "KAZA9", "KAZA10" };
    const char* const kKes[] = { "KES1", "KES2", "KES3", "KES4", "KES5" };
    const char* const kKesa[] = { "KESA1", "KESA2", "KESA3", "KESA4", "KESA5" };

    // Amounts and rates stay exact up to the gateway, which stores them.
    QVariant amount(core::Money m) { return QVariant::fromValue(m); }
    // Whole lira, halves away from zero.
    QVariant whole(core::Money m)
    {
        // Integer division truncates toward zero, so negatives round their magnitude and put the
        // sign back: 7.5 gives (7.5·scale + scale/2)/scale = 8, and -7.5 gives -8 rather than the
        // -7 that adding half directly would give.
        const qint64 u = m.units();
        const qint64 half = core::Money::scale / 2;
        return static_cast<qlonglong>(u < 0 ? -((-u + half) / core::Money::scale) : (u + half) / core::Money::scale);
    }
    QVariant percent(engine::Rate r) { return QVariant::fromValue(r); }
    // KAZA and KESA are VARCHAR(15): the stored row keeps what fits, the definitions keep the whole name.
    QString slotName(const QString& name) { return name.left(15); }

    class Row {
    public:
        // 150 is above the 111 columns payrollRecord appends, so one record never reallocates.
        Row() { m_values.reserve(150); }
        // `column` is a literal: the row keeps a view of it.
        Row& operator()(const char* column, QVariant value)
        {
            // QLatin1String keeps only a pointer, so every column name passed in must outlive the
            // returned RowValues; the arrays and literals used here have static storage.
            m_values.emplace_back(QLatin1String(column), std::move(value));
            return *this;
        }
        // Moves the values out; call once, after the last column.
        db::RowValues take() { return std::move(m_values); }

    private:
        db::RowValues m_values;
    };

} // namespace

// The set of columns is the same for every worker. The slot names follow the unit's MTUR: 'N'
// takes the normal names and any other kind the contract names.
db::RowValues payrollRecord(const PayrollInputs& inputs, const WorkerEntry& e, const engine::PayrollLine& l)
{
    const engine::Worker& w = e.worker;
    const SlotNames& names = inputs.names();
    const auto& slotNames = names.forKind(e.unit.mtur);
    Row r;
    r("YIL", inputs.selection().year)("AY", inputs.selection().month)("TUR", QStringLiteral("1"))("PKAYNO", e.pkayno);
    r("PKOD", QString::number(e.pk))("BKOD", e.bkod)("YEVMIYE", amount(w.yevmiye))("YEMTUT", amount(l.meal.yemtut));
    r("YEVTUT", amount(l.wage.yevtut))("KIDTUT", amount(l.wage.kidtut))("KIDEM", e.kidem);
    r("AILEYRD", amount(l.family.aileyrd))("COCYRD", amount(l.family.cocyrd))("ACOCYRD", amount(l.family.total));
    r("EKTAZ", amount(l.ektazm))("ISSIZD", amount(l.premiums.issizd))("ISSIZI", amount(l.premiums.issizi));
    r("SSKMATRAH", amount(l.insurance.sskmatrah))("SIGHD", amount(l.premiums.sighd))("SIGHI", amount(l.premiums.sighi));
    r("KANEK", amount(l.insurance.kanek))("FARK", amount(l.insurance.fark));
    for (size_t i = 0; i < 10; ++i)
        r(kKaz[i], amount(l.kaz[i]));
    r("GELTOP", amount(l.geltop))("TOPMAT", amount(l.incomeTax.topmat))("GVMAT", amount(l.incomeTax.gvmat));
    r("GVOR", percent(l.incomeTax.gvor))("GELVER", amount(l.incomeTax.gver))("VIADE", amount(l.viade));
    r("DVMAT", amount(l.stampTax.dvmat))("DAMVER", amount(l.stampTax.dver))("SENDIKA", amount(l.unionDues.sentut));
    r("ICRA", amount(l.garnishment.amount))("KIRA", amount(l.kirakes))("HIZBOR", amount(l.serviceDebt.amount));
    r("OZIN", amount(l.ozind))("OZELKES", amount(l.ozelkes))("KESTOP", amount(l.kestop))("NET", amount(l.net));
    r("FAZMES", amount(l.overtime.fazmes))("FMHI1", whole(l.overtime.hours.weekday));
    r("FMCT1", whole(l.overtime.hours.saturday))("FMPZ1", whole(l.overtime.hours.sunday));
    r("FMBY1", whole(l.overtime.hours.holiday))("FMHI", amount(l.overtime.hitut))("FMCT", amount(l.overtime.cttut));
    r("FMPZ", amount(l.overtime.pztut))("FMBY", amount(l.overtime.bytut));
    // The day counts are held as Money and stored as whole numbers, rounded as above.
    r("CG", whole(w.cg))("YG", whole(w.yg))("IG", whole(w.ig))("RG", whole(w.rg))("SG", whole(w.sg));
    for (size_t i = 0; i < 10; ++i)
        r(kKaza[i], slotName(slotNames[i]));
    for (size_t i = 0; i < 5; ++i)
        r(kKes[i], amount(w.kes[i]));
    for (size_t i = 0; i < 5; ++i)
        r(kKesa[i], slotName(names.deductions[i]));
    r("ODE", QStringLiteral("2"))("MHALI", e.mhali)("ESI", e.esi)("COC1", w.coc1)("COC2", w.coc2)("DIGCOC", w.digcoc);
    r("SAKDER", w.sakder)("SAKTUT", amount(l.saktut))("UKOD", e.ukod)("SENKOD", e.senkod)("BES", amount(l.bestut));
    r("COCYRD1", amount(l.family.cocyrd1))("SIGTUR", e.durum)("EGUNNDN", e.egunndn)("EGUN", e.egun);
    // The meal rate depends only on the unit kind, not on the worker.
    r("SIGDESTEK", e.sigdestek ? QStringLiteral("E") : QStringLiteral("H"))("YEMEK", amount(inputs.mealRate(e.unit.mtur)));
    r("SAKOR", e.sakor)("SENADI", QString::fromStdString(l.unionDues.senad))("GVMAT1", amount(l.incomeTax.gvmat1));
    r("DVMAT1", amount(l.stampTax.dvmat1))("GELVER1", amount(l.incomeTax.gver1))("DAMVER1", amount(l.stampTax.dver1));
    r("GVOR1", percent(l.incomeTax.gvor1))("TOPMAT1", amount(l.incomeTax.topmat1));
    r("GELVERKES", amount(l.incomeTax.gelverkes))("DAMVERKES", amount(l.stampTax.damverkes));
    // A null Int variant stores NULL in ICRANO when no order was served, rather than 0.
    r("ICRANO", l.garnishment.orderServed ? QVariant(*l.garnishment.orderServed) : QVariant(QMetaType(QMetaType::Int)));
    return r.take();
}

} // namespace services
