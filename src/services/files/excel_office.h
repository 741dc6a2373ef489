#pragma once
// The spreadsheet application of the bank workbooks: headless LibreOffice, started for one job with a
// private profile and a time limit, and killed by its own process id when late. LibreOffice reports
// success even when it wrote nothing, so a job succeeds only when its output reads back as a workbook.
#include <QString>
#include <QStringList>

namespace services {

// Which feature needs the missing program and which package brings it.
inline const QString kOfficeMissing = QStringLiteral("EXCEL BAŞLATILAMIYOR\nExcel 97-2003 (.xls) banka dosyaları için "
                                                     "LibreOffice Calc gerekir; bu bilgisayarda kurulu değil "
                                                     "(paket: libreoffice-calc-nogui).");

// The time a job may take, in milliseconds (a first start with a fresh profile takes seconds).
inline constexpr int kOfficeTimeLimit = 180000;

// The soffice program on PATH; empty when there is none.
QString officeProgram();

// Converts a workbook (the .xlsx the sheet writer made) into an Excel 97-2003 workbook at `target`.
// Empty on success; "EXCEL BAŞLATILAMIYOR" when LibreOffice is missing, else the reason.
QString convertToXls(const QString& source, const QString& target, int timeLimit = kOfficeTimeLimit);

// A template filled in place by the helper shipped with the program: `job` is the JSON job it reads.
// The filled workbook is stored at the job's output path. Empty on success, else the reason (the helper's
// own line when it refused the template).
QString runTemplateHelper(const QByteArray& job, int timeLimit = kOfficeTimeLimit);

// Where the helper is: beside the program, else under ../share/kevra-bordro; empty when missing.
QString templateHelperPath();

} // namespace services
