#pragma once
// TFRMPUANTAJ, "PUANTAJ BİLGİLERİ": the month's day counts of a unit's rows (or of every unit with
// "TÜMÜ"), edited in the grid and written together; "Aktar" gives every row the same days (TFRMPAKTAR).
#ifndef Q_MOC_RUN
#include "services/personnel/attendance.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class EditableGridModel;

class TFRMPUANTAJ : public GuardedDialog {
    Q_OBJECT
public:
    TFRMPUANTAJ(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMPUANTAJ() override;

    // Opens the sheet modally on the opener's unit.
    static void openAttendance(services::Workspace workspace, int bkod, QWidget* parent);

    void presetUnit(int bkod) { m_openerUnit = bkod; }
    // FormActivate: the unit choice, insurance days 30, the extra columns, the rows.
    void activate();
    void COMBODOLDUR();
    void SORGULA();
    // Writes the pending changes; false (after the message) when they were refused or failed.
    bool saveChanges();
    void save(); // "Kayıt"
    void cancel(); // "İptal"
    void transfer(); // "Aktar"

    int unit() const { return m_unit; }
    int insuranceDays() const { return m_insuranceDays; }
    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QComboBox* unitBox() const { return m_units; }
    QLineEdit* insuranceBox() const { return m_insurance; }
    const std::vector<services::DaySlot>& daySlots() const { return m_slots; }
    // The grid's column titled `header`; -1 when there is none.
    int columnOf(const QString& header) const;

private:
    void buildModel();
    void insuranceEdited(const QString& text);

    services::Session& m_session;
    services::Workspace m_workspace;
    services::AttendanceSource m_source;
    std::vector<services::DaySlot> m_slots;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_units = nullptr;
    QLineEdit* m_insurance = nullptr;
    int m_openerUnit = 0;
    int m_unit = 0;
    int m_insuranceDays = 30;
};

} // namespace ui
