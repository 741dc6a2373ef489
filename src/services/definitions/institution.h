#pragma once
// The institution settings row PTANIM as the "GENEL TANIMLAR" screen edits it: read, checked and written
// in one unit of work. The schema version VER is never written here.
#include "db/institution_settings_rows.h"
#include "db/reference_rows.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace services {

// Values by column name: texts as QString, whole numbers as int, GUNSAAT as a count of ten-thousandths
// (qint64, as money is held in records); an invalid QVariant is an empty field.
using InstitutionValues = QVariantMap;

// The columns of the settings row, as the screen sizes its editors by them.
using db::SettingsColumn;
using db::institutionSettingsColumn;

// The schema version (VER) as stored, trimmed; empty when the row is missing or cannot be read.
QString schemaVersion(QSqlDatabase database, db::Error& error);

struct InstitutionData {
    InstitutionValues values;
    bool stored = false; // false: the table has no row yet; saving adds it
};
db::Error loadInstitution(const QSqlDatabase& database, InstitutionData& data);

// A value the row cannot take: the column and the text to show.
struct InstitutionProblem {
    QString column;
    QString message;
    bool ok() const { return message.isEmpty(); }
};
// The caption of a column on the screen ("Kurum Adı" for KURUM).
QString institutionCaption(const QString& column);
InstitutionProblem checkInstitution(const InstitutionValues& values);
// Checks, then writes every edited column in one unit of work. A refused value writes nothing.
InstitutionProblem saveInstitution(QSqlDatabase database, const InstitutionValues& values);

// The choices of the coded settings, each text beginning with its code where the code is a digit, as
// the screen lists them; and the text shown for a stored code.
struct CodedSetting {
    const char* column;
    std::vector<std::pair<QString, QString>> choices; // code, text
};
const std::vector<CodedSetting>& institutionCodedSettings();
// The choice texts of the bank file kind and the text of a stored kind.
std::vector<std::pair<QString, QString>> bankFileChoices();
QString bankFileText(const QString& code);
// "Hayır" for "H" and "Evet" for anything else: how FMSSKMAT and FARKSSKMAT are read by the payroll.
QString includedInBaseText(const QString& stored);

// The port the bank mail is sent through; the row has no port column.
inline constexpr int kBankMailPort = 8443;

// The login and audit switches are shown to the built-in user "KEVRA" only: the logged-in user, else
// the one remembered in the user's settings.
bool seesAccessSwitches(const Session& session);

std::vector<db::CodeName> provinces(const QSqlDatabase& database, QString* error = nullptr);
std::vector<db::CodeName> districts(const QSqlDatabase& database, int province, QString* error = nullptr);
std::vector<db::CodeName> workerUnits(const QSqlDatabase& database, QString* error = nullptr);

} // namespace services
