#pragma once
// Progress of a long command on standard error, and only when that is a terminal: a script reading the
// command's output or its messages never sees it.
#include "services/progress.h"

#include <QElapsedTimer>

namespace cli {

class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress(); // ends the progress line
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    services::Progress progress();
    // The line written for a step: "Bordro kaydediliyor... 250/10000 (%2)".
    static QString lineOf(const QString& what, int done, int total);

private:
    bool m_terminal;
    bool m_written = false;
    QElapsedTimer m_last;
};

} // namespace cli
