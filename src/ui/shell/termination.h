#pragma once
// SIGTERM and SIGINT close the desktop program as "ÇIKIŞ" does. The database client installs its own
// handlers for them when it starts (and they would swallow the signal), so ours are installed again
// after the first connection.
#include <functional>

namespace ui {

// Calls `onSignal` on the user-interface thread when SIGTERM or SIGINT arrives. May be called again to
// take the signals back from a library that replaced the handlers.
void closeOnTerminationSignals(std::function<void()> onSignal);

} // namespace ui
