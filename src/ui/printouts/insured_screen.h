#pragma once
// TFRMSPLST "SİGORTALI PERSONEL LİSTESİ": every insured person of the registry, one line each (workers
// only for institution kind "K"), and TQRSPLST.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/report.h"
#include "services/printouts/yearly.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <functional>

class QLabel;
class QTableView;

namespace ui {

class TFRMSPLST : public GuardedDialog {
    Q_OBJECT
public:
    TFRMSPLST(services::Workspace workspace, QWidget* parent = nullptr);
    void activate(); // each showing: the list and "Sigortalı Sayısı"
    void print(); // "Yazdır"

    QTableView* grid() const { return m_grid; }
    QLabel* countLabel() const { return m_count; }
    std::function<void(reports::Report&)> preview;

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    services::InsuredList m_list;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    ListModel<db::InsuredPerson>* m_model = nullptr;
};

} // namespace ui
