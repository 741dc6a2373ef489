#pragma once
// TFRMBRMDEG "BİRİM DEĞİŞTİRME": picks a worker unit, each shown with the number of its workers on the
// rolls ("Per.Say"). The caller sets the tag (2: the active unit cannot be picked) and reads it back:
// 1 and the picked unit after a pick, 0 after "Çıkış".
#include "services/definitions/units.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"


class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class TFRMBRMDEG : public GuardedDialog {
    Q_OBJECT
public:
    TFRMBRMDEG(services::Workspace workspace, QWidget* parent = nullptr);

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    int pickedUnit() const { return m_picked; }

    // Reads the list again and moves to the active unit: each time the picker is shown.
    void activate();
    // A double-click on row `row`.
    void pick(int row);
    void exit();

    QTableView* grid() const { return m_grid; }
    const std::vector<services::UnitCount>& units() const { return m_model->rows(); }
    QString activeText() const;

    static const QString kActiveRefused; // "DİKKAT! Aktif Kurumu Seçemezsiniz."

protected:
    void showEvent(QShowEvent* event) override;

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    int m_tag = 0;
    int m_picked = 0;
    ListModel<services::UnitCount>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_active = nullptr;
};

} // namespace ui
