/*
 * Builds the payroll printouts: each entry point reads the print switches and the month's rows,
 * shows any read error as a message and returns, and otherwise hands the rows to the current
 * PayrollPrinter. When a period text is passed, it replaces the printout's own. The printer is a
 * function-static preview printer unless setPayrollPrinter has installed a replacement. The
 * stored-month and single-worker prints read their rows from their own report calls, and the
 * summary screen is created once and reopened with the chosen selection.
 */
#include "ui/payroll/payroll_printing.h"

#include "reports/payroll/printouts.h"
#include "reports/payroll/single_worker_print.h"
#include "reports/registry.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/toolkit/report_preview.h"
#include "ui/toolkit/messages.h"

#include <QPointer>
#include <optional>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

    // The screen's list as the printouts read it; false (after a message) when it cannot be read.
    bool prepare(
        QWidget* parent, const services::Workspace& d, const services::PayrollInputs& in, reports::PayrollPrint& p)
    {
        QString error;
        // computedMonth reports failure only through the error text; an empty text means p holds
        // the rows.
        p = reports::computedMonth(d, in, &error);
        if (!error.isEmpty()) {
            messages().error(parent, error);
            return false;
        }
        return true;
    }

    // The print switches; none (after a message) when they cannot be read.
    std::optional<db::PrintSwitches> switches(QWidget* parent, const services::Workspace& d)
    {
        QString error;
        const db::PrintSwitches s = reports::printSwitches(d, &error);
        if (!error.isEmpty()) {
            messages().error(parent, error);
            return std::nullopt;
        }
        return s;
    }

    // A unit's header; false (after a message) when it cannot be read.
    bool loadUnit(QWidget* parent, const services::Workspace& d, int bkod, reports::UnitHeader& unit)
    {
        QString error;
        // unit is assigned even when loading fails; callers use it only when true comes back.
        unit = reports::loadUnit(d, bkod, &error);
        if (!error.isEmpty())
            messages().error(parent, error);
        return error.isEmpty();
    }

    void usePeriod(reports::PayrollPrint& p, const QString& period)
    {
        // An empty period leaves the printout's own period text, and periodFromScreen stays as it
        // was.
        if (period.isEmpty())
            return;
        p.periodText = period;
        p.periodFromScreen = true;
    }

    // Keeps the rows of one unit, or of one worker.
    void keep(reports::RowSet& rows, const QString& column, int value)
    {
        // kept starts with the same columns and no rows; each matching row is copied cell by cell,
        // so rows keeps its column layout. For example, keeping BKOD 3 leaves only the rows whose
        // BKOD cell reads 3.
        reports::RowSet kept(rows.columns());
        const int c = rows.column(column);
        for (int r = 0; r < rows.size(); ++r)
            if (rows.cell(r, c).toInt() == value) {
                QVector<QVariant> v;
                for (int i = 0; i < rows.columns().size(); ++i)
                    v << rows.cell(r, i);
                kept.append(v);
            }
        rows = kept;
    }

    class PreviewPrinter final : public PayrollPrinter {
    public:
        void print(QWidget* parent, const QString& form, reports::PayrollPrint print, bool previewFirst) override
        {
            auto report = reports::layoutPrint(form, std::move(print));
            // When layoutPrint yields no report, nothing is printed and no message is shown here.
            if (!report)
                return;
            // Payslips ignore previewFirst: the print dialog comes first, and the preview then
            // uses the chosen printer, so cancelling the dialog prints nothing.
            if (form != QLatin1String("payslip")) {
                printReport(*report, parent, previewFirst);
                return;
            }
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dialog(&printer, parent);
            if (dialog.exec() == QDialog::Accepted)
                previewReport(*report, parent, &printer);
        }
    };

    PayrollPrinter* g_printer = nullptr;

} // namespace

PayrollPrinter& payrollPrinter()
{
    static PreviewPrinter preview;
    // While a replacement is set it takes every print; setting nullptr brings back the preview
    // printer.
    return g_printer ? *g_printer : preview;
}

// The pointer is stored as given and not owned, so the replacement must stay alive until it is
// cleared.
void setPayrollPrinter(PayrollPrinter* replacement) { g_printer = replacement; }

void printCollectivePayroll(
    QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs, const QString& period)
{
    reports::PayrollPrint p;
    const auto s = switches(parent, workspace);
    // The switches are read before the rows; a failure in either shows one message and prints
    // nothing.
    if (!s || !prepare(parent, workspace, inputs, p))
        return;
    usePeriod(p, period);
    payrollPrinter().print(parent, QStringLiteral("short"), std::move(p), s->previewFirst);
}

void printDetailedPayroll(
    QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs, int unit,
    const QString& period)
{
    reports::PayrollPrint p;
    const auto s = switches(parent, workspace);
    if (!s || !prepare(parent, workspace, inputs, p))
        return;
    usePeriod(p, period);
    // Unit 0 prints all units without a unit header; any other code keeps only that unit's rows
    // and loads its header, and a failed header load stops the print.
    if (unit != 0) {
        keep(p.rows, QStringLiteral("BKOD"), unit);
        if (!loadUnit(parent, workspace, unit, p.unit))
            return;
    }
    payrollPrinter().print(parent, QStringLiteral("detail"), std::move(p), s->previewFirst);
}

void printStoredPayroll(
    QWidget* parent, const services::Workspace& workspace, const services::Selection& selection, const QString& form,
    const QString& period)
{
    const auto s = switches(parent, workspace);
    if (!s)
        return;
    QString error;
    bool refused = false;
    reports::PayrollPrint p = reports::storedMonthPrint(workspace, selection, &error, &refused);
    if (!error.isEmpty()) {
        // A refusal is shown as a warning, and any other read failure as an error.
        if (refused)
            messages().warning(parent, error);
        else
            messages().error(parent, error);
        return;
    }
    usePeriod(p, period);
    payrollPrinter().print(parent, form, std::move(p), s->previewFirst);
}

void printSingleWorker(QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs,
    int pkayno, int bkod, const QString& preparedBy, const QString& period)
{
    QString error;
    reports::SingleWorkerPrint p = reports::singleWorkerPrint(workspace, inputs, pkayno, bkod, preparedBy, period, &error);
    if (!error.isEmpty()) {
        messages().error(parent, error);
        return;
    }
    // The single-worker print carries its own form and preview switch, so no switches are read
    // here.
    payrollPrinter().print(parent, p.form, std::move(p.print), p.previewFirst);
}

void openPayrollSummary(QWidget* parent, const services::Workspace& workspace, const services::Selection& selection,
    const QString& periodText)
{
    // Created on first use and kept, so it keeps its choices between openings.
    static QPointer<TFRMMICMAL> screen;
    // QPointer becomes null when the screen is destroyed, so a new one is created then; otherwise
    // the first call's workspace and parent stay with the screen.
    if (!screen)
        screen = new TFRMMICMAL(workspace, parent);
    screen->open(1, selection.year, selection.month, selection.unit, periodText);
}

} // namespace ui
