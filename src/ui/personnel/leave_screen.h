#pragma once
// TFRMIZIN, "PERSONEL İZİN BİLGİLERİ": a unit's active workers, the current worker's leave records with
// their details, the leave balance, the bulk yearly entitlement ("Yıllık İzin Giriş"), the leave form
// (TQRIZIN) and the yearly entitlements screen ("Yıllık İzinler").
#ifndef Q_MOC_RUN
#include "services/personnel/leave.h"
#include "services/shell/workspace.h"
#include "reports/personnel/leave_form.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ui {

class DateEdit;

class TFRMIZIN : public GuardedDialog {
    Q_OBJECT
public:
    enum class State { Browse, Changing, Adding };

    TFRMIZIN(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMIZIN() override;

    // Opens the screen for a worker of a unit (the worker screen's button).
    static void openLeave(services::Workspace workspace, int bkod, int pkayno, QWidget* parent);

    void presetUnit(int unit) { m_presetUnit = unit; }
    // Working year, the units, the unit's workers (of the preset unit, else the active one); browse state.
    void activate();

    void COMBODOLDUR();
    void changeUnit(int bkod);
    bool moveTo(int pkayno);
    void TBLAC(); // the current worker's leave records
    void alttoplam(); // the balance

    void add(); // "Ekle"
    void change(); // "Değiştir"
    bool save(); // "Kaydet" / "Kayıt"; false (after the message) when the entry was refused
    void cancel(); // "İptal"
    bool removeCurrent(); // "Sil"
    void entitleAll(); // "Yıllık İzin Giriş"
    void openYears(); // "Yıllık İzinler"
    void print(); // "Yazdır"
    // The leave form of the current record; none without one.
    std::unique_ptr<reports::Report> leaveForm() const;

    State state() const { return m_state; }
    int unit() const { return m_unit; }
    int currentWorker() const;
    int leaveCount() const { return static_cast<int>(m_leaves->rows().size()); }
    const services::Record* currentLeave() const;
    void setCurrentLeave(int row);
    QString balanceText(const QString& caption) const; // the four boxes by caption

    QComboBox* unitBox() const { return m_unitBox; }
    QTableView* workerList() const { return m_workerList; }
    QTableView* leaveGrid() const { return m_leaveGrid; }
    QPushButton* leftButton() const { return m_left; }
    QPushButton* rightButton() const { return m_right; }
    QPushButton* deleteButton() const { return m_delete; }
    QAction* entitleAction() const { return m_entitle; }
    QLineEdit* daysEdit() const { return m_days; }
    DateEdit* startEdit() const { return m_start; }
    DateEdit* endEdit() const { return m_end; }
    QComboBox* kindBox() const { return m_kind; }
    QLineEdit* telEdit() const { return m_tel; }
    QPlainTextEdit* noteEdit() const { return m_note; }

private:
    void setState(State state);
    void showLeave();
    void takeFields(services::Record& r) const;
    void workerChanged();

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_unit = 0;
    int m_presetUnit = 0; // unit of the next opening
    int m_preset = 0; // worker to move to on the next opening
    State m_state = State::Browse;
    std::unique_ptr<services::LeaveSource> m_source;
    services::Record m_editing;

    QLineEdit* m_year = nullptr;
    QComboBox* m_unitBox = nullptr;
    ListModel<services::UnitWorker>* m_workers = nullptr;
    QTableView* m_workerList = nullptr;
    QAction* m_entitle = nullptr;
    ListModel<services::Record>* m_leaves = nullptr;
    QTableView* m_leaveGrid = nullptr;
    QGroupBox* m_detail = nullptr;
    DateEdit *m_otar = nullptr, *m_start = nullptr, *m_end = nullptr;
    QLineEdit *m_osay = nullptr, *m_days = nullptr, *m_tel = nullptr, *m_yet1 = nullptr, *m_unv1 = nullptr,
              *m_yet = nullptr, *m_unv = nullptr;
    QComboBox* m_kind = nullptr;
    QPlainTextEdit *m_note = nullptr, *m_address = nullptr;
    QLabel *m_carried = nullptr, *m_entitled = nullptr, *m_used = nullptr, *m_remaining = nullptr;
    QPushButton *m_left = nullptr, *m_right = nullptr, *m_delete = nullptr, *m_print = nullptr, *m_years = nullptr,
                *m_exit = nullptr;
};

} // namespace ui
