#pragma once
// The earning types of a staff kind as the types screen lists them, their changes, the default set
// ("Oluştur"), the 2023 flat raise ("Seyyanen Zam") and the names of the standing deductions.
#include "db/earning_type_rows.h"
#include "services/shell/record_source.h"

#include <QSqlDatabase>
#include <array>

namespace services {

struct EarningTypeLists {
    std::vector<db::EarningTypeDefinition> general; // lines 1..4
    std::vector<db::EarningTypeDefinition> slotLines; // lines 5..14, slot n = HNO − 4
    std::array<bool, db::kEarningSlots> used {}; // the slot holds an amount in a payroll record of the year
};

struct TypeAction {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Done;
    QString text;
    bool ok() const { return status == Status::Done; }
};

// The type HNO of staff kind `ptur`, for the editor; `found` is false when it is not there.
db::Error findEarningType(QSqlDatabase database, int hno, const QString& ptur, db::EarningTypeDefinition& row, bool& found);

// Both lists of `ptur` ("N" or "S") and the used marks of the working year `year`.
db::Error loadEarningTypes(QSqlDatabase database, const QString& ptur, const QString& year, EarningTypeLists& lists);

// The checks of one edited type: codes from their lists, a name the column can hold, an amount ≥ 0.
QString checkEarningType(const db::EarningTypeDefinition& row);
// Stores an edited type as it stands (the screen has zeroed KAZ1 where the kind changed).
TypeAction saveEarningType(QSqlDatabase database, const db::EarningTypeDefinition& row);

// "Oluştur": the default set for the staff kind, only while it has no general line; one unit of work.
TypeAction createDefaultTypes(QSqlDatabase database, const QString& ptur);

// "Seyyanen Zam": the refusal for the selected slot line, empty when it may go ahead after the question.
QString flatRaiseRefusal(QSqlDatabase database, const Session& session, const db::EarningTypeDefinition& row, bool used);
inline const QString kFlatRaiseQuestion =
    QStringLiteral("DİKKAT! Bu kayıt Seyyanen olarak değiştirilecektir\nOnaylıyormusuznu ?");
// Renames the slot and switches it on for the workers of the active contract units, in one unit of work.
TypeAction applyFlatRaise(QSqlDatabase database, const db::EarningTypeDefinition& row);

// The names of the standing deductions, edited in place on the types screen.
class DeductionNameSource : public TableSource {
public:
    DeductionNameSource(QSqlDatabase database, Session& session);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

    static const QString kIncomplete;
    static const QString kNumberTooLarge;
    static const QString kDuplicate;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
};

// Codes and their texts as every grid and choice shows them.
QString earningTypeText(const QString& column, const QString& code);

} // namespace services
