#pragma once
// The window of a long job: what it is doing, how far it is, and "İptal" where stopping is safe. It shows
// itself only when the job lasts (a short job never flashes a window), and keeps the screens painted
// while the job runs on the screen's own thread.
#include "services/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace ui {

class ProgressWindow {
public:
    // cancellable: the job checks Progress::stopRequested() and leaves nothing half-done when stopped.
    ProgressWindow(QWidget* parent, const QString& title, bool cancellable);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // The callbacks to hand to the job.
    services::Progress progress();
    void update(const QString& what, int done, int total);
    bool cancelled() const { return m_cancelled; }
    // Asks the job to stop as "İptal" does (tests, and the window's close button).
    void cancel() { m_cancelled = true; }
    // The dialog once it is shown; null before.
    QProgressDialog* dialog() const { return m_dialog; }
    // Milliseconds before the window shows itself.
    static void setDelay(int milliseconds);

private:
    void keepResponsive();

    QWidget* m_parent;
    QString m_title;
    bool m_cancellable;
    bool m_cancelled = false;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    QString m_what;
};

} // namespace ui
