// The raise tried on a month against its floor: bench_wages [N] [--place disk|tmpfs]  (default 10000
// workers, the database on the disk and then on tmpfs).
//   The floor is the month's inputs read and every worker computed once, nothing written: what any look at
//   the month costs. The simulation is the whole of simulateRaise (the same read, every worker computed
//   with the old and the new daily wage, the sums per unit). Best of the rounds after a warm-up; the worse
//   place is printed last.
#include "bench_places.h"
#include "db/connection.h"
#include "db/payroll_database.h"
#include "services/payroll/raise_simulation.h"
#include "services/shell/demo_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return -1;
}

double measure(const BenchPlace& place, int workers)
{
    QTemporaryDir dir(benchFolder(place));
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    if (!error.isEmpty())
        return fail(error);
    db::Connection c(QStringLiteral("bench-") + place.name);
    error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    if (!error.isEmpty())
        return fail(error);

    services::Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    services::RaiseTerms terms;
    terms.rate = core::Money::lira(10);
    terms.floor = core::Money::lira(1300);

    const int rounds = 6;
    qint64 floorMs = -1, simulationMs = -1;
    auto best = [](qint64& b, qint64 ms) { b = b < 0 ? ms : std::min(b, ms); };
    core::Money check;
    for (int round = 0; round <= rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const services::PayrollInputs inputs = services::PayrollInputs::load(d, s);
        if (!inputs.error().isEmpty())
            return fail(inputs.error());
        core::Money gross;
        for (const services::WorkerEntry& w : inputs.workers())
            gross += inputs.compute(w).geltop;
        const qint64 bare = t.elapsed();
        t.restart();
        const services::RaiseSimulation sim = services::simulateRaise(d, s, terms);
        const qint64 whole = t.elapsed();
        if (!sim.ok())
            return fail(sim.error);
        // The simulation's old gross is the floor's own computation: both did the same work.
        if (sim.before.geltop != gross)
            return fail(QStringLiteral("the simulation's old gross differs from the month's"));
        check = gross;
        if (round == 0)
            continue;
        best(floorMs, bare);
        best(simulationMs, whole);
    }
    const double ratio = floorMs > 0 ? double(simulationMs) / double(floorMs) : 0.0;
    std::printf("%d workers, gross %s: simulation %lld ms / read and compute %lld ms = %.2f (goal <= 1.3)\n", workers,
        qPrintable(QString::number(static_cast<double>(check.toLongDouble()), 'f', 2)), static_cast<long long>(simulationMs),
        static_cast<long long>(floorMs), ratio);
    std::fflush(stdout);
    return ratio;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "wages/floor ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, arguments.size() > 1 ? arguments.at(1).toInt() : 10000);
    });
}
