/*
 * Turns one computed worker into the ISCMAAS row: a fixed list of column names, and a builder that
 * appends values in exactly that order. Names and values are paired only by position, so a column
 * added on one side must be added at the same place on the other.
 */
#include "services/payroll_record.h"

#include <cmath>

namespace services {

namespace {

    QVariant amount(core::Money m) { return m.toDouble(); }
    // Rounded half away from zero to a whole number; for example, 7.5 hours become 8.
    QVariant whole(core::Money m) { return static_cast<qlonglong>(std::llround(m.toDouble())); }
    QVariant percent(engine::Rate r) { return static_cast<double>(r.asPercent()); }

} // namespace

const QStringList& payrollRecordColumns()
{
    // Built once: 22 leading columns, KAZ1 to KAZ10, 30 totals with overtime and day columns,
    // KAZA1 to KAZA10, KES1 to KES5, KESA1 to KESA5 and 28 trailing ones, for 110 names.
    static const QStringList columns = [] {
        QStringList c { "YIL", "AY", "TUR", "PKAYNO", "PKOD", "BKOD", "YEVMIYE", "YEMTUT", "YEVTUT", "KIDTUT", "KIDEM",
            "AILEYRD", "COCYRD", "ACOCYRD", "EKTAZ", "ISSIZD", "ISSIZI", "SSKMATRAH", "SIGHD", "SIGHI", "KANEK", "FARK" };
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("KAZ%1").arg(i);
        c << QStringList { "GELTOP", "TOPMAT", "GVMAT", "GVOR", "GELVER", "VIADE", "DVMAT", "DAMVER", "SENDIKA", "ICRA",
            "KIRA", "HIZBOR", "OZIN", "OZELKES", "KESTOP", "NET", "FAZMES", "FMHI1", "FMCT1", "FMPZ1", "FMBY1", "FMHI",
            "FMCT", "FMPZ", "FMBY", "CG", "YG", "IG", "RG", "SG" };
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("KAZA%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("KES%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("KESA%1").arg(i);
        c << QStringList { "ODE", "MHALI", "ESI", "COC1", "COC2", "DIGCOC", "SAKDER", "SAKTUT", "UKOD", "SENKOD", "BES",
            "COCYRD1", "SIGTUR", "EGUNNDN", "EGUN", "SIGDESTEK", "YEMEK", "SAKOR", "SENADI", "GVMAT1", "DVMAT1",
            "GELVER1", "DAMVER1", "GVOR1", "TOPMAT1", "GELVERKES", "DAMVERKES", "ICRANO" };
        return c;
    }();
    return columns;
}

QVector<QVariant> payrollRecord(const PayrollInputs& inputs, const WorkerEntry& e, const engine::PayrollLine& l)
{
    const engine::Worker& w = e.worker;
    const SlotNames& names = inputs.names();
    const auto& slotNames = names.forKind(e.unit.mtur);
    QVector<QVariant> v;
    v.reserve(payrollRecordColumns().size());
    // TUR is written as the text "1" and PKOD as the decimal text of e.pk; ACOCYRD takes the
    // family allowance total.
    v << inputs.selection().year << inputs.selection().month << QStringLiteral("1") << e.pkayno
      << QString::number(e.pk) << e.bkod << amount(w.yevmiye) << amount(l.meal.yemtut) << amount(l.wage.yevtut)
      << amount(l.wage.kidtut) << e.kidem << amount(l.family.aileyrd) << amount(l.family.cocyrd)
      << amount(l.family.total) << amount(l.ektazm) << amount(l.premiums.issizd) << amount(l.premiums.issizi)
      << amount(l.insurance.sskmatrah) << amount(l.premiums.sighd) << amount(l.premiums.sighi)
      << amount(l.insurance.kanek) << amount(l.insurance.fark);
    for (const core::Money& k : l.kaz)
        v << amount(k);
    // FMHI1, FMCT1, FMPZ1 and FMBY1 receive the rounded overtime hours, and FMHI to FMBY the
    // overtime amounts. CG to SG receive the worker's day counts, rounded whole.
    v << amount(l.geltop) << amount(l.incomeTax.topmat) << amount(l.incomeTax.gvmat) << percent(l.incomeTax.gvor)
      << amount(l.incomeTax.gver) << amount(l.viade) << amount(l.stampTax.dvmat) << amount(l.stampTax.dver)
      << amount(l.unionDues.sentut) << amount(l.garnishment.amount) << amount(l.kirakes)
      << amount(l.serviceDebt.amount) << amount(l.ozind) << amount(l.ozelkes) << amount(l.kestop) << amount(l.net)
      << amount(l.overtime.fazmes) << whole(l.overtime.hours.weekday) << whole(l.overtime.hours.saturday)
      << whole(l.overtime.hours.sunday) << whole(l.overtime.hours.holiday) << amount(l.overtime.hitut)
      << amount(l.overtime.cttut) << amount(l.overtime.pztut) << amount(l.overtime.bytut) << whole(w.cg) << whole(w.yg)
      << whole(w.ig) << whole(w.rg) << whole(w.sg);
    // KAZA1 to KAZA10 carry the earnings slot names of the unit's kind, and KESA1 to KESA5 carry
    // the deduction names after the KES amounts. The row stays aligned only while these lists have
    // those lengths.
    for (const QString& n : slotNames)
        v << n;
    for (const core::Money& k : w.kes)
        v << amount(k);
    for (const QString& n : names.deductions)
        v << n;
    // ODE is written as "2". BES gets the pension amount, SIGTUR the worker's durum, SIGDESTEK "E"
    // or "H", and YEMEK the meal rate of the unit's kind. ICRANO gets a null integer when no
    // garnishment order is served.
    v << QStringLiteral("2") << e.mhali << e.esi << w.coc1 << w.coc2 << w.digcoc << w.sakder << amount(l.saktut)
      << e.ukod << e.senkod << amount(l.bestut) << amount(l.family.cocyrd1) << e.durum << e.egunndn << e.egun
      << (e.sigdestek ? QStringLiteral("E") : QStringLiteral("H")) << amount(inputs.mealRate(e.unit.mtur)) << e.sakor
      << QString::fromStdString(l.unionDues.senad) << amount(l.incomeTax.gvmat1) << amount(l.stampTax.dvmat1)
      << amount(l.incomeTax.gver1) << amount(l.stampTax.dver1) << percent(l.incomeTax.gvor1)
      << amount(l.incomeTax.topmat1) << amount(l.incomeTax.gelverkes) << amount(l.stampTax.damverkes)
      << (l.garnishment.orderServed ? QVariant(*l.garnishment.orderServed) : QVariant(QMetaType(QMetaType::Int)));
    return v;
}

} // namespace services
