#pragma once
// TFRMPER "PERSONEL BİLGİLERİ": the unit's workers and the current worker's standing parameters on the
// two pages of the parameters panel; add, change and delete a worker's unit row, and the entries to the
// per-worker screens. A child window of the main window, deleted when closed.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_info.h"
#include "services/personnel/worker_payroll.h"
#endif
#include "services/definitions/pick_lists.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/list_model.h"

#include <QWidget>
#include <functional>
#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QAction;
class QCloseEvent;

namespace ui {

class WorkerParametersPanel;

class TFRMPER : public QWidget {
    Q_OBJECT
public:
    enum class State { Browse, New, Change };

    TFRMPER(services::Workspace workspace, QWidget* parent = nullptr);

    void presetUnit(int unit) { m_unit = unit; }
    // FormActivate: the unit, the lists, the slots, the rights; browse state.
    void activate();

    // Operations of the form.
    void SORGULA();
    void TBLAC();
    void PRMSOSDUZENLE();
    void changeUnit(int bkod);
    void newRecord();
    void changeRecord();
    void saveRecord();
    void cancelRecord();
    void deleteRecord();
    void quickEntry();
    // After the garnishment orders were changed ("İcra Bilgileri"): ICRA recomputed in every mode and,
    // when it differs, written at once with its audit row.
    void garnishmentOrdersChanged();

    // Moves the list to a worker of the screen's unit; false when he is not listed.
    bool moveTo(int pkayno);

    // Who "Yeni Kayıt" adds: the registry list in pick mode once it is wired; until then the record
    // number is asked for. Returns the PKAYNO, or 0 when nothing was picked.
    void setPersonPicker(std::function<int(QWidget*)> picker) { m_pickPerson = std::move(picker); }
    // A button whose screen comes from elsewhere gets its action here; it is enabled from then on as
    // far as the user's rights allow.
    void wire(QPushButton* button, std::function<void()> action);
    // The side screens of the personnel screens: children, orders, deductions, payroll, search, registry.
    void wireWorkerScreens();

    State state() const { return m_state; }
    int unit() const { return m_unit; }
    int currentWorker() const { return m_pkayno; }
    WorkerParametersPanel* parameters() const { return m_panel; }
    QTableView* list() const { return m_list; }
    QComboBox* unitBox() const { return m_unitBox; }
    QComboBox* sortBox() const { return m_sort; }
    QComboBox* searchKind() const { return m_searchKind; }
    QLineEdit* searchEdit() const { return m_search; }
    QCheckBox* passiveBox() const { return m_passive; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* childrenButton() const { return m_children; }
    QPushButton* garnishmentButton() const { return m_garnishment; }
    QPushButton* deductionsButton() const { return m_deductions; }
    QPushButton* leaveButton() const { return m_leave; }
    QPushButton* attendanceButton() const { return m_attendance; }
    QPushButton* overtimeButton() const { return m_overtime; }
    QPushButton* payrollButton() const { return m_payroll; }
    QPushButton* basesButton() const { return m_bases; }
    QPushButton* deductionSummaryButton() const { return m_deductionSummary; }
    QPushButton* archiveButton() const { return m_archive; }
    QPushButton* quickEntryButton() const { return m_quick; }
    QPushButton* searchButton() const { return m_find; }
    QAction* registryEditAction() const { return m_registryEdit; }
    QString personText() const;

    // A worker being added or changed with edited values.
    bool hasUnsavedChanges() const;

protected:
    // "Çıkış", Esc and the window's close button: asks first while changes are unsaved.
    void closeEvent(QCloseEvent* event) override;

private:
    void showPerson();
    void setState(State state);
    void applyRights();
    void searchMoved(const QString& text);
    void currentRowChanged();
    void pickPosition();
    void showContractWage(int ukod, bool netToGross);
    QPushButton* button(const QString& caption, std::function<void()> action = {});
    const services::WorkerListRow* currentRow() const;
    // The listed workers in the list's order and the current one's position, for the screens with a navigator.
    std::pair<std::vector<services::WorkerKey>, int> listedWorkers() const;

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_unit = 0;
    int m_pkayno = 0;
    State m_state = State::Browse;
    QVariantMap m_stored; // the row as read: what a save is measured against
    core::Money m_shownIcra;
    services::WorkerSlotLayout m_slots;
    services::WorkerScreenRights m_rights;
    std::function<int(QWidget*)> m_pickPerson;
    std::set<QPushButton*> m_wired;

    ListModel<services::WorkerListRow>* m_model = nullptr;
    QTableView* m_list = nullptr;
    QComboBox* m_unitBox = nullptr;
    QComboBox* m_sort = nullptr;
    QComboBox* m_searchKind = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_passive = nullptr;
    QLabel* m_person = nullptr;
    WorkerParametersPanel* m_panel = nullptr;
    QWidget* m_listPanel = nullptr;
    QPushButton *m_new = nullptr, *m_change = nullptr, *m_delete = nullptr, *m_cancel = nullptr, *m_exit = nullptr;
    QPushButton *m_children = nullptr, *m_garnishment = nullptr, *m_deductions = nullptr, *m_leave = nullptr,
                *m_attendance = nullptr, *m_overtime = nullptr, *m_payroll = nullptr, *m_bases = nullptr,
                *m_deductionSummary = nullptr, *m_archive = nullptr, *m_quick = nullptr, *m_find = nullptr;
    QAction* m_registryEdit = nullptr;
};

} // namespace ui
