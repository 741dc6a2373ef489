#pragma once
// TFRMABILDIRGE, "Aylık Sigorta Bildirgesi": the month's stored salary rows of one unit or all, with the
// month's bonus and education aid when asked, written as the social-security declaration workbook under SGKYOL and
// printed as TQRABILDIRGE.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/files/declaration.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"


class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {

class TFRMABILDIRGE : public GuardedDialog {
    Q_OBJECT
public:
    TFRMABILDIRGE(services::Workspace workspace, QWidget* parent = nullptr);

    // The opening: day count 30, the working month, the units, the list, the institution's fields.
    void activate();
    // Rebuilds the list with the screen's choices (SORGULA, ALTTOPLAM).
    void SORGULA();
    // "Dosya Oluşturma": false when nothing was written (the reason shown).
    bool createFile();
    // "Yazdır": the preview of TQRABILDIRGE.
    void print();

    const services::DeclarationList& list() const { return m_list; }
    services::DeclarationFields fields() const;
    QString path() const;
    QComboBox* monthBox() const { return m_month; }
    QComboBox* unitBox() const { return m_unit; }
    QRadioButton* staffButton(int i) const { return m_staff[i]; }
    QCheckBox* bonusBox() const { return m_bonus; }
    QCheckBox* educationBox() const { return m_education; }
    QLineEdit* daysEdit() const { return m_days; }
    QLineEdit* lawEdit() const { return m_law; }
    QLineEdit* unitCodeEdit() const { return m_unitCode; }
    QLineEdit* oldUnitCodeEdit() const { return m_oldUnitCode; }
    QLineEdit* subEmployerEdit() const { return m_subEmployer; }
    QLineEdit* reasonEdit() const { return m_reason; }
    QLabel* pathLabel() const { return m_path; }
    QLabel* totalLabel(int i) const { return m_totals[i]; }
    QTableView* table() const { return m_table; }

private:
    void fillUnits();
    services::DeclarationRequest request() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    services::DeclarationList m_list;
    services::DeclarationFields m_institution; // PTANIM's province and exemption switch
    QComboBox* m_month;
    QComboBox* m_unit;
    QRadioButton* m_staff[3];
    QLineEdit* m_law;
    QLineEdit* m_unitCode;
    QLineEdit* m_oldUnitCode;
    QLineEdit* m_subEmployer;
    QLineEdit* m_reason;
    QLineEdit* m_days;
    QLineEdit* m_province;
    QLabel* m_path;
    QCheckBox* m_bonus;
    QCheckBox* m_education;
    QTableView* m_table;
    ListModel<services::DeclarationRow>* m_model;
    QLabel* m_totals[5];
    std::vector<int> m_codes; // BKOD of each unit entry; 0 for "Tümü"
    bool m_filling = false;
};

} // namespace ui
