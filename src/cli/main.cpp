// bordro-cli: the program's services without a screen, for administrators, automation and tests.
#include "cli/commands.h"
#include "db/connection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KEVRA"));
    QCoreApplication::setApplicationName(QStringLiteral("bordro-cli"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int rc = cli::dispatch(args);
    db::releaseConnections();
    return rc;
}
