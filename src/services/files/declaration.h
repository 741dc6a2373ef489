#pragma once
// The monthly social-security declaration: the month's stored salary rows of one unit or all (SORGULA),
// the bonus and the education aid of the month placed once on each worker's row, the list's totals (ALTTOPLAM), the 36 cells
// of each workbook row with the totals row, the workbook's path and the audit row of a written file.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "db/declaration_rows.h"
#include "db/reference_rows.h"
#endif
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QVariant>
#include <array>
#include <vector>

namespace services {

struct DeclarationRequest {
    QString year; // working year
    int month = 0; // 1..12
    int unit = 0; // BKOD; 0 "Tümü"
    db::StaffKind staff = db::StaffKind::All; // "Tümü", "Normal Personel", "Sözleşmeli Personel"
    bool addBonus = false; // "İkramiye Ekle"
    bool addEducation = false; // "Eğitim Yardımı Ekle": declared in the bonus's columns
    bool fillsBonusColumns() const { return addBonus || addEducation; }
};

struct DeclarationRow : db::DeclarationSalaryRow {
    bool hasBonus = false; // a bonus or education-aid row of the worker was placed on this row
    // The insured base, tax base, income and stamp tax of the bonus and education-aid rows placed here.
    core::Money ikmatrah, ikgvmat, ikgver, ikdver;
    QString adsoy() const { return adi + QLatin1Char(' ') + soyadi; }
    // Missing days of a month of `days` days; never below 0.
    int egun(int days) const { return std::max(0, days - sg); }
};

// The five totals of the list, each the sum of the listed rows' amounts rounded to the kuruş as written.
struct DeclarationTotals {
    core::Money base; // income-tax base with the bonus's
    core::Money incomeTax, incomeTaxWithheld; // with the bonus's income tax
    core::Money stampTax, stampTaxWithheld; // with the bonus's stamp tax
};

struct DeclarationList {
    DeclarationRequest request;
    std::vector<DeclarationRow> rows; // ordered by personnel code as a number
    DeclarationTotals totals;
    QString error; // the program's text; the list is empty then
};

// Reads the request's rows and computes the totals.
DeclarationList SORGULA(const QSqlDatabase& database, const DeclarationRequest& request);
// The active worker units by name, for the unit choice.
std::vector<db::CodeName> declarationUnits(const QSqlDatabase& database, db::Error& error);
DeclarationTotals ALTTOPLAM(const std::vector<DeclarationRow>& rows);

// The screen's fields that go into every row.
struct DeclarationFields {
    QString law = QStringLiteral("00000"); // "Kanun"
    QString unitCode; // "Ünite Kodu"
    QString oldUnitCode; // "Eski Ünite Kodu"
    QString subEmployer = QStringLiteral("000"); // "Alt İşveren Numarası"
    QString reason = QStringLiteral("A"); // "Tahakkuk Nedeni"
    QVariant province; // PTANIM.ILKOD
    bool exemption = false; // PTANIM.ASUCISTISNA "E"
    int days = 30; // "Gün"
};

// The fields as the institution settings preset them.
DeclarationFields declarationDefaults(const QSqlDatabase& database, QString* error = nullptr);

// One workbook row: 36 cells, a text (QString), an amount (core::Money) or empty (invalid).
using DeclarationCells = std::array<QVariant, 36>;
struct DeclarationSheet {
    std::vector<DeclarationCells> rows;
    DeclarationCells totals;
};
DeclarationSheet declarationSheet(const DeclarationList& list, const DeclarationFields& fields);

// The twelve columns (1-based) held as text, whatever their value.
bool isDeclarationTextColumn(int column);

// "Ocak" .. "Aralık": the month as the screen shows it and the file is named.
QString declarationMonthName(int month);
// folder + "/" + year + month name + "-N" (Normal Personel) or "-S" (Sözleşmeli Personel) + ".xlsx".
QString declarationPath(const QString& folder, const QString& year, int month, db::StaffKind staff);
// The refusal when a listed worker has no "Belge Mahiyeti" (the workbook's first column), naming each by
// personnel code and name; empty when every row has one.
QString missingDocumentKinds(const DeclarationList& list);
// The message when no folder is set for the declaration files.
QString declarationFolderMissing();
// "Gün": a whole number 1..31; "" when good, else the message.
QString checkDeclarationDays(const QString& text, int* days);
// A field written into every row: no line breaks or other control characters; "" when good.
QString checkDeclarationText(const QString& caption, const QString& value);

// Fills the pending audit record of a written declaration ("XML", "Y").
void fillDeclarationAudit(Session& session, const QString& unitText, const QString& year, int month, db::StaffKind staff);

} // namespace services
