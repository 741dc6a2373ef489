#pragma once
// TFRMYEVLIST, "YEVMİYE LİSTESİ": the daily wages of a unit or of all units, "Yazdır"; and the raise tried
// on a month ("Zam Simülasyonu"): "Hesapla" shows the old and new figures per worker, per unit and in
// total without writing, "Uygula" asks and then writes the new daily wages as "wages apply" does.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/payroll/raise_simulation.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace ui {

class PeriodBar;

class TFRMYEVLIST : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMYEVLIST(services::Workspace workspace, QWidget* parent = nullptr);

    void reload();
    void print();
    // "Hesapla": false with the reason shown when the raise cannot be tried.
    bool compute();
    // "Uygula": asks, then writes; false when refused, answered No or failed.
    bool apply();

    // For tests and snapshots.
    QComboBox* unitBox() const;
    QLineEdit* rateEdit() const { return m_rate; }
    QLineEdit* amountEdit() const { return m_amount; }
    QLineEdit* floorEdit() const { return m_floor; }
    QComboBox* monthBox() const;
    QListWidget* unitChoices() const { return m_units; }
    QListWidget* positionChoices() const { return m_positions; }
    QLabel* totalsLabel() const { return m_totals; }
    const std::vector<services::WageRow>& wages() const { return m_list->rows(); }
    const services::RaiseSimulation& simulation() const { return m_simulation; }
    QTableView* workerTable() const { return m_workerTable; }
    QTableView* unitTable() const { return m_unitTable; }
    QChartView* costChart() const { return m_chart; }

private:
    bool readTerms(services::RaiseTerms& terms);
    // The employer's cost per unit before and after the raise, as bars.
    void fillChart();
    void fillChoices();

    services::Workspace m_workspace;
    PeriodBar* m_bar; // the list's unit and the raise's month
    ListModel<services::WageRow>* m_list;
    QTableView* m_listTable;
    QLineEdit* m_rate;
    QLineEdit* m_amount;
    QLineEdit* m_floor;
    QListWidget* m_units;
    QListWidget* m_positions;
    QTableView* m_workerTable;
    QTableView* m_unitTable;
    ListModel<services::SimulatedWorker>* m_workers;
    ListModel<services::SimulatedUnit>* m_unitSums;
    QLabel* m_totals;
    QChartView* m_chart;
    QPushButton* m_applyButton;
    services::RaiseSimulation m_simulation;
};

} // namespace ui
