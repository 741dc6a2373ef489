#pragma once
// TFRMFMBOR and TFRMIKBOR: a month's overtime or bonus payroll of a unit or of every unit, computed in
// one pass, written through the special-payroll service (the overtime payroll when it is printed, the
// bonus payroll on opening, "Hesapla" and switch changes) and printed as list or slips; TFRMFMBOR1 the
// year's overtime list, each row at its own month's rates.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/special_payroll.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class PeriodBar;

class SpecialPayrollScreen : public GuardedDialog {
    Q_OBJECT
public:
    SpecialPayrollScreen(services::SpecialKind kind, services::Workspace workspace, QWidget* parent);

    void presetUnit(int bkod);
    void activate();

    // Reads and computes the list with the screen's choices; the bonus payroll also writes it.
    void recompute();
    // Writes the computed list (overtime: before printing); false when refused or failed (shown).
    bool writeList();
    // "Fiş Yazdır" (slips) or "Toplu Yazdır" (list): the write, then the preview.
    void printList(bool slips);
    void showSummary();
    void exportWorkbook();

    const services::SpecialPayroll& payroll() const { return m_payroll; }
    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* insuranceBox() const { return m_insurance; }
    QTableView* table() const { return m_table; }
    QLabel* totalsLabel() const { return m_totals; }

protected:
    services::SpecialKind m_kind;
    services::Workspace m_workspace;
    services::Session& m_session;

private:
    services::SpecialRequest request() const;
    QString unitText() const;

    services::SpecialPayroll m_payroll;
    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's boxes
    QComboBox* m_month;
    QComboBox* m_sort;
    QComboBox* m_insurance;
    QComboBox* m_insuranceMonth;
    QComboBox* m_unemployment = nullptr;
    QCheckBox* m_disability = nullptr;
    QLineEdit* m_title = nullptr;
    QLabel* m_totals;
    QTableView* m_table;
    ListModel<services::SpecialRow>* m_model;
    bool m_filling = false;
};

class TFRMFMBOR : public SpecialPayrollScreen {
    Q_OBJECT
public:
    TFRMFMBOR(services::Workspace workspace, QWidget* parent = nullptr);
    void openYearList();
};

class TFRMIKBOR : public SpecialPayrollScreen {
    Q_OBJECT
public:
    TFRMIKBOR(services::Workspace workspace, QWidget* parent = nullptr);
};

// The year's overtime list under its own unit ("Birim Seç" all), month ("TÜMÜ" all), person ("Tümü" all)
// and order; it starts on the payroll screen's unit and order. Nothing is written.
class TFRMFMBOR1 : public GuardedDialog {
    Q_OBJECT
public:
    TFRMFMBOR1(services::Workspace workspace, services::SpecialRequest request, QWidget* parent = nullptr);
    const services::SpecialPayroll& payroll() const { return m_payroll; }

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* personBox() const { return m_person; }
    QComboBox* orderBox() const { return m_order; }
    // Computes the list under the choices; `withPeople`: the person choice is filled from it (the month
    // and the person are "TÜMÜ" then).
    void refresh(bool withPeople = false);

private:
    // The people of the list just computed, by name; keeps the chosen one when listed.
    void fillPeople();

    services::Workspace m_workspace;
    services::SpecialRequest m_request;
    services::SpecialPayroll m_payroll;
    PeriodBar* m_bar = nullptr;
    QComboBox* m_unit = nullptr; // the bar's
    QComboBox* m_month = nullptr;
    QComboBox* m_person = nullptr;
    QComboBox* m_order = nullptr;
    ListModel<services::SpecialRow>* m_model = nullptr;
    QLabel* m_totals = nullptr;
    bool m_filling = false;
};

} // namespace ui
