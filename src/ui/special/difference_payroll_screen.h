#pragma once
// TFRMFARKBOR: the month's difference payroll of a unit or of every unit ("TÜMÜ"). The list shows the
// rows as stored; "Hesapla" computes them with the screen's switches and writes them through the
// special-payroll service (each row under its own unit, refused when any listed unit's month carries a
// voucher); "Bordro Yazdır" prints what is stored; "İcmal" opens the summary in its difference mode.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/special/difference_printout.h"
#include "services/special/special_payroll.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class PeriodBar;

class TFRMFARKBOR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMFARKBOR(services::Workspace workspace, QWidget* parent = nullptr);

    void presetUnit(int bkod);
    // Applies the operation right of entry 13 and reads the list.
    void activate();
    // sorgula: the stored rows of the choices.
    void query();
    // MAASAYAZ: computes and writes the listed rows; false when refused or failed (shown).
    bool compute();
    void printPayroll();
    void showSummary();

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* sortBox() const { return m_sort; }
    QComboBox* insuranceBox() const { return m_insurance; }
    QComboBox* unionBox() const { return m_union; }
    QCheckBox* mealByDaysBox() const { return m_mealByDays; }
    QTableView* table() const { return m_table; }
    QLabel* unitCodeLabel() const { return m_unitCode; }
    QPushButton* computeButton() const { return m_compute; }
    // Wired by the bank-list and voucher screens when they exist; disabled until then.
    QPushButton* listButton() const { return m_list; }
    QPushButton* voucherButton() const { return m_voucher; }
    const reports::DifferencePrint& stored() const { return m_stored; }

private:
    services::SpecialRequest request() const;
    services::Selection selection() const;
    int chosenUnit() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    reports::DifferencePrint m_stored;
    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's boxes
    QComboBox* m_month;
    QComboBox* m_sort;
    QComboBox* m_insurance;
    QComboBox* m_union;
    QCheckBox* m_mealByDays;
    QLabel* m_unitCode;
    QLabel* m_totals;
    QTableView* m_table;
    QPushButton* m_compute;
    QPushButton* m_list;
    QPushButton* m_voucher;
    ListModel<int>* m_model;
    bool m_filling = false;
};

} // namespace ui
