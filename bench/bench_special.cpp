// The bonus payroll of a unit of N workers (default 10000) against the same work done bare:
// bench_special [N] [--place disk|tmpfs], the database on the disk and then on tmpfs.
//   The floor: what the computation reads, one plain query each, then one prepared UPDATE of the N bonus
//   rows in one transaction (special_payroll_bench.h says what each holds).
//   The program: the whole `bonus compute`, read and computed by services::computeSpecial and written by
//   services::writeSpecial with its audit row.
// Prints the best of the rounds, the statements the computation ran for N rows and for 10 rows, the
// ratio of each place and last "special/update ratio: X", the worse of them.
#include "special_payroll_bench.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SpecialBench bench;
    bench.kind = services::SpecialKind::Bonus;
    bench.name = "bonus compute";
    bench.prepareMonth = [](QSqlDatabase& d, int unit) {
        services::EntryOptions entry;
        entry.confirmed = true;
        const services::SpecialOutcome o = services::createBonusMonth(d, unit, QStringLiteral("2026"), 3, entry);
        if (!o.ok())
            return o.message;
        return exec(d, QStringLiteral("UPDATE ISCMAAS SET CG=30, KES1=10 WHERE TUR='3' AND BKOD=?"), { unit });
    };
    return measureOnEachPlace(app.arguments(), "special/update ratio", [&](const BenchPlace& place, const QStringList& arguments) {
        return measureSpecial(bench, place, std::max(20, arguments.size() > 1 ? arguments.at(1).toInt() : 10000));
    });
}
