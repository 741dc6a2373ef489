#pragma once
// What the monthly social-security declaration reads: the month's stored salary rows with the worker's
// registry values and the occupation code of the position the row was computed with, the month's bonus
// and education-aid rows, and the institution's declaration settings (PTANIM).
#include "core/money.h"
#include "db/error.h"
#include "db/payroll_rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

// The rows of one declaration: a month, one unit or all, and the staff kind of the rows' unit.
struct DeclarationScope {
    QString year;
    int month = 0;
    int unit = 0; // BKOD; 0 every unit
    StaffKind staff = StaffKind::All; // BIRIM.MTUR "N" or "S"
};

// One stored salary row (TUR "1") with an insured base. Days, missing-day reason and position are those
// stored with the row: the worker's payroll parameters may already hold a later month.
struct DeclarationSalaryRow {
    int bkod = 0, pkayno = 0;
    QString pkod;
    int cg = 0, sg = 0; // working and insured days
    QString egunndn; // missing-day reason code
    QString tckno, ssn, adi, soyadi, osoyad;
    QString bmahiyet; // document nature
    QVariant isyerisira; // workplace order number; null when not set
    QString epkod; // occupation code of the row's position
    QString mtur; // staff kind of the row's unit
    int sakder = 0;
    core::Money sakor; // disability rate as stored (percent)
    core::Money net, sskmatrah, viade, gvmat, saktut, gelver, gelverkes, gvmat1, damver, damver1, damverkes;
};

// One stored bonus row (TUR "3") or education-aid row (TUR "5") of the month: both are declared alike.
struct DeclarationBonusRow {
    int bkod = 0, pkayno = 0;
    core::Money sskmatrah, gvmat, gelver, damver;
};

struct DeclarationSettings {
    QString kanun, unitekod, eunitekod;
    QVariant ilkod; // province code; null when not set
    QString asucistisna; // "E": the minimum-wage exemption applies
};

class DeclarationRows {
public:
    explicit DeclarationRows(QSqlDatabase database);

    // The scope's salary rows with a positive insured base, in the stored order of the unit and code
    // text; the caller orders them.
    Error salaryRows(const DeclarationScope& scope, std::vector<DeclarationSalaryRow>& rows) const;
    // The scope's rows of one bonus-like kind, "3" or "5" (every one, whatever its insured base: its tax
    // base is declared all the same).
    Error bonusRows(
        const DeclarationScope& scope, const QString& kind, std::vector<DeclarationBonusRow>& rows) const;
    Error settings(DeclarationSettings& settings) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
