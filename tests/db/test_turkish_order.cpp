// Lists of names read in Turkish alphabetical order (Ç after C, İ after I, Ö after O, Ş after S, Ü after
// U), not in the code page's, which puts every such letter after Z.
#include "db/query.h"
#include "db/list_rows.h"
#include "db/registry_rows.h"
#include "db/worker_rows.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each statement runs in its own committed unit of work; the ASSERTs return only from this helper,
// so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
void exec(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    // The values fill the statement's ? marks in order, and a failure comes back as a db::Error
    // rather than as an exception.
    const db::Error e = db::execute(q, sql, values);
    ASSERT_TRUE(e.ok()) << e.text().toStdString();
    ASSERT_EQ(work.commit(), QString());
}

TEST(TurkishOrder, TheRegistryTheWorkerSearchAndTheDistrictsReadInTurkishOrder)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    const QSqlDatabase d = t.database();
    ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (5, 'I', 'FEN', 'N', 'A')")));
    const char* names[] = { "ZEKİ", "ÇETİN", "AHMET", "ŞULE", "ÜMİT", "İSMAİL", "ILGAZ", "OĞUZ", "ÖZLEM", "CEM", "SEDA", "UFUK" };
    int pkayno = 0;
    for (const char* name : names) {
        ++pkayno;
        // TCKNO is "2" followed by pkayno padded to ten digits, so pkayno 3 gives "20000000003",
        // one number for each worker.
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI) VALUES (?, 'I', ?, ?, 'KAYA')"),
            { pkayno, QStringLiteral("2%1").arg(pkayno, 10, 10, QLatin1Char('0')), QString::fromUtf8(name) }));
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (?, 5, ?)"),
            { pkayno, QString::number(pkayno) }));
    }
    const QStringList expected { "AHMET", "CEM", "ÇETİN", "ILGAZ", "İSMAİL", "OĞUZ", "ÖZLEM", "SEDA", "ŞULE", "UFUK", "ÜMİT", "ZEKİ" };

    db::RegistryRows rows(d);
    std::vector<db::RegistryListRow> registry;
    ASSERT_TRUE(rows.list(false, registry).ok());
    QStringList listed;
    for (const db::RegistryListRow& r : registry)
        listed << r.adsoy.section(u' ', 0, 0);
    EXPECT_EQ(listed, expected);

    std::vector<db::WorkerSearchRow> found;
    ASSERT_TRUE(rows.searchWorkers(5, found).ok());
    QStringList searched;
    for (const db::WorkerSearchRow& r : found)
        searched << r.adi.trimmed();
    EXPECT_EQ(searched, expected);

    // Çanakkale's districts: Çan after Bozcaada, not at the end.
    std::vector<std::pair<int, QString>> districts;
    // The district list for the province code passed in; the checks below look only at the place
    // of Çan.
    ASSERT_TRUE(rows.districts(17, districts).ok());
    QStringList towns;
    for (const auto& [code, name] : districts)
        towns << name.trimmed();
    // The town may be stored in mixed or upper case, so both spellings are tried.
    qsizetype can = towns.indexOf(QStringLiteral("Çan"));
    if (can < 0)
        can = towns.indexOf(QStringLiteral("ÇAN"));
    // Çan needs a town before it, and that town must be Bozcaada.
    ASSERT_GE(can, 1) << towns.join(u',').toStdString();
    EXPECT_EQ(towns.at(can - 1).toUpper(), QStringLiteral("BOZCAADA")) << towns.join(u',').toStdString();
    // Code-page order would put Ç after Z, at the end of the list.
    EXPECT_NE(can, towns.size() - 1);
}

// The lists of "Listeler" and the unit's worker list: names in Turkish order, personnel codes as numbers.
TEST(TurkishOrder, TheListsReadNamesInTurkishOrderAndCodesAsNumbers)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    const QSqlDatabase d = t.database();
    ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (5, 'I', 'FEN', 'N', 'A')")));
    // A union with code 1 gives the worker rows below a union to belong to.
    ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA) VALUES (1, 'I', 'GENEL-İŞ')")));
    const struct {
        const char* name;
        const char* code;
    } workers[] = { { "ŞULE", "2" }, { "ÜMİT", "10" }, { "ZEKİ", "1" }, { "İSMAİL", "11" }, { "ÇETİN", "3" }, { "ÖZLEM", "20" },
        { "CEM", "4" }, { "UFUK", "100" } };
    int pkayno = 0;
    for (const auto& w : workers) {
        ++pkayno;
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI, BHN) VALUES (?, 'I', ?, ?, 'KAYA', ?)"),
            { pkayno, QStringLiteral("2%1").arg(pkayno, 10, 10, QLatin1Char('0')), QString::fromUtf8(w.name), QStringLiteral("H%1").arg(pkayno) }));
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR) VALUES (?, 5, ?, 'E')"),
            { pkayno, QString::fromLatin1(w.code) }));
        // Each worker gets a March 2026 row of kind '1' with non-zero net, union and pension
        // amounts, so the same workers appear in every list below.
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO ISCMAAS (PKAYNO, BKOD, PKOD, YIL, AY, TUR, NET, SENDIKA, SENKOD, BES) "
                                                       "VALUES (?, 5, ?, '2026', 3, '1', 100, 10, 1, 5)"),
            { pkayno, QString::fromLatin1(w.code) }));
    }
    const QStringList byName { "CEM", "ÇETİN", "İSMAİL", "ÖZLEM", "ŞULE", "UFUK", "ÜMİT", "ZEKİ" };
    const QStringList byCode { "1", "2", "3", "4", "10", "11", "20", "100" };
    // A column is found by name; a missing one makes indexOf return -1, and value(-1) then gives
    // empty strings that fail the comparison.
    const auto column = [](const db::Table& table, const char* name, bool firstWord) {
        const qsizetype at = table.columns.indexOf(QString::fromLatin1(name));
        QStringList values;
        for (const auto& row : table.rows)
            values << (firstWord ? row.value(at).toString().section(u' ', 0, 0) : row.value(at).toString().trimmed());
        return values;
    };

    db::ListRows lists(d);
    // The scope holds the year and the month; the unit is left unset for every unit, and setting
    // it to 5 narrows the lists to that unit.
    db::ListScope all { QStringLiteral("2026"), 3 };
    db::ListScope unit = all;
    unit.unit = 5;
    const struct {
        const char* name;
        std::function<db::Error(db::Table&)> read;
        const char* column;
        QStringList expected;
    } cases[] = {
        { "bank list of a unit", [&](db::Table& r) { return lists.monthRows(db::MonthList::Bank, unit, r); }, "PKOD", byCode },
        { "bank list of every unit", [&](db::Table& r) { return lists.monthRows(db::MonthList::Bank, all, r); }, "ADSOY", byName },
        { "insurance list", [&](db::Table& r) { return lists.monthRows(db::MonthList::Insurance, all, r); }, "ADSOY", byName },
        { "union members", [&](db::Table& r) { return lists.unionMembers(QStringLiteral("2026"), 0, 0, r); }, "ADSOY", byName },
        { "pension members", [&](db::Table& r) { return lists.pensionMembers(QStringLiteral("2026"), 0, r); }, "ADSOY", byName },
        { "staff of a unit", [&](db::Table& r) { return lists.staffRows(unit, r); }, "ADSOY", byName },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Table rows;
        const db::Error e = c.read(rows);
        ASSERT_TRUE(e.ok()) << e.text().toStdString();
        EXPECT_EQ(column(rows, c.column, QLatin1String(c.column) == QLatin1String("ADSOY")), c.expected);
    }

    // The unit's worker list, by name and by code.
    for (const bool name : { true, false }) {
        db::Error e;
        // The error comes back through the last argument; name picks name order when true and code
        // order when false.
        const std::vector<db::WorkerListRow> listed = db::WorkerRows(d).list(5, false, name, e);
        ASSERT_TRUE(e.ok()) << e.text().toStdString();
        QStringList shown;
        for (const db::WorkerListRow& r : listed)
            shown << (name ? r.adsoy.section(u' ', 0, 0) : r.pkod.trimmed());
        EXPECT_EQ(shown, name ? byName : byCode);
    }
}

} // namespace


namespace {

// The month lists are put in name order by the program from the server's collated ranks: on rows with the
// same name in two units, the same name twice in one unit, an empty surname, a worker without a registry
// entry and rows of several kinds, they come in exactly the order the server's own ORDER BY gives.
TEST(TurkishOrder, TheMonthListsComeInTheServersCollatedOrder)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    const QSqlDatabase d = t.database();
    // Two units, so the same name can appear in both.
    for (int unit : { 5, 6 })
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (?, 'I', ?, 'N', 'A')"),
            { unit, QStringLiteral("B%1").arg(unit) }));
    const struct {
        int pkayno;
        const char* adi; // null: no registry entry
        const char* soyadi;
        int bkod;
    } workers[] = { { 1, "ÖZLEM", "KAYA", 6 }, { 2, "ALİ", "VELİ", 5 }, { 3, "ÖZLEM", "KAYA", 5 }, { 4, "ÇETİN", nullptr, 5 },
        { 5, nullptr, nullptr, 6 }, { 6, "ALİCAN", "ER", 6 }, { 7, "özlem", "kaya", 5 }, { 8, "ÇETİN", "AK", 6 } };
    for (const auto& w : workers) {
        if (w.adi) {
            // A null surname is bound as QVariant(), which stores SQL NULL.
            ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI) VALUES (?, 'I', ?, ?, ?)"),
                { w.pkayno, QStringLiteral("2%1").arg(w.pkayno, 10, 10, QLatin1Char('0')), QString::fromUtf8(w.adi),
                    w.soyadi ? QVariant(QString::fromUtf8(w.soyadi)) : QVariant() }));
        }
        // Each worker gets one row of kind "1" and one of kind "3"; the bank and insurance lists
        // take only kind '1', and the rent list takes both.
        for (const char* kind : { "1", "3" })
            ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO ISCMAAS (PKAYNO, BKOD, PKOD, YIL, AY, TUR, NET, KIRA, SSKMATRAH) "
                                                           "VALUES (?, ?, ?, '2026', 3, ?, 100, 5, 100)"),
                { w.pkayno, w.bkod, QString::number(w.pkayno), QString::fromLatin1(kind) }));
    }

    // In SQL, || with a NULL gives NULL, so a missing surname and a missing registry entry both
    // yield a NULL name; the server then sorts it by its own rules.
    const QString name = QStringLiteral("(S.ADI||' '||S.SOYADI) COLLATE PXW_TURK");
    // The LEFT JOIN keeps month rows that have no registry entry.
    const QString from = QStringLiteral(" FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) WHERE M.YIL='2026' AND M.AY=3");
    const struct {
        const char* what;
        db::MonthList list;
        QString serverOrder;
    } cases[] = {
        { "bank list of every unit", db::MonthList::Bank,
            QStringLiteral("SELECT M.PKAYNO, M.TUR") + from + QStringLiteral(" AND M.TUR='1' ORDER BY M.BKOD, ") + name + QStringLiteral(", M.PKAYNO") },
        { "insurance list", db::MonthList::Insurance,
            QStringLiteral("SELECT M.PKAYNO, M.TUR") + from + QStringLiteral(" AND M.TUR='1' ORDER BY ") + name + QStringLiteral(", M.BKOD, M.PKAYNO") },
        { "rent list of every kind", db::MonthList::Rent,
            QStringLiteral("SELECT M.PKAYNO, M.TUR") + from + QStringLiteral(" AND M.KIRA>0 ORDER BY M.BKOD, ") + name + QStringLiteral(", M.PKAYNO, M.TUR") },
    };
    db::ListRows lists(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Table server;
        ASSERT_TRUE(db::readTable(d, c.serverOrder, {}, server).ok());
        db::Table program;
        const db::Error e = lists.monthRows(c.list, db::ListScope { QStringLiteral("2026"), 3 }, program);
        ASSERT_TRUE(e.ok()) << e.text().toStdString();
        // The program's columns are looked up by name, while the server query puts PKAYNO and TUR
        // first and second.
        const qsizetype pk = program.columns.indexOf(QStringLiteral("PKAYNO"));
        const qsizetype tur = program.columns.indexOf(QStringLiteral("TUR"));
        QStringList expected, got;
        for (const auto& r : server.rows)
            expected << r[0].toString() + u'/' + r[1].toString();
        for (const auto& r : program.rows)
            got << r[pk].toString() + u'/' + r[tur].toString();
        // At least eight rows, one per worker, so an empty result cannot pass; the rent list has
        // both kinds, sixteen rows.
        ASSERT_GE(expected.size(), 8);
        // Joined strings give a readable difference when the orders disagree.
        EXPECT_EQ(got.join(u' ').toStdString(), expected.join(u' ').toStdString());
    }
}

} // namespace
