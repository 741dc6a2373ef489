#pragma once
// A plain list printout of audit rows: title, column headers, one line per row, page numbers.
#include "services/shell/audit_viewer.h"

class QPagedPaintDevice;

namespace ui {

void printAuditList(QPagedPaintDevice& device, const std::vector<services::AuditRow>& rows);

} // namespace ui
