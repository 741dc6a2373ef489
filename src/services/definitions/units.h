#pragma once
// The worker units BIRIM: the definition screen's source, delete and copy with everything that goes
// with a unit, the picker's list with its head counts, and the yearly roll-over of the accounting
// mapping. Each is one unit of work.
#ifndef Q_MOC_RUN
#include "db/unit_rows.h"
#endif
#include "services/shell/record_source.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

// Fields: BKOD (typed when adding), BIRIM, MTUR, AKTIF, SIGDESTEK, MAS, MUN, SAS, SUN, IAS, IUN, TAS, TUN,
// BASLIK.
class UnitSource : public TableSource {
public:
    UnitSource(QSqlDatabase database, Session& session);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
};

// Grid texts of the stored codes.
QString unitActiveText(const QString& code); // "A" "AKTİF", "P" "PASİF"
QString unitStaffText(const QString& code); // "N" "Normal Personel", ...
QString unitSupportText(const QString& code); // "E" "Evet", "H" "Hayır"
// The choices of the edit panel, each beginning with its code.
QStringList unitStaffChoices();
QStringList unitActiveChoices();

enum class Outcome { Done, Refused, Failed };

struct UnitResult {
    Outcome outcome = Outcome::Failed;
    QString message; // the text to show: the result, the refusal or the failure
    int bkod = 0; // the new unit of a copy
    int workers = 0; // worker rows copied
};

// "Dikkat!! <name> Kullanılmıştır, Silemezsiniz"
QString unitUsedMessage(const QString& name);
extern const QString kUnitCopied; // "Birim Kopyalandı"
extern const QString kUnitCopyFailed; // "Bordro Bilgileri Kopyalanamadı"

// Deletes a unit with its workers' payroll parameters and its accounting mapping; refused while a
// stored payroll names it.
UnitResult deleteUnit(QSqlDatabase database, int bkod);
// Copies a unit under the next code and `name`, with every worker's payroll parameters and the unit's
// accounting mapping, all or nothing.
UnitResult copyUnit(QSqlDatabase database, int bkod, const QString& name);

struct UnitCount {
    int bkod = 0;
    QString name;
    int workers = 0; // "Per.Say": workers on the rolls
};
// Every worker unit in code order with its head count.
db::Error unitCounts(const QSqlDatabase& database, std::vector<UnitCount>& units);

// "Nakit Güncelle": the previous year's mapping lines become the year's, their budget lines replaced by
// the lines with the same codes in the year's budget.
extern const QString kRolloverQuestion; // "DİKKAT! Mevcut Tanımlar Silinecektir." ...
extern const QString kRolloverDone; // "Güncelleme Tamamlandı"
// From this year on the mapping is kept per year.
inline constexpr int kFirstMappingYear = 2021;
struct RolloverResult {
    Outcome outcome = Outcome::Failed;
    QString message;
    int carried = 0; // lines written for the year
    int withoutBudget = 0; // of them, lines whose budget line has no twin in the year (BKAYNO 0)
    int replaced = 0; // lines of the year deleted
};
// `accounting` must be open; `accountingProblem` non-empty says it could not be opened (nothing is
// then deleted).
RolloverResult rolloverMapping(QSqlDatabase payroll, const QSqlDatabase& accounting, const QString& year,
    const QString& accountingProblem = {});

// A unit's row by its code; `found` false when there is none.
db::Error findUnit(const QSqlDatabase& database, int bkod, db::UnitRow& unit, bool& found);

} // namespace services
