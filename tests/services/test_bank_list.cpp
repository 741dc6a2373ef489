// The bank list of a month: which rows it takes in each mode, the amounts added once, the order, the
// total as the sum of what is listed, the account slices, the file name and the IBAN check.
#include "services/files/bank_list.h"
#include "support/bank_month.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using core::Money;
using services::BankMode;
using services::BankFileKind;

class BankList : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the education row inserted below is seen by every test of
    // this fixture; the first test's expected lists rely on it as the row "2/5 120,00".
    static void SetUpTestSuite()
    {
        // Year 2026 and month 3 match the request that list() builds, so the month added here is
        // the one every list of the fixture reads.
        s_db = new testing_support::TestDatabase(0, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        // ASSERT_NO_FATAL_FAILURE stops the setup when an assertion inside addBankMonth fails, so
        // the insert below never runs against a half-built month.
        ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(s_db->database()));
        // Worker 2's education aid (kind "5"), paid on the list only when asked for, as the bonus is.
        testing_support::bankExec(s_db->database(),
            QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, SSKMATRAH) VALUES (72, 2, '5', '2026', 3, '10', 120, 180)"));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // Reads the bank settings fresh for each call, then runs SORGULA for March 2026 with the given
    // mode, options and unit. EXPECT is used instead of ASSERT because gtest's ASSERT macros
    // cannot be used in a function that returns a value. In the cases below, unit 0 lists rows of
    // every unit and 71 lists one unit.
    static services::BankList list(BankMode mode, services::BankOptions o = {}, int unit = 0)
    {
        db::BankSettings settings;
        EXPECT_TRUE(db::BankRows(s_db->database()).settings(settings).ok());
        services::BankRequest r { QStringLiteral("2026"), 3, unit, mode, o };
        services::BankList l = services::SORGULA(s_db->database(), settings, r);
        EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        return l;
    }
    // "pkayno/kind amount" per row, in list order.
    static QStringList shown(const services::BankList& l)
    {
        QStringList out;
        // toTurkishText writes thousands with a dot and decimals with a comma, so 1250 lira is
        // compared as "1.250,00".
        for (const services::BankRow& r : l.rows)
            out << QStringLiteral("%1/%2 %3").arg(r.pkayno).arg(r.tur, QString::fromStdString(core::toTurkishText(r.net)));
        return out;
    }
    // Inline static, so it needs no definition outside the class; it is null before SetUpTestSuite
    // runs and after TearDownTestSuite.
    static inline testing_support::TestDatabase* s_db = nullptr;
};

// For each case, the rows must match exactly and in order. The total must equal the sum of the
// listed nets, so an amount added onto a row is counted once and nothing unlisted enters the
// total.
TEST_F(BankList, ModesAndOptionsListEachPaymentOnceAndTheTotalIsTheSumOfTheListedAmounts)
{
    services::BankOptions all;
    // Chained assignment ticks all four additions; each mode then decides which of them it
    // honours.
    all.addDifference = all.addOvertime = all.addBonus = all.addEducation = true;
    services::BankOptions bonus;
    bonus.addBonus = true;
    services::BankOptions education;
    education.addEducation = true;
    struct Case {
        const char* name;
        BankMode mode;
        services::BankOptions options;
        int unit;
        QStringList expected;
    } cases[] = {
        // Salary with difference and overtime (bonus and education ticked too): 1000 + 200 + 50; worker 4's difference of another unit lands on
        // his only row; worker 3 is off the bank list; halves of a kuruş go up once.
        { "salary with both additions", BankMode::Salary, all, 0,
            { "1/1 1.250,00", "2/1 1.500,01", "4/1 800,00", "5/1 650,50" } },
        { "salary without additions", BankMode::Salary, {}, 0, { "1/1 1.000,00", "2/1 1.500,01", "4/1 700,00", "5/1 650,50" } },
        // Mode 0 lists difference and overtime rows of their own; adding them too would pay them twice.
        { "menu mode ignores the additions", BankMode::All, all, 0,
            { "4/2 100,00", "1/1 1.000,00", "1/2 200,00", "1/3 300,00", "1/4 50,00", "2/1 1.500,01", "2/5 120,00", "4/1 700,00",
                "5/1 650,50" } },
        { "menu mode without bonus and education", BankMode::All, {}, 0,
            { "4/2 100,00", "1/1 1.000,00", "1/2 200,00", "1/4 50,00", "2/1 1.500,01", "4/1 700,00", "5/1 650,50" } },
        { "menu mode with bonus only", BankMode::All, bonus, 0,
            { "4/2 100,00", "1/1 1.000,00", "1/2 200,00", "1/3 300,00", "1/4 50,00", "2/1 1.500,01", "4/1 700,00", "5/1 650,50" } },
        { "menu mode with education only", BankMode::All, education, 0,
            { "4/2 100,00", "1/1 1.000,00", "1/2 200,00", "1/4 50,00", "2/1 1.500,01", "2/5 120,00", "4/1 700,00", "5/1 650,50" } },
        { "salary mode keeps to salary even with bonus ticked", BankMode::Salary, bonus, 0,
            { "1/1 1.000,00", "2/1 1.500,01", "4/1 700,00", "5/1 650,50" } },
        { "difference mode keeps to difference even with education ticked", BankMode::Difference, education, 0,
            { "4/2 100,00", "1/2 200,00" } },
        { "difference mode", BankMode::Difference, {}, 0, { "4/2 100,00", "1/2 200,00" } },
        // One unit selects on the stored row's unit: worker 4 has no unit record and is still listed.
        { "one unit", BankMode::Salary, {}, 71, { "4/1 700,00", "5/1 650,50" } },
    };
    for (const Case& c : cases) {
        const services::BankList l = list(c.mode, c.options, c.unit);
        EXPECT_EQ(shown(l), c.expected) << c.name;
        // The sum starts from a default Money and adds only the rows shown, which is what l.total
        // must equal.
        Money sum;
        for (const services::BankRow& r : l.rows)
            sum += r.net;
        EXPECT_EQ(l.total, sum) << c.name;
    }
}

// In Salary mode the four salary rows must come sorted by unit name, then by code as a number;
// ordering the code as text would put "10" before "2".
TEST_F(BankList, RowsAreOrderedByUnitNameThenCodeAsANumber)
{
    const services::BankList l = list(BankMode::Salary);
    // ASSERT stops the test before the rows are indexed if the count differs.
    ASSERT_EQ(l.rows.size(), 4u);
    // FEN İŞLERİ before ZABITA; code "2" before "10".
    EXPECT_EQ(l.rows[0].kurum, QStringLiteral("FEN İŞLERİ"));
    EXPECT_EQ(l.rows[0].pkod, QStringLiteral("2"));
    EXPECT_EQ(l.rows[1].pkod, QStringLiteral("10"));
    EXPECT_EQ(l.rows[2].kurum, QStringLiteral("ZABITA"));
}

// Uses a database of its own, because the change to SICIL would otherwise alter the rows the
// shared fixture database gives every other test.
TEST_F(BankList, TakingAWorkerOffTheListRemovesOnlyHimForEveryLaterList)
{
    testing_support::TestDatabase t(0, 2026, 3);
    ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(t.database()));
    // Two workers without an insurance number: taking one off must not take the other.
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE SICIL SET SSN=NULL WHERE PKAYNO IN (2, 5)"));
    // An empty string from takeOffBankList means it succeeded.
    ASSERT_EQ(services::takeOffBankList(t.database(), 2), QString());
    // Only worker 2's MBKOD turns to "H"; worker 5, who also has no SSN, keeps "E".
    EXPECT_EQ(testing_support::scalar(t.database(), QStringLiteral("SELECT MBKOD FROM SICIL WHERE PKAYNO=2")).toString(), QStringLiteral("H"));
    EXPECT_EQ(testing_support::scalar(t.database(), QStringLiteral("SELECT MBKOD FROM SICIL WHERE PKAYNO=5")).toString(), QStringLiteral("E"));
    db::BankSettings settings;
    ASSERT_TRUE(db::BankRows(t.database()).settings(settings).ok());
    // A fresh SORGULA after the change gives 3 salary rows instead of the 4 of the shared month,
    // and none of them belongs to worker 2.
    const services::BankList l = services::SORGULA(t.database(), settings, { QStringLiteral("2026"), 3, 0, BankMode::Salary, {} });
    EXPECT_EQ(l.rows.size(), 3u);
    for (const services::BankRow& r : l.rows)
        EXPECT_NE(r.pkayno, 2);
}

// A paid worker without an account number stays off the list and its total, and is named with what he
// is owed (all his rows of the mode); one taken off the list on purpose is not.
TEST_F(BankList, APaidWorkerWithoutAnAccountIsNamedWithHisNet)
{
    // A database of its own, because the account numbers are cleared below.
    testing_support::TestDatabase t(0, 2026, 3);
    ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(t.database()));
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE SICIL SET BHN=NULL WHERE PKAYNO=1"));
    // A NULL account (worker 1) and an empty one (worker 5) must both count as no account.
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE SICIL SET BHN='' WHERE PKAYNO=5"));
    db::BankSettings settings;
    ASSERT_TRUE(db::BankRows(t.database()).settings(settings).ok());
    // Totals traced from the shared month: in salary mode 1.000,00 + 650,50 = 1.650,50; in every
    // kind with no options, worker 1 has 1.000 + 200 + 50 = 1.250,00, since his 300 bonus row
    // stays out, and 1.250,00 + 650,50 = 1.900,50; in difference mode only his 200,00 remains.
    struct Case {
        const char* name;
        BankMode mode;
        QStringList listed;
        QStringList lines;
    } cases[] = {
        { "salary", BankMode::Salary, { "2/1 1.500,01", "4/1 700,00" },
            { "Hesap numarası olmayan 2 işçi listeye alınmadı (toplam 1.650,50):", "2 ALİ VELİ 1.000,00;   7 ELİF AK 650,50" } },
        // Every kind of the month: his salary, difference and overtime rows together.
        { "every kind", BankMode::All, { "4/2 100,00", "2/1 1.500,01", "4/1 700,00" },
            { "Hesap numarası olmayan 2 işçi listeye alınmadı (toplam 1.900,50):", "2 ALİ VELİ 1.250,00;   7 ELİF AK 650,50" } },
        { "difference", BankMode::Difference, { "4/2 100,00" },
            { "Hesap numarası olmayan 1 işçi listeye alınmadı (toplam 200,00):", "2 ALİ VELİ 200,00" } },
    };
    for (const Case& c : cases) {
        // BankRequest is filled in order as year, month, unit (0 for every unit), mode and
        // options.
        const services::BankList l = services::SORGULA(t.database(), settings, { QStringLiteral("2026"), 3, 0, c.mode, {} });
        EXPECT_EQ(shown(l), c.listed) << c.name;
        EXPECT_EQ(services::missingAccountLines(l), c.lines) << c.name;
    }
    // Taken off the bank list on purpose: paid otherwise, not missing.
    ASSERT_EQ(services::takeOffBankList(t.database(), 5), QString());
    const services::BankList l = services::SORGULA(t.database(), settings, { QStringLiteral("2026"), 3, 0, BankMode::Salary, {} });
    // ASSERT on the size, so indexing missing[0] cannot go past the end.
    ASSERT_EQ(l.missing.size(), 1u);
    EXPECT_EQ(l.missing[0].pkayno, 1);
}

// sliceAccount splits the row's bhn into musno, hesno and ekno. From the IBAN, the cases expect
// musno to be the eight characters starting at index 14 and hesno to be the last four, or the last
// eight under institution K. From a dashed account they expect the parts before and after the
// dash. Without a dash, hesno takes the first ten characters. Under institution K with the text
// kind, nothing is set. Kind 6 instead repeats the first part in hesno and puts the number after
// the dash in ekno.
TEST(BankAccountSlices, EachInstitutionAndFileKindCutsTheAccountAsItsBankReadsIt)
{
    const QString iban = QStringLiteral("TR330006100519786457841326");
    struct Case {
        const char* name;
        QString bhn, institution;
        BankFileKind kind;
        QString musno, hesno;
        int ekno;
    } cases[] = {
        { "IBAN, other institution, kind E", iban, "B", BankFileKind::Ziraat, "78645784", "1326", 0 },
        { "IBAN, kind 3", iban, "B", BankFileKind::Halkbank, "78645784", "1326", 0 },
        { "IBAN, institution K, kind E", iban, "K", BankFileKind::Ziraat, "78645784", "57841326", 0 },
        { "dash, text file", "12345678-5001", "B", BankFileKind::Text, "12345678", "5001", 0 },
        { "no dash, text file", "ABCDEFGHIJKLMN", "B", BankFileKind::Text, "", "ABCDEFGHIJ", 0 },
        { "institution K, text file", "12345678-5001", "K", BankFileKind::Text, "", "", 0 },
        { "kind 6", "12345678-5001", "B", BankFileKind::ZiraatTemplate, "12345678", "12345678", 5001 },
        { "kind 4 slices at the dash", "777-88", "B", BankFileKind::HalkbankNew, "777", "88", 0 },
    };
    for (const Case& c : cases) {
        services::BankRow r;
        r.bhn = c.bhn;
        services::sliceAccount(r, c.institution, c.kind);
        EXPECT_EQ(r.musno, c.musno) << c.name;
        EXPECT_EQ(r.hesno, c.hesno) << c.name;
        EXPECT_EQ(r.ekno, c.ekno) << c.name;
    }
}

// The folder is the base plus the month name (month 1 gives OCAK). Merging swaps the ISC prefix
// for BİRLEŞİK. A non-zero unit adds "12-". The text kind is named from the last two arguments,
// "123456" and "002", joined, where the other kinds use the month.
TEST(BankFileName, NamesTheMonthFolderThePrefixTheUnitAndTheKind)
{
    struct Case {
        int unit;
        BankFileKind kind;
        bool merge;
        const char* expected;
    } cases[] = {
        { 0, BankFileKind::Ziraat, false, "/b/OCAK/ISC_OCAK.XLS" },
        { 12, BankFileKind::HalkbankTemplate, true, "/b/OCAK/BİRLEŞİK_12-OCAK.XLS" },
        { 0, BankFileKind::Text, false, "/b/OCAK/ISC_123456002.TXT" },
        { 12, BankFileKind::Text, false, "/b/OCAK/ISC_12-123456002.TXT" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::bankFileName(QStringLiteral("/b"), 1, c.unit, c.kind, c.merge, QStringLiteral("123456"), QStringLiteral("002")),
            QString::fromUtf8(c.expected));
}

// bankOptionsShown says which options the screen offers. In All mode, difference and overtime are
// hidden, because that mode already lists them as rows of their own; in the other two modes bonus
// and education are hidden. In these cases merge is offered only for the text kind, and the IBAN
// option only for the Halkbank template.
TEST(BankOptionRules, ModesHideWhatTheyWouldPayTwiceAndKindsHideWhatTheyCannotWrite)
{
    struct Case {
        BankMode mode;
        BankFileKind kind;
        bool difference, overtime, bonus, education, merge, iban;
    } cases[] = {
        { BankMode::All, BankFileKind::Text, false, false, true, true, true, false },
        { BankMode::Salary, BankFileKind::Text, true, true, false, false, true, false },
        { BankMode::Salary, BankFileKind::HalkbankTemplate, true, true, false, false, false, true },
        { BankMode::Difference, BankFileKind::Ziraat, false, true, false, false, false, false },
        { BankMode::Difference, BankFileKind::HalkbankTemplate, false, true, false, false, false, true },
    };
    for (const Case& c : cases) {
        const services::BankOptions s = services::bankOptionsShown(c.mode, c.kind);
        EXPECT_EQ(s.addDifference, c.difference);
        EXPECT_EQ(s.addOvertime, c.overtime);
        EXPECT_EQ(s.addBonus, c.bonus);
        EXPECT_EQ(s.addEducation, c.education);
        EXPECT_EQ(s.merge, c.merge);
        EXPECT_EQ(s.iban, c.iban);
    }
}

TEST(BankIbanCheck, ValuesTheKindWritesAsIbansMustBeValidOnes)
{
    const QString good = testing_support::bankMonthIban(1);
    QString wrongCheck = good;
    // Changes the last character between '1' and '2', so it always differs from the valid value
    // and the check digits no longer hold.
    wrongCheck[25] = wrongCheck[25] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    struct Case {
        const char* name;
        QString bhn, ino;
        BankFileKind kind;
        bool ibanOption, bad;
    } cases[] = {
        { "valid under E", good, {}, BankFileKind::Ziraat, false, false },
        { "wrong check digits under 3", wrongCheck, {}, BankFileKind::Halkbank, false, true },
        { "blanks under E", good.left(4) + QLatin1Char(' ') + good.mid(4), {}, BankFileKind::Ziraat, false, true },
        { "small letters under E", good.toLower(), {}, BankFileKind::Ziraat, false, true },
        { "TR of 24 under E", good.left(24), {}, BankFileKind::Ziraat, false, true },
        { "an account with a dash under the text kind", "12345678-5001", {}, BankFileKind::Text, false, false },
        { "an IBAN-looking value under the text kind", wrongCheck, {}, BankFileKind::Text, false, true },
        { "INO under 5 with IBAN Yaz", good, wrongCheck, BankFileKind::HalkbankTemplate, true, true },
        { "INO not written under 5 without it", "12345678-5001", wrongCheck, BankFileKind::HalkbankTemplate, false, false },
    };
    for (const Case& c : cases) {
        // A fresh one-row list for each case, so the returned list of bad entries has either 0 or
        // 1 items.
        services::BankList l;
        services::BankRow r;
        r.adsoy = QStringLiteral("ALİ VELİ");
        r.bhn = c.bhn;
        r.ino = c.ino;
        l.rows.push_back(r);
        // The text kind checks only values shaped like an IBAN, so a dashed account passes. With
        // the IBAN option, the Halkbank template also checks ino.
        const QStringList bad = services::markBadIbans(l, c.kind, c.ibanOption);
        EXPECT_EQ(l.rows[0].badIban, c.bad) << c.name;
        EXPECT_EQ(bad.size(), c.bad ? 1 : 0) << c.name;
        if (c.bad) {
            // The message for bad entries must name the worker, so the clerk knows whose account
            // to correct.
            EXPECT_TRUE(services::badIbanMessage(bad).contains(QStringLiteral("ALİ VELİ"))) << c.name;
        }
    }
}

} // namespace
