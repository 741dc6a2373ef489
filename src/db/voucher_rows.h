#pragma once
// What the automatic voucher reads and writes: the month's payroll rows of a voucher's scope (their
// sums, union dues, per-worker values and voucher stamps), the work lines ISCQRNAK, the accounting
// database's payee and signatories, and the booking itself inside one two-database transaction.
#include "core/money.h"
#include "db/error.h"
#include "db/two_database_transaction.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <vector>

namespace db {

// The payroll rows one voucher covers: its sums, its per-worker lines and its stamp are all over
// exactly these rows.
struct VoucherScope {
    QString kind; // payroll kind TUR: "1" salary, "2" difference, "3" bonus, "4" overtime
    QString year;
    int month = 0;
    int unit = 0; // 0: every unit
    QString staff; // salary of every unit: "N" or "S" (BIRIM.MTUR); empty otherwise
    bool activeUnitsOnly = false; // salary: units not marked passive
    // The units that pass the unit conditions above, read once by VoucherRows::resolveUnits(): the
    // statements then name them instead of asking BIRIM again for every payroll row.
    bool unitsResolved = false;
    std::vector<int> units;
};

// "<alias>TUR=? AND ..." and its values, for ISCMAAS under `alias` ("M." or "").
QString scopeCondition(const VoucherScope& scope, const QString& alias, QVariantList& values);

// Sums of the scope's rows keyed by column, each read exactly (missing sums are 0).
using ColumnSums = std::map<QString, core::Money>;

struct WorkerValues {
    int bkod = 0;
    int pkayno = 0;
    QVariant ckod; // SICIL.CKOD, null when none
    std::vector<core::Money> values; // in the order of the columns asked for
};

// A stamp found on the scope's rows: voucher number and record number (0 when not stamped).
struct VoucherStamp {
    qint64 yevno = 0;
    qint64 yevkayno = 0;
    int rows = 0;
    friend bool operator==(const VoucherStamp& a, const VoucherStamp& b) { return a.yevno == b.yevno && a.yevkayno == b.yevkayno; }
};

// One computed voucher line as ISCQRNAK keeps it.
struct VoucherWorkLine {
    QString hesno;
    qint64 bkayno = 0;
    std::array<QString, 5> k; // K5 stays empty
    std::array<QString, 4> f;
    QString ft;
    std::array<QString, 4> e;
    core::Money borc, alacak;
    QString dur, tur;
    QVariant ckod;
    QString acik;
};

class VoucherRows {
public:
    explicit VoucherRows(QSqlDatabase payroll);

    // Reads the units the scope's unit conditions (active, staff kind) let through into `scope`.
    Error resolveUnits(VoucherScope& scope) const;
    // The named sums of the scope in one statement; `columns` come from the program's fixed lists.
    Error sums(const VoucherScope& scope, const std::vector<QString>& columns, ColumnSums& sums) const;
    // Union dues of the scope's rows by the union code stored on each row (SENKOD) and that union's
    // ESENKOD (0 when the union or its code is missing).
    Error unionDues(const VoucherScope& scope, std::map<int, core::Money>& byEsenkod) const;
    // Per-worker values of fixed ISCMAAS columns, with the worker's current account, in worker order.
    Error workerValues(const VoucherScope& scope, const std::vector<QString>& columns, std::vector<WorkerValues>& rows) const;
    // The distinct stamps on the scope's rows, unstamped rows as one stamp 0/0.
    Error stamps(const VoucherScope& scope, std::vector<VoucherStamp>& stamps) const;
    // Rows of the scope.
    Error rowCount(const VoucherScope& scope, int& rows) const;
    // Rows stamped with a voucher record number, wherever they are.
    Error rowsWithRecordNumber(qint64 yevkayno, int& rows) const;

    // ISCQRNAK, created when the database lacks it.
    Error ensureWorkTable();
    // The attachment's own number (CURRENT_CONNECTION).
    Error attachmentId(qint64& id) const;
    // Replaces this user's and attachment's lines by `lines` and removes lines of attachments that are
    // gone. Call inside a unit of work.
    Error replaceWorkLines(int usrno, qint64 attachment, QChar kind, const std::vector<VoucherWorkLine>& lines);
    Error removeWorkLines(int usrno, qint64 attachment);
    Error workLines(int usrno, qint64 attachment, std::vector<VoucherWorkLine>& lines) const;

private:
    QSqlDatabase m_db;
};

// The accounting database's payee of the printout.
struct Payee {
    QString name, authorised, taxOffice, taxNumber, bank, branch, account, tckno;
};
struct AccountingSignatories {
    QString officer, officerTitle; // TANIM.SAY, SUNV
    QString hadsoy, hgor, tadsoy, tgor; // BIRIM of the header's accounting unit
};

class VoucherAccountingRows {
public:
    VoucherAccountingRows(QSqlDatabase accounting, int year, bool yearColumns);
    Error payee(const QVariant& ckod, Payee& payee, bool& found) const;
    Error voucherExists(qint64 kayno, bool& exists) const;

private:
    QSqlDatabase m_db;
    int m_year;
    bool m_yearColumns;
};

// The voucher header as YEVMIYE takes it.
struct VoucherHeaderValues {
    QDate date;
    QString bkod0;
    QVariant ckod;
    core::Money accrual, deduction, cheques;
    QString acik, ekler;
    qint64 yevno = 0;
    qint64 kayno = 0;
};

// The writes of a booking inside a started two-database transaction.
class VoucherBooking {
public:
    VoucherBooking(TwoDatabaseTransaction& transaction, int year, bool yearColumns);

    Error stamps(const VoucherScope& scope, std::vector<VoucherStamp>& stamps);
    // Payroll rows carrying record number `yevkayno` anywhere.
    Error rowsStamped(qint64 yevkayno, int& rows);
    Error voucherExists(qint64 kayno, bool& exists);
    Error deleteVoucher(qint64 kayno);
    Error nextRecordNumber(qint64& kayno);
    Error nextVoucherNumber(qint64& yevno);
    Error signatories(const QString& bkod0, AccountingSignatories& s);
    Error insertHeader(const VoucherHeaderValues& h, const AccountingSignatories& s);
    // The lines of record `kayno`, HARNO 1, 2, ... in this order.
    Error insertLines(qint64 kayno, const std::vector<VoucherWorkLine>& lines);
    // Stamps the scope's rows; `yevtur` (combined salary) also goes into YEVTUR when set. A row another
    // transaction stamped since this one began makes it fail as busy.
    Error stamp(const VoucherScope& scope, qint64 yevno, qint64 kayno, const QString& yevtur);

private:
    TwoDatabaseTransaction& m_tx;
    int m_year;
    bool m_yearColumns;
};

} // namespace db
