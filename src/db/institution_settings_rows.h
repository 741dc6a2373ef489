#pragma once
// PTANIM as the institution settings screen edits it: every column it may change, with what each holds.
// The schema version VER is not among them: only the upgrade writes it.
#include "db/error.h"
#include "db/reference_rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace db {

struct SettingsColumn {
    enum class Kind { Text, SmallInt, Integer, Number };
    const char* name;
    Kind kind;
    int width = 0; // characters of a text column
};

// The edited columns of PTANIM.
const std::vector<SettingsColumn>& institutionSettingsColumns();
const SettingsColumn* institutionSettingsColumn(const QString& name);

// True when every character can be stored in a WIN1254 column.
bool fitsWin1254(const QString& text);

class InstitutionSettingsRows {
public:
    explicit InstitutionSettingsRows(QSqlDatabase database);

    // The edited columns by name (texts trimmed, NULL as an invalid QVariant); `found` false when the
    // table has no row.
    Error read(QVariantMap& values, bool& found) const;
    // Writes the named columns that are edited columns (others are ignored) into the single row, or
    // adds the row when there is none. Call inside a unit of work.
    Error write(const QVariantMap& values);

    // Provinces by name, districts of a province by name.
    std::vector<CodeName> provinces(Error& error) const;
    std::vector<CodeName> districts(int province, Error& error) const;
    // Every worker unit, by name (active and passive: a passive unit may still be the paying unit).
    std::vector<CodeName> workerUnits(Error& error) const;

private:
    std::vector<CodeName> list(const QString& sql, const QVariantList& values, Error& error) const;
    QSqlDatabase m_db;
};

} // namespace db
