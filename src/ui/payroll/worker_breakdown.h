#pragma once
// "BORDRO HESABI": one worker's pay breakdown laid out like a payslip (earnings, deductions, the tax box
// and the minimum-living allowance panel), and TFRMPBOR1, the monthly screen's single-worker view.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/payroll/payroll_inputs.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace ui {

struct BreakdownData {
    const services::WorkerEntry* worker = nullptr;
    const engine::PayrollLine* line = nullptr;
    const services::PayrollInputs* inputs = nullptr;
    QString position;
    QString unionName;
};

class WorkerBreakdown : public QWidget {
    Q_OBJECT
public:
    explicit WorkerBreakdown(QWidget* parent = nullptr);
    void showWorker(const BreakdownData& data);
    // The text of the value labels, by caption, for tests and printing.
    QString valueOf(const QString& caption) const;

private:
    QScrollArea* m_area = nullptr;
    std::map<QString, QString> m_values;
};

// Moves the monthly screen's current worker: -2 first, -1 previous, +1 next, +2 last. Returns the data of
// the new current worker.
using Navigate = std::function<BreakdownData(int step)>;

class TFRMPBOR1 : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMPBOR1(QWidget* parent = nullptr);
    void open(const BreakdownData& worker, Navigate navigate);
    WorkerBreakdown* breakdown() const { return m_breakdown; }
    // What "Yazdır" does; without it the button stays disabled.
    void setPrint(std::function<void(const QString& preparedBy)> print);
    // The navigator's buttons: -2 first, -1 previous, 1 next, 2 last.
    void step(int s);

protected:
    // The row of the navigator and the buttons, for a view that adds its own.
    QHBoxLayout* buttonRow() const { return m_buttonRow; }

private:
    QHBoxLayout* m_buttonRow = nullptr;
    WorkerBreakdown* m_breakdown = nullptr;
    Navigate m_navigate;
    std::function<void(const QString&)> m_print;
    QPushButton* m_printButton = nullptr;
    QCheckBox* m_preparedBy = nullptr;
    QLineEdit* m_preparer = nullptr;
};

} // namespace ui
