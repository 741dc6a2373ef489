#pragma once
#include <QStringList>

namespace cli {

// "worker detail": one worker's identity, balances and latest stored payroll months (screen TFRMPERDETAY).
int runWorkerOverview(const QStringList& args);

} // namespace cli
