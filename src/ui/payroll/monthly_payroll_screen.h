#pragma once
// TFRMMBOR: the monthly salary payroll of a unit or of all units. Lists the workers with their computed
// payroll lines, lets the clerk correct a worker's parameters in place, and stores the month when the
// payroll is printed.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/payroll/monthly_run.h"
#include "services/payroll/stored_month.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ui {

class PeriodBar;
class TFRMPBOR1;
class TFRMMDON;
class WorkerParametersPanel;

class TFRMMBOR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMMBOR(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMMBOR() override;

    // The unit the next preparation starts on; the menu presets the active unit IBKOD. Without it the
    // screen starts on the session's IBKOD.
    void presetUnit(int unit) { m_startUnit = unit; }
    // FormActivate: prepares the screen on its first showing and after "Çıkış".
    void activate();

    // The operations of the screen.
    void SORGULA();
    // YAZHAZIRLA with its questions; true when the month was stored.
    bool YAZHAZIRLA();
    void brutNet();

    // State for the single-worker view and tests.
    int month() const { return m_selection.month; }
    void setMonth(int month);
    const services::Selection& selection() const { return m_selection; }
    int workerCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    const services::WorkerEntry* currentWorker() const;
    const engine::PayrollLine* currentLine() const;
    QString periodText() const;
    // Beside the period: whether the month on screen is stored, changed since, or never stored.
    const services::MonthState& monthState() const { return m_monthState; }
    QString monthStateText() const;
    // The line under the rates: what the last command did.
    QString statusText() const;

    QComboBox* unitBox() const;
    QComboBox* sortBox() const;
    QComboBox* filterBox() const { return m_filter; }
    QComboBox* monthBox() const;
    QPushButton* button(const QString& caption) const;
    WorkerParametersPanel* parametersPanel() const { return m_parameters; }
    QPushButton* editButton() const { return m_edit; }
    QWidget* buttonPanel() const { return m_buttonPanel; }
    const services::PayrollInputs* inputs() const { return m_inputs.get(); }
    QTabWidget* pages() const { return m_pages; }
    QListView* nameList() const { return m_nameList; }
    QTableView* salaryGrid() const { return m_table; }
    // The frozen line under the grid: the count of the listed workers and the sums of the money columns.
    QTableView* totalsRow() const { return m_totalsRow; }
    TFRMPBOR1* singleWorkerView();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The worker's line, or an empty one with his refusal kept when it cannot be computed.
    engine::PayrollLine lineOf(const services::PayrollInputs& inputs, const services::WorkerEntry& w);
    struct Row {
        const services::WorkerEntry* worker;
        const engine::PayrollLine* line;
    };
    using Totals = services::ListTotals;
    void buildTop();
    // Hands the computed lines to the list, the grid and the totals line.
    void showRows();
    // The totals line's height and the money columns follow the sums and the font.
    void fitTotals();
    void buildPages();
    void buildButtons();
    void fillUnits();
    void unitChanged();
    void monthChosen(int index);
    // The screen's month is its selection's; the month box shows it.
    void takeMonth(int month);
    void applyUnit(int index);
    void updatePeriodLabel();
    void updateRateLabels();
    // Compares the fresh lines with the stored rows read last.
    void updateMonthState();
    Totals totals() const;
    void showCurrentWorker();
    // Right 11 "Maaş Bordrosu": without its operation right the commands that write are disabled.
    void applyRights();
    void toggleEdit();
    // Leaves edit mode; Vazgeç then shows the stored values again.
    void endEdit();
    void cancelEdit();
    void exitScreen();
    void openSingleWorker();
    enum class Printout { Collective, Detailed, Payslips, Summary };
    void print(Printout kind);
    services::Workspace m_workspace;
    services::Session& m_session;
    services::Selection m_selection;
    bool m_initialised = false;
    bool m_mayWrite = true;
    std::optional<int> m_startUnit;
    char m_unitKind = 'N';
    std::shared_ptr<services::PayrollInputs> m_inputs;
    std::vector<engine::PayrollLine> m_lines;
    // Workers whose stored amounts leave what the rules and the money type hold: shown with an empty line
    // and named once; writing the month then goes the computing way, which refuses them.
    QStringList m_refusals;
    ListModel<Row>* m_names = nullptr;
    ListModel<Row>* m_grid = nullptr;
    ListModel<Totals>* m_totals = nullptr;

    PeriodBar* m_bar = nullptr;
    QComboBox* m_filter = nullptr;
    QLabel* m_filterLabel = nullptr;
    QLabel* m_period = nullptr;
    QLabel* m_rates = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_status = nullptr;
    services::StoredMonth m_stored;
    services::MonthState m_monthState;
    QTabWidget* m_pages = nullptr;
    QListView* m_nameList = nullptr;
    QMenu* m_listMenu = nullptr;
    QTableView* m_table = nullptr;
    QTableView* m_totalsRow = nullptr;
    WorkerParametersPanel* m_parameters = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    std::map<QString, QPushButton*> m_buttons;
    TFRMPBOR1* m_single = nullptr;
    TFRMMDON* m_periodDialog = nullptr;
};

} // namespace ui
