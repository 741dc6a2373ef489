#pragma once
// TANIMOKU: the institution settings row copied into the session.
#include "services/shell/session.h"

#include <QSqlDatabase>

namespace services {

// Re-reads the single PTANIM row; CALYIL takes CYIL. Returns an empty string on success, else the
// program's message (the session keeps its previous values then).
QString TANIMOKU(const QSqlDatabase& database, Session& session);

} // namespace services
