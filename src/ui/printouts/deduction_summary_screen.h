#pragma once
// TFRMKES1 "YILLIK KESİNTİ LİSTESİ": one worker's standing deductions and garnishment deductions of the
// working year in a unit, columns titled by the deductions' HARNO, with the year's totals.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/printouts/yearly.h"
#include "services/shell/session.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <QSqlDatabase>

class QLabel;
class QTableView;

namespace ui {

class TFRMKES1 : public GuardedDialog {
    Q_OBJECT
public:
    TFRMKES1(services::Session& session, QSqlDatabase database, QWidget* parent = nullptr);
    void setWorker(int unit, int pkayno);
    static void openSummary(services::Session& session, QSqlDatabase database, int unit, int pkayno, QWidget* parent);

    QTableView* grid() const { return m_grid; }
    QLabel* totalsLabel() const { return m_totals; }
    QString headerText() const;
    const services::DeductionSummary& summary() const { return m_summary; }

private:
    services::Session& m_session;
    QSqlDatabase m_db;
    services::DeductionSummary m_summary;
    QLabel* m_header = nullptr;
    QLabel* m_totals = nullptr;
    QTableView* m_grid = nullptr;
    ListModel<db::DeductionMonth>* m_model = nullptr;
};

} // namespace ui
