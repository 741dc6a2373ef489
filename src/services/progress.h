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

// The message of a job stopped by its user.
inline QString stoppedMessage()
{
    return QStringLiteral("İşlem iptal edildi; hiçbir değişiklik yapılmadı.");
}

} // namespace services
