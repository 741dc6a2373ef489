#pragma once
// The accounting mapping of a unit: per payroll kind a header (ISCNAKBIL) and per year an ordered list
// of voucher line definitions (ISCNAKTAN), the accounting database's lookups for them, the standard
// sets and the copy of last year's list. Every write is one unit of work.
#include "db/accounting_rows.h"
#include "db/mapping_rows.h"
#include "engine/voucher_formula.h"
#include "services/definitions/units.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace services {

// The kinds of a list: digits for one unit's payrolls, letters for the combined vouchers.
struct MappingKind {
    QChar code;
    const char* payroll; // "Maaş Bordrosu", ...
    engine::VoucherComputation computation;
};
const std::vector<MappingKind>& mappingKinds();
const MappingKind* mappingKind(QChar code);

// The names the formula picker offers for a kind, in the picker's order.
QStringList formulaPickerNames(QChar kind);
// What a name of the picker stands for in the voucher of `kind`, in the clerk's words; a name the
// voucher of that kind counts as 0 says so.
QString formulaVariableMeaning(const QString& name, QChar kind);
// The terms of `formula` that the voucher of `kind` will count as 0 (unknown names, empty terms as "").
QStringList zeroTerms(const QString& formula, QChar kind);

// A definition row as the screen shows it: the stored columns and the budget line's codes.
struct MappingRow {
    QString hkod;
    qint64 bkayno = 0; // 0: none
    QString tur, dur, acik, hesap, hesapdur;
    QVariant sno; // null until "Sırala" or a set numbers it
    QString kkod, fkod, ftip, ekod; // read from the accounting database, never stored
};

// "Ayrı Ayrı" for "A", "Toplam" otherwise.
QString hesapdurText(const QString& code);

// The fields of a definition row a clerk types into; the budget codes come from the budget line
// picked (takeBudgetLine) and the formula from the formula picker.
enum class MappingField { Hkod, Tur, Dur, Acik, Hesapdur, Sno };

struct MappingFieldEdit {
    enum Result { Changed, Unchanged, Refused };
    Result result = Unchanged;
    QString message; // Refused: why, in the clerk's words
};

// Sets `field` of `row` from what was typed; a refused value leaves the row as it was.
//   Hkod      at most 15 characters (trimmed); the same code again is no change. A changed code
//             makes the row's description the account's name (the caller looks it up).
//   Tur       B (Borç) or A (Alacak), either case.
//   Dur       T (Tahakkuk), K (Kesinti), C (Ödenecek Çek) or empty, either case.
//   Acik      anything, its first 60 characters, kept untrimmed.
//   Hesapdur  "A..." is Ayrı Ayrı, anything else Toplam.
//   Sno       empty (no number) or a whole number 0..32767.
MappingFieldEdit editMappingField(MappingRow& row, MappingField field, const QString& value);

// A row added by the clerk: counted as a total ("T") until told otherwise.
MappingRow newMappingRow();
// "Sırala": the rows numbered 1, 2, ... in their order.
void numberMappingRows(std::vector<MappingRow>& rows);
// The "Hesap" cell: "X" when the row has a formula.
QString formulaMark(const MappingRow& row);
// A budget line picked for the row: its record and codes, and its name as the description.
void takeBudgetLine(MappingRow& row, const db::BudgetLine& line);

// The accounting side of the screens: open, or the reason it is not.
struct AccountingSide {
    QSqlDatabase database;
    QString problem; // non-empty: lookups refused with this reason
    bool yearColumns = false;
    QString muhkod; // K1.K2.K3 of TANIM
    bool usable() const { return problem.isEmpty() && database.isOpen(); }
};
// Reads the layout and the institution code of an open accounting database; `problem` is the reason
// it could not be opened.
AccountingSide accountingSide(const QSqlDatabase& database, const QString& problem);
// The program's accounting connection as a screen asks for it: opened from the user's settings for
// the session's year (MUHIBASEAC), or why it could not be opened.
struct AccountingOpening {
    QSqlDatabase database;
    QString problem; // non-empty: it could not be opened
};
AccountingOpening openProgramAccounting(const Session& session);
// The program's accounting connection with its layout, opened as above only when it is not open yet.
AccountingSide programAccountingSide(const Session& session);
// Closes the program's accounting connection.
void closeProgramAccounting();

// "DİKKAT! Muhasebe veritabanına bağlanılamadı." and the reason.
QString accountingUnreachable(const QString& reason);

struct MappingList {
    db::MappingHeader header;
    bool headerFound = false;
    std::vector<MappingRow> rows;
};

class MappingService {
public:
    MappingService(QSqlDatabase payroll, AccountingSide accounting, QString year);

    const AccountingSide& accounting() const { return m_accounting; }
    const QString& year() const { return m_year; }

    // Header and list of a unit and kind; `createHeader` writes an empty header when there is none.
    db::Error open(int bkod, QChar kind, bool createHeader, MappingList& list);
    // The budget codes of every row, from one query; rows without a personnel budget line of the year
    // get empty codes. Refused (error) when the accounting database is not usable.
    db::Error fillBudgetColumns(std::vector<MappingRow>& rows) const;
    // HPLAN's description of an account code.
    db::Error accountName(const QString& hkod, QString& name) const;
    db::Error units(std::vector<db::AccountingChoice>& units) const;
    db::Error payees(std::vector<db::AccountingChoice>& payees) const;
    db::Error economicCodes(std::vector<db::AccountingChoice>& codes) const;
    // The picker's lines for the header's accounting unit: institutional code MUHKOD.BKOD0.
    db::Error budgetChoices(const QString& bkod0, const QString& ekod, std::vector<db::BudgetLine>& lines) const;

    // Header and list, one unit of work.
    db::Error save(int bkod, QChar kind, const db::MappingHeader& header, const std::vector<MappingRow>& rows);

private:
    db::Error requireAccounting() const;

    QSqlDatabase m_payroll;
    AccountingSide m_accounting;
    QString m_year;
};

// The standard sets (STDHESAP / EDRNAKTAN) for personnel kind 1, 2 or 3.
extern const QString kStandardQuestion; // "DİKKAT! Hesap Tanımlarında Bilgi Mevcuttur.\rBu Kayıtlar Silinecek. ..."
extern const QString kCopyQuestion; // "DİKKAT! Mevcut Tanımlar Silinecektir.\rOnaylıyormusunuz...."
// The rows of the set for a list kind and personnel kind, SNO 1, 2, ... in order; empty for kinds
// without a set.
std::vector<MappingRow> standardRows(QChar kind, int staff);
// The header description a set gives an empty header.
QString standardHeaderText(QChar kind);

struct MappingChange {
    Outcome outcome = Outcome::Failed;
    QString message;
    int rows = 0; // rows of the list afterwards
    int replaced = 0; // rows deleted
    int withoutBudget = 0; // copy: rows whose budget line has no twin in the year
};

// Replaces the list with the standard set; a list with rows needs `confirmed` (else Refused with the
// question). The header is created when missing and gets the set's description when it has none.
MappingChange applyStandardSet(QSqlDatabase payroll, int bkod, QChar kind, const QString& year, int staff, bool confirmed);

// "Önceki Yıldan Getir": last year's list of the unit and kind becomes the year's, its budget lines
// replaced by the year's lines with the same codes (0 when there is none). Before 2021 nothing
// happens; nothing to copy keeps the list. Needs `confirmed` (else Refused with the question).
MappingChange copyPreviousYear(QSqlDatabase payroll, const AccountingSide& accounting, int bkod, QChar kind,
    const QString& year, bool confirmed);

// The budget lines of `lines` (of year - 1) moved to their twins of `year`; lines without a twin get
// 0 and are counted. Shared with the units' roll-over.
db::Error carryBudgetLines(const QSqlDatabase& accounting, int year, std::vector<db::MappingLine>& lines, int& withoutBudget);

// The accounting database of one command-line job: the one named on the line over a connection of its
// own (closed with this object), else the one of the user's accounting settings for the year.
class AccountingDatabase {
public:
    explicit AccountingDatabase(const QString& connectionPrefix);
    ~AccountingDatabase();
    AccountingDatabase(const AccountingDatabase&) = delete;
    AccountingDatabase& operator=(const AccountingDatabase&) = delete;

    // `path` null (not named): the settings' database. False with `problem` set when it does not open.
    bool open(const QString& path, const QString& year, QString& problem);
    // Invalid until open() succeeds.
    QSqlDatabase database() const { return m_database; }

private:
    std::unique_ptr<db::Connection> m_named;
    QSqlDatabase m_database;
};

} // namespace services
