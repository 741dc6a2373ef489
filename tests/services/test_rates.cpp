// The rates of a period: numbers as the service and the command line write them, the rules of each
// column and of the brackets, writing only what changed in place with the audit row, the service's
// answer read line by line, and rate files with their faults named.
#include "core/money.h"
#include "services/definitions/rate_server.h"
#include "services/definitions/rate_service.h"
#include "services/definitions/rates.h"
#include "support/rate_snapshot.h"
#include "support/test_database.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;
using db::RateTable;
using testing_support::rateRowBytes;
using testing_support::scalar;

// Tests rate handling: reading and writing rate numbers, the rule of each column, rising tax
// brackets, valid periods, reading the rate service's line-by-line answer, building its request,
// saving a period row with its audit entry, and loading tab-separated rate files. The helper
// money() parses a rate text through parseRateNumber, records a test failure if it is refused, and
// wraps the resulting Money in a QVariant for the value maps. The RatePeriods fixture gives each
// test a session with auditing turned on, plus helpers to load a period and to read the audit rows
// back in time order.
QVariant money(const char* text)
{
    Money m;
    EXPECT_TRUE(services::parseRateNumber(QString::fromLatin1(text), m)) << text;
    return QVariant::fromValue(m);
}

// Money here carries four decimal places, so "20,75" is 207500 units and "0,1234" is 1234. More
// places, thousands grouping, a sign, an exponent or a separator without digits on both sides are
// all refused. Surrounding spaces are trimmed.
TEST(RateNumbers, CommaOrPointDecimalsNoGroupingAtMostFourPlaces)
{
    const struct {
        const char* text;
        bool ok;
        std::int64_t units;
    } cases[] = {
        { "20,75", true, 207500 }, { "20.75", true, 207500 }, { "14", true, 140000 }, { " 7,59 ", true, 75900 },
        { "0,1234", true, 1234 }, { "297270.00", true, 2972700000 }, { "1,23456", false, 0 }, { "1.234,56", false, 0 },
        { "-1", false, 0 }, { "", false, 0 }, { "abc", false, 0 }, { "1e3", false, 0 }, { "12,", false, 0 }, { ",5", false, 0 },
        { "99999999999999", false, 0 },
    };
    // On a refused text only the return value is checked, not what m holds.
    for (const auto& c : cases) {
        Money m;
        EXPECT_EQ(services::parseRateNumber(QString::fromLatin1(c.text), m), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m.units(), c.units) << c.text;
        }
    }
    // rateNumberText writes the given separator and drops trailing zeros: 207500 units becomes
    // "20,75", and a whole number gets no separator at all.
    EXPECT_EQ(services::rateNumberText(Money::fromUnits(207500), u','), QStringLiteral("20,75"));
    EXPECT_EQ(services::rateNumberText(Money::lira(33030), u','), QStringLiteral("33030"));
    EXPECT_EQ(services::rateNumberText(Money::fromUnits(75900), u'.'), QStringLiteral("7.59"));
}

// SHI accepts 100 but not 100,0001. STAV takes 0 but not a negative value, and TAK refuses a
// negative. FMDUR takes the code S but not X. DVER takes 1000 but not 1000,5. OR4 refuses 101,
// SOZPERVOR takes 1 but not 2, and a null UST1 is allowed.
TEST(RateRules, PercentsStampTaxAmountsCodesAndRisingBrackets)
{
    const struct {
        RateTable table;
        const char* column;
        QVariant value;
        bool ok;
    } cases[] = {
        { RateTable::Legal, "SHI", money("100"), true },
        { RateTable::Legal, "SHI", money("100,0001"), false },
        { RateTable::Legal, "STAV", money("0"), true },
        { RateTable::Legal, "STAV", QVariant::fromValue(Money::fromUnits(-1)), false },
        { RateTable::Legal, "TAK", QVariant::fromValue(Money::fromUnits(-1)), false },
        { RateTable::Legal, "FMDUR", QStringLiteral("S"), true },
        { RateTable::Legal, "FMDUR", QStringLiteral("X"), false },
        { RateTable::Tax, "DVER", money("1000"), true },
        { RateTable::Tax, "DVER", money("1000,5"), false },
        { RateTable::Tax, "OR4", money("101"), false },
        { RateTable::Tax, "SOZPERVOR", 1, true },
        { RateTable::Tax, "SOZPERVOR", 2, false },
        { RateTable::Tax, "UST1", QVariant(), true },
    };
    for (const auto& c : cases) {
        // An unknown column name returns nullptr, so the assertion also proves that each named
        // column exists in its table.
        const db::RateColumn* column = db::findRateColumn(c.table, QString::fromLatin1(c.column));
        ASSERT_NE(column, nullptr) << c.column;
        EXPECT_EQ(services::checkRateValue(c.table, *column, c.value).isEmpty(), c.ok) << c.column;
    }
    // The refusal is the full warning text, including the column's display name.
    EXPECT_EQ(services::checkRateValue(RateTable::Legal, *db::findRateColumn(RateTable::Legal, QStringLiteral("SHI")), money("101")),
        QStringLiteral("DİKKAT! Sigorta İşçi Hissesi Oranı % 0 ile 100 arasında olmalı.."));

    // Builds UST1 to UST4 from texts, and a nullptr becomes a null value, so brackets not yet
    // given can be expressed.
    const auto brackets = [](const char* a, const char* b, const char* c, const char* d) {
        db::RateValues v;
        const char* texts[] = { a, b, c, d };
        for (int i = 0; i < 4; ++i)
            v.insert(QStringLiteral("UST%1").arg(i + 1), texts[i] ? money(texts[i]) : QVariant());
        return v;
    };
    QString column;
    // Rising brackets pass. Trailing zero or null brackets, or all of them null, count as not yet
    // given. A bracket equal to the one before, or a later bracket after a zero, is refused and
    // the out-parameter names UST2.
    EXPECT_TRUE(services::checkRateRow(RateTable::Tax, brackets("110000", "230000", "870000", "3000000")).isEmpty());
    EXPECT_TRUE(services::checkRateRow(RateTable::Tax, brackets("110000", "230000", "0", nullptr)).isEmpty()); // not given yet
    EXPECT_TRUE(services::checkRateRow(RateTable::Tax, brackets(nullptr, nullptr, nullptr, nullptr)).isEmpty());
    EXPECT_FALSE(services::checkRateRow(RateTable::Tax, brackets("110000", "110000", "870000", "3000000"), &column).isEmpty());
    EXPECT_EQ(column, QStringLiteral("UST2"));
    EXPECT_FALSE(services::checkRateRow(RateTable::Tax, brackets("110000", "0", "870000", nullptr), &column).isEmpty());
    EXPECT_EQ(column, QStringLiteral("UST2"));

    // A half of 3 is accepted for the tax table but refused for the legal one, and a year must be
    // four digits.
    EXPECT_TRUE(services::checkRatePeriod(RateTable::Tax, QStringLiteral("2026"), QStringLiteral("3")).isEmpty());
    EXPECT_FALSE(services::checkRatePeriod(RateTable::Legal, QStringLiteral("2026"), QStringLiteral("3")).isEmpty());
    EXPECT_FALSE(services::checkRatePeriod(RateTable::Legal, QStringLiteral("226"), QStringLiteral("1")).isEmpty());
    EXPECT_FALSE(services::checkRatePeriod(RateTable::Legal, QStringLiteral("20a6"), QStringLiteral("1")).isEmpty());
}

// The answer as the client reads it: the order of the lines, TAK's second line, and every way a line
// can be wrong, each one named and nothing returned.
TEST(RateAnswer, EveryLineANumberWithinItsRuleOrNothing)
{
    // Twenty-three lines "1,5" to "23,5" stand in for a full legal answer, so the value on each
    // line shows which column read it.
    QStringList legal;
    for (int i = 0; i < 23; ++i)
        legal << QStringLiteral("%1,5").arg(i + 1);
    services::RateFetch f = services::ratesFromLines(RateTable::Legal, legal);
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.values.size(), 22); // TAK comes twice
    EXPECT_EQ(f.values.value(QStringLiteral("SHI")).value<Money>(), Money::fromUnits(15000));
    EXPECT_EQ(f.values.value(QStringLiteral("TAK")).value<core::Factor>(),
        core::Factor::fromUnits(23'500'000)); // the 23rd stays
    EXPECT_EQ(f.values.value(QStringLiteral("BES")).value<Money>(), Money::fromUnits(225000));
    EXPECT_FALSE(f.values.contains(QStringLiteral("YEMEK")));

    // Each fault names its line, its column and, where there is one, the text it found. A negative
    // TAK is reported as not a number rather than as out of range.
    const struct {
        int line;
        const char* text;
        const char* says;
    } bad[] = {
        { 1, "abc", "1. satırı (SHI) sayı değil: \"abc\"" },
        { 5, "", "5. satırı (STAV) sayı değil" },
        { 2, "150", "2. satırı (SHD): DİKKAT! Sigorta İşveren Hissesi Or. % 0 ile 100 arasında olmalı.." },
        { 23, "-1", "23. satırı (TAK) sayı değil" },
    };
    for (const auto& b : bad) {
        QStringList lines = legal;
        lines[b.line - 1] = QString::fromLatin1(b.text);
        f = services::ratesFromLines(RateTable::Legal, lines);
        // Any bad line leaves no values at all, and the message ends with the standard notice that
        // the rates were not changed.
        EXPECT_TRUE(f.values.isEmpty());
        EXPECT_TRUE(f.error.contains(QString::fromUtf8(b.says))) << f.error.toStdString();
        EXPECT_TRUE(f.error.endsWith(services::kRatesUnchanged)) << f.error.toStdString();
    }
    // A short answer is reported with both the expected and the received line count.
    f = services::ratesFromLines(RateTable::Legal, legal.mid(0, 10));
    EXPECT_TRUE(f.error.contains(QStringLiteral("23 satırdan 10 geldi"))) << f.error.toStdString();

    QStringList tax { "110000", "15", "230000", "20", "870000", "27", "3000000", "35", "7,59", "0", "0", "0", "0", "0", "0", "0",
        "0", "0", "20002,5", "0" };
    f = services::ratesFromLines(RateTable::Tax, tax);
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.values.value(QStringLiteral("DVER")).value<Money>(), Money::fromUnits(75900));
    EXPECT_EQ(f.values.value(QStringLiteral("ASUCR")).value<Money>(), Money::fromUnits(200025000));
    // Index 2 is UST2. Setting it to 100000, below UST1's 110000, is caught by the bracket rule,
    // which names the second bracket's upper limit.
    tax[2] = QStringLiteral("100000"); // below the first bracket
    f = services::ratesFromLines(RateTable::Tax, tax);
    EXPECT_TRUE(f.error.contains(QStringLiteral("2. Dilim Üst Sınırı"))) << f.error.toStdString();

    // The request is four CR LF terminated lines: a command naming the table, the year, the half,
    // and an empty line.
    EXPECT_EQ(services::rateRequest(RateTable::Tax, QStringLiteral("2026"), QStringLiteral("2")), QByteArray("MKAT2\r\n2026\r\n2\r\n\r\n"));
}

class RatePeriods : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("AYŞE");
        session.calyil = QStringLiteral("2026");
    }

    // Loads one period row, failing the test if loading returns an error. A period that is not in
    // the table still comes back, with stored false.
    services::RatePeriodRow load(RateTable table, const char* year, const char* half)
    {
        services::RatePeriodRow row;
        const db::Error e = services::loadRatePeriod(t.database(), table, QString::fromLatin1(year), QString::fromLatin1(half), row);
        EXPECT_TRUE(e.ok()) << e.text().toStdString();
        return row;
    }

    // Audit rows as "ACIK|BOLUM|TUR", ordered by date and time so that the order of writing can be
    // compared.
    QStringList audit()
    {
        QStringList out;
        QSqlQuery q(t.database());
        q.exec(QStringLiteral("SELECT ACIK, BOLUM, TUR FROM IZLEM ORDER BY TARIH, SAAT"));
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return out;
    }

    testing_support::TestDatabase t;
    services::Session session;
};

// A new row with nothing given is not stored, so that the payroll of the period still asks for rates;
// a value given stores the row with that value alone, audited under the row's own year.
TEST_F(RatePeriods, AnUntouchedNewRowIsNotStoredATypedOneIs)
{
    services::RatePeriodRow row = load(RateTable::Legal, "2027", "2");
    EXPECT_FALSE(row.stored);
    // Every column of the legal table set to null, which is what an untouched new row holds.
    db::RateValues empty;
    for (const db::RateColumn& c : db::rateColumns(RateTable::Legal))
        empty.insert(c.name, QVariant());
    services::RateSave saved = services::saveRatePeriod(t.database(), session, row, empty);
    EXPECT_EQ(saved.status, services::RateSave::Status::Unchanged);
    // rateRowBytes returns "NONE" when the period has no row, so nothing was inserted.
    EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2027"), QStringLiteral("2")), QStringLiteral("NONE"));
    EXPECT_TRUE(audit().isEmpty());

    db::RateValues typed = empty;
    typed.insert(QStringLiteral("SHI"), money("14"));
    saved = services::saveRatePeriod(t.database(), session, row, typed);
    ASSERT_EQ(saved.status, services::RateSave::Status::Stored) << saved.message.toStdString();
    // Only the given column is written, and every other column of the new row stays null.
    EXPECT_EQ(saved.written.keys(), QStringList { QStringLiteral("SHI") });
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT SHI FROM ISCKANOR WHERE YIL='2027' AND DNM='2'")).toDouble(), 14.0);
    EXPECT_TRUE(scalar(t.database(), QStringLiteral("SELECT SHD FROM ISCKANOR WHERE YIL='2027' AND DNM='2'")).isNull());
    EXPECT_EQ(audit(), QStringList { QStringLiteral(" YIL:2027 DÖNEM:TEMMUZ/ARALIK TÜRÜ:KANUNİ ORANLAR|TANIMLAR|D") });
}

// Fetched tax rates change the delivered columns in place: the switches and amounts no screen edits
// stay; the audit row lists the changes; an unchanged row writes nothing at all.
TEST_F(RatePeriods, TaxRatesAreUpdatedInPlaceWithTheirChangeList)
{
    // The switches and amounts are set to non-null values first so the test can show that a fetch
    // which does not deliver them leaves them in place.
    QSqlQuery q(t.database());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE VEROR SET SOZPERVOR=1, BSKYRDVOR=1, VIDVER=12.5, BASKAN=1, MECLIS=2, ENCUMEN=3, "
                                      "KAZVEROR=1, ENCMECVOR=1 WHERE YIL='2026' AND DON='1'")));
    // The 2025 row is captured so the test can prove that only the loaded period is touched.
    const QString otherYear = rateRowBytes(t.database(), "VEROR", QStringLiteral("2025"), QStringLiteral("1"));
    services::RatePeriodRow row = load(RateTable::Tax, "2026", "1");
    ASSERT_TRUE(row.stored);
    const QString before = rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1"));
    // Saving the row's own values is recognised as no change, so the row bytes and the audit stay
    // as they were.
    EXPECT_EQ(services::saveRatePeriod(t.database(), session, row, row.values).status, services::RateSave::Status::Unchanged);
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1")), before);
    EXPECT_TRUE(audit().isEmpty());

    db::RateValues fetched;
    fetched.insert(QStringLiteral("UST1"), money("200000"));
    fetched.insert(QStringLiteral("OR1"), money("15"));
    // OR1 is delivered with a value the row already has, so only UST1 appears in the written list.
    const services::RateSave saved = services::saveRatePeriod(t.database(), session, row, fetched);
    ASSERT_EQ(saved.status, services::RateSave::Status::Stored) << saved.message.toStdString();
    EXPECT_EQ(saved.written.keys(), QStringList { QStringLiteral("UST1") });
    q.exec(QStringLiteral("SELECT UST1, SOZPERVOR, BSKYRDVOR, VIDVER, BASKAN, MECLIS, ENCUMEN, KAZVEROR, ENCMECVOR, UST2 FROM VEROR "
                          "WHERE YIL='2026' AND DON='1'"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 200000.0);
    // Columns 1 to 8 are the switches and amounts; none may become null, and two of them are
    // checked for their exact values.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(q.value(i).isNull()) << i;
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12.5);
    // UST2 was not delivered and keeps its 400000.
    EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 400000.0);
    // The audit text lists each changed column with its new value in grouped form.
    EXPECT_EQ(audit(), QStringList { QStringLiteral("VERGİ ORANLARI UST1:200.000-|TANIMLAR|D") });
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2025"), QStringLiteral("1")), otherYear);
}

// A rule broken anywhere in the row refuses the whole change; nothing is written, no audit row.
TEST_F(RatePeriods, ARefusedRowWritesNothing)
{
    services::RatePeriodRow row = load(RateTable::Tax, "2026", "1");
    const QString before = rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1"));
    db::RateValues changed;
    changed.insert(QStringLiteral("OR1"), money("16"));
    // OR1's change is valid on its own, but the bracket fault elsewhere in the row refuses both,
    // and the refusal names UST3.
    changed.insert(QStringLiteral("UST3"), money("300000")); // below UST2 400000
    const services::RateSave saved = services::saveRatePeriod(t.database(), session, row, changed);
    EXPECT_EQ(saved.status, services::RateSave::Status::Refused);
    EXPECT_EQ(saved.column, QStringLiteral("UST3"));
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1")), before);
    EXPECT_TRUE(audit().isEmpty());

    // A failing audit row takes the rate change with it.
    QSqlQuery q(t.database());
    // The exception and the trigger make every insert into IZLEM fail, so the audit row cannot be
    // written.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION NO_AUDIT 'no audit'")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER IZLEM_FAIL FOR IZLEM BEFORE INSERT AS BEGIN EXCEPTION NO_AUDIT; END")));
    changed.remove(QStringLiteral("UST3"));
    // Without UST3 the change would pass the rules, but the failing audit gives Failed and leaves
    // the row bytes unchanged, so the rate update does not stay without its audit.
    EXPECT_EQ(services::saveRatePeriod(t.database(), session, row, changed).status, services::RateSave::Status::Failed);
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1")), before);
}

TEST(RateFiles, FaultsNameTheFileLineAndColumn)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/r.tsv");
    // Each write truncates the file, so every case reads only its own text.
    const auto write = [&](const char* text) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    };
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        { "DNM\tYIL\n", "satır 1: DNM: başlık YIL, DNM ile başlamalı" },
        { "YIL\tDNM\tSHI\tXYZ\n", "satır 1: XYZ: bilinmeyen sütun" },
        { "# yorum\nYIL\tDNM\tSHI\n2026\t1\t14\n2026\t2\t1x\n", "satır 4: SHI: geçersiz değer \"1x\"" },
        { "YIL\tDNM\tSHI\n2026\t1\n", "satır 2: : 3 sütun bekleniyordu, 2 var" },
        { "YIL\tDNM\tSHI\n2026\t1\t14\n2026\t1\t14\n", "satır 3: YIL/DNM: dönem iki kez var" },
        { "", "başlık satırı yok" },
    };
    for (const auto& b : bad) {
        write(b.text);
        services::RateFile file;
        const QString error = services::loadRateFile(path, file);
        // Every message starts with the file's path, and a faulty file yields no periods at all.
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(b.says))) << error.toStdString();
        EXPECT_TRUE(file.periods.empty());
    }
    // A good file: TAK uses comma decimals and becomes a Factor, and an empty cell becomes null.
    write("YIL\tDNM\tSHI\tTAK\tUST1\n2026\t1\t14\t5,2686\t\n");
    services::RateFile file;
    ASSERT_TRUE(services::loadRateFile(path, file).isEmpty());
    // Periods are keyed by the pair (year, half).
    const db::RateValues& v = file.periods.at({ QStringLiteral("2026"), QStringLiteral("1") });
    EXPECT_EQ(v.value(QStringLiteral("TAK")).value<core::Factor>(), core::Factor::fromUnits(5'268'600));
    EXPECT_TRUE(v.value(QStringLiteral("UST1")).isNull());
    // A period without every value of an answer gets no lines.
    EXPECT_TRUE(services::rateAnswer(file, RateTable::Legal, QStringLiteral("2026"), QStringLiteral("1")).isEmpty());
}

} // namespace
