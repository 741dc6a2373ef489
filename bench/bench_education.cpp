// The education-aid payroll of a unit of N workers (default 10000) against the same rows written bare:
// bench_education [N] [--place disk|tmpfs], the database on the disk and then on tmpfs.
//   The floor: what the computation reads, one plain query each (as the bonus's, and the month's counts
//   and the year's amounts), then one prepared UPDATE of the N rows in one transaction
//   (special_payroll_bench.h says what each holds).
//   The program: the whole `education compute`, read and computed by services::computeSpecial and
//   written by services::writeSpecial with its audit row; the counts proposed from the demo children.
// Prints the best of the rounds, the statements the computation ran for N rows and for 10 rows, the
// ratio of each place and last "education/update ratio: X", the worse of them.
#include "services/special/education.h"
#include "special_payroll_bench.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SpecialBench bench;
    bench.kind = services::SpecialKind::Education;
    bench.name = "education compute";
    bench.prepareMonth = [](QSqlDatabase& d, int unit) {
        if (unit == 1) {
            services::Session session;
            const services::SpecialOutcome a = services::saveEducationAmounts(
                d, QStringLiteral("2026"), { core::Money::lira(1500), core::Money::lira(1750), core::Money::lira(2500), core::Money::lira(4000) }, session);
            if (!a.ok())
                return a.message;
        }
        services::EntryOptions entry;
        entry.confirmed = true;
        const services::SpecialOutcome o
            = services::createEducationMonth(d, unit, QStringLiteral("2026"), 3, QDate(2026, 3, 15), entry);
        return o.ok() ? QString() : o.message;
    };
    bench.ownReads = [](QSqlDatabase& d) {
        return readThrough(d,
                   QStringLiteral("SELECT BKOD, PKAYNO, ILKOKUL, ORTAOKUL, LISE, UNIVERSITE, TUTAR FROM ISCEGITIM "
                                  "WHERE YIL='2026' AND AY=3 AND BKOD=1"))
            && readThrough(d, QStringLiteral("SELECT ILKOKUL, ORTAOKUL, LISE, UNIVERSITE FROM EGTTUTAR WHERE YIL='2026'"));
    };
    return measureOnEachPlace(app.arguments(), "education/update ratio", [&](const BenchPlace& place, const QStringList& arguments) {
        return measureSpecial(bench, place, std::max(20, arguments.size() > 1 ? arguments.at(1).toInt() : 10000));
    });
}
