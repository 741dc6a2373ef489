#pragma once
// The monthly social-security declaration as a workbook: row 1 empty, one row of 36 cells per listed
// worker, an empty row and the totals row. The twelve text columns hold text cells; elsewhere a value of
// digits only is a number, amounts are numbers to the kuruş and "0.00", "0,00" stay text.
#include "services/files/declaration.h"

#include <functional>

namespace reports {

// "" on success, else "DİKKAT! Hata oluştuğundan işlem yapılamadı...". The file is written under a
// temporary name and replaces `path` only when complete. `injected`, when set, runs after the cells are
// written and before the file is closed; a message from it fails the write (tests).
QString writeDeclarationWorkbook(const services::DeclarationSheet& sheet, const QString& path,
    const std::function<QString()>& injected = {});

struct DeclarationFileOutcome {
    bool ok = false;
    QString message; // "Dosya oluşturma işlemi tamamlandı..." or why nothing was written
    QString path;
};

// "Dosya Oluşturma": the workbook of the list under `folder` (SGKYOL) and its audit row ("XML", "Y"), in
// one unit of work: when either fails, neither stands.
DeclarationFileOutcome createDeclarationFile(QSqlDatabase database, services::Session& session,
    const services::DeclarationList& list, const services::DeclarationFields& fields, const QString& folder,
    const QString& unitText, const std::function<QString()>& injected = {});

} // namespace reports
