/*
 * The screen registry, which the main window searches by key for each menu entry: it finds the
 * factory that makes the screen and the entry right it needs. A screen whose key is not listed
 * here leaves its menu entry disabled. The list is built on the first call and shared by reference
 * afterwards.
 */
#include "ui/shell/screen_registry.h"

#include "ui/definitions/earning_type_screen.h"
#include "ui/definitions/education_amounts_screen.h"
#include "ui/definitions/institution_screen.h"
#include "ui/definitions/position_screen.h"
#include "ui/definitions/rate_legal_screen.h"
#include "ui/definitions/rate_tax_screen.h"
#include "ui/definitions/union_screen.h"
#include "ui/definitions/unit_screen.h"
#include "ui/files/declaration_screen.h"
#include "ui/files/bank_list_screen.h"
#include "ui/payroll/monthly_payroll_screen.h"
#include "ui/personnel/worker_screen.h"
#include "ui/personnel/worker_overview_screen.h"
#include "ui/personnel/registry_screen.h"
#include "ui/printouts/list_screen.h"
#include "ui/personnel/leave_pay_screen.h"
#include "ui/personnel/military_debt_screen.h"
#include "ui/personnel/leave_screen.h"
#include "ui/personnel/notification_screen.h"
#include "ui/special/severance_screen.h"
#include "ui/printouts/archive_screen.h"
#include "ui/printouts/insured_screen.h"
#include "ui/shell/audit_viewer.h"
#include "ui/shell/backup_screen.h"
#include "ui/shell/support_mail_screen.h"
#include "ui/shell/users_screen.h"
#include "ui/special/allowance_screen.h"
#include "ui/special/difference_entry_screen.h"
#include "ui/special/difference_payroll_screen.h"
#include "ui/special/education_screen.h"
#include "ui/special/special_entry_screens.h"
#include "ui/special/special_payroll_screen.h"
#include "ui/payroll/wage_list_screen.h"

namespace ui {

// registered takes the first entry whose key matches, so each screen should appear once. An empty
// code makes activateEntry skip the rights check. "13" appears twice, so one right governs both
// TFRMFARKBOR and TFRMASGIND.
const std::vector<ScreenEntry>& screenRegistry()
{
    // Each menu screen with the entry right its menu line takes; no code: the screen checks none.
    static const std::vector<ScreenEntry> screens {
        screen<TFRMMBOR>("11"),
        screen<TFRMUSERSTAN>("35"),
        screen<TFRMKANTAN>("32"),
        screen<TFRMVERTAN>("33"),
        screen<TFRMIZLEM>(),
        screen<TFRMHESTAN>(),
        screen<TFRMSEN>(),
        screen<TFRMPOZTAN>("34"),
        screen<TFRMYEDEK>(),
        screen<TFRMGENTAN>(),
        screen<TFRMKURTAN>("31"),
        screen<TFRMFMBOR>("12"),
        screen<TFRMIKBOR>(),
        screen<TFRMPER>(),
        screen<TFRMSICIL>(),
        screen<TFRMFMBIL>("6"),
        screen<TFRMIKRAM>("7"),
        screen<TFRMABILDIRGE>(),
        screen<TFRMBNLIST>(),
        screen<TFRMLISTE>(),
        screen<TFRMIZIN>(),
        screen<TFRMIZINTUT>(),
        screen<TFRMFARKBIL>(),
        screen<TFRMFARKBOR>("13"),
        screen<TFRMASGIND>("13"),
        screen<TFRMBILDIRIM>(),
        screen<TFRMKIDTAZ>(),
        screen<TFRMARSIV>(),
        screen<TFRMSPLST>(),
        screen<TFRMMAIL>(),
        screen<TFRMYEVLIST>("38"),
        screen<TFRMASKBOR>("37"),
        screen<TFRMPERDETAY>("36"),
        screen<TFRMYRDMBOR>("39"),
        screen<TFRMEGTTAN>("40"),
    };
    return screens;
}

} // namespace ui
