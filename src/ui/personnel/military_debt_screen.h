#pragma once
// TFRMASKBOR, "ASKERLİK BORÇLANMASI": the debt a worker buys for his military service, computed between
// the half-year's insurance floor and ceiling, printed, and spread into monthly instalments as one running
// service-debt item.
#ifndef Q_MOC_RUN
#include "services/personnel/military_debt.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ui {

class TFRMASKBOR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMASKBOR(services::Workspace workspace, QWidget* parent = nullptr);

    // The person search by default; tests and snapshots give their own.
    void setPicker(std::function<int(QWidget*)> picker) { m_pick = std::move(picker); }
    void pickWorker(); // "Personel Seç"
    void setWorker(int pkayno);
    bool HESAPLA(); // "Hesapla": false (after the message) when refused
    bool TAKSITLENDIR(); // "Taksitlendir": asks first; false when nothing was written
    void print(); // "Yazdır"

    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    QLineEdit* daysEdit() const { return m_days; }
    QLineEdit* appliedEdit() const { return m_applied; }
    QLineEdit* dailyEdit() const { return m_daily; }
    QSpinBox* instalmentsBox() const { return m_count; }
    QLineEdit* startEdit() const { return m_start; }
    QString resultText(const QString& caption) const; // "Taban", "Tavan", "Gün", "Borç", "Taksit"
    const std::optional<services::MilitaryDebtFigures>& figures() const { return m_figures; }

private:
    void clearResult();
    std::optional<core::Period> startMonth() const;

    services::Workspace m_workspace;
    std::function<int(QWidget*)> m_pick;
    int m_pkayno = 0;
    QLabel* m_worker = nullptr;
    QLineEdit *m_from = nullptr, *m_to = nullptr, *m_days = nullptr, *m_applied = nullptr, *m_daily = nullptr;
    QLabel *m_floor = nullptr, *m_ceiling = nullptr, *m_rate = nullptr, *m_dayCount = nullptr, *m_debt = nullptr;
    QLabel *m_monthly = nullptr, *m_plan = nullptr;
    QSpinBox* m_count = nullptr;
    QLineEdit* m_start = nullptr;
    QPushButton *m_instalButton = nullptr, *m_printButton = nullptr;
    std::optional<services::MilitaryDebtFigures> m_figures;
    std::optional<engine::InstalmentPlan> m_planShown;
};

} // namespace ui
