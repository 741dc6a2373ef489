// Importing N people (default 10000), each with a unit row, through services::importRegistry against a
// bare prepared insert of the same rows in one transaction: bench_registry_import [N]. Both start from the
// same empty registry; prints both times (best of five) and their ratio.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/personnel/registry_transfer.h"
#include "services/shell/demo_data.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Empties the registry the import and the bare insert start from. It deletes the unit rows before
// the people, in one unit of work, and returns the first failing statement's text or else the
// commit's result.
QString clear(QSqlDatabase& d)
{
    db::UnitOfWork work(d);
    for (const char* sql : { "DELETE FROM ISCBORBIL", "DELETE FROM SICIL" }) {
        QSqlQuery q(d);
        if (const db::Error e = db::execute(q, QString::fromLatin1(sql)); !e.ok())
            return e.text();
    }
    // The commit result is kept and returned even though the two counting queries after it run
    // with their results ignored.
    const QString c = work.commit();
    QSqlQuery sweep(d); // the server collects the deleted rows now, not during the next timing
    db::execute(sweep, QStringLiteral("SELECT COUNT(*) FROM SICIL"));
    db::execute(sweep, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL"));
    return c;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and then no rows are built.
    const int people = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench"));
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { 1, 2026, 3 }); // the units
    // addDemoData stored the units, and the clearing here leaves only them: no SICIL or ISCBORBIL
    // row stays behind.
    if (error.isEmpty())
        error = clear(d);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // The same rows both ways: person columns and a unit row of unit 1.
    struct Row {
        int pkayno;
        QString tckno, adi, soyadi, baba, ssn;
        QDate born, hired;
        QString pkod;
        double wage;
    };
    std::vector<Row> rows;
    QByteArray file = "PKAYNO\tTUR\tTCKNO\tADI\tSOYADI\tBABA\tDTAR\tSSN\tIGTAR\tBKOD\tPKOD\tMDUR\tYEVMIYE\n";
    for (int n = 1; n <= people; ++n) {
        // Eleven digits whose check digits hold: nine digits, then the two the rule gives.
        const QString nine = QStringLiteral("1%1").arg(n, 8, 10, QLatin1Char('0'));
        // Digits at even indexes (the 1st, 3rd, …, 9th) go to odd, the rest to even. For n=1 the
        // nine digits are 100000001, so odd=2, even=0 and sum=2. The tenth digit is (14-0)%10=4
        // and the eleventh is (2+4)%10=6, giving 10000000146.
        int odd = 0, even = 0, sum = 0;
        for (int i = 0; i < 9; ++i) {
            const int digit = nine.at(i).digitValue();
            (i % 2 == 0 ? odd : even) += digit;
            sum += digit;
        }
        // The +10 and second %10 keep the digit in 0..9 when odd*7 is less than even.
        const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
        const QString tckno = nine + QString::number(tenth) + QString::number((sum + tenth) % 10);
        // Days stay at or below 28, so every month gives a valid date. SSN is 27 followed by n
        // padded to eleven digits, and the wage runs from 1000 to 1499.
        Row r { n, tckno, QStringLiteral("AD%1").arg(n), QStringLiteral("SOYAD%1").arg(n), QStringLiteral("BABA"),
            QStringLiteral("27%1").arg(n, 11, 10, QLatin1Char('0')), QDate(1970 + n % 30, 1 + n % 12, 1 + n % 28),
            QDate(2000 + n % 20, 1 + n % 12, 1), QString::number(n), 1000.0 + n % 500 };
        // %1 is filled first, the eight-string arg then takes %2..%9, and the last arg fills %10
        // with the wage to two decimals.
        file += QStringLiteral("%1\tI\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t1\t%9\tE\t%10\n")
                    .arg(r.pkayno)
                    .arg(r.tckno, r.adi, r.soyadi, r.baba, r.born.toString(QStringLiteral("dd.MM.yyyy")), r.ssn,
                        r.hired.toString(QStringLiteral("dd.MM.yyyy")), r.pkod)
                    .arg(r.wage, 0, 'f', 2)
                    .toUtf8();
        rows.push_back(r);
    }

    qint64 bestImport = -1, bestInsert = -1;
    // Each round times the import, clears, times the bare insert and clears again, so both sides
    // start from the same empty registry.
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        const services::RegistryImport imported = services::importRegistry(d, file, false, false);
        const qint64 importMs = t.elapsed();
        // A round only counts if the import finished and added exactly the requested number of
        // people.
        if (imported.status != services::RegistryImport::Status::Done || imported.peopleAdded != people) {
            std::fprintf(stderr, "import: %s %s\n", qPrintable(imported.message), qPrintable(imported.problems.mid(0, 3).join(u'\n')));
            return 1;
        }
        if (!(error = clear(d)).isEmpty())
            break;

        t.start();
        {
            db::UnitOfWork work(d);
            db::RowStatement person(d), unit(d);
            db::Error e = person.prepare(QStringLiteral("INSERT INTO SICIL (PKAYNO,TUR,TCKNO,ADI,SOYADI,BABA,DTAR,SSN,IGTAR) "
                                                        "VALUES (?,?,?,?,?,?,?,?,?)"));
            if (e.ok())
                e = unit.prepare(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO,BKOD,PKOD,MDUR,YEVMIYE) VALUES (?,?,?,?,?)"));
            // All person rows go in before any unit row, and the first failed insert stops both
            // loops.
            for (const Row& r : rows) {
                if (!e.ok())
                    break;
                e = person.run({ r.pkayno, QStringLiteral("I"), r.tckno, r.adi, r.soyadi, r.baba, r.born, r.ssn, r.hired });
            }
            for (const Row& r : rows) {
                if (!e.ok())
                    break;
                e = unit.run({ r.pkayno, 1, r.pkod, QStringLiteral("E"), r.wage });
            }
            // The commit is made only when every insert succeeded; otherwise the failing
            // statement's text becomes the error.
            error = e.ok() ? work.commit() : e.text();
        }
        const qint64 insertMs = t.elapsed();
        // A failure in the insert or in the clearing after it ends the rounds before that round's
        // times are kept.
        if (!error.isEmpty() || !(error = clear(d)).isEmpty())
            break;
        bestImport = bestImport < 0 ? importMs : std::min(bestImport, importMs);
        bestInsert = bestInsert < 0 ? insertMs : std::min(bestInsert, insertMs);
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("people: %d (each with a unit row)\n", people);
    std::printf("registry import: %lld ms\n", static_cast<long long>(bestImport));
    std::printf("bare prepared insert: %lld ms\n", static_cast<long long>(bestInsert));
    // The max with 1 keeps the division defined when the best insert took 0 ms.
    std::printf("import/insert ratio: %.2f\n", double(bestImport) / double(std::max<qint64>(1, bestInsert)));
    return 0;
}
