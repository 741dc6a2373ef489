#pragma once
// The personnel registry as the registry screens and `bordro-cli registry` use it: checking a record
// before it is saved, saving it, deleting a person nothing refers to, the workers' search list and moving
// a worker to another unit. Every write is one unit of work.
#include "db/registry_rows.h"
#include "services/definitions/pick_lists.h"
#include "services/definitions/units.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace services {

using RegistryListRow = db::RegistryListRow;
using WorkerSearchRow = db::WorkerSearchRow;

// A registry record by column name: texts as QString, codes as int, dates as QDate, empty as null.
using RegistryRecord = QVariantMap;

// The registry screen's list: every person, by SSN (`bySsn`) or by name; `workersOnly` the people of this
// program only (an institution whose registry also holds the civil-servant program's people).
std::vector<RegistryListRow> registryList(const QSqlDatabase& database, bool bySsn, bool workersOnly, QString* error);
// The worker search's list: the workers' unit rows, of one unit or of all (`bkod` 0).
std::vector<WorkerSearchRow> workerSearchList(const QSqlDatabase& database, int bkod, QString* error);

// The record screen's choices: the education levels by code, the provinces and a province's districts.
struct RegistryChoices {
    std::vector<CodeName> education;
    std::vector<std::pair<int, QString>> provinces;
};
db::Error registryChoices(const QSqlDatabase& database, RegistryChoices& choices);
db::Error registryDistricts(const QSqlDatabase& database, int ilkod, std::vector<std::pair<int, QString>>& districts);
// The stored record of the person; `found` false when there is none.
db::Error loadRegistryRecord(const QSqlDatabase& database, int pkayno, RegistryRecord& record, bool& found);
// The length a typed text of the column may have; none for a column the registry does not know and for a
// number column, whose field takes what its check allows (a length of 0 would take nothing and blank the
// stored value, which the next save would then wipe).
std::optional<int> registryTextLength(const QString& column);
// A typed text as the column keeps it: a number for a numeric code, empty as null.
QVariant registryValue(const QString& column, const QString& text);

// The exit-reason choice list: "01 Deneme süreli ..." in code order.
const QStringList& exitReasons();
// The insurance kinds, item n stored as n+1.
const QStringList& insuranceKinds();

struct RegistryCheck {
    QString refusal; // a rule the record breaks: the screen stays open, nothing is written
    QStringList questions; // each needs a "Yes" before saving (invalid check digits, a number already registered)
    bool registered = false; // the number is someone else's (one of the questions)
    QStringList warnings; // told once the record is saved; they do not stop it
};

// Said when a record without "Belge Mahiyeti" is saved: the declaration refuses such a worker.
inline const QString kNoDocumentKindWarning = QStringLiteral(
    "UYARI: Belge Mahiyeti boş. Kayıt yapıldı, ancak bu işçi Belge Mahiyeti girilene kadar aylık sigorta bildirgesine "
    "yazılamaz.");

// The rules of the program the record breaks, as the text shown; empty when there is none. Reads nothing.
QString registryRecordRefusal(const RegistryRecord& record);
// What saving `record` needs: required fields named, codes and dates that cannot be, and the questions.
// `pkayno` is the record's own number (0 for a new one).
RegistryCheck checkRegistryRecord(const QSqlDatabase& database, const RegistryRecord& record, int pkayno);

struct RegistrySave {
    Outcome outcome = Outcome::Done;
    QString message;
    int pkayno = 0;
};

// Inserts (`pkayno` 0: the generator gives the number, TUR "I") or updates the record in one unit of
// work; the record number itself is never changed. The checks are the caller's (checkRegistryRecord).
RegistrySave saveRegistryRecord(QSqlDatabase database, const RegistryRecord& record, int pkayno);

struct RegistryDelete {
    Outcome outcome = Outcome::Done;
    QString message;
    QString table; // the first table that refers to the person
};

inline const QString kRegistryInUse = QStringLiteral("DİKKAT!! Bu sicil  kullanılmıştır, silemezsiniz..");
inline const QString kRegistryDeleteQuestion = QStringLiteral("BU KAYIT SİLİNECEK Mİ");

// Deletes the person when no table refers to them; the check and the delete are one unit of work.
RegistryDelete deleteRegistryRecord(QSqlDatabase database, int pkayno);

inline const QString kWrongWorkingYear = QStringLiteral("Çalışma Yılı Hatalı.");
inline const QString kMoveDone = QStringLiteral("Aktarma İşlemi Tamamlandı.");

// "Personeli Birime Aktar": only in the current calendar year (the session's working year against `today`),
// then the worker screen's move (refused when the worker already has a row in the target unit; audited).
RegistrySave moveWorkerToUnit(QSqlDatabase database, const Session& session, const QDate& today, int pkayno, int fromBkod,
    int toBkod);

} // namespace services
