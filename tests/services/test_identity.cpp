// The identity query through the real process path: the stand-in query program copied into a folder of
// its own, answering from files in Windows-1254 (or UTF-8), and the answers the program must refuse.
#include "services/personnel/identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The one identity number every query here asks for; each answer file is named after it, and the
// mismatch case changes the third answer line so that it no longer equals it.
const QString kNumber = QStringLiteral("10000000146");

// Encodes text one UTF-16 unit at a time: the eight letters in the switch each get their single
// byte, and any other unit is narrowed by char(u), which keeps only its low byte, so only ASCII
// comes through unchanged.
QByteArray cp1254(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The Turkish letters this fixture uses; everything else is ASCII.
        switch (u) {
        case u'Ş': out += '\xDE'; break;
        case u'ş': out += '\xFE'; break;
        case u'İ': out += '\xDD'; break;
        case u'ı': out += '\xFD'; break;
        case u'Ç': out += '\xC7'; break;
        case u'Ü': out += '\xDC'; break;
        case u'Ğ': out += '\xD0'; break;
        case u'Ö': out += '\xD6'; break;
        default: out += char(u);
        }
    }
    return out;
}

// An answer's lines: identity found, address found; `change` edits them first.
QStringList goodLines()
{
    // The 36 lines the tests treat as an accepted answer: status HK1:0, then kNumber as the third
    // entry, with the address block starting at the 21st entry with HK2:0; the 31st, 33rd, 35th
    // and 36th entries make up the expected "KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4".
    return { "HK1:0", "", kNumber, "AYŞE", "YILDIRIM", "MEHMET", "FATMA", "Evli", "14/03/1985 00:00:00", "Kadın", "ÇANKAYA", "12",
        "45", "KÜÇÜKESAT", "101", "ANKARA", "6", "ÇANKAYA", "1231", "", "HK2:0", "", "", "ANKARA", "6", "ÇANKAYA", "1231", "", "",
        "", "KÜÇÜKESAT MAH.", "12345", "ŞEHİT DAVUT SK.", "5678", "12", "4" };
}

class IdentityQuery : public ::testing::Test {
protected:
    // Runs once for the suite and makes a QCoreApplication only when none exists; argc and argv
    // are static because Qt refers to them for the application's whole life.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "services_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv); // lives as long as the test program
        }
    }
    // Each test gets a fresh QTemporaryDir holding the program copied from NVI_STANDIN under the
    // name services::kIdentityProgram, plus an empty answers folder; a failed ASSERT here makes
    // gtest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString program = QDir(dir.path()).filePath(services::kIdentityProgram);
        ASSERT_TRUE(QFile::copy(QStringLiteral(NVI_STANDIN), program));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("answers")));
    }
    // Writes answers/<number><suffix>; opening WriteOnly truncates, so each call replaces the
    // previous answer and an empty QByteArray leaves an empty file. The tests expect ".txt" to be
    // read as the answer, while ".none" and ".wait" change what the program does. An ASSERT here
    // returns only from this helper.
    void answer(const QString& number, const QByteArray& bytes, const char* suffix = ".txt")
    {
        QFile f(dir.filePath(QStringLiteral("answers/") + number + QLatin1String(suffix)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs the whole query synchronously against the test folder with user "kullanici"; the
    // timeout is passed on unchanged, and the password can be replaced to check how arguments
    // arrive.
    services::IdentityOutcome query(const QString& number, int timeout = 30, const QString& password = QStringLiteral("gizli"))
    {
        return services::runIdentityQuery(dir.path(), QStringLiteral("kullanici"), password, number, timeout);
    }

    // Deleted with its contents when the fixture ends, so no answer file or ARGS.TXT carries over
    // into the next test.
    QTemporaryDir dir;
};

TEST_F(IdentityQuery, AnswerFiles)
{
    // Builds a variant of goodLines: each pair replaces one 1-based entry with UTF-8 text, and
    // then only the first keep entries remain, so lines({}, 12) keeps the status line through the
    // 12th entry. These variants are joined with no final break, while the two good cases end with
    // one, so both endings get read.
    auto lines = [](std::initializer_list<std::pair<int, const char*>> changes, int keep = 36) {
        QStringList l = goodLines();
        for (const auto& [line, text] : changes)
            l[line - 1] = QString::fromUtf8(text);
        return l.mid(0, keep);
    };
    const QString crlf = QStringLiteral("\r\n"), lf = QStringLiteral("\n");
    // An empty message or error in a case matches any text, since QString::contains of an empty
    // string is true; only a non-empty expectation is really checked.
    const struct {
        const char* name;
        QByteArray bytes;
        services::Outcome outcome;
        const char* message;
        const char* address; // the built address of an accepted answer
        const char* error; // LHATA
    } cases[] = {
        { "good, Windows-1254, CR LF", cp1254(goodLines().join(crlf) + crlf), services::Outcome::Done, "",
            "KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4", "" },
        { "good, UTF-8, LF", (goodLines().join(lf) + lf).toUtf8(), services::Outcome::Done, "", "KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4", "" },
        { "town and inner door", cp1254(lines({ { 28, "YENİKENT" }, { 36, "" } }).join(crlf)), services::Outcome::Done, "",
            "YENİKENT KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12", "" },
        { "HK1:1", cp1254(QStringLiteral("HK1:1\r\nKişi bulunamadı\r\n")), services::Outcome::Refused, "Kişi bulunamadı", "", "" },
        { "HK2:1", cp1254(lines({ { 21, "HK2:1" }, { 22, "Adres bulunamadı" } }).join(crlf)), services::Outcome::Done, "", "",
            "Adres bulunamadı" },
        { "mismatch", cp1254(lines({ { 3, "1000000014" } }).join(crlf)), services::Outcome::Refused,
            "Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var.", "", "" },
        { "short", cp1254(lines({}, 12).join(crlf)), services::Outcome::Refused, "yanıt dosyası eksik: 12 satır", "", "" },
        { "short address", cp1254(lines({}, 30).join(crlf)), services::Outcome::Refused, "en az 35 gerekir", "", "" },
        { "unknown status", cp1254(lines({ { 1, "HK9:0" } }).join(crlf)), services::Outcome::Refused, "durum satırı tanınmadı: \"HK9:0\"",
            "", "" },
        { "unknown address status", cp1254(lines({ { 21, "HK2:5" } }).join(crlf)), services::Outcome::Done, "", "",
            "adres yanıtının durum satırı tanınmadı" },
        { "day 0", cp1254(lines({ { 9, "0/03/1985" } }).join(crlf)), services::Outcome::Refused, "doğum tarihi geçersiz", "", "" },
        { "month 0", cp1254(lines({ { 9, "14/0/1985" } }).join(crlf)), services::Outcome::Refused, "doğum tarihi geçersiz", "", "" },
        { "empty file", QByteArray(), services::Outcome::Refused, "durum satırı tanınmadı", "", "" },
    };
    // Every case reuses one folder and one answer file name, so each answer overwrites the one
    // before it and the cases run in the order listed.
    for (const auto& c : cases) {
        answer(kNumber, c.bytes);
        const services::IdentityOutcome r = query(kNumber);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << c.name << ": " << r.message.toStdString();
        // Refused answers carry only a message, so the fields are checked only for Done. That
        // includes HK2:1 and an unknown address status, where the identity part stands and the
        // address problem goes to LHATA.
        if (c.outcome != services::Outcome::Done)
            continue;
        EXPECT_EQ(r.answer.value("STAD"), QStringLiteral("AYŞE")) << c.name;
        // The answer line "14/03/1985 00:00:00" must give both the QDate 1985-03-14 and the STDTAR
        // text "14.03.1985".
        EXPECT_EQ(r.answer.birthDate, QDate(1985, 3, 14)) << c.name;
        EXPECT_EQ(r.answer.value("STDTAR"), QStringLiteral("14.03.1985")) << c.name;
        EXPECT_EQ(services::identityAddress(r.answer), QString::fromUtf8(c.address)) << c.name;
        EXPECT_EQ(r.answer.value("LHATA").contains(QString::fromUtf8(c.error)), true) << c.name << r.answer.value("LHATA").toStdString();
        // An empty expected address marks a refused address block; an earlier Done case in the
        // list had a full address, so these empty fields show the address is filled anew for each
        // answer.
        if (QByteArray(c.address).isEmpty()) {
            // Nothing of an earlier answer's address is left.
            for (const char* f : { "STIKIL", "STIKMAH", "STIKCSOK", "STDKAPI", "STICKAPI" }) {
                EXPECT_TRUE(r.answer.value(f).isEmpty()) << c.name << " " << f;
            }
            // The values built for transfer must not carry an ADRES either.
            EXPECT_TRUE(services::identityTransfer(r.answer).values.value(QStringLiteral("ADRES")).toString().isEmpty());
        }
    }
}

TEST_F(IdentityQuery, StaleAnswerArgumentsAndFailures)
{
    // The program leaves no file: an answer left by an earlier query is not read as this one's.
    answer(kNumber, cp1254(goodLines().join(QStringLiteral("\r\n"))));
    ASSERT_EQ(query(kNumber).outcome, services::Outcome::Done);
    // The .txt answer from the query above stays in place; only the .none file beside it differs
    // for this run.
    answer(kNumber, QByteArray(), ".none");
    services::IdentityOutcome r = query(kNumber);
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    EXPECT_EQ(r.message, services::kIdentityNoFile);
    // Removed so the next query answers from the .txt file again and can end Done.
    QFile::remove(dir.filePath(QStringLiteral("answers/") + kNumber + QStringLiteral(".none")));

    // A password with a blank arrives as one argument: no shell splits it.
    r = query(kNumber, 30, QStringLiteral("gizli söz; $(ls)"));
    EXPECT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    // ARGS.TXT is written into the test folder by the query; the expected text has user, password
    // and number each on its own line, and the blank, the semicolon and $(ls) come through
    // unchanged.
    QFile args(dir.filePath(QStringLiteral("ARGS.TXT")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("kullanici\ngizli söz; $(ls)\n") + kNumber + u'\n');

    // A program that does not end is stopped by its own handle when the time is up.
    answer(kNumber, "3600", ".wait");
    // Timed from outside: with a timeout of 1 the call must return Failed within 20 seconds, so
    // the program is stopped rather than waited out.
    QElapsedTimer clock;
    clock.start();
    r = query(kNumber, 1);
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("1 saniyede bitmedi"))) << r.message.toStdString();
    EXPECT_LT(clock.elapsed(), 20000);

    // Cancelling ("İptal") stops it the same way.
    services::IdentityQuery running;
    bool finished = false;
    QObject::connect(&running, &services::IdentityQuery::finished, [&] { finished = true; });
    ASSERT_TRUE(running.start(dir.path(), QStringLiteral("u"), QStringLiteral("p"), kNumber, 60));
    EXPECT_TRUE(running.running());
    running.cancel();
    // finished is already set when cancel() returns, with no event loop running, so the signal is
    // emitted inside cancel() itself.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(running.running());
    EXPECT_EQ(running.outcome().message, QStringLiteral("NVI sorgusu iptal edildi."));

    // No program in the folder.
    QTemporaryDir empty;
    // A fresh, empty QTemporaryDir has no program in it, so the query cannot start and reports
    // kIdentityNotStarted rather than a timeout or a missing answer.
    r = services::runIdentityQuery(empty.path(), QStringLiteral("u"), QStringLiteral("p"), kNumber, 5);
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    EXPECT_EQ(r.message, services::kIdentityNotStarted);
}

TEST(IdentityRequest, UserAndNumberAsTyped)
{
    // The cases show the order of the checks: an empty user is refused even with a valid number,
    // then an empty number, then any length other than eleven; the characters themselves are not
    // checked.
    const struct {
        const char* user;
        const char* number;
        const char* message;
    } cases[] = {
        { "", "10000000146", "Dikkat! NVI Giriş yetkiniz Yoktur." },
        { "u", "", "Dikkat! TC Kimlik Numarası Girmelisiniz." },
        { "u", "1000000014", "Dikkat! TC Kimlik Numarası Hatalı" },
        { "u", "100000001460", "Dikkat! TC Kimlik Numarası Hatalı" },
        { "u", "ABCDEFGHIJK", "" }, // any eleven characters are sent
    };
    for (const auto& c : cases) {
        const services::IdentityOutcome r = services::checkIdentityRequest(QString::fromUtf8(c.user), QString::fromUtf8(c.number));
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.number;
        // Done is expected exactly when no message is, so every refusal must carry its text.
        EXPECT_EQ(r.outcome == services::Outcome::Done, QByteArray(c.message).isEmpty());
    }
}

TEST(IdentityTransfer, LongValuesAreCutAndNamed)
{
    // Only five fields are filled; identityTransfer must still build its values and name each
    // value it cut in t.cut.
    services::IdentityAnswer a;
    a.fields.insert(QStringLiteral("STTCK"), kNumber);
    a.fields.insert(QStringLiteral("STAD"), QStringLiteral("AYŞE"));
    a.fields.insert(QStringLiteral("STBABA"), QStringLiteral("MUSTAFAKEMALETTİN")); // 17 > 15
    a.fields.insert(QStringLiteral("STIKMAH"), QString(30, u'M'));
    a.fields.insert(QStringLiteral("STIKCSOK"), QString(20, u'S'));
    const services::IdentityTransfer t = services::identityTransfer(a);
    // The 17-character father's name keeps its first 15 characters.
    EXPECT_EQ(t.values.value(QStringLiteral("BABA")).toString(), QStringLiteral("MUSTAFAKEMALETT"));
    // The address built from a 30-character STIKMAH and a 20-character STIKCSOK is longer than 40
    // and is cut to 40; with no town before them it must not start with a blank.
    EXPECT_EQ(t.values.value(QStringLiteral("ADRES")).toString().size(), 40);
    EXPECT_FALSE(t.values.value(QStringLiteral("ADRES")).toString().startsWith(u' '));
    // Two cuts are expected, the father's name and the address, each named with its original and
    // kept length, as in "Baba Adı (17 karakter, 15'e kısaltıldı)".
    EXPECT_EQ(t.cut.size(), 2) << t.cut.join(u'|').toStdString();
    EXPECT_TRUE(t.cut.join(u'|').contains(QStringLiteral("Baba Adı (17 karakter, 15'e kısaltıldı)")));
}

} // namespace
