#pragma once
// TFRMFMBOR and TFRMIKBOR: a month's overtime or bonus payroll of a unit or of every unit, computed in
// one pass, written through the special-payroll service (the overtime payroll when it is printed, the
// bonus payroll on opening, "Hesapla" and switch changes) and printed as list or slips; TFRMFMBOR1 the
// year's overtime list, each row at its own month's rates.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/special_payroll.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class SpecialPayrollScreen : public GuardedDialog {
    Q_OBJECT
public:
    SpecialPayrollScreen(services::SpecialKind kind, services::Session& session, QSqlDatabase database, QWidget* parent);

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
    services::Session& m_session;
    QSqlDatabase m_db;

private:
    services::SpecialRequest request() const;
    QString unitText() const;

    services::SpecialPayroll m_payroll;
    QComboBox* m_unit;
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
    std::vector<int> m_codes; // BKOD of each unit entry; 0 for the first ("Birim Seç", "Tümü")
    bool m_filling = false;
};

class TFRMFMBOR : public SpecialPayrollScreen {
    Q_OBJECT
public:
    TFRMFMBOR(services::Session& session, QSqlDatabase database, QWidget* parent = nullptr);
    void openYearList();
};

class TFRMIKBOR : public SpecialPayrollScreen {
    Q_OBJECT
public:
    TFRMIKBOR(services::Session& session, QSqlDatabase database, QWidget* parent = nullptr);
};

// The year's overtime list under its own unit ("Birim Seç" all), month ("TÜMÜ" all), person ("Tümü" all)
// and order; it starts on the payroll screen's unit and order. Nothing is written.
class TFRMFMBOR1 : public GuardedDialog {
    Q_OBJECT
public:
    TFRMFMBOR1(QSqlDatabase database, services::SpecialRequest request, QWidget* parent = nullptr);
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

    QSqlDatabase m_db;
    services::SpecialRequest m_request;
    services::SpecialPayroll m_payroll;
    QComboBox* m_unit = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_person = nullptr;
    QComboBox* m_order = nullptr;
    std::vector<int> m_units; // BKOD of each unit entry; 0 for "Birim Seç"
    ListModel<services::SpecialRow>* m_model = nullptr;
    QLabel* m_totals = nullptr;
    bool m_filling = false;
};

} // namespace ui
