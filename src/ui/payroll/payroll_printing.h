#pragma once
// The print commands of the monthly payroll screen (TFRMMBOR) and of the single-worker screen
// (TFRMPBOR1). Each takes the screen's computed list; the screen runs YAZHAZIRLA first.
#include "services/payroll/payroll_inputs.h"

class QWidget;

namespace ui {

// "Toplu Yazdır": the short form over the whole list, with the stored month's totals.
void printCollectivePayroll(
    QWidget* parent, const QSqlDatabase& database, const services::PayrollInputs& inputs);
// "Detay Yazdır": the detailed form over the list's workers of `unit` (the current worker's unit).
void printDetailedPayroll(
    QWidget* parent, const QSqlDatabase& database, const services::PayrollInputs& inputs, int unit);
// "Fiş Yazdır": the printer dialog, then the preview of one slip per worker of the list.
void printPayslips(QWidget* parent, const QSqlDatabase& database, const services::PayrollInputs& inputs);
// "Yazdır" of TFRMPBOR1: the worker `pkayno` of the list, in the form PTANIM.IBORTUR chooses; a non-empty
// `preparedBy` is printed as the preparer.
void printSingleWorker(QWidget* parent, const QSqlDatabase& database, const services::PayrollInputs& inputs,
    int pkayno, const QString& preparedBy = {});
// "Maaş İcmali" and "Kesinti İcmali": the payroll summary (mode 1) for the screen's unit and period text.
void openPayrollSummary(QWidget* parent, const QSqlDatabase& database, const services::Selection& selection,
    const QString& periodText);

} // namespace ui
