// rate-server refuses at start a rates file that cannot answer one of the two requests (its columns
// blank for every period), naming the blank columns; a file that answers both starts, and a period
// that cannot answer is named as a warning.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The full header of a rates file, tab-separated and ending in a newline. A period row is built as
// "YIL\tDNM\t" + kLegal + the BES value + "\t" + kTax, so each case chooses only whether BES is
// blank.
const QByteArray kHeader = "YIL\tDNM\tSHI\tSHD\tISSIZI\tISSIZD\tSTAV\tSTAB\tSAKDER1\tSAKDER2\tSAKDER3\tINDIRIM\tAYRDP\tCYRDP1\tCYRDP2\t"
                           "SENDIKA\tISKAZ\tANA\tHAS\tHASAC\tMALYAS\tISSIZ\tTAK\tBES\tUST1\tOR1\tUST2\tOR2\tUST3\tOR3\tUST4\tOR4\tDVER\t"
                           "BEKOR\tEV1OR\tEV2OR\tCOC1OR\tCOC2OR\tCOC3OR\tCOC4OR\tCOC5OR\tCOC6OR\tASUCR\tAGIUST\n";
// The 21 values from SHI to TAK, each followed by a tab and written with a decimal comma, so the
// field after it is BES.
const QByteArray kLegal = "14\t21,75\t1\t2\t297270\t33030\t9900\t5700\t2400\t0\t1250,5\t450\t275\t1\t2\t1\t5\t2,5\t20\t3\t0,9061\t";
// The 20 values from UST1 to AGIUST, ending the row with a newline.
const QByteArray kTax = "190000\t15\t400000\t20\t1500000\t27\t5300000\t35\t7,59\t0\t0\t0\t0\t0\t0\t0\t0\t0\t33030\t0\n";

// code is -100 when the server reached "PORT", the exit code when the process ended by itself, and
// -1 when it crashed.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// A server that starts is stopped by its PID; a refused file ends the process by itself.
Result startServer(const QString& file)
{
    // Port 0 lets the server take any free port, so the test never depends on a fixed one.
    QProcess p;
    p.start(QStringLiteral(BORDRO_CLI), { QStringLiteral("rate-server"), QStringLiteral("--rates"), file, QStringLiteral("--port"), QStringLiteral("0") });
    QByteArray out;
    bool listening = false;
    // Reads standard output until a "PORT\t" line appears. The loop also stops when no output
    // comes for 10 s or the process has ended, which is how a refused file shows up.
    while (!listening && p.waitForReadyRead(10000)) {
        out += p.readAllStandardOutput();
        listening = out.contains("PORT\t");
    }
    // A process still running has reached listening and must be ended with SIGTERM. A refused one
    // has already exited, and the wait only collects its status.
    if (p.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        p.waitForFinished(10000);
    } else {
        p.waitForFinished(10000);
    }
    out += p.readAllStandardOutput();
    // After SIGTERM the exit code says nothing about the file, so -100 stands in for "listened".
    // The test expects 2 for each refusal and -100 for the file that starts.
    return { listening ? -100 : (p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1), QString::fromUtf8(out),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(RateServerStart, AFileThatCannotAnswerARequestIsRefusedNamingTheBlankColumns)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/oranlar.tsv");
    const struct {
        const char* name;
        QByteArray text;
        QStringList says;
    } cases[] = {
        { "every period lacks BES", kHeader + "2026\t1\t" + kLegal + "\t" + kTax + "2026\t2\t" + kLegal + "\t" + kTax,
            { QStringLiteral("kanuni oranlar isteği hiçbir dönem için yanıtlanamaz"), QStringLiteral("2026/1: BES"),
                QStringLiteral("2026/2: BES") } },
        { "no tax column", "YIL\tDNM\tSHI\tSHD\n2026\t1\t14\t21,75\n",
            { QStringLiteral("vergi oranları isteği hiçbir dönem için yanıtlanamaz"), QStringLiteral("2026/1: UST1, OR1, UST2"),
                QStringLiteral("kanuni oranlar isteği"), QStringLiteral("ISSIZI") } },
        { "tax columns left empty", kHeader + "2026\t1\t" + kLegal + "3" + QByteArray("\t").repeated(20) + "\n",
            { QStringLiteral("vergi oranları isteği hiçbir dönem için yanıtlanamaz"), QStringLiteral("AGIUST") } },
        { "no period", kHeader, { QStringLiteral("dönem satırı yok") } },
    };
    // The same path is truncated and rewritten for each case, so no case sees a row left over from
    // the one before.
    for (const auto& c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        const Result r = startServer(file);
        EXPECT_EQ(r.code, 2) << c.name << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(file + QStringLiteral(": oran servisi bu dosyayla başlatılamaz."))) << c.name << r.err.toStdString();
        for (const QString& s : c.says)
            EXPECT_TRUE(r.err.contains(s)) << c.name << ": " << s.toStdString() << "\n" << r.err.toStdString();
        // No "PORT" line means the server never listened, even though it did exit with code 2.
        EXPECT_FALSE(r.out.contains(QStringLiteral("PORT"))) << c.name;
    }

    // One period answers both: the server starts and names the period that cannot.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Period 1 carries BES=3 and period 2 leaves it blank. One period that answers both requests
    // is enough to start, and the blank one comes back as an UYARI line on standard error.
    f.write(kHeader + "2026\t1\t" + kLegal + "3\t" + kTax + "2026\t2\t" + kLegal + "\t" + kTax);
    f.close();
    const Result r = startServer(file);
    EXPECT_EQ(r.code, -100) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("UYARI: kanuni oranlar isteği bu dönem için yanıtlanmaz; boş sütunlar 2026/2: BES")))
        << r.err.toStdString();
}

} // namespace
