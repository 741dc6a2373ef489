#pragma once
// TQRABILDIRGE, "AYLIK BİLDİRGE LİSTESİ": the declaration's list as the screen shows it, one line per
// worker with his insured base, missing and insured days and bonus base; the staff kind, unit and month
// in the header, "İta  Amiri" and the page number in the footer.
#include "reports/report.h"
#include "services/files/declaration.h"

#include <memory>

namespace reports {

struct DeclarationPrint {
    const services::DeclarationList* list = nullptr;
    int days = 30; // "Gün": the missing days follow it
    QString unitText; // "Tümü" or the unit's name
};

std::unique_ptr<Report> makeDeclarationList(const DeclarationPrint& print);

} // namespace reports
