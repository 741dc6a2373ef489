#pragma once
// TFRMSICBIL "PERSONEL SİCİL BİLGİLERİ": one registry record. Edits stay on the screen until "Kayıt";
// "Çıkış" (Esc, the close button) drops them after asking. "NVI" runs the identity query and, when its answer is accepted, copies it into the
// fields (still unsaved). Tag 1 = new, 2 = change the record `setPkayno` names; afterwards 1 = saved.
#include "services/personnel/identity.h"
#include "services/personnel/registry.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CodedBox;
class DateEdit;
class FlagBox;

class TFRMSICBIL : public GuardedDialog {
    Q_OBJECT
public:
    TFRMSICBIL(services::Workspace workspace, QWidget* parent = nullptr);

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setPkayno(int pkayno) { m_pkayno = pkayno; }
    int savedPkayno() const { return m_saved; }

    // FormActivate: the lists, then a blank record (tag 1) or the stored one (tag 2).
    void activate();
    // "NVI": the identity query; waits with a progress window that "İptal" ends.
    void KPSV2();
    void save();
    void exit();

    // The record as the fields hold it.
    services::RegistryRecord record() const;
    QLineEdit* text(const QString& column) const { return m_texts.value(column); }
    DateEdit* date(const QString& column) const { return m_dates.value(column); }
    QComboBox* sexBox() const { return m_sex; }
    QComboBox* provinceBox() const { return m_province; }
    QComboBox* districtBox() const { return m_district; }
    QComboBox* insuranceBox() const { return m_insurance; }
    QLabel* numberLabel() const { return m_number; }
    // Opens it for a person; true when saved. For the screens of the worker's payroll ("Sicil Düzenle").
    static bool openRecord(services::Workspace workspace, int pkayno, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    // The fields differ from the record as it was opened (an accepted identity answer counts).
    bool hasUnsavedChanges() const override;

private:
    void fill(const services::RegistryRecord& r);
    void loadDistricts(int ilkod);
    void applyIdentity(const services::IdentityAnswer& answer);

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_tag = 1;
    int m_pkayno = 0;
    int m_saved = 0;
    services::RegistryRecord m_opened; // the fields as the record was opened
    QMap<QString, QLineEdit*> m_texts;
    QMap<QString, DateEdit*> m_dates;
    QComboBox* m_sex = nullptr;
    QComboBox* m_province = nullptr;
    QComboBox* m_district = nullptr;
    QComboBox* m_education = nullptr;
    FlagBox* m_bank = nullptr;
    QComboBox* m_insurance = nullptr;
    CodedBox* m_exitReason = nullptr;
    QLabel* m_number = nullptr;
};

} // namespace ui
