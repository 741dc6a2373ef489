#pragma once
// A stop asked of a command-line process (SIGTERM, SIGINT), as the commands see it: whether one came,
// whether statements are refused, and the server's own end when it was meant to run until stopped.
#include "db/interruption.h"

namespace services {

using db::acknowledgeStop;
using db::statementsStopped;
using db::stopRequested;

} // namespace services
