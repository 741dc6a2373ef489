#include "ui/toolkit/progress_window.h"

#include <QApplication>
#include <QProgressDialog>

namespace ui {

namespace {

int delayMs = 400;

}

void ProgressWindow::setDelay(int milliseconds)
{
    delayMs = milliseconds;
}

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title, bool cancellable)
    : m_parent(parent)
    , m_title(title)
    , m_cancellable(cancellable)
{
    m_started.start();
    m_lastEvents.start();
}

ProgressWindow::~ProgressWindow()
{
    delete m_dialog.data();
}

services::Progress ProgressWindow::progress()
{
    services::Progress p;
    p.report = [this](const QString& what, int done, int total) { update(what, done, total); };
    if (m_cancellable)
        p.stop = [this] {
            keepResponsive();
            return m_cancelled;
        };
    return p;
}

void ProgressWindow::update(const QString& what, int done, int total)
{
    if (!what.isEmpty())
        m_what = what;
    if (!m_dialog && m_started.elapsed() >= delayMs) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(m_title);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumWidth(360);
        if (m_cancellable) {
            m_dialog->setCancelButtonText(QStringLiteral("İptal"));
            QObject::connect(m_dialog.data(), &QProgressDialog::canceled, m_dialog.data(), [this] { m_cancelled = true; });
        } else {
            m_dialog->setCancelButton(nullptr);
        }
    }
    if (m_dialog) {
        // Shown before its value is set: a modal dialog's setValue lets events through, and they must
        // find it standing.
        if (!m_dialog->isVisible()) {
            m_dialog->show();
            m_lastEvents.invalidate(); // painted at once
        }
        m_dialog->setLabelText(m_cancelled ? QStringLiteral("Durduruluyor...") : m_what);
        m_dialog->setMaximum(total > 0 ? total : 0);
        if (total > 0)
            m_dialog->setValue(std::min(done, total));
    }
    keepResponsive();
}

void ProgressWindow::keepResponsive()
{
    // Painting every few tens of milliseconds. Input only once the window stands modal over the screens,
    // so that nothing but its "İptal" can be clicked while the job holds the database.
    if (m_lastEvents.isValid() && m_lastEvents.elapsed() < 40)
        return;
    m_lastEvents.restart();
    QApplication::processEvents(m_dialog && m_dialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
}

} // namespace ui
