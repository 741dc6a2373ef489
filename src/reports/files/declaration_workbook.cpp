/*
 * Writes the declaration sheet as a 36-column workbook and ties the file to an audit row.
 * createDeclarationFile checks the folder, opens a unit of work and writes the audit row. It then
 * lets place() write the workbook under a temporary name through db::writeOutput. The unit of work
 * commits inside that callback, after the file is complete and before it replaces the target. So a
 * failed write returns without committing, and a failed commit leaves the old file. columnFormat
 * decides the format both for each column's default and for every written cell.
 */
#include "db/output_file.h"
#include "reports/files/declaration_workbook.h"

#include "db/connection.h"
#include "reports/output.h"
#include "reports/sheet_writer.h"
#include "services/shell/audit.h"

#include <QFileInfo>

namespace reports {

namespace {

    // This message covers a missing directory and every write or placing failure except a commit
    // message, which passes through.
    QString failed() { return QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı..."); }

    // The format of a column (1-based): text, the workplace and province numbers with their leading
    // zeros, and "0.00" where the authority's template has "0,00" (LibreOffice reads that as a thousands
    // separator and shows no decimals).
    CellFormat columnFormat(int column)
    {
        // Columns that match no case keep the default CellFormat.
        CellFormat f;
        if (services::isDeclarationTextColumn(column))
            f.numberFormat = QStringLiteral("@");
        else if (column == 6)
            f.numberFormat = QStringLiteral("0000000");
        else if (column == 7)
            f.numberFormat = QStringLiteral("000");
        else if (column == 14 || column == 29 || column == 30 || column == 32)
            f.numberFormat = QStringLiteral("0.00");
        return f;
    }

    bool digitsOnly(const QString& t)
    {
        // "0012" passes; "12.5", "-3" and "0,00" fail and so are written as text.
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }

    void writeRow(SheetWriter& book, int row, const services::DeclarationCells& cells)
    {
        // Columns are 1-based here and 0-based in SheetWriter, and cells is indexed column - 1, so
        // it must hold 36 values.
        for (int column = 1; column <= 36; ++column) {
            const QVariant& v = cells[size_t(column - 1)];
            const CellFormat format = columnFormat(column);
            // Money values are written as amounts in any column, before the text checks.
            if (v.metaType() == QMetaType::fromType<core::Money>()) {
                book.money(row, column - 1, v.value<core::Money>(), format);
                continue;
            }
            const QString text = v.toString();
            // An empty value leaves the cell blank.
            if (text.isEmpty())
                continue;
            // For example, "0012345" in column 6 becomes the number 12345, and the "0000000"
            // format shows it again as 0012345.
            if (!services::isDeclarationTextColumn(column) && digitsOnly(text))
                book.number(row, column - 1, text.toDouble(), format);
            else
                book.text(row, column - 1, text, format);
        }
    }

    QString write(const services::DeclarationSheet& sheet, const QString& path, const std::function<QString()>& injected)
    {
        SheetWriter book(path);
        book.addSheet(QStringLiteral("Sayfa1"));
        for (int column = 1; column <= 36; ++column)
            book.columnFormat(column - 1, column - 1, column >= 9 && column <= 12 ? 15 : 0, columnFormat(column));
        // Writer rows are 0-based, so starting at 1 leaves the first sheet row empty.
        int row = 1; // the first row stays empty
        for (const services::DeclarationCells& cells : sheet.rows)
            writeRow(book, row++, cells);
        // After the loop, row is one past the last worker. With three workers they fill rows 1 to
        // 3, row ends at 4, and the totals go to 5, leaving row 4 empty.
        writeRow(book, row + 1, sheet.totals);
        // The hook runs after every cell is written and before close, so a failure here abandons a
        // complete but unclosed book.
        if (injected) {
            if (const QString error = injected(); !error.isEmpty())
                return error;
        }
        // The writer's close result is the result of the whole write.
        return book.close();
    }

    // The complete temporary file replaces the target only after `beforePlacing` succeeded.
    QString place(const services::DeclarationSheet& sheet, const QString& path, const std::function<QString()>& injected,
        const std::function<QString()>& beforePlacing)
    {
        // The beforePlacing result is kept apart so that its own message can be told from a write
        // failure.
        QString afterFile;
        const QString error = db::writeOutput(path, [&](const QString& temporary) {
            if (const QString e = write(sheet, temporary, injected); !e.isEmpty())
                return e;
            // This runs only once the file is complete. A non-empty result fails the callback, so
            // writeOutput does not replace the target.
            afterFile = beforePlacing ? beforePlacing() : QString();
            return afterFile;
        });
        // A beforePlacing message is returned as it is. Any other failure, including an injected
        // message, becomes failed().
        if (!afterFile.isEmpty())
            return afterFile;
        return error.isEmpty() ? QString() : failed();
    }

} // namespace

QString writeDeclarationWorkbook(const services::DeclarationSheet& sheet, const QString& path, const std::function<QString()>& injected)
{
    // With no beforePlacing step, only the write decides the result.
    return place(sheet, path, injected, {});
}

DeclarationFileOutcome createDeclarationFile(QSqlDatabase database, services::Session& session,
    const services::DeclarationList& list, const services::DeclarationFields& fields, const QString& folder,
    const QString& unitText, const std::function<QString()>& injected)
{
    DeclarationFileOutcome o;
    // A blank or whitespace-only folder is rejected before anything is touched.
    if (folder.trimmed().isEmpty()) {
        o.message = services::declarationFolderMissing();
        return o;
    }
    o.path = services::declarationPath(folder.trimmed(), list.request.year, list.request.month, list.request.staff);
    // The target's parent directory must already exist; this check does not create it.
    if (!QFileInfo(QFileInfo(o.path).path()).isDir()) {
        o.message = failed();
        return o;
    }
    // From here on, every early return leaves the unit of work uncommitted.
    db::UnitOfWork work(database);
    if (!work.started()) {
        o.message = work.error();
        return o;
    }
    // The audit fields are set on the session before IZLKAYIT writes the row.
    services::fillDeclarationAudit(session, unitText, list.request.year, list.request.month, list.request.staff);
    if (const QString error = services::IZLKAYIT(database, session); !error.isEmpty()) {
        o.message = error;
        return o;
    }
    // The audit row is committed once the file is complete, and the file replaces the old one only then.
    if (const QString error = place(services::declarationSheet(list, fields), o.path, injected, [&] { return work.commit(); });
        !error.isEmpty()) {
        o.message = error;
        return o;
    }
    // ok is set only after the file has been placed and the commit has succeeded.
    o.ok = true;
    o.message = QStringLiteral("Dosya oluşturma işlemi tamamlandı...");
    return o;
}

} // namespace reports
