#pragma once
// The bank payment list of a month (SORGULA): the paid rows of workers on the bank list, each row's
// payable amount with the worker's difference and overtime added once, the account slices the file kinds
// need, and the list total as the sum of the listed amounts. Also the rules of the list's options by
// mode and file kind, the file name (DOSYAADI) and the IBAN check of the values a kind writes.
#ifndef Q_MOC_RUN
#include "core/money.h"
#include "db/bank_rows.h"
#endif

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace services {

// The caller's mode: 0 the menu ("Dosya Oluşturma"), 1 the monthly payroll, 2 the difference payroll.
enum class BankMode { All = 0, Salary = 1, Difference = 2 };

// The file kind of BDTUR; an unknown code writes the text file.
enum class BankFileKind { Text, Ziraat, Halkbank, HalkbankNew, HalkbankTemplate, ZiraatTemplate };
BankFileKind bankFileKind(const QString& bdtur);
bool isWorkbookKind(BankFileKind kind);

struct BankOptions {
    bool addDifference = false; // "Maaş Farkı Ekle"
    bool addOvertime = false; // "Mesai Ekle"
    bool addBonus = false; // "İkramiye Ekle"
    bool addEducation = false; // "Eğitim Yardımı Ekle"
    bool merge = false; // "Birleştir"
    bool iban = false; // "IBAN Yaz"
};

// Which options the screen shows for a mode and kind. Mode 0 lists difference and overtime rows of
// their own, so adding them again would pay them twice: both are hidden there.
BankOptions bankOptionsShown(BankMode mode, BankFileKind kind);
// The options with every hidden one cleared.
BankOptions visibleOnly(const BankOptions& options, BankMode mode, BankFileKind kind);

struct BankRequest {
    QString year;
    int month = 0;
    int unit = 0; // 0 "TÜMÜ"
    BankMode mode = BankMode::All;
    BankOptions options;
};

struct BankRow : db::BankListRow {
    QString adsoy;
    QString musno; // cut from BHN
    QString hesno;
    int ekno = 0; // kind "6"
    core::Money fark;
    core::Money mesai;
    core::Money net; // payable: NETTUT + FARK + MESAI, rounded to the kuruş
    bool badIban = false;
};

// A paid worker the list leaves out for want of an account number.
struct MissingAccount {
    int pkayno = 0;
    QString pkod, adsoy;
    core::Money net;
};

struct BankList {
    std::vector<BankRow> rows;
    core::Money total;
    std::vector<MissingAccount> missing; // named wherever the list or its file is made
    core::Money missingTotal;
    QString error; // the database's message when the list could not be read
};

// The bank settings of the institution (bank, branch, customer number, file kind, mail).
db::Error bankSettings(const QSqlDatabase& database, db::BankSettings& settings);
// The units with workers paid in `month` of the working year, for the unit choice.
std::vector<db::CodeName> bankPaidUnits(const QSqlDatabase& database, int month, db::Error& error);

// The list of the request under the institution's settings.
BankList SORGULA(const QSqlDatabase& database, const db::BankSettings& settings, const BankRequest& request);

// "Hesap numarası olmayan N işçi listeye alınmadı:", then the workers with their net, a few to a line;
// empty when none is missing.
QStringList missingAccountLines(const BankList& list);

// MUSNO, HESNO and EKNO of a row by the institution kind ("K" or other) and the file kind.
void sliceAccount(BankRow& row, const QString& institutionKind, BankFileKind kind);

// "MAAŞ ÖDEMELERİ" in mode 0; month, year and " İŞÇİ MAAŞLARI" or " İŞÇİ MAAŞ FARKI" otherwise.
QString presetDescription(BankMode mode, int month, const QString& year);

// DOSYAADI: <folder>/<MONTH>/ISC_ (or BİRLEŞİK_), the unit code and a dash when one unit is chosen,
// then <MONTH>.XLS for workbooks or the customer number and the type text with .TXT. Empty without a
// folder: there is no place for the file (writing refuses it).
QString bankFileName(const QString& folder, int month, int unit, BankFileKind kind, bool merge,
    const QString& customerNo, const QString& typeText);

// Marks the rows whose account (or IBAN) the kind writes or slices as an IBAN and that is not a valid one
// (capitals and digits, 26 long for TR, mod 97 = 1); returns "ADI SOYADI (value)" of each.
QStringList markBadIbans(BankList& list, BankFileKind kind, bool ibanOption);
// The refusal naming them.
QString badIbanMessage(const QStringList& rows);

// "Listeden Çıkar": the worker leaves every later list (MBKOD "H"), in one unit of work.
QString takeOffBankList(const QSqlDatabase& database, int pkayno);

// The question asked before.
inline const QString kTakeOffQuestion
    = QStringLiteral("DİKKAT! Bu kişi Banka Listesinden çıkarılacaktır. Onaylıyormusunuz.");

// The institution's bank settings (PTANIM's bank columns).
db::Error loadBankSettings(const QSqlDatabase& database, db::BankSettings& settings);

} // namespace services
