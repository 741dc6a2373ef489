#pragma once
// "HESAP TANIMLARI": the earning types of a staff kind (the four general lines and the ten slots, a slot
// in use in the working year marked "*"), the names of the standing deductions, and "BİLGİ GİRİŞİ", the
// editor of one type.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/definitions/earning_types.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ui {

class CodedBox;
class EditableGridModel;
class FlagBox;

class TFRMHTURG : public GuardedDialog {
    Q_OBJECT
public:
    enum Mode { General = 1, Slot = 2 };

    // Reads the type HNO of staff kind `ptur`; found() is false when it is not there.
    TFRMHTURG(services::Workspace workspace, int hno, const QString& ptur, Mode mode, QWidget* parent = nullptr);

    bool found() const { return m_found; }
    // The fields as they stand, as a row to store.
    db::EarningTypeDefinition editedRow() const;
    // "Kayıt": stores and closes; stays open with the message when the row is refused.
    bool save();
    void cancel();

    QLineEdit* nameField() const { return m_name; }
    CodedBox* stateBox() const { return m_dur; }
    CodedBox* kindBox() const { return m_tur; }
    CodedBox* periodBox() const { return m_ag; }
    CodedBox* daysBox() const { return m_gt; }
    QLineEdit* amountField() const { return m_amount; }
    QLineEdit* percentField() const { return m_percent; }
    FlagBox* flag(const QString& column) const;

private:
    void showVisibility();

    services::Workspace m_workspace;
    db::EarningTypeDefinition m_row;
    Mode m_mode;
    bool m_found = false;
    QLineEdit* m_name = nullptr;
    CodedBox* m_dur = nullptr;
    CodedBox* m_tur = nullptr;
    CodedBox* m_ag = nullptr;
    CodedBox* m_gt = nullptr;
    FlagBox* m_gv = nullptr;
    FlagBox* m_dv = nullptr;
    FlagBox* m_sig = nullptr;
    FlagBox* m_ind = nullptr;
    QLineEdit* m_amount = nullptr; // "Ücret": the fixed amount
    QLineEdit* m_percent = nullptr; // "Yev. %": the daily-wage percentage of an hourly slot
    QLabel* m_amountLabel = nullptr;
    QLabel* m_percentLabel = nullptr;
    QLabel* m_daysLabel = nullptr;
};

class TFRMHESTAN : public GuardedDialog {
    Q_OBJECT
public:
    TFRMHESTAN(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMHESTAN() override;

    // Reads both lists of the chosen staff kind and the deduction names; the first tab.
    void activate();
    // "N" or "S" by the "Personel Türü" choice.
    QString staffKind() const;
    void setStaffKind(const QString& ptur);

    // Opens the editor of a general (mode 1) or slot (mode 2) line, then reads the lists again.
    void editGeneral(int row);
    void editSlot(int row);
    // The pop-up entries.
    void createDefaults();
    void flatRaise(int slotRow);
    // Deduction names: "Ekle" (nothing at five), "Kayıt", "İptal".
    void addDeduction();
    bool saveDeductions();
    // Posts the pending deduction edits; stays open when they are refused.
    void exit();

    const services::EarningTypeLists& lists() const { return m_lists; }
    QTableView* generalGrid() const { return m_generalGrid; }
    QTableView* slotGrid() const { return m_slotGrid; }
    QTableView* deductionGrid() const { return m_deductionGrid; }
    EditableGridModel* deductionModel() const { return m_deductions; }
    QTabWidget* tabs() const { return m_tabs; }

private:
    void reload();

    services::Workspace m_workspace;
    services::Session& m_session;
    services::EarningTypeLists m_lists;
    std::unique_ptr<services::DeductionNameSource> m_deductionSource;
    QComboBox* m_kind = nullptr;
    QTabWidget* m_tabs = nullptr;
    ListModel<db::EarningTypeDefinition>* m_generalModel = nullptr;
    ListModel<db::EarningTypeDefinition>* m_slotModel = nullptr;
    QTableView* m_generalGrid = nullptr;
    QTableView* m_slotGrid = nullptr;
    EditableGridModel* m_deductions = nullptr;
    QTableView* m_deductionGrid = nullptr;
    QPushButton* m_addDeduction = nullptr;
};

} // namespace ui
