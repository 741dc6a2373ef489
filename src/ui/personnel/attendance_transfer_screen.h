#pragma once
// TFRMPAKTAR, "AKTAR" ("PUANTAJ AKTARMA İŞLEMİ"): the same days for every listed row of the sheet's unit
// (0: every unit), with a day field per extra column of the sheet; written in one unit of work.
#ifndef Q_MOC_RUN
#include "services/personnel/attendance.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <vector>

class QLineEdit;

namespace ui {

class TFRMPAKTAR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMPAKTAR(services::Workspace workspace, int bkod, const std::vector<services::DaySlot>& daySlots, QWidget* parent = nullptr);

    // "Aktar": checks every field, then transfers; closes with Accepted when done, stays open otherwise.
    void transfer();

    QLineEdit* field(const QString& caption) const; // " Sigorta Günü", " Çalışma Günü", " Yemek Günü", " " + slot name
    QString insuranceText() const;

private:
    services::Workspace m_workspace;
    int m_bkod;
    std::vector<services::DaySlot> m_slots;
    std::vector<std::pair<QString, QLineEdit*>> m_fields;
};

} // namespace ui
