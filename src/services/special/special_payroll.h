#pragma once
// The overtime ("4"), bonus ("3"), difference ("2") and education-aid ("5") payrolls: the month's stored rows computed in one pass with the
// rates of the payroll month's half-year and the worker's other rows of the year and month read by a
// fixed number of grouped queries; written back through the payroll writer with their audit row.
#include "db/payroll_rows.h"
#include "engine/difference.h"
#include "engine/education.h"
#include "engine/special.h"
#include "services/progress.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace services {

enum class SpecialKind { Bonus, Overtime, Difference, Education };
QString specialKindCode(SpecialKind kind); // ISCMAAS.TUR: "3", "4", "2", "5"
QString specialModule(SpecialKind kind); // the audit's module: "İKRAMİYE", "MESAİ", "FARK", "EĞİTİM"

struct SpecialRequest {
    SpecialKind kind = SpecialKind::Overtime;
    QString year;
    int month = 0; // 1..12
    int unit = 0; // BKOD; 0 every active worker unit ("Birim Seç", "Tümü")
    int worker = 0; // PKAYNO; 0 every worker
    db::RowOrder order = db::RowOrder::Code;
    bool insurance = true; // "Sigorta Kesintisi"
    bool unemployment = true; // "İşsizlik S.": off turns the unemployment premium off
    bool disability = false; // "Sakatlık İndirimi" (bonus)
    int insuranceMonth = 0; // "Sig.Ayı": the month whose insured base counts; 0 the payroll month
    engine::DifferenceUnion unionDues = engine::DifferenceUnion::Off; // difference: "Sendika Kesintisi"
    bool mealByDays = false; // difference: "Yemek Gün Hesabı"
    // The year's list (month 0) reports each month as it starts it.
    Progress progress;
};

struct SpecialRow {
    int bkod = 0, pkayno = 0, month = 0;
    QString pkod, name, ssn, tckno, emsno, bhn, unitName;
    core::Money yevmiye;
    core::Money days, deduction; // bonus: CG, KES1
    int sakder = 0;
    engine::OvertimeHours hours; // FMHI1, FMCT1, FMPZ1, FMBY1
    std::array<core::Money, 3> kaz {};
    std::array<QString, 3> kaza;
    QVariant ode, odeno, odetar; // payment marks, kept as stored
    engine::OvertimeAmounts amounts;
    core::Money disabilityDeduction;
    engine::SpecialLine line;
    bool listed = true; // overtime: shown and printed only with a wage and some hours; education: with some aid
    engine::DifferenceInputs difference; // difference: the amounts entered (YEVMIYE above is its W)
    std::array<QString, 10> slotNames; // difference: KAZA1..KAZA10 as stored
    engine::EducationCounts educationCounts {}; // education: the children by school level
    std::optional<core::Money> educationHand; // education: the amount entered in place of the levels' sum
};

struct SpecialTotals {
    core::Money yevtut, geltop, gelver, damver, kestop, net;
    int rows = 0;
};

struct SpecialPayroll {
    SpecialRequest request;
    std::vector<SpecialRow> rows;
    QString error; // the program's text; nothing is shown or written when set
    bool refused = false; // the error is a rule of the program (rates, hours a day), not a failure
    QStringList warnings; // shown, the computation stands
    engine::RateSet rates;
    engine::EducationAmounts educationAmounts {}; // education: the payroll year's amounts by level
    int queries = 0; // statements run; independent of the number of rows
    SpecialTotals totals() const; // of the listed rows
};

// Reads and computes the request's month (`request.month`, or every month of the year when it is 0;
// each row then at its own month's rates and with its own month's other rows).
SpecialPayroll computeSpecial(const QSqlDatabase& database, const SpecialRequest& request);

// Writes the audit row inside the caller's unit of work; "" on success.
using SpecialAuditHook = std::function<QString(QSqlDatabase&, const QString& kind, const QString& text)>;
SpecialAuditHook specialAudit(const Session& session, SpecialKind kind);
// " BİRİMİ:<unit> YIL:<year> AY:<month name>" and the closing part ("TÜRÜ:MESAİ BORDROSU").
QString specialAuditText(const QString& unitText, const QString& year, int month, const QString& tail);

struct SpecialOutcome {
    enum class Status { Done, NeedsConfirmation, Refused, Failed, Stopped };
    Status status = Status::Failed;
    QString message;
    int rows = 0;
    SpecialTotals totals;
    bool ok() const { return status == Status::Done; }
};

struct SpecialWriteOptions {
    SpecialAuditHook audit;
    QString unitText; // the unit choice's text for the audit
    bool mayWrite = true; // the operation right "E"; with "H" nothing is written
    bool overtimeMerged = false; // PTANIM.FMDUR "M": overtime is paid with the salary
    // Runs inside the unit of work after each row (tests inject a failure here); "" to go on.
    std::function<QString(int row)> afterRow;
    Progress progress;
};

// Stores the computed rows (all of them, listed or not) and the audit row in one unit of work; refuses a
// month whose rows in scope carry a voucher, and an overtime payroll when overtime is paid with the
// salary.
SpecialOutcome writeSpecial(QSqlDatabase database, const SpecialPayroll& payroll, const SpecialWriteOptions& options);

// The default of "Sigorta Kesintisi": "Yok" when PTANIM.FMSSKMAT (overtime), IKRSSKMAT (bonus) or
// FARKSSKMAT (difference) is "H".
bool insuranceByDefault(const QSqlDatabase& database, SpecialKind kind, QString* error = nullptr);

// The refusal of an overtime payroll while overtime is paid with the salary.
QString overtimeMergedMessage();

} // namespace services
