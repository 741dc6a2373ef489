/*
 * Draws one progress line on standard error, and only when that is a terminal. progress() hands
 * out a callback bound to this object, so the object must outlive every use of it. Each report
 * clears the line and redraws it. The destructor erases the line only if something was drawn.
 */
#include "cli/terminal_progress.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

TerminalProgress::TerminalProgress()
    : m_terminal(::isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    if (m_written)
        std::fputs("\r\033[K", stderr);
}

QString TerminalProgress::lineOf(const QString& what, int done, int total)
{
    // A total of zero or less shows the text alone, which also avoids dividing by zero below.
    if (total <= 0)
        return what;
    // done is widened to 64 bits before the multiply so a large count cannot overflow; 250 of
    // 10000 gives 250*100/10000 = 2.
    return QStringLiteral("%1 %2/%3 (%%4)").arg(what).arg(done).arg(total).arg(qint64(done) * 100 / total);
}

services::Progress TerminalProgress::progress()
{
    services::Progress p;
    if (!m_terminal)
        return p;
    p.report = [this](const QString& what, int done, int total) {
        // A few lines a second at most, and always the last one.
        if (m_written && m_last.isValid() && m_last.elapsed() < 200 && !(total > 0 && done >= total))
            return;
        m_last.restart();
        std::fprintf(stderr, "\r\033[K%s", lineOf(what, done, total).toLocal8Bit().constData());
        std::fflush(stderr);
        m_written = true;
    };
    return p;
}

} // namespace cli
