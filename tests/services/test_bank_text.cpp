// The bank's text file byte for byte: header, details, merged lines and trailer in Windows-1254 with
// CR LF, amounts in the "0.##" form with a decimal comma; and the clerk's values checked before writing.
#include "services/files/bank_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;

services::BankTextHeader header()
{
    // The fields come out in kHeader below. The customer number is padded with zeros and followed
    // by the type text, the creation date and time, then the dates, and the description is padded
    // to 100 characters.
    services::BankTextHeader h;
    h.customerNo = QStringLiteral("123456");
    h.typeText = QStringLiteral("002");
    h.branchCode = QStringLiteral("0412");
    h.description = QStringLiteral("MART 2026 İŞÇİ MAAŞLARI");
    h.created = QDateTime(QDate(2026, 3, 20), QTime(9, 5));
    h.payment = QDate(2026, 3, 15);
    return h;
}

services::BankRow row(const char* adi, const char* soyadi, const char* musno, const char* hesno, Money net)
{
    // nettut and net both get the same amount, so the file's amount and the list's net cannot
    // differ in these tests.
    services::BankRow r;
    r.adi = QString::fromUtf8(adi);
    r.soyadi = QString::fromUtf8(soyadi);
    r.musno = QString::fromLatin1(musno);
    r.hesno = QString::fromLatin1(hesno);
    r.nettut = net;
    r.net = net;
    return r;
}

QByteArray lines(std::initializer_list<QString> text)
{
    // Each line is encoded to Windows-1254 and ended with CR LF, as the file is expected byte for
    // byte.
    QByteArray out;
    for (const QString& l : text)
        out += services::toWindows1254Bytes(l) + "\r\n";
    return out;
}

const QString kHeader = QStringLiteral("H00000123456002260320090520260320202603152")
    + QStringLiteral("MART 2026 İŞÇİ MAAŞLARI").leftJustified(100);
const QString kDescription = QStringLiteral("MART 2026 İŞÇİ MAAŞLARI").leftJustified(100);

TEST(BankText, HeaderDetailsAndTrailerAreWrittenAsTheBankReadsThem)
{
    // Money::fromUnits(15000100) is 1.500,01 lira at 10000 units per lira. The trailer total is
    // 1250 + 1500,01 = 2750,01, and a whole amount is written without a decimal part.
    const std::vector<services::BankRow> rows { row("ALİ", "VELİ", "19786457", "1326", Money::lira(1250)),
        row("AYŞE", "KAYA", "", "ABCDEFGHIJ", Money::fromUnits(15000100)) };
    const services::BankText t = services::bankTextFile(header(), rows, {});
    ASSERT_TRUE(t.error.isEmpty());
    const QByteArray expected = lines({ kHeader,
        QStringLiteral("DH0412000197864571326000000000000001250") + QStringLiteral("ALİ").leftJustified(50)
            + QStringLiteral("VELİ").leftJustified(50) + kDescription,
        QStringLiteral("DH041200000000000ABCDEFGHIJ000000000001500,01") + QStringLiteral("AYŞE").leftJustified(50)
            + QStringLiteral("KAYA").leftJustified(50) + kDescription,
        QStringLiteral("T0000002000000000002750,01") });
    // Both sides are compared as Latin-1 text, so a mismatch prints a readable line instead of raw
    // bytes.
    EXPECT_EQ(QString::fromLatin1(t.bytes).toStdString(), QString::fromLatin1(expected).toStdString());
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.total, Money::fromUnits(27500100));
    // Windows-1254: "İ" is one byte, 0xDD.
    EXPECT_TRUE(t.bytes.contains("AL\xDD"));
}

TEST(BankText, AnEmptyListGivesAHeaderAndAZeroTrailer)
{
    // With no rows and nothing merged, the file is only the header and a trailer of "T" followed
    // by 25 zeros: a count and a total of zero.
    const services::BankText t = services::bankTextFile(header(), {}, {});
    EXPECT_EQ(t.bytes, lines({ kHeader, QStringLiteral("T") + QString(25, QLatin1Char('0')) }));
}

// A name of 52 characters is not cut to the 50-character field. It is written whole from offset
// 37, and the surname starts at 37 + 52 = 89 instead of 87.
TEST(BankText, ANameOfFiftyOrMoreIsWrittenWholeAndMovesWhatFollows)
{
    const QString longName = QString(52, QLatin1Char('A'));
    services::BankRow r = row("", "B", "1", "22", Money::lira(10));
    r.adi = longName;
    const services::BankText t = services::bankTextFile(header(), { r }, {});
    // Splitting on '\n' makes l[1] the detail line; its trailing '\r' does not touch the offsets
    // checked.
    const QList<QByteArray> l = t.bytes.split('\n');
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[1].mid(37, 52), longName.toLatin1());
    EXPECT_EQ(l[1].mid(89, 1), "B");
}

// The two detail lines of the source are copied as they are and added to the own row: the count is
// 1 + 2 = 3, and the total is 1000 + 100,5 + 2500 = 3600,5, which is fromUnits(36005000) and is
// written in the trailer as "3600,5". "100.5" with a dot in the source is read as 100,5.
TEST(BankText, MergedLinesAreCopiedCountedAndTotalledAndALineWithoutAnAmountStops)
{
    const QByteArray source = lines({ QStringLiteral("HXXXX"),
        QStringLiteral("DH04120001111111122223333") + QStringLiteral("100.5").rightJustified(18, QLatin1Char('0')) + QStringLiteral("ZEYNEP").leftJustified(50),
        QStringLiteral("DH04120001111111133334444") + QStringLiteral("2500").rightJustified(18, QLatin1Char('0')) + QStringLiteral("ÖMER").leftJustified(50),
        QStringLiteral("T0000002") });
    const std::vector<services::BankRow> rows { row("ALİ", "VELİ", "19786457", "1326", Money::lira(1000)) };
    const services::BankText t = services::bankTextFile(header(), rows, source);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.total, Money::fromUnits(36005000));
    EXPECT_TRUE(t.bytes.contains(source.split('\n')[1]));
    EXPECT_TRUE(t.bytes.endsWith("T00000030000000000003600,5\r\n"));

    struct Case {
        const char* name;
        QString line;
    } bad[] = {
        { "blank amount", QStringLiteral("DH04120001111111122223333") + QString(18, QLatin1Char(' ')) + QStringLiteral("ZEYNEP") },
        { "letters", QStringLiteral("DH04120001111111122223333ABCDEFGHIJKLMNOPQR") },
        { "cut short", QStringLiteral("DH0412000111") },
    };
    // A single merged line without a readable amount fails the whole file: the result carries
    // kBankFileFailed and no bytes at all, so no partial file can be written.
    for (const Case& c : bad) {
        const services::BankText b = services::bankTextFile(header(), rows, lines({ c.line }));
        EXPECT_EQ(b.error, services::kBankFileFailed) << c.name;
        EXPECT_TRUE(b.bytes.isEmpty()) << c.name;
    }
}

TEST(BankText, AmountsAreWrittenWithADecimalCommaAndNoTrailingZeros)
{
    struct Case {
        std::int64_t units;
        const char* text;
    } cases[] = { { 15000000, "1500" }, { 15005000, "1500,5" }, { 15002500, "1500,25" }, { 15000050, "1500,01" },
        { 0, "0" }, { 100, "0,01" } };
    // At 10000 units per lira, 15000050 is 1500,005: the half rounds up to "1500,01". Trailing
    // zeros are dropped ("1500,5"), zero is "0", and 100 units is "0,01".
    for (const Case& c : cases)
        EXPECT_EQ(services::bankTextAmount(Money::fromUnits(c.units)), QString::fromLatin1(c.text)) << c.text;
}

TEST(BankFileInput, DatesAndTextsTheFileCannotHoldAreRefused)
{
    struct Case {
        const char* name;
        QString date, type, description;
        bool ok;
    } cases[] = {
        { "good", "15.03.2026", "002", "MAAŞ ÖDEMELERİ", true },
        { "slashes", "15/03/2026", "002", "MAAŞ", true },
        { "no such day", "31.02.2026", "002", "MAAŞ", false },
        { "not a date", "15.3.26", "002", "MAAŞ", false },
        { "empty mask", "  .  .    ", "002", "MAAŞ", false },
        { "line break in the description", "15.03.2026", "002", "MAAŞ\nÖDEMESİ", false },
        { "character outside Windows-1254", "15.03.2026", "002", QStringLiteral("MAAŞ ✓"), false },
        { "line break in the type", "15.03.2026", "00\r2", "MAAŞ", false },
    };
    // An empty message from checkBankFileInput means accepted. Dots and slashes are both read as
    // date separators. A day the calendar lacks, a two-digit year, the empty mask, line breaks,
    // and characters Windows-1254 cannot encode are all refused.
    for (const Case& c : cases) {
        services::BankFileInput in;
        in.paymentDate = c.date;
        in.typeText = c.type;
        in.description = c.description;
        EXPECT_EQ(services::checkBankFileInput(in).isEmpty(), c.ok) << c.name;
    }
}

TEST(BankFolder, AMissingBankFolderIsNamedAndTheMonthFolderIsMade)
{
    QTemporaryDir dir;
    // "yok" is never created inside the temporary folder, so the missing-folder message names that
    // exact path.
    EXPECT_EQ(services::prepareBankFolder(dir.filePath(QStringLiteral("yok")), 1),
        QStringLiteral("DİKKAT! Belirtilen Klasör Bulunamadı.\n") + dir.filePath(QStringLiteral("yok"))
            + QStringLiteral("\nKlasörü TANIMLAR > Genel Tanımlar > Banka Tanımları sayfasında \"Banka Dosya Yolu\" alanına yazınız."));
    // No folder at all is said so, with where it is set, not as a folder that was not found.
    EXPECT_EQ(services::prepareBankFolder(QString(), 1),
        QStringLiteral("DİKKAT! Banka dosyalarının yazılacağı klasör tanımlı değil... Klasörü TANIMLAR > Genel Tanımlar > "
                       "Banka Tanımları sayfasında \"Banka Dosya Yolu\" alanına yazınız."));
    // For an existing folder the result is empty, and the folder for month 8, AĞUSTOS, is created
    // inside it.
    EXPECT_EQ(services::prepareBankFolder(dir.path(), 8), QString());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("AĞUSTOS"))).exists());
}

} // namespace
