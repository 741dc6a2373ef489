#pragma once
// TFRMESKIBIL "GEÇMİŞ AY BİLGİLERİ": one worker's stored months in a unit, with its own year, month and
// kind choices (the session's working year is left alone), and TQRGECYAZ.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/report.h"
#include "services/printouts/history.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <functional>

class QComboBox;
class QLabel;
class QTableView;

namespace ui {

class TFRMESKIBIL : public GuardedDialog {
    Q_OBJECT
public:
    TFRMESKIBIL(services::Workspace workspace, QWidget* parent = nullptr);

    // The worker handed over; refills the choices and queries, as each showing does.
    void setWorker(int unit, int pkayno);
    void SORGULA();
    void print(); // "Yazdır"
    static void openHistory(services::Workspace workspace, int unit, int pkayno, QWidget* parent);

    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* kindBox() const { return m_kind; }
    QTableView* grid() const { return m_grid; }
    const services::WorkerHistory& history() const { return m_history; }
    QString personText() const;

    std::function<void(reports::Report&)> preview;

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    services::HistoryQuery m_query;
    services::WorkerHistory m_history;
    bool m_filling = false;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_kind = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_ssn = nullptr;
    QTableView* m_grid = nullptr;
    ListModel<db::HistoryRow>* m_model = nullptr;
};

} // namespace ui
