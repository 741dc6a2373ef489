// The accounting mapping of a unit against accounting databases of both layouts: headers created on
// first choice, budget columns and account names from the accounting database, saving, the standard
// sets and the copy of last year's list.
#include "db/connection.h"
#include "services/accounting/mapping.h"
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::runAll;
using testing_support::scalar;

// Each test runs once per accounting layout. The parameter "2" is the layout whose HPLAN rows
// carry a YIL column, so one account code can have a description per year.
class Mapping : public ::testing::TestWithParam<const char*> {
protected:
    // The unit samples go into the test database first. Then the accounting database is built in
    // the temporary folder, opened under its own connection and seeded with the rows the tests
    // read back.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_EQ(testing_support::addUnitSamples(t.database()), QString());
        accountingPath = folder.path() + QStringLiteral("/DFTX.GDB");
        ASSERT_EQ(testing_support::makeAccountingDatabase(accountingPath, QString::fromLatin1(GetParam())), QString());
        accounting = std::make_unique<db::Connection>(QStringLiteral("mapping-accounting"));
        ASSERT_EQ(accounting->open({ accountingPath, QStringLiteral("SYSDBA"), QString() }), QString());
        // For layout "1" both fragments are empty, so the same HPLAN insert text serves both
        // layouts; for layout "2" it gains ",YIL" and ",2026".
        const bool yearly = QLatin1String(GetParam()) == QLatin1String("2");
        const QString year = yearly ? QStringLiteral(",YIL") : QString();
        const QString value = yearly ? QStringLiteral(",2026") : QString();
        // The TANIM codes 46, 01 and 32 reappear, joined by dots, at the start of the
        // institutional code checked in the budget column test.
        ASSERT_EQ(runAll(accounting->database(),
                      { QStringLiteral("INSERT INTO TANIM (K1,K2,K3) VALUES ('46','01','32')"),
                          QStringLiteral("INSERT INTO HPLAN (HKOD,ACIK%1) VALUES ('630.01.03.01.01','SÜREKLİ İŞÇİ ÜCRETLERİ'%2)").arg(year, value),
                          QStringLiteral("INSERT INTO EKNKOD (EKOD,ACIK) VALUES ('01.03.01','Sürekli İşçiler')") }),
            QString());
        if (yearly) { // another year's description of the same code is not read
            ASSERT_EQ(runAll(accounting->database(),
                          { QStringLiteral("INSERT INTO HPLAN (HKOD,ACIK,YIL) VALUES ('630.01.03.01.01','ESKİ',2025)") }),
                QString());
        }
    }
    // An empty reason marks the accounting side as usable; the unavailable case instead passes a
    // null QSqlDatabase together with a reason text.
    services::AccountingSide side() { return services::accountingSide(accounting->database(), QString()); }
    // Renders one unit's list for one kind and year as pipe-separated text ordered by SNO. The
    // brackets make a one-blank DUR visible, and COALESCE shows a null DUR as [-].
    QString list(int bkod, const QString& kind, const QString& year = QStringLiteral("2026"))
    {
        return rowsText(t.database(),
            QStringLiteral("SELECT SNO,HKOD,BKAYNO,TUR,'['||COALESCE(DUR,'-')||']',ACIK,HESAP,HESAPDUR FROM ISCNAKTAN "
                           "WHERE BKOD=%1 AND NAKTUR='%2' AND YIL='%3' ORDER BY SNO")
                .arg(bkod)
                .arg(kind, year));
    }
    int rows(int bkod, const QString& kind, const QString& year = QStringLiteral("2026"))
    {
        return scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=? AND NAKTUR=? AND YIL=?"), { bkod, kind, year })
            .toInt();
    }

    testing_support::TestDatabase t { 10 };
    QTemporaryDir folder;
    QString accountingPath;
    std::unique_ptr<db::Connection> accounting;
};

// Opening without permission to create only reports a missing header; opening with it inserts a
// header holding only BKOD and NAKTUR.
TEST_P(Mapping, AKindChosenFirstGetsAnEmptyHeaderAtOnce)
{
    services::MappingService service(t.database(), side(), QStringLiteral("2026"));
    services::MappingList l;
    ASSERT_TRUE(service.open(3, u'2', false, l).ok());
    EXPECT_FALSE(l.headerFound);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKBIL WHERE BKOD=3")).toInt(), 0);
    ASSERT_TRUE(service.open(3, u'2', true, l).ok());
    EXPECT_TRUE(l.headerFound);
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT BKOD,NAKTUR,ACIK,BKOD0,CKOD FROM ISCNAKBIL WHERE BKOD=3")),
        QStringLiteral("3|2|-|-|-\n"));
    // The existing header is read, not replaced.
    ASSERT_TRUE(service.open(1, u'1', true, l).ok());
    // Unit 1, kind 1 already has a header in the sample data, and open returns its stored values.
    EXPECT_EQ(l.header.acik, QStringLiteral("MAAŞ"));
    EXPECT_EQ(l.header.bkod0, QStringLiteral("02"));
    EXPECT_EQ(l.header.ckod.toInt(), 5);
}

TEST_P(Mapping, BudgetColumnsComeFromTheYearsPersonnelLinesAndNamesFromTheChart)
{
    // 2026 rows pointing to a 2026 line, a 2025 line (not the year's: empty) and none.
    ASSERT_EQ(runAll(t.database(),
                  { QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,YIL,SNO) VALUES (2,'1','630.01',20,'B','2026',1)"),
                      QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,YIL,SNO) VALUES (2,'1','630.02',10,'B','2026',2)"),
                      QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,YIL,SNO) VALUES (2,'1','103',NULL,'A','2026',3)") }),
        QString());
    services::MappingService service(t.database(), side(), QStringLiteral("2026"));
    services::MappingList l;
    ASSERT_TRUE(service.open(2, u'1', false, l).ok());
    ASSERT_EQ(l.rows.size(), 3u);
    ASSERT_TRUE(service.fillBudgetColumns(l.rows).ok());
    EXPECT_EQ(QStringList({ l.rows[0].kkod, l.rows[0].fkod, l.rows[0].ftip, l.rows[0].ekod }),
        QStringList({ "46.01.32.01", "03.01.00.00", "2", "01.03.01" }));
    // The row pointing at a line of another year gets empty columns but keeps its own BKAYNO of
    // 10.
    EXPECT_TRUE(l.rows[1].kkod.isEmpty());
    EXPECT_EQ(l.rows[1].bkayno, 10);
    EXPECT_TRUE(l.rows[2].kkod.isEmpty());

    QString name;
    // On layout "2" the 2025 description "ESKİ" of the same code exists too, and only the 2026 one
    // is returned.
    ASSERT_TRUE(service.accountName(QStringLiteral("630.01.03.01.01"), name).ok());
    EXPECT_EQ(name, QStringLiteral("SÜREKLİ İŞÇİ ÜCRETLERİ"));
    // An unknown account code is not an error: the call succeeds and leaves the name empty.
    ASSERT_TRUE(service.accountName(QStringLiteral("999"), name).ok());
    EXPECT_EQ(name, QString());

    // The picker: the institution code and the header's unit make the institutional code.
    std::vector<db::BudgetLine> choices;
    // The second argument filters by economic code: empty gives every line of the institution
    // code, while 01.03.02 matches none of them.
    ASSERT_TRUE(service.budgetChoices(QStringLiteral("01"), QString(), choices).ok());
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].kayno, 20);
    EXPECT_EQ(choices[0].name, QStringLiteral("Sürekli İşçiler"));
    ASSERT_TRUE(service.budgetChoices(QStringLiteral("01"), QStringLiteral("01.03.02"), choices).ok());
    EXPECT_TRUE(choices.empty());
    std::vector<db::AccountingChoice> codes;
    ASSERT_TRUE(service.economicCodes(codes).ok());
    EXPECT_EQ(codes.size(), 2u); // 01.03.01 and 01.03.02 of 2026
}

TEST_P(Mapping, SavingReplacesHeaderAndListTogether)
{
    services::MappingService service(t.database(), side(), QStringLiteral("2026"));
    services::MappingList l;
    // The header already exists, so asking to create it just reads it.
    ASSERT_TRUE(service.open(1, u'1', true, l).ok());
    l.header.acik = QStringLiteral("YENİ");
    l.header.bkod0 = QStringLiteral("03");
    services::MappingRow added;
    added.hkod = QStringLiteral("103.01");
    added.tur = QStringLiteral("A");
    added.dur = QStringLiteral("C");
    added.hesap = QStringLiteral("NET");
    added.bkayno = 20;
    // The added row has no SNO. In the saved list it sorts first under ORDER BY SNO and shows as
    // "-", as the expected text at the next check makes plain.
    l.rows.push_back(added);
    ASSERT_TRUE(service.save(1, u'1', l.header, l.rows).ok());
    // The sample's 999.99 row survives next to the added row, and the added row's unset
    // description and HESAPDUR come out null.
    EXPECT_EQ(list(1, QStringLiteral("1")),
        QStringLiteral("-|103.01|20|A|[C]|-|NET|-\n1|999.99|-|A|[K]|ESKİ 2026|NET|T\n"));
    // The header's MUHADI, CKOD and EKLER were not edited, so they are written back with the
    // values open read.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT ACIK,MUHADI,BKOD0,CKOD,EKLER FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='1'")),
        QStringLiteral("YENİ|M|03|5|EK\n"));
    EXPECT_EQ(rows(1, QStringLiteral("1"), QStringLiteral("2025")), 3); // other years untouched

    // A failing row leaves header and list as they were.
    ASSERT_EQ(runAll(t.database(),
                  { QStringLiteral("CREATE EXCEPTION E_MAP 'injected'"),
                      QStringLiteral("CREATE TRIGGER T_MAP FOR ISCNAKTAN BEFORE INSERT AS BEGIN IF (NEW.HKOD='BAD') THEN EXCEPTION E_MAP; END") }),
        QString());
    const QString before = list(1, QStringLiteral("1"));
    l.header.acik = QStringLiteral("DEĞİŞMEMELİ");
    l.rows.back().hkod = QStringLiteral("BAD");
    // After the failure, both the list and the header description still hold the first save's
    // values. Header and rows are therefore written in one unit of work.
    const db::Error e = service.save(1, u'1', l.header, l.rows);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(list(1, QStringLiteral("1")), before);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='1'")).toString(), QStringLiteral("YENİ"));
}

TEST_P(Mapping, WithoutTheAccountingDatabaseTheListStaysAndLookupsAreRefused)
{
    // A null database plus a reason makes an unavailable side; the reason text is carried into
    // every refusal, as the next checks show.
    const services::AccountingSide none = services::accountingSide(QSqlDatabase(), QStringLiteral("unavailable database"));
    // Year 2025 is used here so that open sees the sample's three rows of that year.
    services::MappingService service(t.database(), none, QStringLiteral("2025"));
    services::MappingList l;
    ASSERT_TRUE(service.open(1, u'1', false, l).ok());
    EXPECT_EQ(l.rows.size(), 3u);
    const db::Error e = service.fillBudgetColumns(l.rows);
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.text().contains(QStringLiteral("DİKKAT! Muhasebe veritabanına bağlanılamadı."))) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains(QStringLiteral("unavailable database")));
    QString name;
    EXPECT_FALSE(service.accountName(QStringLiteral("630"), name).ok());
    // Saving does not need it.
    EXPECT_TRUE(service.save(1, u'1', l.header, l.rows).ok());
    // Copying also needs the accounting database to repoint budget lines. It fails and leaves 2026
    // with its single sample row.
    const services::MappingChange c = services::copyPreviousYear(t.database(), none, 1, u'1', QStringLiteral("2026"), true);
    EXPECT_EQ(c.outcome, services::Outcome::Failed);
    EXPECT_EQ(rows(1, QStringLiteral("1")), 1);
}

TEST_P(Mapping, CopyOfLastYearRepointsBudgetLinesInOneUnitOfWork)
{
    // 2020: nothing happens.
    const services::MappingChange early = services::copyPreviousYear(t.database(), side(), 1, u'1', QStringLiteral("2020"), true);
    EXPECT_EQ(early.outcome, services::Outcome::Refused);
    // Without the answer, the question.
    const services::MappingChange ask = services::copyPreviousYear(t.database(), side(), 1, u'1', QStringLiteral("2026"), false);
    EXPECT_EQ(ask.outcome, services::Outcome::Refused);
    EXPECT_EQ(ask.message, services::kCopyQuestion);
    // The refused question changes nothing: the sample 2026 row is still the only one, with BKAYNO
    // 0.
    EXPECT_EQ(list(1, QStringLiteral("1")), QStringLiteral("1|999.99|0|A|[K]|ESKİ 2026|NET|T\n"));

    // With the answer given, the three 2025 rows replace the one 2026 row; replaced counts the
    // rows removed and rows counts those written.
    const services::MappingChange c = services::copyPreviousYear(t.database(), side(), 1, u'1', QStringLiteral("2026"), true);
    ASSERT_EQ(c.outcome, services::Outcome::Done) << c.message.toStdString();
    EXPECT_EQ(c.message, QStringLiteral("Tamam"));
    EXPECT_EQ(c.rows, 3);
    EXPECT_EQ(c.replaced, 1);
    EXPECT_EQ(c.withoutBudget, 1); // line 11 has no 2026 twin: 0, never last year's number
    EXPECT_EQ(list(1, QStringLiteral("1")),
        QStringLiteral("1|630.01|20|B|[T]|ÜCRET|YEVTUT+KIDTUT|A\n"
                       "2|630.02|0|B|[T]|YEMEK|YEMEK|T\n"
                       "3|360.01|0|A|[K]|GELİR VERGİSİ|GELVER|T\n"));
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT BKAYNO FROM ISCNAKTAN WHERE BKOD=1 AND YIL='2025' ORDER BY SNO")),
        QStringLiteral("10\n11\n0\n")); // last year's rows keep their lines

    // Nothing to copy keeps the list and says so.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,YIL,SNO) VALUES (3,'2','X','2026',1)") }), QString());
    const services::MappingChange none = services::copyPreviousYear(t.database(), side(), 3, u'2', QStringLiteral("2026"), true);
    EXPECT_EQ(none.outcome, services::Outcome::Refused);
    // The message names 2025, the year before the one being filled.
    EXPECT_EQ(none.message, QStringLiteral("DİKKAT! 2025 yılına ait nakit tanımı yok. Mevcut tanımlar değişmedi."));
    EXPECT_EQ(rows(3, QStringLiteral("2")), 1);

    // A failing insert leaves the year's list as it was.
    ASSERT_EQ(runAll(t.database(),
                  { QStringLiteral("CREATE EXCEPTION E_COPY 'injected'"),
                      QStringLiteral("CREATE TRIGGER T_COPY FOR ISCNAKTAN BEFORE INSERT AS BEGIN IF (NEW.SNO=2) THEN EXCEPTION E_COPY; END") }),
        QString());
    const QString before = list(1, QStringLiteral("1"));
    const services::MappingChange broken = services::copyPreviousYear(t.database(), side(), 1, u'1', QStringLiteral("2026"), true);
    EXPECT_EQ(broken.outcome, services::Outcome::Failed);
    // The list is the same as before the attempt, so the deletion and all inserts are rolled back
    // together.
    EXPECT_EQ(list(1, QStringLiteral("1")), before);
}

// Every Mapping test runs once with layout "1" and once with layout "2".
INSTANTIATE_TEST_SUITE_P(Layouts, Mapping, ::testing::Values("1", "2"));

// The standard sets need no accounting database.
class StandardSets : public ::testing::Test {
protected:
    // The standard sets are built in code, so the only precondition is that the test database
    // opened.
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    testing_support::TestDatabase t { 5 };
};

TEST_F(StandardSets, EveryKindGetsItsSetWithTheRowsOfItsStaffKind)
{
    // Each case gives a kind, a staff kind, the expected row count, and the first row's code and
    // description.
    const struct {
        char kind;
        int staff;
        int rows;
        const char* first; // HKOD of the first row
        const char* firstText;
    } cases[] = {
        { '1', 1, 33, "630.01.03.01.01", "Sürekli İşçi Ücretleri" },
        { '1', 2, 33, "630.01.03.01.02", "Geçici İşçi Ücretleri" },
        { '1', 3, 33, "630.01.02.01.01", "657 S.K. 4/B Sözleşmeli Personel Ücretleri" },
        { 'N', 1, 33, "630.01.03.01.01", "Sürekli İşçi Ücretleri" },
        { '3', 2, 19, "630.01.03.05.02", "Geçici İşçi Ödül ve İkramiyeleri" },
        { 'I', 1, 19, "630.01.03.05.01", "Sürekli İşçi Ödül ve İkramiyeleri" },
        { '5', 1, 19, "630.01.03.05.01", "Sürekli İşçi Ödül ve İkramiyeleri" }, // the education aid books as the bonus
        { '4', 1, 20, "630.01.03.04.01", "Sürekli İşçilerin Fazla Mesaileri" },
        { '4', 3, 20, "", "" }, // contracted staff has no codes here: the cells stay empty
        { '2', 1, 22, "630.01.03.01.01", "Sürekli İşçi Ücretleri" },
        { 'F', 2, 22, "630.01.03.01.02", "Geçici İşçi Ücretleri" },
        { 'S', 1, 29, "630.01.02.01.01", "657 S.K. 4/B Sözleşmeli Personel Ücretleri" },
        { 'S', 3, 29, "630.01.02.01.01", "657 S.K. 4/B Sözleşmeli Personel Ücretleri" },
    };
    for (const auto& c : cases) {
        const std::vector<services::MappingRow> rows = services::standardRows(QChar(c.kind), c.staff);
        // The kind and staff are streamed into the failure message so the failing case can be told
        // apart.
        ASSERT_EQ(int(rows.size()), c.rows) << c.kind << c.staff;
        EXPECT_EQ(rows.front().hkod, QString::fromUtf8(c.first)) << c.kind << c.staff;
        EXPECT_EQ(rows.front().acik, QString::fromUtf8(c.firstText)) << c.kind << c.staff;
        // Every standard row is numbered 1 to n by position, carries BKAYNO 0 and has an empty
        // HESAPDUR.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].sno.toInt(), int(i) + 1);
            EXPECT_EQ(rows[i].bkayno, 0);
            EXPECT_TRUE(rows[i].hesapdur.isEmpty());
        }
    }
    // Scans the staff-kind 1 set of a kind for a row with this code and this formula.
    const auto has = [](char kind, const char* hkod, const char* hesap) {
        for (const services::MappingRow& r : services::standardRows(QChar(kind), 1))
            if (r.hkod == QLatin1String(hkod) && r.hesap == QLatin1String(hesap))
                return true;
        return false;
    };
    // Of the three kinds checked, only kind 4 carries the 361.99.99 row with formula KES.
    EXPECT_TRUE(has('4', "361.99.99", "KES"));
    EXPECT_FALSE(has('3', "361.99.99", "KES"));
    EXPECT_FALSE(has('I', "361.99.99", "KES"));
    // A kind with no standard set gives an empty list rather than an error.
    EXPECT_TRUE(services::standardRows(u'X', 1).empty());
}

TEST_F(StandardSets, CellsAreKeptVerbatim)
{
    // The indices are zero-based, so salary[5] is the sixth row of the staff-kind 2 salary set.
    const std::vector<services::MappingRow> salary = services::standardRows(u'1', 2);
    EXPECT_EQ(salary[5].acik, QStringLiteral("Sendika Kesintisi ")); // the trailing blank
    EXPECT_EQ(salary[9].acik, QStringLiteral("Asgari Ücretlilerden  Yapılan Tevkifatlar"));
    EXPECT_EQ(salary[21].dur, QString()); // (empty)
    EXPECT_EQ(salary[27].dur, QStringLiteral(" ")); // one blank
    EXPECT_EQ(salary[32].hkod, QStringLiteral("905.02.04"));
    EXPECT_EQ(salary[26].hesap,
        QStringLiteral("YEVTUT+KIDTUT+AILEYRD+COCYRD+YEMEK+EKTAZ+KAZ1+KAZ2+KAZ3+KAZ4+KAZ5+KAZ6+KAZ7+KAZ8+KAZ9+KAZ10+SIGHD+ISSIZD+FAZMES"));
    // For staff kind 3 the tenth description is empty, where staff kind 2 has text.
    EXPECT_TRUE(services::standardRows(u'1', 3)[9].acik.isEmpty());
    const std::vector<services::MappingRow> bonus = services::standardRows(u'3', 1);
    EXPECT_EQ(bonus[11].acik, QStringLiteral("Sürekli İşçi Ödül ve İkramiyeeri"));
    const std::vector<services::MappingRow> contracted = services::standardRows(u'S', 2);
    EXPECT_EQ(contracted[8].hesap, QStringLiteral("SENDIKA"));
    EXPECT_EQ(contracted[15].hkod, QStringLiteral("103"));
}

TEST_F(StandardSets, ApplyingAsksBeforeReplacingAndKeepsADescribedHeader)
{
    // Reads unit 1's kind 3 list for 2026 with every column that applying a set writes.
    const auto list = [&] {
        return rowsText(t.database(),
            QStringLiteral("SELECT SNO,HKOD,TUR,'['||COALESCE(DUR,'-')||']',ACIK,HESAP,BKAYNO,HESAPDUR FROM ISCNAKTAN "
                           "WHERE BKOD=1 AND NAKTUR='3' AND YIL='2026' ORDER BY SNO"));
    };
    services::MappingChange c = services::applyStandardSet(t.database(), 1, u'3', QStringLiteral("2026"), 1, false);
    ASSERT_EQ(c.outcome, services::Outcome::Done) << c.message.toStdString(); // an empty list needs no question
    EXPECT_EQ(c.rows, 19);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='3'")).toString(),
        QStringLiteral("İŞÇİ İKRAMİYE BORDROSU"));
    const QString first = list();

    // Now that a list exists, applying again without the answer is refused with the question, and
    // the list stays as it was.
    c = services::applyStandardSet(t.database(), 1, u'3', QStringLiteral("2026"), 1, false);
    EXPECT_EQ(c.outcome, services::Outcome::Refused);
    EXPECT_EQ(c.message, services::kStandardQuestion);
    EXPECT_EQ(list(), first);

    // A header description that is not blank is set by hand before the confirmed apply.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("UPDATE ISCNAKBIL SET ACIK='BİZİM' WHERE BKOD=1 AND NAKTUR='3'") }), QString());
    // The confirmed apply removes the 19 old rows and writes the same 19 again, and the described
    // header keeps its text.
    c = services::applyStandardSet(t.database(), 1, u'3', QStringLiteral("2026"), 1, true);
    ASSERT_EQ(c.outcome, services::Outcome::Done);
    EXPECT_EQ(c.replaced, 19);
    EXPECT_EQ(list(), first); // twice the same
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='3'")).toString(), QStringLiteral("BİZİM"));

    // The education aid's list is a kind of its own, under its own title; the bonus's stays.
    c = services::applyStandardSet(t.database(), 1, u'5', QStringLiteral("2026"), 1, false);
    ASSERT_EQ(c.outcome, services::Outcome::Done) << c.message.toStdString();
    EXPECT_EQ(c.rows, 19);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='5'")).toString(),
        QStringLiteral("İŞÇİ EĞİTİM YARDIMI BORDROSU"));
    EXPECT_EQ(list(), first);

    // Descriptions longer than the column's 60 characters are stored cut to it.
    c = services::applyStandardSet(t.database(), 1, u'1', QStringLiteral("2026"), 1, false);
    ASSERT_EQ(c.outcome, services::Outcome::Done) << c.message.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKTAN WHERE BKOD=1 AND NAKTUR='1' AND YIL='2026' AND SNO=10")).toString(),
        QStringLiteral("Diğer Ücretler ile Ücret Sayılan Ödemelerden Yapılan Tevkifa"));

    // Read back as the screen shows it: roles unpadded, the memorandum blank kept.
    services::MappingService service(t.database(), services::accountingSide(QSqlDatabase(), QStringLiteral("-")), QStringLiteral("2026"));
    services::MappingList shown;
    ASSERT_TRUE(service.open(1, u'1', false, shown).ok());
    ASSERT_EQ(shown.rows.size(), 33u);
    EXPECT_EQ(shown.rows[0].dur, QStringLiteral("T"));
    EXPECT_EQ(shown.rows[21].dur, QString());
    EXPECT_EQ(shown.rows[27].dur, QStringLiteral(" "));
    // Row 28 keeps its one-blank DUR, and its TUR comes back as the single letter A.
    EXPECT_EQ(shown.rows[27].tur, QStringLiteral("A"));

    // Contracted staff kind 2 gets the 29-row S set under its own header title.
    c = services::applyStandardSet(t.database(), 1, u'S', QStringLiteral("2026"), 2, false);
    ASSERT_EQ(c.outcome, services::Outcome::Done);
    EXPECT_EQ(c.rows, 29);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='S'")).toString(),
        QStringLiteral("AYLIK SÖZLEŞMELİ İŞÇİ ÜCRETLERİ"));
}

TEST(FormulaPicker, OffersTheKindsListAndNamesTheZeroTerms)
{
    // Kinds F and 2 offer the same formula names.
    EXPECT_EQ(services::formulaPickerNames(u'F'), services::formulaPickerNames(u'2'));
    EXPECT_EQ(services::formulaPickerNames(u'F').size(), 10);
    EXPECT_EQ(services::formulaPickerNames(u'S').size(), 44);
    // The sixth name offered for kind 4 is SSIZD.
    EXPECT_EQ(services::formulaPickerNames(u'4').at(5), QStringLiteral("SSIZD"));
    // zeroTerms lists the formula's terms that are zero for the kind. Nothing is listed for kind
    // 1, but KIDTUT is listed for kind 2.
    EXPECT_EQ(services::zeroTerms(QStringLiteral("YEVTUT+KIDTUT"), u'1'), QStringList());
    EXPECT_EQ(services::zeroTerms(QStringLiteral("YEVTUT+KIDTUT"), u'2'), QStringList { QStringLiteral("KIDTUT") });
    // The trailing '+' yields an empty term, and that empty term is listed as well.
    EXPECT_EQ(services::zeroTerms(QStringLiteral("YEVTUT+SEN+"), u'4'), QStringList({ QStringLiteral("SEN"), QString() }));
    // A formula with a leading minus and only the term NET gives nothing for kind 3.
    EXPECT_EQ(services::zeroTerms(QStringLiteral("-NET"), u'3'), QStringList());
    // The education aid's formulas know the bonus's names and no others.
    EXPECT_EQ(services::formulaPickerNames(u'5'), services::formulaPickerNames(u'3'));
    EXPECT_EQ(services::zeroTerms(QStringLiteral("GVMAT+KESTOP+KIDTUT"), u'5'), services::zeroTerms(QStringLiteral("GVMAT+KESTOP+KIDTUT"), u'3'));
    // mappingKind returns a pointer to the kind's description, and kind 5 is computed the same way
    // as the bonus.
    EXPECT_EQ(services::mappingKind(u'5')->computation, engine::VoucherComputation::Bonus);
}

// What each typed field of a definition row accepts, and what a refused value leaves.
TEST(MappingFields, EachFieldTakesItsValuesAndRefusesOthersWithTheReason)
{
    using F = services::MappingField;
    using E = services::MappingFieldEdit;
    // These texts are matched only as the ending of the refusal, after its "DİKKAT! " prefix.
    const QString tooLongCode = QStringLiteral("Hesap kodu en çok 15 karakterdir.");
    const QString badTur = QStringLiteral("Tür B (Borç) veya A (Alacak) olmalıdır.");
    const QString badDur = QStringLiteral("Dur T (Tahakkuk), K (Kesinti), C (Ödenecek Çek) veya boş olmalıdır.");
    const QString badSno = QStringLiteral("Sıra numarası 0 ile 32767 arasında bir tam sayı olmalıdır.");
    struct Case {
        F field;
        QString typed;
        E::Result result;
        QString stored; // the field afterwards as text; for Sno "null" when cleared
        QString message; // the end of the refusal
    };
    // Sixty 'Ç' letters fill the description column exactly, so any text after them is cut off.
    const QString sixty(60, u'Ç');
    // Code is trimmed and limited to 15 characters; a trimmed value equal to the old one counts as
    // Unchanged. TUR must be B or A. DUR takes T, K or C, and blanks clear it. Description keeps
    // its blanks. HESAPDUR becomes A only for a leading capital A and T otherwise. SNO must lie
    // between 0 and 32767, and an empty SNO becomes null.
    const Case cases[] = {
        { F::Hkod, QStringLiteral(" 630.01.03.01.01 "), E::Changed, QStringLiteral("630.01.03.01.01"), {} },
        { F::Hkod, QStringLiteral("123456789012345"), E::Changed, QStringLiteral("123456789012345"), {} },
        { F::Hkod, QStringLiteral("1234567890123456"), E::Refused, QStringLiteral("100"), tooLongCode },
        { F::Hkod, QStringLiteral("100 "), E::Unchanged, QStringLiteral("100"), {} },
        { F::Hkod, QString(), E::Changed, QString(), {} },
        { F::Tur, QStringLiteral("b"), E::Changed, QStringLiteral("B"), {} },
        { F::Tur, QStringLiteral(" A"), E::Changed, QStringLiteral("A"), {} },
        { F::Tur, QString(), E::Refused, QStringLiteral("B"), badTur },
        { F::Tur, QStringLiteral("BA"), E::Refused, QStringLiteral("B"), badTur },
        { F::Dur, QStringLiteral("k"), E::Changed, QStringLiteral("K"), {} },
        { F::Dur, QStringLiteral("C"), E::Changed, QStringLiteral("C"), {} },
        { F::Dur, QStringLiteral("t"), E::Changed, QStringLiteral("T"), {} },
        { F::Dur, QStringLiteral("  "), E::Changed, QString(), {} },
        { F::Dur, QStringLiteral("X"), E::Refused, QStringLiteral("T"), badDur },
        { F::Acik, QStringLiteral(" ücret "), E::Changed, QStringLiteral(" ücret "), {} },
        { F::Acik, sixty + QStringLiteral("FAZLA"), E::Changed, sixty, {} },
        { F::Hesapdur, QStringLiteral("A"), E::Changed, QStringLiteral("A"), {} },
        { F::Hesapdur, QStringLiteral("Ayrı Ayrı"), E::Changed, QStringLiteral("A"), {} },
        { F::Hesapdur, QStringLiteral("a"), E::Changed, QStringLiteral("T"), {} },
        { F::Hesapdur, QStringLiteral("Toplam"), E::Changed, QStringLiteral("T"), {} },
        { F::Sno, QStringLiteral(" 0 "), E::Changed, QStringLiteral("0"), {} },
        { F::Sno, QStringLiteral("32767"), E::Changed, QStringLiteral("32767"), {} },
        { F::Sno, QString(), E::Changed, QStringLiteral("null"), {} },
        { F::Sno, QStringLiteral("32768"), E::Refused, QStringLiteral("7"), badSno },
        { F::Sno, QStringLiteral("-1"), E::Refused, QStringLiteral("7"), badSno },
        { F::Sno, QStringLiteral("3,5"), E::Refused, QStringLiteral("7"), badSno },
    };
    // Each case starts from the same row, so a refused or unchanged edit must leave every field as
    // it was.
    for (const Case& c : cases) {
        services::MappingRow row;
        row.hkod = QStringLiteral("100");
        row.tur = QStringLiteral("B");
        row.dur = QStringLiteral("T");
        row.acik = QStringLiteral("ESKİ");
        row.hesapdur = QStringLiteral("A");
        row.sno = 7;
        const services::MappingRow before = row;
        const services::MappingFieldEdit edit = services::editMappingField(row, c.field, c.typed);
        const QString what = QStringLiteral("field %1, typed '%2'").arg(int(c.field)).arg(c.typed);
        EXPECT_EQ(edit.result, c.result) << what.toStdString();
        if (c.result == E::Refused) {
            EXPECT_TRUE(edit.message.startsWith(QStringLiteral("DİKKAT! "))) << what.toStdString();
            EXPECT_TRUE(edit.message.endsWith(c.message)) << what.toStdString() << " " << edit.message.toStdString();
        } else {
            EXPECT_TRUE(edit.message.isEmpty()) << what.toStdString();
        }
        // The fields in MappingField's order; only the one typed into may change.
        const auto fields = [](const services::MappingRow& r) {
            return QStringList { r.hkod, r.tur, r.dur, r.acik, r.hesapdur, r.sno.isNull() ? QStringLiteral("null") : r.sno.toString() };
        };
        QStringList expected = fields(before);
        // The field's enumerator value is used as an index into the lambda's list, so
        // MappingField's values must run 0 to 5 in that order.
        expected[int(c.field)] = c.stored;
        EXPECT_EQ(fields(row), expected) << what.toStdString();
    }
}

TEST(MappingFields, DerivedCellsNewRowsNumberingAndPickedBudgetLines)
{
    // A new row starts with HESAPDUR T and no SNO.
    EXPECT_EQ(services::newMappingRow().hesapdur, QStringLiteral("T"));
    EXPECT_TRUE(services::newMappingRow().sno.isNull());

    services::MappingRow r;
    // The formula mark is X only when the formula has something besides blanks.
    EXPECT_EQ(services::formulaMark(r), QString());
    r.hesap = QStringLiteral("  ");
    EXPECT_EQ(services::formulaMark(r), QString());
    r.hesap = QStringLiteral("YEVTUT+KIDTUT");
    EXPECT_EQ(services::formulaMark(r), QStringLiteral("X"));

    std::vector<services::MappingRow> rows(3);
    rows[0].sno = 9;
    // Numbering goes by position from 1 and overwrites an SNO that was already set, such as the 9
    // here.
    services::numberMappingRows(rows);
    EXPECT_EQ(rows[0].sno, QVariant(1));
    EXPECT_EQ(rows[1].sno, QVariant(2));
    EXPECT_EQ(rows[2].sno, QVariant(3));

    db::BudgetLine line;
    line.kayno = 42;
    line.kkod = QStringLiteral("46.01.32.00");
    line.fkod = QStringLiteral("01.3.2.00");
    line.ftip = QStringLiteral("1");
    line.ekod = QStringLiteral("01.03.01");
    line.name = QString(70, u'Ş');
    services::MappingRow picked;
    picked.hkod = QStringLiteral("630.01");
    picked.tur = QStringLiteral("B");
    // Taking a line copies its number and its four codes, cuts the 70-letter name to 60 letters
    // for the description, and leaves the code and TUR alone.
    services::takeBudgetLine(picked, line);
    EXPECT_EQ(picked.bkayno, 42);
    EXPECT_EQ(picked.acik, QString(60, u'Ş'));
    EXPECT_EQ(QStringList({ picked.kkod, picked.fkod, picked.ftip, picked.ekod }),
        QStringList({ line.kkod, line.fkod, line.ftip, line.ekod }));
    EXPECT_EQ(picked.hkod, QStringLiteral("630.01"));
    EXPECT_EQ(picked.tur, QStringLiteral("B"));
}

} // namespace
