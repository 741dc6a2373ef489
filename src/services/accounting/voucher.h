#pragma once
// The automatic voucher of a payroll: its lines computed from the month's stored payroll rows and the
// unit's mapping (MAASHESAPLA, FARKHESAPLA, IKRHESAPLA, MESAIHESAPLA with KESYAZ), the five totals, and
// the transfer that writes the voucher into the accounting database and stamps the payroll rows in one
// two-database transaction; and the recovery of a transfer a crash left half-way.
#include "services/progress.h"
#include "db/mapping_rows.h"
#include "db/unit_rows.h"
#include "db/voucher_rows.h"
#include "services/accounting/mapping.h"
#include "services/definitions/units.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace services {

// Modes 1..7 as the opening screens pass them.
struct VoucherModeInfo {
    int mode;
    const char* turu; // "MAAŞ", "FARK", "İKRAMİYE", "FAZLA MESAİ", "EĞİTİM YARDIMI"
    const char* payrollKind; // ISCMAAS.TUR
    QChar kind; // mapping kind; mode 5 takes "N" or "S" from the staff choice
    engine::VoucherComputation computation;
    bool combined; // every unit: the payment unit's mapping
};
// Modes 1..8: 1..4 and 8 one unit's payroll, 5..7 every unit under the payment unit's mapping; 8 the
// education aid, computed as the bonus is.
const VoucherModeInfo* voucherMode(int mode);
inline constexpr int kLastVoucherMode = 8;

// The names the accounting database of `year` gives the header's payee (CKOD) and unit (BKOD0); empty
// when it cannot be used or does not list them.
struct VoucherHeaderNames {
    QString payee;
    QString unit;
    QString error; // a read that failed
};
VoucherHeaderNames voucherHeaderNames(const AccountingSide& accounting, int year, const db::MappingHeader& header);

extern const QString kVoucherNoPayroll; // "DİKKAT Maaş Yapılmamış.."
extern const QString kVoucherTransferQuestion; // "DİKKAT! Hesaplanan değerler muhasebe programına aktarılacaktır. ..."
extern const QString kVoucherRepeatQuestion; // "DİKKAT! Bu Bordro için Muhasebeye Aktarma Yapılmıştır. ..."

struct VoucherRequest {
    int mode = 1;
    QString year;
    int month = 0;
    int unit = 0; // modes 1..4 and 8
    QChar staff = u'N'; // mode 5: "N" Normal Maaş, "S" Sözleşmeli
    int usrno = 0;
    int paymentUnit = 0; // PTANIM.IODEMEBKOD, modes 5..7
    bool minimumWageExemption = false; // PTANIM.ASUCISTISNA "E"
};

struct VoucherTotals {
    core::Money accrual, debit, credit, deduction, cheques;
};
// The computation's rules over lines: a "B" line adds its debit, to the accrual too when its role is
// "T"; an "A" line adds its credit, to the cheques when "C", to the deductions when "K".
VoucherTotals voucherTotals(const std::vector<db::VoucherWorkLine>& lines);
// Lines with an amount: the ones a transfer writes, numbered 1, 2, ... in this order.
std::vector<db::VoucherWorkLine> writtenLines(const std::vector<db::VoucherWorkLine>& lines);

struct VoucherDraft {
    VoucherRequest request;
    QChar kind; // mapping kind of the computation
    QString turu;
    int definitionUnit = 0; // the unit whose header and definitions were read
    db::VoucherScope scope;
    db::MappingHeader header;
    db::UnitRow unit; // the payroll unit of the definitions (name and signatories)
    std::vector<db::VoucherWorkLine> lines;
    VoucherTotals totals;
    QStringList warnings; // "UYARI: ..."
    db::VoucherStamp stamp; // the voucher already stamped on the rows (0 when none)
    int payrollRows = 0;
    qint64 attachment = 0; // whose work lines these are
    int queries = 0; // statements read by the computation; independent of the number of rows
};

struct VoucherResult {
    Outcome outcome = Outcome::Failed;
    QString message;
};

struct TransferResult {
    Outcome outcome = Outcome::Failed;
    QString message;
    qint64 yevno = 0;
    qint64 kayno = 0;
    int lines = 0;
    bool replaced = false;
};

// Seams of the transfer for tests and the recovery helper: run inside the open transaction.
struct TransferHooks {
    std::function<void()> beforePrepare;
    std::function<void()> afterPrepare;
    // The steps as they go; a stop asked before both databases promised to commit rolls both back.
    Progress progress;
};

struct LimboEnd {
    QString database; // "BORDRO" or "MUHASEBE"
    qint64 id = 0;
    bool committed = false;
    QString description;
};

struct RecoverResult {
    Outcome outcome = Outcome::Failed;
    QString message;
    std::vector<LimboEnd> ended;
    int foreign = 0; // limbo transactions this program did not start, left alone
};

// The server's side of recovery: reading a database's limbo transactions and ending one. The default
// is the services API; a test gives a server that does not do what it is asked.
struct LimboServer {
    std::function<db::Error(const db::DatabaseAddress&, std::vector<db::LimboTransaction>&)> list;
    std::function<db::Error(const db::DatabaseAddress&, qint64 id, bool commit)> resolve;
};

class VoucherService {
public:
    VoucherService(QSqlDatabase payroll, AccountingSide accounting);

    // Computes the lines and totals and writes them as the user's work lines. Nothing is written when
    // it is refused (no payment unit, no definitions, a per-worker formula that does not read).
    VoucherResult compute(const VoucherRequest& request, VoucherDraft& draft);
    // "Yeniden Hesapla": totals from the (edited) lines by the computation's rules; the work lines
    // are rewritten with them.
    VoucherResult recalculate(VoucherDraft& draft);
    // The user's work lines of this attachment are removed (the screen closes).
    void discard(const VoucherDraft& draft);

    // "Muhasebeye Aktar". A stamped payroll needs `replaceConfirmed` (else Refused with the second
    // question); the stamp is read again under lock, and anything but no stamp or exactly the
    // remembered voucher of this scope is refused with its number.
    TransferResult transfer(VoucherDraft& draft, bool replaceConfirmed, const TransferHooks& hooks = {});

    // Transfers of this program left in limbo in either database, ended as the server advises (or,
    // without advice, committed when the other database kept its part, else rolled back). Each end is
    // read back from the server: a transaction still in limbo is a failure, and its end is told by
    // what the database holds afterwards, not by what was asked.
    RecoverResult recover(const LimboServer& server = {});
    // A warning when a transfer is left in limbo; empty when none (or when it cannot be told).
    QString limboWarning();

private:
    db::DatabaseAddress address(const QSqlDatabase& database) const;
    VoucherResult writeWorkLines(VoucherDraft& draft);

    QSqlDatabase m_payroll;
    AccountingSide m_accounting;
};

// The description a transfer is prepared with; recover() ends only transactions that carry it.
QString voucherTransactionDescription(qint64 yevno, qint64 kayno, const db::VoucherScope& scope);

// "630.01.03" from the parts, trailing empty parts dropped.
QString joinedCode(const std::vector<QString>& parts);

} // namespace services
