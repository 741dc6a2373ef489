#pragma once
// What a screen or a command works in: the open payroll database, the session (working year, user,
// rights, institution settings), its pending audit record and the code lists of the choices. Screens
// and commands hold a workspace and hand it to the services; they never hold a connection or build a
// row gateway themselves. A workspace is a cheap value: copies share the same state.
#ifndef Q_MOC_RUN
#include "db/error.h"
#include "services/definitions/pick_lists.h"
#include "services/shell/session.h"
#endif

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace services {

// The failure of a read or write as the services report it (kind, the program's text, the server's).
using Error = db::Error;

class Workspace {
public:
    // The desktop program: the main window's session over the open payroll connection.
    Workspace(QSqlDatabase connection, Session& session);
    // A command or a test: a session of its own, with the defaults of an empty one.
    explicit Workspace(QSqlDatabase connection);

    Session& session() const;
    PendingAudit& audit() const { return session().audit; }
    // The working year and the unit of the session, as most screens start from them.
    const QString& year() const { return session().calyil; }

    // The lists are read once and kept until reloadPickLists(): a definition screen that changes a
    // unit, position, union or pension company calls it. A failed read is not kept, so the next call
    // tries again; `error` then says why.
    const PickLists& pickLists(QString* error = nullptr) const;
    void reloadPickLists() const;

    // The services read and write through the workspace's connection; passing the workspace where a
    // service takes a connection hands it over.
    QSqlDatabase connection() const;
    operator QSqlDatabase() const { return connection(); }

    bool isOpen() const;
    // The database's name as it was opened ("host:path" on a server).
    QString databaseName() const { return connection().databaseName(); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The program's payroll database, once it is open, as a workspace over `session`.
Workspace payrollWorkspace(Session& session);
// The same with a session of its own (the command line).
Workspace payrollWorkspace();

} // namespace services
