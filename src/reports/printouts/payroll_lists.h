#pragma once
// The printed forms of the payroll lists: one short declaration per form, chosen by the shown list and the
// institution kind (the first character of PTANIM.TUR: "T" and "K" have forms of their own). The columns
// of each form are also its workbook.
#include "reports/list_form.h"
#include "services/printouts/lists.h"
#include "services/printouts/pension_list.h"

#include <memory>
#include <optional>
#include <vector>

namespace reports {

struct ListForms {
    std::vector<std::unique_ptr<Report>> reports; // printed one after the other
    bool previewAlways = false; // the union and bonus forms open in the preview whatever ONIZ says
    QString message; // why nothing is printed (no deduction with a sum above 0)
};

// The forms of a list. Kind "K" prints one form per active standing deduction whose sum is above 0.
ListForms makeListForms(const services::PayrollList& list);
// "Personel Bildirimi" over the staff list (institution kind "T").
std::unique_ptr<Report> makeStaffNotice(const services::PayrollList& list);
// The detail screens' printouts: the union form over the union detail rows, and the pension form over the
// pension detail rows with their date range and total.
std::unique_ptr<Report> makeUnionDetailForm(const services::DetailList& list);
std::unique_ptr<Report> makePensionDetailForm(const services::DetailList& list);

// The total the list's form prints: the sum of its amount column, on the grouped bank form of kind "K" the
// sum of the amounts as printed (each rounded to the kuruş). None for the staff list and the summary.
std::optional<core::Money> printedTotal(const services::PayrollList& list);

// The institution kind: "T", "K" or another letter.
QChar institutionKind(const db::ListInstitution& institution);

} // namespace reports
