/*
 * Turns SIGTERM and SIGINT into a callback on the Qt event loop. The handler only writes one byte
 * into a socket pair, and a notifier on the other end runs the stored callback. The pair and the
 * notifier are made once; each later call just swaps the callback and installs both handlers
 * again.
 */
#include "ui/shell/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {

namespace {

    int g_pipe[2] = { -1, -1 };

    // Only async-signal-safe work here: one byte to the user-interface thread.
    void onTerminationSignal(int signal)
    {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    }

} // namespace

void closeOnTerminationSignals(std::function<void()> onSignal)
{
    // Static so that the notifier's lambda, which is made only on the first call, always runs the
    // latest callback.
    static std::function<void()> handler;
    handler = std::move(onSignal);
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
            return;
        auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(g_pipe[0], &byte, 1);
            notifier->setEnabled(false); // one close is enough
            if (handler)
                handler();
        });
    }
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace ui
