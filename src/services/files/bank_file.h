#pragma once
// What writing a bank payment file asks for, the checks of the clerk's values before anything is
// written, the folders the file goes into, and the fixed-width text file (kind "T").
#ifndef Q_MOC_RUN
#include "services/files/bank_list.h"
#endif

#include <QByteArray>
#include <QDateTime>

namespace services {

inline const QString kBankFileDone = QStringLiteral("Dosya oluşturma işlemi tamamlandı...");
inline const QString kBankFileFailed = QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı...");
inline const QString kBranchCodeWidth = QStringLiteral("Şube Kodu 4 haneli olmalıdır.");
inline const QString kMonthFolderFailed = QStringLiteral("Dosya için İlgili Ay klasörü Oluşturulamadı.");

struct BankFileInput {
    QString paymentDate; // "Ödeme Tarihi" as typed: GG.AA.YYYY
    QString typeText = QStringLiteral("002"); // "Türü"
    QString description; // "Açıklama"
    QString freeText; // the unlabelled field beside "Kurum Müşteri No"
    QString mergeSource; // the earlier file, when "Birleştir" is ticked
};

// The payment date, or an invalid date with `error` set.
QDate parsePaymentDate(const QString& text, QString* error);
// Empty when the values can be written: a real payment date, no line breaks and nothing Windows-1254
// cannot hold in the description, the type text and the free field.
QString checkBankFileInput(const BankFileInput& input);

// "DİKKAT! Belirtilen Klasör Bulunamadı." with the folder when the bank folder is missing; creates the
// month folder. Empty when the file's folder is ready.
QString prepareBankFolder(const QString& bankFolder, int month);

// A setting the bank file cannot do without, missing or unusable: the institution settings' column
// ("BANYOL" for the user's bank folder), the page and the field that set it, and the message that names
// them (menu, page, field).
struct BankSettingProblem {
    QString column; // empty: the settings are usable
    QString page; // the page of "Genel Tanımlar"
    QString field; // the field's caption on that page
    QString message;
    bool ok() const { return column.isEmpty(); }
};
// The first problem of the bank folder and, for the text file, of the branch code.
BankSettingProblem bankSettingProblem(const QString& bankFolder, const QString& branchCode, BankFileKind kind);
// "TANIMLAR > Genel Tanımlar > <page> > \"<field>\"".
QString settingPlace(const QString& page, const QString& field);

// Amounts of the text file: "0.##" with a decimal comma (1500, 1500,5, 1500,25).
QString bankTextAmount(core::Money amount);

struct BankText {
    QByteArray bytes; // Windows-1254, CR LF
    int count = 0; // detail records written, merged ones included
    core::Money total; // their amounts
    QString error; // the program's message; nothing to write
};

struct BankTextHeader {
    QString customerNo; // KMUSNO
    QString typeText;
    QString branchCode; // SBKOD, four characters
    QString description;
    QDateTime created;
    QDate payment;
};

// The whole text file: header, one detail per row with an amount, the "DH" lines of `merge` (the bytes
// of an earlier file, may be empty) and the trailer. A merged line without an amount in positions 26 to
// 43 stops with the writers' message.
BankText bankTextFile(const BankTextHeader& header, const std::vector<BankRow>& rows, const QByteArray& merge);

// Text in Windows-1254 (characters it cannot hold become "?"; the input checks refuse them first).
QByteArray toWindows1254Bytes(const QString& text);

} // namespace services
