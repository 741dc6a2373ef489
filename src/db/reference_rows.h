#pragma once
// The code lists the screens choose from: worker units (BIRIM), positions (POZISYON), worker unions
// (SENDIKA), pension companies (BESFIRMA) and the lists of the code table (TNM). The rows a new database starts with are in reference_data.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

// The lists of the code table TNM by their list number.
enum class CodeList { Education = 7, DeclarationNature = 8 };

struct CodeName {
    int code = 0;
    QString name;
    QString kind; // BIRIM.MTUR for units, empty otherwise
};

class ReferenceRows {
public:
    explicit ReferenceRows(QSqlDatabase database);

    // Active worker units, in the Turkish order of their names or by code.
    enum class UnitOrder { Name, Code };
    std::vector<CodeName> activeUnits(Error& error, UnitOrder order = UnitOrder::Name) const;
    // The others by code.
    std::vector<CodeName> positions(Error& error) const;
    std::vector<CodeName> workerUnions(Error& error) const;
    std::vector<CodeName> pensionCompanies(Error& error) const;
    // A TNM list by code; `kind` carries the row's short code (KY).
    std::vector<CodeName> codeList(CodeList list, Error& error) const;

private:
    std::vector<CodeName> read(const QString& sql, Error& error) const;
    QSqlDatabase m_db;
};

} // namespace db
