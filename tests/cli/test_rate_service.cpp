// The rate service end to end: the client against "bordro-cli rate-server" run as a process on a free
// loopback port and stopped by its PID; both exchanges, a server cut short, refused, silent or sending a
// bad line (the stored row unchanged to the byte, the reason on standard error); the server surviving
// bad clients; and the exit codes of "rates set", "rates fetch" and "rate-server".
#include "services/definitions/rate_service.h"
#include "support/rate_snapshot.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace {

using testing_support::rateRowBytes;
using testing_support::scalar;

// code is the exit code, or -1 when the process did not end normally; out and err are decoded as
// UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Runs bordro-cli to completion, waiting at most 120 s, and returns whatever it printed.
Result cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

// Values of 2026's first half in the service's Turkish form; the second half lacks BES.
const char* kRatesFile = "YIL\tDNM\tSHI\tSHD\tISSIZI\tISSIZD\tSTAV\tSTAB\tSAKDER1\tSAKDER2\tSAKDER3\tINDIRIM\tAYRDP\tCYRDP1\tCYRDP2\t"
                         "SENDIKA\tISKAZ\tANA\tHAS\tHASAC\tMALYAS\tISSIZ\tTAK\tBES\tUST1\tOR1\tUST2\tOR2\tUST3\tOR3\tUST4\tOR4\tDVER\t"
                         "BEKOR\tEV1OR\tEV2OR\tCOC1OR\tCOC2OR\tCOC3OR\tCOC4OR\tCOC5OR\tCOC6OR\tASUCR\tAGIUST\n"
                         "2026\t1\t14\t21,75\t1\t2\t297270\t33030\t9900\t5700\t2400\t0\t1250,5\t450\t275\t1\t2\t1\t5\t2,5\t20\t3\t"
                         "0,9061\t3\t190000\t15\t400000\t20\t1500000\t27\t5300000\t35\t7,59\t0\t0\t0\t0\t0\t0\t0\t0\t0\t33030\t0\n"
                         "2026\t2\t14\t21,75\t1\t2\t297270\t33030\t9900\t5700\t2400\t0\t1250,5\t450\t275\t1\t2\t1\t5\t2,5\t20\t3\t"
                         "0,9061\t\t190000\t15\t400000\t20\t1500000\t27\t5300000\t35\t7,59\t0\t0\t0\t0\t0\t0\t0\t0\t0\t33030\t0\n";

// A rate-server process; stopped by its PID when the object goes.
class RateServerProcess {
public:
    // "--port 0" always comes first so the server picks a free port. The constructor then reads
    // standard output until a whole "PORT\t<n>\n" line has arrived. For "PORT\t40123\n", mid(at +
    // 5, …) takes "40123". port stays 0 if the server exits or stays silent for 20 s.
    explicit RateServerProcess(const QStringList& args)
    {
        m_process.start(QStringLiteral(BORDRO_CLI), QStringList { QStringLiteral("rate-server"), QStringLiteral("--port"), QStringLiteral("0") } + args);
        QByteArray out;
        while (m_process.waitForReadyRead(20000)) {
            out += m_process.readAllStandardOutput();
            const qsizetype at = out.indexOf("PORT\t");
            // Waits for the newline after "PORT\t" so a number split across two reads is never
            // parsed half-way.
            if (at >= 0 && out.indexOf('\n', at) > at) {
                port = static_cast<quint16>(out.mid(at + 5, out.indexOf('\n', at) - at - 5).trimmed().toUInt());
                break;
            }
        }
    }
    ~RateServerProcess() { stop(); }
    // Safe to call twice: the destructor calls it again after an explicit stop, and the NotRunning
    // check turns that second call into nothing.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        m_process.waitForFinished(10000);
    }
    quint16 port = 0;

private:
    QProcess m_process;
};

class RateService : public ::testing::Test {
protected:
    // fetchRates waits with the event loop running, which needs a QCoreApplication. The statics
    // keep argc and argv alive as long as the application object, which holds on to them, and the
    // instance check avoids creating a second one.
    static void SetUpTestSuite()
    {
        // The client lets events run while it waits.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "cli_tests";
            static char* argv[] = { name, nullptr };
            static QCoreApplication app(argc, argv);
        }
    }

    // Each test gets a fresh TestDatabase and writes kRatesFile into its folder. Tests that need
    // another file overwrite it or write a second one.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        file = t.folder() + QStringLiteral("/rates.tsv");
        write(file, kRatesFile);
    }

    // The ASSERT here only returns from this helper; the calling test goes on.
    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    services::RateFetch fetch(quint16 port, db::RateTable table, const char* half = "1", int timeoutMs = 5000)
    {
        return services::fetchRates({ QStringLiteral("127.0.0.1"), port, timeoutMs }, table, QStringLiteral("2026"), QString::fromLatin1(half));
    }

    // Runs "rates fetch" as a separate process for 2026/1 against the given port. The extra
    // arguments are appended after --port.
    Result fetchCommand(quint16 port, const char* kind, QStringList more = {})
    {
        return cli(QStringList { QStringLiteral("rates"), QStringLiteral("fetch"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"),
                       QStringLiteral("2026"), QStringLiteral("--half"), QStringLiteral("1"), QStringLiteral("--kind"),
                       QString::fromLatin1(kind), QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QString::number(port) }
            + more);
    }

    // Byte snapshots of the 2026/1 rows in ISCKANOR and VEROR, compared before and after a command
    // to prove nothing moved.
    QString legalRow() { return rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1")); }
    QString taxRow() { return rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1")); }

    testing_support::TestDatabase t;
    QString file;
};

TEST_F(RateService, BothExchangesAreAnsweredAndStoredInPlace)
{
    RateServerProcess server({ QStringLiteral("--rates"), file });
    ASSERT_NE(server.port, 0);
    services::RateFetch legal = fetch(server.port, db::RateTable::Legal);
    ASSERT_TRUE(legal.ok()) << legal.error.toStdString();
    // The legal answer carries 22 values and the tax answer 20, matching the column counts of
    // kLegal plus BES and of kTax.
    EXPECT_EQ(legal.values.size(), 22);
    // Money holds four decimals: "21,75" becomes fromUnits(217500). A Factor holds six: "0,9061"
    // becomes 906100 units. Further down, DVER "7,59" becomes Money 75900.
    EXPECT_EQ(legal.values.value(QStringLiteral("SHD")).value<core::Money>(), core::Money::fromUnits(217500));
    EXPECT_EQ(
        legal.values.value(QStringLiteral("TAK")).value<core::Factor>(), core::Factor::fromUnits(906'100));
    services::RateFetch tax = fetch(server.port, db::RateTable::Tax);
    ASSERT_TRUE(tax.ok()) << tax.error.toStdString();
    EXPECT_EQ(tax.values.size(), 20);
    EXPECT_EQ(tax.values.value(QStringLiteral("DVER")).value<core::Money>(), core::Money::fromUnits(75900));

    // The command stores the delivered columns; YEMEK only with --meal; the columns no answer carries stay.
    const double meal = scalar(t.database(), QStringLiteral("SELECT YEMEK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble();
    Result r = fetchCommand(server.port, "legal");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The command prints values with a decimal point: "1250,5" in the file comes out as
    // "AYRDP\t1250.5".
    EXPECT_TRUE(r.out.contains(QStringLiteral("AYRDP\t1250.5\n"))) << r.out.toStdString();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT AYRDP FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT YEMEK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble(), meal);
    r = fetchCommand(server.port, "legal", { QStringLiteral("--meal"), QStringLiteral("185.25") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT YEMEK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble(), 185.25);

    // SOZPERVOR and VIDVER are columns the tax answer does not carry. Giving them values first
    // shows that a fetch keeps them, and that --dry-run changes nothing at all.
    QSqlQuery(t.database()).exec(QStringLiteral("UPDATE VEROR SET SOZPERVOR=1, VIDVER=3 WHERE YIL='2026' AND DON='1'"));
    const QString before = taxRow();
    r = fetchCommand(server.port, "tax", { QStringLiteral("--dry-run") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(taxRow(), before);
    r = fetchCommand(server.port, "tax");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT SOZPERVOR FROM VEROR WHERE YIL='2026' AND DON='1'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT VIDVER FROM VEROR WHERE YIL='2026' AND DON='1'")).toDouble(), 3.0);

    // A period lacking a value of the answer gets no lines.
    legal = fetch(server.port, db::RateTable::Legal, "2");
    // Half 2 has a blank BES, so the server sends no lines and the client reports 0 of the 23 it
    // expects.
    EXPECT_TRUE(legal.error.contains(QStringLiteral("23 satırdan 0 geldi"))) << legal.error.toStdString();
}

// The base-salary factor is published with six decimals: the answer is taken whole and stored exactly.
TEST_F(RateService, AFactorWithSixDecimalsIsFetchedWhole)
{
    QByteArray text = kRatesFile;
    // Only TAK holds "\t0,9061\t" in the file, so this replaces TAK in both periods with a
    // six-decimal factor.
    text.replace("\t0,9061\t", "\t0,906347\t");
    write(file, text);
    RateServerProcess server({ QStringLiteral("--rates"), file });
    ASSERT_NE(server.port, 0);
    const Result r = fetchCommand(server.port, "legal");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("TAK\t0.906347\n"))) << r.out.toStdString();
    EXPECT_DOUBLE_EQ(
        scalar(t.database(), QStringLiteral("SELECT TAK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'"))
            .toDouble(),
        0.906347);
}

// Every failure leaves the stored row as it was, to the byte, and says why in one line.
TEST_F(RateService, AFailedFetchChangesNothing)
{
    const QString legalBefore = legalRow(), taxBefore = taxRow();
    // Each failure must exit with 1, name its reason, end standard error with kRatesUnchanged, and
    // leave both row snapshots byte-equal.
    const auto unchanged = [&](const Result& r, const char* says) {
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.trimmed().endsWith(services::kRatesUnchanged)) << r.err.toStdString();
        EXPECT_EQ(legalRow(), legalBefore);
        EXPECT_EQ(taxRow(), taxBefore);
    };
    {
        // --cut-after 10 makes the server stop after 10 lines, so legal reports 10 of 23 and tax
        // reports 10 of 20. The legal command also carries --meal to show that YEMEK is not stored
        // either.
        RateServerProcess cut({ QStringLiteral("--rates"), file, QStringLiteral("--cut-after"), QStringLiteral("10") });
        EXPECT_TRUE(fetch(cut.port, db::RateTable::Legal).error.contains(QStringLiteral("kesti (23 satırdan 10 geldi)")));
        unchanged(fetchCommand(cut.port, "legal", { QStringLiteral("--meal"), QStringLiteral("100") }), "23 satırdan 10 geldi");
        unchanged(fetchCommand(cut.port, "tax"), "20 satırdan 10 geldi");
    }
    // The server is started and stopped at once, leaving a port that had a listener and now has
    // none, which gives the "bağlanılamadı" case.
    quint16 gone = 0;
    {
        RateServerProcess stopped({ QStringLiteral("--rates"), file });
        gone = stopped.port;
        stopped.stop();
    }
    EXPECT_TRUE(fetch(gone, db::RateTable::Tax).error.contains(QStringLiteral("bağlanılamadı"))) << fetch(gone, db::RateTable::Tax).error.toStdString();
    unchanged(fetchCommand(gone, "tax"), "Oran servisine bağlanılamadı");
    {
        // --silent accepts the connection and sends nothing; the 300 ms timeout keeps this wait
        // short.
        RateServerProcess silent({ QStringLiteral("--rates"), file, QStringLiteral("--silent") });
        const services::RateFetch f = fetch(silent.port, db::RateTable::Legal, "1", 300);
        EXPECT_TRUE(f.error.contains(QStringLiteral("yanıt vermedi (23 satırdan 0 geldi)"))) << f.error.toStdString();
    }
    {
        QByteArray text = kRatesFile;
        text.replace("\t14\t21,75\t", "\t140\t21,75\t"); // SHI of both periods
        const QString badFile = t.folder() + QStringLiteral("/bad.tsv");
        write(badFile, text);
        RateServerProcess bad({ QStringLiteral("--rates"), badFile });
        unchanged(fetchCommand(bad.port, "legal"), "1. satırı (SHI): DİKKAT! Sigorta İşçi Hissesi Oranı % 0 ile 100 arasında olmalı..");
    }
}

// Garbage, a line without end and a client that says nothing get the connection closed or left alone;
// the server goes on answering.
TEST_F(RateService, TheServerSurvivesBadClients)
{
    // quiet connects and never sends anything. It is checked at the end to show the server left it
    // open while serving others.
    RateServerProcess server({ QStringLiteral("--rates"), file });
    QTcpSocket quiet;
    quiet.connectToHost(QStringLiteral("127.0.0.1"), server.port);
    ASSERT_TRUE(quiet.waitForConnected(5000));
    // The requests are: an unknown request name, 100000 bytes with no line end, half 9, year
    // 20260, and raw bytes. The last one passes an explicit length of 10 so the embedded NUL does
    // not cut it short.
    const QByteArray bad[] = { "GARBAGE\r\n2026\r\n1\r\n\r\n", QByteArray(100000, 'x'), "IKAT1\r\n2026\r\n9\r\n\r\n",
        "IKAT1\r\n20260\r\n1\r\n\r\n", QByteArray("\x00\xff\r\n\r\n\r\n\r\n", 10) };
    for (const QByteArray& request : bad) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), server.port);
        ASSERT_TRUE(s.waitForConnected(5000));
        s.write(request);
        s.waitForBytesWritten(5000);
        // Any data that arrives must be empty. The loop ends when the server closes the connection
        // or stays silent for 5 s, and the next check then requires a closed connection.
        while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(5000))
            EXPECT_TRUE(s.readAll().isEmpty());
        EXPECT_NE(s.state(), QAbstractSocket::ConnectedState);
    }
    // After all the bad clients, a normal fetch must still succeed.
    EXPECT_TRUE(fetch(server.port, db::RateTable::Legal).ok());
    EXPECT_EQ(quiet.state(), QAbstractSocket::ConnectedState);
}

// A bad header, an unknown column or a bad value exits 2, with "<path>: " and the line number on
// standard error and no PORT line. A missing file exits 1. An unknown --bind value or no --rates
// at all exits 2.
TEST_F(RateService, RateServerRefusesABadFileAndDoesNotStart)
{
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        { "YIL\tDONEM\n", "satır 1: YIL: başlık YIL, DNM ile başlamalı" },
        { "YIL\tDNM\tSHI\tNEDIR\n", "satır 1: NEDIR: bilinmeyen sütun" },
        { "YIL\tDNM\tSHI\n2026\t1\t14\n2026\t2\t%14\n", "satır 3: SHI: geçersiz değer" },
    };
    for (const auto& b : bad) {
        write(file, b.text);
        const Result r = cli({ QStringLiteral("rate-server"), QStringLiteral("--rates"), file, QStringLiteral("--port"), QStringLiteral("0") });
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(file + QStringLiteral(": ") + QString::fromUtf8(b.says))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("PORT")));
    }
    EXPECT_EQ(cli({ QStringLiteral("rate-server"), QStringLiteral("--rates"), t.folder() + QStringLiteral("/none.tsv") }).code, 1);
    EXPECT_EQ(cli({ QStringLiteral("rate-server"), QStringLiteral("--rates"), file, QStringLiteral("--bind"), QStringLiteral("yerel") }).code, 2);
    EXPECT_EQ(cli({ QStringLiteral("rate-server") }).code, 2);
}

// The command lines of "rates set" and "rates fetch" with their exit codes.
TEST_F(RateService, RatesSetAndFetchExitCodes)
{
    // Each case's args start from this prefix, which names the database and 2026. Failing set
    // cases must leave the 2026/1 tax row unchanged.
    const QStringList set { QStringLiteral("rates"), QStringLiteral("set"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"), QStringLiteral("2026") };
    const QString before = taxRow();
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        { set + QStringList { "--half", "1", "--set", "SHI=150" }, 2, "0 ile 100 arasında olmalı" },
        { set + QStringList { "--half", "1", "--set", "DVER=1001" }, 2, "0 ile 1000 arasında olmalı" },
        { set + QStringList { "--half", "1", "--set", "STAV=-1" }, 2, "geçerli bir sayı değil" },
        { set + QStringList { "--half", "1", "--set", "NEDIR=1" }, 2, "bilinmeyen sütun" },
        { set + QStringList { "--half", "1", "--set", "SHI" }, 2, "bilinmeyen sütun" },
        { set + QStringList { "--half", "1", "--set", "SHI=1", "--set", "SHI=2" }, 2, "iki kez" },
        { set + QStringList { "--half", "3", "--set", "SHI=1" }, 2, "ENFLASYON FARKI" },
        { set + QStringList { "--half", "4", "--set", "OR1=1" }, 2, "Dönem" },
        { set + QStringList { "--half", "1" }, 2, "en az bir" },
        { set + QStringList { "--half", "1", "--set", "UST2=100" }, 3, "2. Dilim Üst Sınırı" },
        { set + QStringList { "--half", "1", "--set", "OR1=16", "--set", "SHI=15" }, 0, "" },
        { set + QStringList { "--half", "3", "--set", "OR1=16" }, 0, "" },
        { { "rates", "fetch", "--db", t.path(), "--year", "2026", "--half", "1", "--kind", "tax", "--meal", "5", "--host", "x" }, 2, "--meal" },
        { { "rates", "fetch", "--db", t.path(), "--year", "2026", "--half", "1", "--kind", "both" }, 2, "legal ya da tax" },
        { { "rates", "fetch", "--db", t.path(), "--year", "2026", "--half", "3", "--kind", "legal", "--host", "x" }, 2, "Dönem" },
        { { "rates", "fetch", "--db", t.path(), "--year", "2026", "--half", "1", "--kind", "legal", "--host", "x", "--meal", "abc" }, 2,
            "Yemek Ücretini Kontrol" },
        { { "rates", "nothing" }, 2, "list, set, fetch" },
    };
    for (const auto& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // Only set commands that fail are checked against before; the fetch cases never write.
        if (c.code != 0 && c.args.contains(QStringLiteral("set"))) {
            EXPECT_EQ(taxRow(), before);
        }
    }
    // Both tables are one change: the legal value given beside a refused tax value is not kept either.
    const QString taxBefore = taxRow();
    // SHI=14 is valid, but UST2=100 is refused with exit 3. Both tables belong to one change, so
    // SHI keeps 15 from the earlier success.
    const Result both = cli(set + QStringList { "--half", "1", "--set", "SHI=14", "--set", "UST2=100" });
    EXPECT_EQ(both.code, 3) << both.err.toStdString();
    EXPECT_TRUE(both.err.contains(QStringLiteral("2. Dilim Üst Sınırı"))) << both.err.toStdString();
    EXPECT_EQ(taxRow(), taxBefore);
    // The half-3 row holds only the OR1 stored by its own successful case; UST1 stays NULL.
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT OR1 FROM VEROR WHERE YIL='2026' AND DON='3'")).toDouble(), 16.0);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT SHI FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble(), 15.0);
    EXPECT_TRUE(scalar(t.database(), QStringLiteral("SELECT UST1 FROM VEROR WHERE YIL='2026' AND DON='3'")).isNull());
}

} // namespace
