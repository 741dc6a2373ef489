#pragma once
// TFRMPERGIR "PERSONEL BİLGİLERİ" (quick entry of the unit's wages, children and deductions) and
// TFRMPERGIR1 "PERSONEL KAZANÇ BİLGİLERİ" (the earnings with "Artış Yap" and "Aktar"): editable grids of
// the unit's active workers whose changes stay pending until "Kayıt" writes them in one unit of work.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_grid.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class EditableGridModel;
struct GridColumnSpec;

class WorkerGridDialog : public GuardedDialog {
    Q_OBJECT
public:
    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    int unit() const { return m_source.unit(); }
    // "Kayıt": every pending change in one unit of work, then close; on failure the changes stay.
    bool save();
    // "İptal": the changes dropped, then close.
    void cancel();
    // The model's column of a field; -1 when it is not in the grid.
    int columnOf(const QString& field) const;

protected:
    WorkerGridDialog(services::Workspace workspace, int bkod, QWidget* parent);
    void build(const QString& caption, std::vector<GridColumnSpec> columns, const QString& warning);
    void reload();

    services::Session& m_session;
    services::Workspace m_workspace;
    services::WorkerGridSource m_source;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_buttons = nullptr;
};

class TFRMPERGIR : public WorkerGridDialog {
    Q_OBJECT
public:
    TFRMPERGIR(services::Workspace workspace, int bkod, QWidget* parent = nullptr);
    // Opens the quick entry of a unit modally (the worker screen's "Hızlı Giriş").
    static void openFor(services::Workspace workspace, int bkod, QWidget* parent);
    QPushButton* earningsButton() const { return m_earnings; }
    void openEarnings();

private:
    QPushButton* m_earnings = nullptr;
};

class TFRMPERGIR1 : public WorkerGridDialog {
    Q_OBJECT
public:
    TFRMPERGIR1(services::Workspace workspace, int bkod, QWidget* parent = nullptr);
    static void openFor(services::Workspace workspace, int bkod, QWidget* parent);

    // "Artış Yap" on a column: the wage from the first row, a variable earning from `row` on.
    void raiseColumn(int column, int row);
    // "Aktar": the transfer screen over this grid.
    void openTransfer();
    const std::vector<services::SlotType>& slotTypes() const { return m_types; }
    QPushButton* transferButton() const { return m_transfer; }

private:
    std::vector<services::SlotType> m_types;
    QPushButton* m_transfer = nullptr;
};

} // namespace ui
