#pragma once
// What a long job tells whoever waits for it, and how it is asked to stop. A job that can stop safely
// checks stopRequested() between steps and then leaves nothing half-done (its unit of work rolls back).
#include <QString>

#include <functional>

namespace services {

struct Progress {
    // `done` of `total` steps; total 0 when the amount of work is not known.
    std::function<void(const QString& what, int done, int total)> report;
    std::function<bool()> stop;

    void step(const QString& what, int done = 0, int total = 0) const
    {
        if (report)
            report(what, done, total);
    }
    bool stopRequested() const { return stop && stop(); }
    explicit operator bool() const { return bool(report) || bool(stop); }
};

// While it lives, the long steps deep inside a job on this thread (an office process waited for, the pages
// of a printout laid out) report to its progress, without every layer between passing it on. An inner
// scope stands for the outer one until it ends.
class ProgressScope {
public:
    explicit ProgressScope(Progress progress)
        : m_progress(std::move(progress))
        , m_outer(s_current)
    {
        s_current = &m_progress;
    }
    ~ProgressScope() { s_current = m_outer; }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // The innermost scope's progress; one that does nothing outside any scope.
    static const Progress& current()
    {
        static const Progress none;
        return s_current ? *s_current : none;
    }

private:
    Progress m_progress;
    const Progress* m_outer;
    static inline thread_local const Progress* s_current = nullptr;
};

// The message of a job stopped by its user.
inline QString stoppedMessage()
{
    return QStringLiteral("İşlem iptal edildi; hiçbir değişiklik yapılmadı.");
}

} // namespace services
