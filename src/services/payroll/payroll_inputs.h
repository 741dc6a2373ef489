#pragma once
// Everything the monthly salary payroll reads, gathered for a whole selection with a fixed number of
// queries: the worker list, the rates of the month's half-year, the earning types, the deduction slots,
// the unions, the month's overtime hours, the sums of the year and the open orders.
#include "core/period.h"
#include "db/payroll_input_rows.h"
#include "engine/monthly_line.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace services {

// Personnel filter of a run over all units: "Tümü", "Sürekli İşçi" (MTUR N), "Sözleşmeli Personel" (MTUR S).
using StaffFilter = db::StaffKind;
// "Kod", "Adı Soyadı", "Sicil No".
using SortOrder = db::RowOrder;

struct Selection {
    QString year; // working year, four characters
    int month = 0; // payroll month 1..12
    int unit = 0; // BKOD; 0 = every active unit ("Tümü")
    int worker = 0; // PKAYNO; 0 = every worker of the units
    StaffFilter filter = StaffFilter::All; // applies only with unit 0
    SortOrder sort = SortOrder::Code;
    // The single-worker view computes workers off the payroll too; a run never does.
    bool includePassive = false;

    // The year and month as one value: null when either is missing or out of range.
    core::Period period() const
    {
        return core::Period::read(year.toStdString(), std::to_string(month)).value_or(core::Period());
    }
    void setPeriod(core::Period p)
    {
        year = QString::fromStdString(p.yearText());
        month = p.month();
    }
};

// One row of the worker list: the worker's registry and unit values and the engine's inputs.
using WorkerEntry = db::PayrollWorker;

// The names written with each row: slot names of both staff kinds and the active deduction names.
struct SlotNames {
    std::array<QString, 10> normal; // types of PTUR "N"
    std::array<QString, 10> contract; // types of PTUR "S"
    std::array<QString, 5> deductions; // active ISCKES rows
    const std::array<QString, 10>& forKind(char mtur) const { return mtur == 'N' ? normal : contract; }
};

class PayrollInputs {
public:
    // Reads everything for the selection. Check error() before use.
    static PayrollInputs load(const QSqlDatabase& database, const Selection& selection);

    const QString& error() const { return m_error; }
    // The error is a refusal of the program's rules (no rates for the month), not a failure.
    bool refused() const { return m_refused; }
    const Selection& selection() const { return m_selection; }
    const std::vector<WorkerEntry>& workers() const { return m_workers; }
    std::vector<WorkerEntry>& workers() { return m_workers; }
    const engine::RunContext& context() const { return m_context; }
    const engine::Warnings& rateWarnings() const { return m_rateWarnings; }
    const SlotNames& names() const { return m_names; }
    // Active earning types of a unit kind ("N" normal, any other the contract set).
    const engine::EarningTypes& types(char mtur) const { return mtur == 'N' ? m_normalTypes : m_contractTypes; }
    // Meal rate written into ISCMAAS.YEMEK for a unit kind.
    core::Money mealRate(char mtur) const;
    // How many statements load() ran; it does not depend on the number of workers.
    int queryCount() const { return m_queries; }

    // Reads worker `index` of the list again after an edit of its parameters; the rest of the list and the
    // month's inputs stay as they were read. False with `error` set when the read fails or the worker is no
    // longer on the payroll.
    bool reloadWorker(const QSqlDatabase& database, size_t index, QString* error);

    // The month's inputs of one worker of the list.
    engine::MonthInputs monthInputs(const WorkerEntry& w) const;
    // HESAPLA for one worker of the list.
    engine::PayrollLine compute(const WorkerEntry& w) const;
    // The same, or none with the refusal naming the worker when his stored amounts leave what the
    // program's rules and the money type hold: a payroll is refused, the program never aborts.
    std::optional<engine::PayrollLine> computeWithinRange(const WorkerEntry& w, QString& refusal) const;
    // The refusal of a worker whose stored daily wage the rules refuse; empty when it fits. A line already
    // computed for the list is stored only after this check, as computeWithinRange makes it.
    QString storedWageRefusal(const WorkerEntry& w) const;

private:
    QString m_error;
    bool m_refused = false;
    Selection m_selection;
    engine::RunContext m_context;
    engine::Warnings m_rateWarnings;
    engine::EarningTypes m_normalTypes, m_contractTypes;
    SlotNames m_names;
    std::vector<WorkerEntry> m_workers;
    QHash<int, engine::UnionRow> m_unions;
    QHash<qint64, engine::OvertimeHours> m_overtime; // by (BKOD, PKAYNO)
    QHash<int, engine::YearToDate> m_yearToDate;
    QHash<int, std::vector<engine::GarnishmentOrder>> m_garnishments;
    QHash<int, std::vector<engine::ServiceDebtOrder>> m_serviceDebts;
    core::Money m_mealNormal, m_mealContract;
    int m_queries = 0;

};

} // namespace services
