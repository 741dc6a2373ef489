#pragma once
// TFRMFMBIL and TFRMIKRAM: what the clerk enters before a special payroll. The overtime hours of a unit's
// month ("Yenile" makes the month's rows, "Aktar" turns the rows with hours into overtime payroll rows)
// and the bonus days and deductions of a month ("Aktar" makes the month's rows). The grid's edits stay
// pending until "Kayıt" (or "Aktar", a choice change, "Çıkış") saves them all or none, with the audit row.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/special_entry_sources.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class PeriodBar;

class SpecialEntryScreen : public GuardedDialog {
    Q_OBJECT
public:
    void presetUnit(int bkod);
    // The month the next reading shows, 1..12.
    void presetMonth(int month);
    // Moves the grid to the worker's line; false when he is not listed.
    bool moveToWorker(int pkayno);
    // Applies the entry right and reads the list.
    void activate();
    // "Kayıt": every pending edit or none; false when refused or failed (shown).
    bool saveChanges();
    void cancelChanges();
    // "Çıkış": saves what is pending; stays open when that fails.
    void exit();

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* sortBox() const { return m_sort; }
    QTableView* grid() const { return m_grid; }
    EditableGridModel* model() const { return m_model; }
    QPushButton* button(const QString& caption) const;

protected:
    SpecialEntryScreen(services::SpecialKind kind, services::Workspace workspace, QWidget* parent);
    ~SpecialEntryScreen() override;

    // The grid's columns after the source is made; the kind's own buttons go before "Kayıt".
    void build(std::unique_ptr<services::SpecialEntrySource> source, std::vector<EditableGridModel::Column> columns,
        const std::vector<QPushButton*>& actions);
    void reload();
    void showOutcome(const services::SpecialOutcome& outcome);
    services::EntryOptions entryOptions(bool confirmed) const;
    int chosenUnit() const;
    int chosenMonth() const;
    bool mayWrite() const { return m_mayWrite; }

    services::SpecialKind m_kind;
    services::Workspace m_workspace;
    services::Session& m_session;
    std::unique_ptr<services::SpecialEntrySource> m_source;
    EditableGridModel* m_model = nullptr;

private:
    void choiceChanged();
    void applyState();

    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's boxes
    QComboBox* m_month;
    QComboBox* m_sort;
    QTableView* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<QPushButton*> m_actions;
    int m_shownUnit = -1, m_shownMonth = -1, m_shownSort = -1; // the choices the grid shows
    bool m_filling = false;
    bool m_mayWrite = true;
};

class TFRMFMBIL : public SpecialEntryScreen {
    Q_OBJECT
public:
    TFRMFMBIL(services::Workspace workspace, QWidget* parent = nullptr);
    // The hours of the unit's month from another screen, on the worker's line when he is listed.
    static void openHours(services::Workspace workspace, int bkod, int month, int pkayno, QWidget* parent);
    // "Yenile": asks, then makes the month's empty hour rows.
    void renew();
    // "Aktar": saves pending hours, then makes the month's overtime payroll rows.
    void transfer();
};

class TFRMIKRAM : public SpecialEntryScreen {
    Q_OBJECT
public:
    TFRMIKRAM(services::Workspace workspace, QWidget* parent = nullptr);
    // "Aktar": the month's bonus rows of the chosen unit, after the question when it has rows.
    void transfer();
};

} // namespace ui
