#pragma once
// TFRMKES, "BORDRO KESİNTİLERİ": the special deductions of a unit's workers, read only, with the active
// deductions' names as column titles and their totals in the footer.
#ifndef Q_MOC_RUN
#include "services/personnel/special_deduction.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <array>

class QLabel;
class QTableView;

namespace services {
struct Session;
}

namespace ui {

class TFRMKES : public GuardedDialog {
    Q_OBJECT
public:
    TFRMKES(services::Workspace workspace, int bkod, QWidget* parent = nullptr);
    ~TFRMKES() override;

    static void openDeductions(services::Workspace workspace, int bkod, QWidget* parent);

    void activate();
    QTableView* grid() const { return m_grid; }
    const services::DeductionOverview& overview() const { return m_overview; }
    // The footer text under deduction column h (1..5), or under "Toplam" for 0.
    QString footerOf(int h) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFooter();
    void KESBASLIK();
    void ALTTOPLAM();

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_bkod;
    services::DeductionOverview m_overview;
    ListModel<services::DeductionOverviewRow>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_footerRow = nullptr;
    std::array<QLabel*, 6> m_footer {};
};

} // namespace ui
