#pragma once
// Showing and printing a report: the preview window over the report's own painter code, with
// "PDF olarak kaydet" and "Excel olarak kaydet", and printing that honours PTANIM.ONIZ.
#include "reports/report.h"

class QPrinter;
class QWidget;

namespace ui {

// The preview; the printer (when given) is the one the clerk chose in the printer dialog.
void previewReport(reports::Report& report, QWidget* parent, QPrinter* printer = nullptr);
// Preview first when `previewFirst`, else the printer dialog and straight to the printer.
void printReport(reports::Report& report, QWidget* parent, bool previewFirst);

} // namespace ui
