// Monthly payroll lines per second for generated workers on one core.
#include "engine/monthly_line.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using core::Money;
using engine::Rate;

// One generated line's inputs, kept together so each timed iteration hands a single case's unit,
// worker and month to HESAPLA.
struct Case {
    engine::Unit unit;
    engine::Worker worker;
    engine::MonthInputs month;
};

// Builds the rates and institution settings that every case shares, once and outside the timed
// loop, so the loop measures only HESAPLA.
engine::RunContext runContext()
{
    engine::LegalRates l;
    l.shi = Rate::percent(14);
    l.shd = Rate::percent(20.5L);
    l.shdOran = Rate::percent(5);
    l.issizI = Rate::percent(1);
    l.issizD = Rate::percent(2);
    l.stab = Money::fromUnits(200'025'000);
    l.stav = Money::fromUnits(1'500'189'000);
    l.ayrdp = Money::lira(500);
    l.cyrdp1 = Money::lira(100);
    l.cyrdp2 = Money::lira(50);
    l.yemek = Money::lira(80);
    l.tak = core::Factor::fromUnits(1'000 * core::Factor::scale);
    l.fmDur = 'G';
    l.fmHiYev = Money::fromUnits(15'000);
    engine::TaxRates t;
    t.ust = { Money::lira(110'000), Money::lira(230'000), Money::lira(870'000), Money::lira(3'000'000) };
    t.oran = { Rate::percent(15), Rate::percent(20), Rate::percent(27), Rate::percent(35) };
    t.dver = Rate::perMille(7.59L);
    // The tax side's asucr reuses the legal stab amount set above.
    t.asucr = l.stab;
    engine::RunContext run;
    // Only the rates that ORANLAR derives from the legal and tax tables are kept in the run
    // context.
    run.rates = engine::ORANLAR(l, t).rates;
    run.institution.sdur = '2';
    run.institution.asucIstisna = true;
    run.institution.overtimeMerged = true;
    run.institution.gunSaat = Money::lira(8);
    run.institution.garnishmentAutomatic = true;
    run.deductionSlots = { true, true, false, false, false };
    return run;
}

// All eight hno slots get sig, gv and dv set; slot 6 alone has ag 'G', the rest 'A'.
engine::EarningTypes earningTypes()
{
    engine::EarningTypes types;
    for (int hno = 1; hno <= 8; ++hno) {
        engine::EarningType t;
        t.sig = t.gv = t.dv = true;
        t.ag = hno == 6 ? 'G' : 'A';
        types.hno(hno) = t;
    }
    return types;
}

std::vector<Case> generate(std::size_t n)
{
    // A fixed seed of 7 makes every run generate and time the same cases.
    std::mt19937 rng(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Case> cases(n);
    for (auto& c : cases) {
        // pick is inclusive at both ends, so pick(0, 4) == 0 makes about one unit in five 'S'.
        c.unit.mtur = pick(0, 4) == 0 ? 'S' : 'N';
        auto& w = c.worker;
        w.cg = Money::lira(pick(15, 31));
        w.sg = w.cg;
        w.yg = Money::lira(pick(0, 22));
        // Index 0 to 6 of "0000125" yields '0' four times in seven and '1', '2' or '5' once in
        // seven each.
        w.durum = "0000125"[pick(0, 6)];
        w.yevmiye = Money::fromUnits(pick(6'668'000, 30'000'000));
        w.kidem = Money::lira(pick(0, 25));
        w.kidoran = Money::fromUnits(pick(0, 20'000));
        w.mhali = "EBD"[pick(0, 2)];
        w.coc1 = pick(0, 2);
        w.coc2 = pick(0, 2);
        w.issig = true;
        w.sendika = pick(0, 1) == 1;
        w.bes = pick(0, 3) == 0;
        w.besoran = Money::lira(3);
        w.kazd[0] = Money::lira(pick(0, 2'000));
        w.kazd[1] = Money::lira(pick(0, 100));
        w.kes[0] = Money::lira(pick(0, 200));
        // Overtime hours are given to about one case in four.
        if (pick(0, 3) == 0) {
            c.month.overtime = engine::OvertimeHours { Money::lira(pick(0, 20)), {}, {}, {} };
        }
        c.month.unionRow = engine::UnionRow { 2, 'N', 'A', "TES-IS" };
        c.month.yearToDate.topmat = Money::lira(pick(0, 300'000));
        c.month.yearToDate.topmat1 = Money::lira(pick(0, 200'000));
        // About one case in ten carries a garnishment order.
        if (pick(0, 9) == 0) {
            c.month.garnishmentOrders = { { 1, Money::lira(10'000), Money::lira(1'500), Money::lira(pick(0, 10'000)) } };
        }
    }
    return cases;
}

void BM_HESAPLA(benchmark::State& state)
{
    const engine::RunContext run = runContext();
    const engine::EarningTypes types = earningTypes();
    // 4,096 cases, a power of two, so masking with 4,095 cycles i through 0 to 4,095 without a
    // modulo; e.g. i = 4,096 maps back to case 0.
    const std::vector<Case> cases = generate(4'096);
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ & 4'095];
        // DoNotOptimize keeps the result alive so the call is not dropped as unused.
        benchmark::DoNotOptimize(engine::HESAPLA(run, types, c.unit, c.worker, c.month));
    }
    // kIsRate divides the iteration count by elapsed time, so the counter reads as lines per
    // second.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HESAPLA);

} // namespace

BENCHMARK_MAIN();
