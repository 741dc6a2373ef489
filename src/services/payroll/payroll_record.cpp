#include "services/payroll/payroll_record.h"

#include <cmath>

namespace services {

namespace {

    // Money meets the DOUBLE PRECISION columns here and in the gateways only.
    QVariant amount(core::Money m) { return m.toDouble(); }
    QVariant whole(core::Money m) { return static_cast<qlonglong>(std::llround(m.toDouble())); }
    QVariant percent(engine::Rate r) { return static_cast<double>(r.asPercent()); }

    class Row {
    public:
        Row() { m_values.reserve(150); }
        Row& operator()(const char* column, QVariant value)
        {
            m_values.emplace_back(QString::fromLatin1(column), std::move(value));
            return *this;
        }
        Row& numbered(const char* prefix, int n, QVariant value)
        {
            m_values.emplace_back(QString::fromLatin1(prefix) + QString::number(n), std::move(value));
            return *this;
        }
        db::RowValues take() { return std::move(m_values); }

    private:
        db::RowValues m_values;
    };

} // namespace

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
    for (int i = 0; i < 10; ++i)
        r.numbered("KAZ", i + 1, amount(l.kaz[static_cast<size_t>(i)]));
    r("GELTOP", amount(l.geltop))("TOPMAT", amount(l.incomeTax.topmat))("GVMAT", amount(l.incomeTax.gvmat));
    r("GVOR", percent(l.incomeTax.gvor))("GELVER", amount(l.incomeTax.gver))("VIADE", amount(l.viade));
    r("DVMAT", amount(l.stampTax.dvmat))("DAMVER", amount(l.stampTax.dver))("SENDIKA", amount(l.unionDues.sentut));
    r("ICRA", amount(l.garnishment.amount))("KIRA", amount(l.kirakes))("HIZBOR", amount(l.serviceDebt.amount));
    r("OZIN", amount(l.ozind))("OZELKES", amount(l.ozelkes))("KESTOP", amount(l.kestop))("NET", amount(l.net));
    r("FAZMES", amount(l.overtime.fazmes))("FMHI1", whole(l.overtime.hours.weekday));
    r("FMCT1", whole(l.overtime.hours.saturday))("FMPZ1", whole(l.overtime.hours.sunday));
    r("FMBY1", whole(l.overtime.hours.holiday))("FMHI", amount(l.overtime.hitut))("FMCT", amount(l.overtime.cttut));
    r("FMPZ", amount(l.overtime.pztut))("FMBY", amount(l.overtime.bytut));
    r("CG", whole(w.cg))("YG", whole(w.yg))("IG", whole(w.ig))("RG", whole(w.rg))("SG", whole(w.sg));
    for (int i = 0; i < 10; ++i)
        r.numbered("KAZA", i + 1, slotNames[static_cast<size_t>(i)]);
    for (int i = 0; i < 5; ++i)
        r.numbered("KES", i + 1, amount(w.kes[static_cast<size_t>(i)]));
    for (int i = 0; i < 5; ++i)
        r.numbered("KESA", i + 1, names.deductions[static_cast<size_t>(i)]);
    r("ODE", QStringLiteral("2"))("MHALI", e.mhali)("ESI", e.esi)("COC1", w.coc1)("COC2", w.coc2)("DIGCOC", w.digcoc);
    r("SAKDER", w.sakder)("SAKTUT", amount(l.saktut))("UKOD", e.ukod)("SENKOD", e.senkod)("BES", amount(l.bestut));
    r("COCYRD1", amount(l.family.cocyrd1))("SIGTUR", e.durum)("EGUNNDN", e.egunndn)("EGUN", e.egun);
    r("SIGDESTEK", e.sigdestek ? QStringLiteral("E") : QStringLiteral("H"))("YEMEK", amount(inputs.mealRate(e.unit.mtur)));
    r("SAKOR", e.sakor)("SENADI", QString::fromStdString(l.unionDues.senad))("GVMAT1", amount(l.incomeTax.gvmat1));
    r("DVMAT1", amount(l.stampTax.dvmat1))("GELVER1", amount(l.incomeTax.gver1))("DAMVER1", amount(l.stampTax.dver1));
    r("GVOR1", percent(l.incomeTax.gvor1))("TOPMAT1", amount(l.incomeTax.topmat1));
    r("GELVERKES", amount(l.incomeTax.gelverkes))("DAMVERKES", amount(l.stampTax.damverkes));
    r("ICRANO", l.garnishment.orderServed ? QVariant(*l.garnishment.orderServed) : QVariant(QMetaType(QMetaType::Int)));
    return r.take();
}

} // namespace services
