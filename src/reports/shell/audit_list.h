#pragma once
// "KULLANICI İŞLEM LİSTESİ": the audit rows the viewer shows, as a list printout.
#include "reports/list_form.h"
#include "services/shell/audit_viewer.h"

namespace reports {

std::unique_ptr<Report> makeAuditList(const std::vector<services::AuditRow>& rows, const QString& subtitle = {});

} // namespace reports
