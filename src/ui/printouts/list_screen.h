#pragma once
// TFRMLISTE (BORDRO LİSTELERİ): the lists of a stored month for one unit or every unit, one tab per list,
// and "Yazdır" printing the shown list on its form (the institution kind chooses it) after the printer
// dialog. Nothing is written.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/printouts/payroll_lists.h"
#include "services/printouts/lists.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;
class QStandardItemModel;

namespace ui {

// Where the lists' forms go: the printer dialog, then the preview or the printer. Tests replace it.
class ListOutput {
public:
    virtual ~ListOutput() = default;
    // The printer dialog; false when it was cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    virtual void show(QWidget* parent, reports::Report& report, QPrinter& printer, bool preview) = 0;
};
ListOutput& listOutput();
// Replaces it (nullptr restores the dialogs); the caller keeps ownership.
void setListOutput(ListOutput* replacement);
// The printer dialog, then each form in the preview (`preview`) or straight to the printer.
void printForms(QWidget* parent, const std::vector<reports::Report*>& forms, bool preview);

class TFRMLISTE : public GuardedDialog {
    Q_OBJECT
public:
    TFRMLISTE(services::Workspace workspace, QWidget* parent = nullptr);

    void presetUnit(int bkod);
    // FormShow: the choices from the session, the bank list shown and queried.
    void activate();

    // The list buttons: show the tab, set the heading and query.
    void showList(services::ListKind kind);
    void chooseUnit(int bkod); // 0 "Tümü"
    void chooseMonth(int month);
    void chooseStaff(services::StaffFilter staff);
    void chooseUnion(int senkod); // 0 "Tümü"
    void setAdditions(bool bonus, bool difference, bool overtime, bool education = false);
    void print(); // "Yazdır"
    void printNotice(); // "Personel Bildirimi"

    const services::PayrollList& shown() const { return m_list; }
    QString heading() const;
    QString dateLine() const;
    QPushButton* printButton() const { return m_print; }
    QPushButton* noticeButton() const { return m_notice; }
    QComboBox* staffChoice() const { return m_staff; }
    QLabel* unionTotals() const { return m_unionTotals; }
    QTabWidget* tabs() const { return m_tabs; }

private:
    void query();
    void fillGrid();
    void unitChanged();
    services::ListRequest request() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    int m_presetUnit = 0;
    bool m_filling = false;
    services::ListKind m_kind = services::ListKind::Bank;
    services::PayrollList m_list;

    QComboBox* m_unit;
    QComboBox* m_month;
    QComboBox* m_staff;
    QComboBox* m_union;
    QCheckBox* m_bonus;
    QCheckBox* m_difference;
    QCheckBox* m_overtime;
    QCheckBox* m_education;
    QLabel* m_heading;
    QLabel* m_date;
    QLabel* m_unionTotals;
    QTabWidget* m_tabs;
    std::vector<QTableView*> m_grids;
    QStandardItemModel* m_model;
    QPushButton* m_print;
    QPushButton* m_notice;
};

} // namespace ui
