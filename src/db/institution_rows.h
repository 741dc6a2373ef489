#pragma once
// PTANIM, the institution's single settings row, as the session mirrors it; and the institution code of
// the accounting database's TANIM row.
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace db {

// Switches are one letter ("E"/"H", ...), empty when unset.
struct InstitutionSettings {
    QString cyil; // working year, up to four characters
    QString kurum;
    QString tur, fmdur, ikdur, ibortur, sdur, sengver, fmsskmat, oniz, udur, izl, ikesdur, hborkesdur, asucistisna;
    int ibkod = 0;
    int iodemebkod = 0;
    core::Money gunsaat;
    QString mail, bmail, nviusr, nvipswd;
};

class InstitutionRows {
public:
    explicit InstitutionRows(QSqlDatabase database);

    // None when the row is missing.
    std::optional<InstitutionSettings> settings(Error& error) const;
    // The schema version (VER) as stored, trimmed; none when the row is missing.
    std::optional<QString> version(Error& error) const;

private:
    QSqlDatabase m_db;
};

// "K1.K2.K3" of the accounting database's TANIM row; none when the row is missing.
std::optional<QString> accountingInstitutionCode(const QSqlDatabase& accounting, Error& error);

} // namespace db
