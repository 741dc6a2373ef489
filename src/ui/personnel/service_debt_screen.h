#pragma once
// TFRMHIZBOR, "PERSONEL DETAY BİLGİLERİ": the running service-debt items of a worker and the totals of
// all of them. "Kayıt" writes the screen's edits in one unit of work; "İptal" drops them.
#ifndef Q_MOC_RUN
#include "services/personnel/service_debt.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QLabel;
class QTableView;

namespace ui {

class EditableGridModel;
class GridScreen;

class TFRMHIZBOR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMHIZBOR(services::Workspace workspace, int pkayno, QWidget* parent = nullptr);
    ~TFRMHIZBOR() override;

    // Opens the screen modally for the worker; true when "Kayıt" wrote something.
    static bool openServiceDebt(services::Workspace workspace, int pkayno, QWidget* parent);

    // Opening: the worker's name and number, the running items (a new one when there is none), the totals.
    void activate();
    void ALTTOPLAM();
    void addItem();
    void save(); // "Kayıt"
    void cancel(); // "İptal"

    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QString totalText(const QString& caption) const; // "Toplam Tutar :", "Ödenen Tutar :", "Kalan :"
    bool saved() const { return m_saved; }

private:
    services::Session& m_session;
    services::Workspace m_workspace;
    int m_pkayno;
    services::ServiceDebtSource m_source;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel *m_name = nullptr, *m_ssn = nullptr;
    std::unique_ptr<GridScreen> m_rows;
    bool m_saved = false;
};

} // namespace ui
