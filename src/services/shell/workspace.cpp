/*
 * Holds a workspace's connection, session and cached pick lists in one heap State behind a shared
 * pointer, so every copy of a Workspace sees the same session and the same cache. The const
 * methods change that shared State, not the Workspace itself. The two payrollWorkspace overloads
 * wrap the program's payroll connection.
 */
#include "services/shell/workspace.h"

#include "db/connection.h"

namespace services {

struct Workspace::State {
    QSqlDatabase connection;
    Session* session = nullptr;
    std::unique_ptr<Session> own;
    PickLists lists;
    bool listsRead = false;
};

Workspace::Workspace(QSqlDatabase connection, Session& session)
    : m_state(std::make_shared<State>())
{
    m_state->connection = std::move(connection);
    // Only the address is kept, so the caller's session must outlive every copy of this workspace.
    m_state->session = &session;
}

Workspace::Workspace(QSqlDatabase connection)
    : m_state(std::make_shared<State>())
{
    m_state->connection = std::move(connection);
    m_state->own = std::make_unique<Session>();
    // The session lives inside the shared State, so this pointer stays valid however the workspace
    // is copied.
    m_state->session = m_state->own.get();
}

Session& Workspace::session() const { return *m_state->session; }

const PickLists& Workspace::pickLists(QString* error) const
{
    if (!m_state->listsRead) {
        QString problem;
        m_state->lists = loadPickLists(m_state->connection, &problem);
        m_state->listsRead = problem.isEmpty();
        if (error)
            *error = problem;
    } else if (error) {
        error->clear();
    }
    return m_state->lists;
}

void Workspace::reloadPickLists() const
{
    m_state->listsRead = false;
    m_state->lists = {};
}

QSqlDatabase Workspace::connection() const { return m_state->connection; }

bool Workspace::isOpen() const { return m_state->connection.isOpen(); }

Workspace payrollWorkspace(Session& session) { return Workspace(db::payrollConnection().database(), session); }

Workspace payrollWorkspace() { return Workspace(db::payrollConnection().database()); }

} // namespace services
