// bordro-cli stopped by SIGTERM or SIGINT in the middle of a monthly run, and two runs of the same new
// month at once: the month is stored completely or not at all, and the user reads one Turkish line
// saying which, never the driver's English and never a worker who had nothing to do with it.
#include "support/cli_process.h"
#include "support/test_database.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

using Result = testing_support::CliResult;

void start(QProcess& p, const QString& home, const QStringList& args) { testing_support::startCli(p, home, args); }
Result finish(QProcess& p, int timeoutMs = 120000) { return testing_support::finishCli(p, timeoutMs); }

QStringList runArgs(const QString& db)
{
    return { QStringLiteral("run"), QStringLiteral("--db"), db, QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
        QStringLiteral("3") };
}

int storedRows(const QString& path)
{
    db::Connection c(QStringLiteral("stored-rows"));
    if (!c.open({ path, QStringLiteral("SYSDBA"), QString() }).isEmpty())
        return -1;
    return scalar(c.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3")).toInt();
}

QStringList nonEmptyLines(const QString& text)
{
    QStringList lines;
    for (const QString& l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

// Enough workers that a run takes a while, so that signals land before, during and after its commit.
constexpr int kWorkers = 8000;

TEST(StopSignals, ARunIsStoredCompletelyOrNotAtAllAndSaysWhich)
{
    QTemporaryDir home;
    // An undisturbed run: how many rows a month has and what a run prints on its own.
    int full = 0;
    QStringList ownWarnings;
    {
        testing_support::TestDatabase t(kWorkers, 2026, 3);
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        t.close();
        QProcess p;
        start(p, home.path(), runArgs(t.path()));
        const Result r = finish(p);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        full = storedRows(t.path());
        ASSERT_GT(full, 0);
        ownWarnings = nonEmptyLines(r.err);
    }
    const QString stopped = QStringLiteral("İşlem durduruldu; hiçbir kayıt değişmedi.");
    const struct {
        int signal;
        int afterMs;
    } tries[] = { { SIGTERM, 200 }, { SIGINT, 600 }, { SIGTERM, 1200 }, { SIGINT, 1800 }, { SIGTERM, 2100 }, { SIGTERM, 2300 },
        { SIGTERM, 2600 }, { SIGTERM, 3200 } };
    int stoppedCount = 0;
    for (const auto& attempt : tries) {
        const std::string which = "signal " + std::to_string(attempt.signal) + " after " + std::to_string(attempt.afterMs) + " ms";
        testing_support::TestDatabase t(kWorkers, 2026, 3);
        ASSERT_TRUE(t.error().isEmpty());
        t.close();
        QProcess p;
        start(p, home.path(), runArgs(t.path()));
        ASSERT_TRUE(p.waitForStarted(10000));
        QThread::msleep(static_cast<unsigned long>(attempt.afterMs));
        if (p.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(p.processId()), attempt.signal);
        const Result r = finish(p, 30000);
        const int rows = storedRows(t.path());
        QStringList extra = nonEmptyLines(r.err);
        for (const QString& w : ownWarnings)
            extra.removeOne(w);
        if (r.code == 0) {
            EXPECT_EQ(rows, full) << which;
            EXPECT_TRUE(r.out.contains(QStringLiteral("personel yazıldı"))) << which << r.out.toStdString();
            // Nothing but, when the stop met the commit, the line saying the month was completed.
            EXPECT_LE(extra.size(), 1) << which << r.err.toStdString();
            for (const QString& line : extra)
                EXPECT_TRUE(line.contains(QStringLiteral("tamamlan"))) << which << line.toStdString();
        } else {
            ++stoppedCount;
            EXPECT_EQ(r.code, 1) << which << r.err.toStdString();
            EXPECT_EQ(rows, 0) << which;
            // Only the stop line: no English from the driver, no worker blamed.
            EXPECT_EQ(extra, QStringList { stopped }) << which << r.err.toStdString();
        }
    }
    // The early signals at least stop the run.
    EXPECT_GT(stoppedCount, 0);
}

TEST(StopSignals, ACommandWaitingOnAServiceIsStoppedWithoutAFileLeft)
{
    // A backup is a long service call that no statement check reaches: it too ends on the signal, and
    // no partial backup stays under the name asked for.
    testing_support::TestDatabase t(kWorkers, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    t.close();
    QTemporaryDir home;
    const QString out = t.folder() + QStringLiteral("/yedek.fbk");
    QProcess p;
    start(p, home.path(), { QStringLiteral("backup"), QStringLiteral("--db"), t.path(), QStringLiteral("--out"), out });
    ASSERT_TRUE(p.waitForStarted(10000));
    QThread::msleep(200);
    if (p.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const Result r = finish(p, 30000);
    if (r.code == 0) {
        EXPECT_TRUE(QFile::exists(out));
    } else {
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_EQ(nonEmptyLines(r.err), QStringList { QStringLiteral("İşlem durduruldu; hiçbir kayıt değişmedi.") }) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(RunConflicts, TwoRunsOfTheSameNewMonthStoreItOnceAndTheOtherIsRefused)
{
    testing_support::TestDatabase t(kWorkers, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    t.close();
    QTemporaryDir home;
    QProcess a, b;
    start(a, home.path(), runArgs(t.path()));
    start(b, home.path(), runArgs(t.path()));
    const Result ra = finish(a), rb = finish(b);
    const Result& winner = ra.code == 0 ? ra : rb;
    const Result& loser = ra.code == 0 ? rb : ra;
    ASSERT_EQ(winner.code, 0) << ra.err.toStdString() << rb.err.toStdString();
    EXPECT_EQ(loser.code, 3) << loser.err.toStdString();
    EXPECT_FALSE(loser.err.contains(QStringLiteral("violation"))) << loser.err.toStdString();
    // Refused by the other workstation's write (naming the month) or, when it came late, by the
    // question of a stored month.
    const bool busy = loser.err.contains(QStringLiteral("2026 yılı MART ayının bordrosu (tüm birimler)"))
        && loser.err.contains(QStringLiteral("başka bir iş istasyonunda"));
    const bool asked = loser.err.contains(QStringLiteral("MAASLARI YAPILMIŞTIR"));
    EXPECT_TRUE(busy || asked) << loser.err.toStdString();
    EXPECT_FALSE(QRegularExpression(QStringLiteral("[A-Za-z]+ [A-Za-z]+ of ")).match(loser.err).hasMatch()) << loser.err.toStdString();
    EXPECT_GT(storedRows(t.path()), 0);
}

} // namespace
