#include "db/interruption.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace db {

namespace {

    // Time the command has to reach a check and roll back on its own before the watcher ends it.
    constexpr std::chrono::milliseconds kGrace { 700 };

    std::atomic<bool> g_stop { false };
    std::atomic<int> g_openUnits { 0 };
    std::mutex g_mutex;
    std::condition_variable g_commitDone;
    // Under g_mutex:
    bool g_committing = false;
    int g_commits = 0;
    bool g_acknowledged = false;
    bool g_reported = false;
    int g_finalStatus = 1;

    QString completedText()
    {
        return QStringLiteral("Durdurma isteği geldiğinde kayıt tamamlanmıştı (ya da sürüyordu ve tamamlandı); "
                              "kayıtlar eksiksiz duruyor.");
    }

    QString partlyKeptText()
    {
        return QStringLiteral("İşlem durduruldu; tamamlanmış kayıtlar korundu, sonraki adımlar yapılmadı.");
    }

    void writeLine(const QString& text)
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    // Under g_mutex: prints the outcome once and fixes the exit status.
    int reportLocked(int commandStatus)
    {
        if (g_reported)
            return g_finalStatus;
        g_reported = true;
        if (g_commits == 0) {
            writeLine(stoppedNothingChanged());
            g_finalStatus = 1;
        } else if (commandStatus == 0 && g_openUnits.load() == 0) {
            writeLine(completedText());
            g_finalStatus = 0;
        } else {
            writeLine(partlyKeptText());
            g_finalStatus = 1;
        }
        return g_finalStatus;
    }

    void watch(sigset_t set)
    {
        for (;;) {
            int caught = 0;
            if (sigwait(&set, &caught) != 0 || g_stop.exchange(true))
                continue;
            std::this_thread::sleep_for(kGrace);
            std::unique_lock lock(g_mutex);
            g_commitDone.wait(lock, [] { return !g_committing; });
            if (g_acknowledged)
                continue;
            // Still running: a long read, a service or a wait that no check reaches. Nothing uncommitted
            // survives the process, and no commit can start while the lock is held.
            const int status = reportLocked(g_openUnits.load() == 0 ? 0 : 1);
            ::_exit(status);
        }
    }

} // namespace

QString stoppedNothingChanged() { return QStringLiteral("İşlem durduruldu; hiçbir kayıt değişmedi."); }

void watchStopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // Threads made later (the database engine's among them) inherit the mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(watch, set).detach();
}

bool stopRequested() { return g_stop.load(); }

bool statementsStopped()
{
    if (!g_stop.load())
        return false;
    if (g_openUnits.load() > 0)
        return true;
    std::lock_guard lock(g_mutex);
    return g_commits == 0;
}

bool enterCommit()
{
    std::lock_guard lock(g_mutex);
    if (g_stop.load())
        return false;
    g_committing = true;
    return true;
}

void leaveCommit(bool committed)
{
    {
        std::lock_guard lock(g_mutex);
        g_committing = false;
        if (committed)
            ++g_commits;
    }
    g_commitDone.notify_all();
}

void unitOpened() { ++g_openUnits; }

void unitClosed() { --g_openUnits; }

void acknowledgeStop()
{
    std::lock_guard lock(g_mutex);
    g_acknowledged = true;
}

int statusAfterStop(int status)
{
    if (!g_stop.load())
        return status;
    std::lock_guard lock(g_mutex);
    if (g_acknowledged)
        return status;
    return reportLocked(status);
}

} // namespace db
