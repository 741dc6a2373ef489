#pragma once
// TFRMMICMAL: the month's totals of one payroll kind for a unit or for all units, with the period's rates;
// "Yazdır" prints them through TQRICMAL or TQRICMAL1.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/payroll/payroll_summary.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTableView;
class QWidget;

namespace ui {

class PeriodBar;

class TFRMMICMAL : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMMICMAL(services::Workspace workspace, QWidget* parent = nullptr);

    // Shows the summary modally: mode 1 to 4, the session's year and month, the calling screen's unit
    // (0: "Tümü") and its month text.
    int open(int mode, const QString& year, int month, int unit, const QString& monthText);

    const reports::SummaryFigures& figures() const { return m_figures; }
    // The places as the screen lists them, and the period caption.
    const std::vector<reports::SummaryPlace>& shownPlaces() const { return m_model->rows(); }
    QLabel* periodLabel() const { return m_period; }
    void recompute();
    void print();

private:
    void fillUnits(int unit);
    void unitChanged();

    services::Workspace m_workspace;
    reports::SummaryRequest m_request;
    reports::SummaryFigures m_figures;
    QLabel* m_period;
    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's
    QWidget* m_kinds;
    QRadioButton* m_normal;
    QRadioButton* m_contract;
    QRadioButton* m_bothKinds;
    QTableView* m_table;
    ListModel<reports::SummaryPlace>* m_model;
    bool m_filling = false;
};

} // namespace ui
