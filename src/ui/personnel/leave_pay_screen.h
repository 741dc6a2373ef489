#pragma once
// TFRMIZINTUT, "İZİN ÜCRETİ HESAPLAMA": the pay of a number of leave days of one worker from his last
// monthly payroll, with premiums and taxes, and its printout TQRIZINTUT. Stores nothing; the rates of the
// working year and half-year are read at every opening.
#ifndef Q_MOC_RUN
#include "reports/personnel/leave_form.h"
#include "services/personnel/leave_pay.h"
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <functional>
#include <map>
#include <memory>

class QLineEdit;
class QPushButton;

namespace ui {

class TFRMIZINTUT : public GuardedDialog {
    Q_OBJECT
public:
    TFRMIZINTUT(services::Workspace workspace, QWidget* parent = nullptr);

    void activate(); // reads the rates; the fields stay as they were left
    // The worker picker; TFRMPERARA in mode 1 unless replaced.
    void setPicker(std::function<int(QWidget*)> picker) { m_pick = std::move(picker); }
    void pickWorker(); // the search button
    void SICILGETIR(int pkayno);
    bool HESAPLA(); // false (after the message) when nothing could be computed
    void print(); // "YAZDIR"
    std::unique_ptr<reports::Report> leavePayForm() const; // none before a computation

    QLineEdit* daysEdit() const { return m_days; }
    QLineEdit* taxRateEdit() const { return m_rate; }
    QPushButton* computeButton() const { return m_compute; }
    // A value box by its caption ("Tutar", "Net Tutar", "SSK TAVAN", ...).
    QString value(const QString& caption) const;
    int worker() const { return m_pkayno; }

private:
    void clearValues();
    QLineEdit* box(const QString& caption) const;

    services::Session& m_session;
    services::Workspace m_workspace;
    std::function<int(QWidget*)> m_pick;
    services::LeavePayRates m_rates;
    services::LeavePayWorker m_worker;
    int m_pkayno = 0;
    bool m_computed = false;
    engine::LeavePay m_pay;
    std::map<QString, QLineEdit*> m_boxes;
    QLineEdit *m_name = nullptr, *m_days = nullptr, *m_rate = nullptr;
    QPushButton *m_find = nullptr, *m_compute = nullptr, *m_print = nullptr, *m_exit = nullptr;
};

} // namespace ui
