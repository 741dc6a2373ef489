#pragma once
// The unit's workers as an editable grid (quick entry and the earnings grid): the rows, the raise of a
// column and the transfer of slot values, all pending until "Kayıt" writes them through the source in one
// unit of work with an audit row per changed worker.
#include "services/shell/record_source.h"

#include <optional>
#include <vector>

namespace services {

// The columns of ISCBORBIL the grids edit; amounts travel as money units (qint64).
const QStringList& workerGridColumns();
bool isWorkerGridMoney(const QString& column);

class WorkerGridSource : public TableSource {
public:
    WorkerGridSource(QSqlDatabase database, Session& session, int bkod);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;
    int unit() const { return m_bkod; }
    const QString& unitName() const { return m_unitName; }

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
    bool describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const override;

private:
    int m_bkod;
    QString m_unitName;
};

// An active earning slot of the unit's staff kind (HNO above 4, DUR "V"), in line order.
struct SlotType {
    int slot = 0; // 1..10: HNO - 4
    QString name;
    bool fixed = false; // TUR "S": a switch KAZSn; else an amount KAZDn
};
std::vector<SlotType> unitSlotTypes(const QSqlDatabase& database, int bkod, QString* error);

// "Artış Yap": a rate as typed ("10", "7,5", "-3.25"), refused when it is no number or below -100.
QString parseRaiseRate(const QString& text, core::Money& rate);
// amount + amount x rate / 100, to the kuruş, halves away from zero; zero stays zero.
core::Money raised(core::Money amount, core::Money rate);

// One line of the slot transfer (TFRMPAKTAR1).
struct SlotLine {
    enum class Action { Skip, Switch, Wage, Amount };
    int slot = 0;
    Action action = Action::Skip;
    QString flag; // "E" or "H" for Switch
    core::Money amount;
};
struct SlotTransfer {
    std::vector<SlotLine> lines;
    std::optional<qint64> pkodFrom, pkodTo; // inclusive; open when absent
    int position = 0; // UKOD; 0 every position ("Tümü")
};
// The columns the transfer sets on a grid row (money as units); empty when the row is outside the
// chosen codes or position.
std::vector<std::pair<QString, QVariant>> slotValues(const Record& row, const SlotTransfer& transfer);

} // namespace services
