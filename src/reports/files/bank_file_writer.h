#pragma once
// Writes the bank payment file of the institution's kind from a computed list: the text file, the new
// workbooks (kinds "E", "3", "4") as Excel 97-2003 files converted by LibreOffice, and the bank's
// templates (kinds "5", "6") filled in place by the helper. Every kind is written under a temporary name
// beside the target and put in its place only when complete, so a failure leaves the old file as it was.
#ifndef Q_MOC_RUN
#include "services/files/bank_file.h"
#endif

#include <QDateTime>

namespace reports {

struct BankFileRequest {
    services::BankList list;
    db::BankSettings settings;
    services::BankFileInput input;
    services::BankOptions options; // merge and iban are read here
    QString year;
    int month = 0;
    QString target; // the file to write (or the template to fill)
    QDateTime now = QDateTime::currentDateTime();
};

struct BankFileResult {
    QString path;
    int rows = 0; // rows written, merged ones included
    core::Money total; // their amounts
    QString error; // the program's message; nothing written
    bool refused = false; // a rule or the clerk's values refused it (not a failure)
    QStringList badIbans; // the rows the IBAN check refused
    bool ok() const { return error.isEmpty(); }
};

BankFileResult writeBankFile(const BankFileRequest& request);

// An amount as the template helper reads it: "1250.50".
QString decimalAmount(core::Money amount);

} // namespace reports
