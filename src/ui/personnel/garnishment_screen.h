#pragma once
// TFRMICRA, "PERSONEL ICRA BİLGİLERİ": the garnishment orders of a worker and their totals. An edited
// order is written when the grid moves to another row and by "Kayıt"; "İptal" drops the row being edited.
// After the screen the worker's garnishment amount is computed again and written with its audit row.
#ifndef Q_MOC_RUN
#include "services/personnel/garnishment.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class EditableGridModel;
class GridScreen;

class TFRMICRA : public GuardedDialog {
    Q_OBJECT
public:
    TFRMICRA(services::Workspace workspace, int pkayno, QWidget* parent = nullptr);
    ~TFRMICRA() override;

    // Opens the screen modally for the worker, then writes the worker's garnishment amount ("İcra
    // Kesintisi") for the session's month into every unit row with its audit row. Returns the amount
    // written, or none (after the message) when it could not be written.
    static std::optional<core::Money> openGarnishment(
        services::Workspace workspace, int pkayno, int bkod, QWidget* parent);

    // The worker's unit, handed to the yearly deduction list.
    void setUnit(int bkod) { m_unit = bkod; }
    void activate();
    // TBLAC: the orders, all of them with "Tümü".
    void TBLAC();
    void ALTTOPLAM();
    void addOrder();
    // Writes the pending orders; false (after the message) when a rule refused them.
    bool post();
    void save(); // "Kayıt"
    void cancel(); // "İptal"

    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QCheckBox* allBox() const { return m_all; }
    // "Kesinti İcmali": the worker's yearly deduction list.
    QPushButton* summaryButton() const { return m_summary; }
    QString totalText(const QString& caption) const; // "Toplam İcra", "Ödenen Tutar", "Kalan"

private:
    services::Session& m_session;
    services::Workspace m_workspace;
    int m_pkayno;
    int m_unit = 0;
    QPushButton* m_summary = nullptr;
    std::unique_ptr<services::GarnishmentSource> m_source;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QCheckBox* m_all = nullptr;
    QLabel* m_header = nullptr;
    std::unique_ptr<GridScreen> m_rows;
};

} // namespace ui
