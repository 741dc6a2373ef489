#pragma once
// TFRMYRDMBOR: the education aid of a unit's month in one window. "Oluştur" makes the month's rows (the
// children's ages on a date may propose the counts), the grid takes the children counted at each school
// level and an amount by hand, "Kaydet" saves them all or none, "Hesapla" computes the payroll and
// stores it; the grid then shows each worker's gross, income total, deductions and net as stored.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/education_view.h"
#include "reports/special/special_printouts.h"
#include "services/special/special_payroll.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/guarded_dialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class DateEdit;
class PeriodBar;

class TFRMYRDMBOR : public GuardedDialog {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { Code, Name, Primary, Middle, High, University, Hand, Gross, Income, Deductions, Net };

    TFRMYRDMBOR(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMYRDMBOR() override;

    void presetUnit(int bkod);
    void presetMonth(int month); // 1..12
    // Applies the operation right and reads the month.
    void activate();

    // "Oluştur": the unit's month made anew, after the question when it has rows.
    void create();
    // "Kaydet": every pending count or none; false when refused or failed (shown).
    bool saveChanges();
    // "Hesapla": saves what is pending, computes the month and stores it; the grid is read again. False
    // when nothing could be computed (shown).
    bool compute();
    // "Tutarlar": the yearly amounts.
    void openAmounts();
    // "Yazdır": "Hesapla", then the list ("Toplu Yazdır") or the slips ("Fiş Yazdır") of what it computed.
    void printList(bool slips);
    // Where a built printout goes; the preview or the printer unless replaced (tests record it).
    using PrintSink = std::function<void(const reports::SpecialPrint& print, reports::Report& report)>;
    void setPrintSink(PrintSink sink) { m_printSink = std::move(sink); }
    // "Çıkış": saves what is pending; stays open when that fails.
    void exit();

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* insuranceBox() const { return m_insurance; }
    QComboBox* unemploymentBox() const { return m_unemployment; }
    QCheckBox* fromChildrenBox() const { return m_fromChildren; }
    DateEdit* childrenDate() const { return m_childrenOn; }
    QTableView* grid() const { return m_grid; }
    EditableGridModel* model() const { return m_model; }
    QLabel* totalsLabel() const { return m_totals; }
    QPushButton* button(const QString& caption) const;
    const services::SpecialPayroll& payroll() const { return m_payroll; }
    bool mayWrite() const { return m_mayWrite; }

private:
    void reload();
    void choiceChanged();
    void applyState();
    void showStoredTotals();
    services::EntryOptions entryOptions(bool confirmed) const;
    services::SpecialRequest request() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    std::unique_ptr<services::EducationCountsSource> m_source;
    services::SpecialPayroll m_payroll;
    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's boxes
    QComboBox* m_month;
    QComboBox* m_sort;
    QComboBox* m_insurance;
    QComboBox* m_unemployment;
    QCheckBox* m_fromChildren;
    DateEdit* m_childrenOn;
    QTableView* m_grid;
    EditableGridModel* m_model;
    QLabel* m_totals;
    QPushButton* m_create;
    QPushButton* m_save;
    QPushButton* m_compute;
    QPushButton* m_print;
    QPushButton* m_voucher;
    int m_shownUnit = -1, m_shownMonth = -1, m_shownSort = -1; // the choices the grid shows
    bool m_filling = false;
    bool m_mayWrite = true;
    PrintSink m_printSink;
};

} // namespace ui
