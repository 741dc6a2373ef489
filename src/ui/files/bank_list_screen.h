#pragma once
// TFRMBNLIST "BANKA LİSTESİ": the month's bank payment list of a unit or of all units, its printout, the
// bank's file of the institution's kind and the mail that sends it. Opened in mode 0 from the menu,
// mode 1 from the monthly payroll and mode 2 from the difference payroll.
#ifndef Q_MOC_RUN
#include "services/files/bank_file.h"
#endif
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class DateEdit;
template <typename Row>
class ListModel;

class TFRMBNLIST : public GuardedDialog {
    Q_OBJECT
public:
    TFRMBNLIST(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMBNLIST() override;

    // Opens the screen kept for the callers (created on first use) in `mode` and runs it modally.
    static void open(services::Workspace workspace, int mode, QWidget* parent);

    void setMode(int mode);
    int mode() const { return static_cast<int>(m_mode); }
    // FormActivate: settings, month, units, list, option rules, description.
    void activate();

    // The operations of the screen.
    void SORGULA();
    void DOSYAADI();
    void dosyaOlustur(); // "Dosya Oluştur"
    void GONDER(); // "Gönder"
    void yazdir(); // " Yazdır"
    void listedenCikar(); // "Listeden Çıkar" on the current row

    const services::BankList& list() const { return m_list; }
    const db::BankSettings& settings() const { return m_settings; }
    QString fileToSend() const { return m_sendFile; }

    // "…": where the file goes, through a save dialog opened in the month's folder (made first).
    void dosyaSec();
    // Opens the institution settings at the field of a setting the file lacks; tests replace it.
    std::function<void(const services::BankSettingProblem&)> openSettings;
    // The password prompt; tests replace it. (sender) -> password, empty when not confirmed.
    std::function<QString(const QString&)> askPassword;

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QLineEdit* typeEdit() const { return m_type; }
    QLineEdit* descriptionEdit() const { return m_description; }
    DateEdit* paymentDateEdit() const { return m_paymentDate; }
    QLineEdit* freeEdit() const { return m_free; }
    QLineEdit* branchEdit() const { return m_branch; }
    QLabel* pathLabel() const { return m_path; }
    QLabel* totalLabel() const { return m_totalLabel; }
    QCheckBox* differenceBox() const { return m_difference; }
    QCheckBox* overtimeBox() const { return m_overtime; }
    QCheckBox* bonusBox() const { return m_bonus; }
    QCheckBox* educationBox() const { return m_education; }
    QCheckBox* mergeBox() const { return m_merge; }
    QCheckBox* ibanBox() const { return m_iban; }
    QTableView* grid() const { return m_grid; }
    QPushButton* button(const QString& caption) const;

private:
    void fillUnits();
    void applyOptionRules();
    services::BankRequest request() const;
    QString fileFilter() const;
    // False, after naming the setting and offering its page, when the file cannot be written as set.
    bool settingsReady();

    services::Workspace m_workspace;
    services::Session& m_session;
    services::BankMode m_mode = services::BankMode::All;
    db::BankSettings m_settings;
    services::BankList m_list;
    std::vector<int> m_unitCodes; // by item of the unit choice; 0 "TÜMÜ"
    QString m_sendFile;
    QString m_mergeSource;

    QComboBox* m_unit = nullptr;
    QComboBox* m_month = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_branch = nullptr;
    QLineEdit* m_type = nullptr;
    QLineEdit* m_description = nullptr;
    DateEdit* m_paymentDate = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_free = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_totalLabel = nullptr;
    QCheckBox* m_difference = nullptr;
    QCheckBox* m_overtime = nullptr;
    QCheckBox* m_bonus = nullptr;
    QCheckBox* m_education = nullptr;
    QCheckBox* m_merge = nullptr;
    QCheckBox* m_iban = nullptr;
    QTableView* m_grid = nullptr;
    class Model;
    Model* m_model = nullptr;
    std::map<QString, QPushButton*> m_buttons;
};

} // namespace ui
