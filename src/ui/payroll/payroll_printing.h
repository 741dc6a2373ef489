#pragma once
// The print commands of the monthly payroll screen (TFRMMBOR) and of the single-worker screen
// (TFRMPBOR1). Each takes the screen's computed list or the stored month; the screen runs YAZHAZIRLA first.
#include "reports/payroll/payroll_print.h"
#include "services/payroll/payroll_inputs.h"
#include "services/shell/workspace.h"

class QWidget;

namespace ui {

// Where a prepared payroll form goes: by default the layout of its form name, then the preview or the
// printer as PTANIM.ONIZ says ("payslip" asks for the printer first). Tests replace it to read the print.
class PayrollPrinter {
public:
    virtual ~PayrollPrinter() = default;
    virtual void print(QWidget* parent, const QString& form, reports::PayrollPrint print, bool previewFirst) = 0;
};

// The printer in use; the preview unless replaced.
PayrollPrinter& payrollPrinter();
// Replaces it (nullptr restores the preview); the caller keeps ownership.
void setPayrollPrinter(PayrollPrinter* replacement);

// "Toplu Yazdır" once the month was stored: the short form over the whole list, with the stored totals.
// Each form prints the calling screen's period text as "AİT OLDUĞU AY"; empty: the month and year.
void printCollectivePayroll(
    QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs, const QString& period = {});
// "Detay Yazdır" once the month was stored: the detailed form over the list's workers of `unit` (the
// current worker's unit).
void printDetailedPayroll(
    QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs, int unit,
    const QString& period = {});
// The form `form` ("short", "detail" or "payslip") over the stored month of the selection, rows and totals
// both from what is stored; nothing stored is said and nothing printed.
void printStoredPayroll(
    QWidget* parent, const services::Workspace& workspace, const services::Selection& selection, const QString& form,
    const QString& period = {});
// "Yazdır" of TFRMPBOR1: the list's line of the worker `pkayno` in unit `bkod`, in the form PTANIM.IBORTUR
// chooses, through the same printer as the monthly forms; a non-empty `preparedBy` is printed as the preparer.
void printSingleWorker(QWidget* parent, const services::Workspace& workspace, const services::PayrollInputs& inputs,
    int pkayno, int bkod, const QString& preparedBy = {}, const QString& period = {});
// "Maaş İcmali" and "Kesinti İcmali": the payroll summary (mode 1) for the screen's unit and period text.
void openPayrollSummary(QWidget* parent, const services::Workspace& workspace, const services::Selection& selection,
    const QString& periodText);

} // namespace ui
