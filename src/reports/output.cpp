/*
 * Writes reports to PDF and workbook files. printPdfInto renders one or several reports into a
 * single PDF through QPdfWriter, then checks the file's errors and its trailer. writeSheet puts
 * one report's export columns, rows and amount totals on a sheet. writePdf and writeXlsx wrap
 * single outputs in db::writeOutput's temporary-file step. writeReportFiles hands the PDF and the
 * optional workbook to db::writeOutputs as jobs placed together.
 */
#include "reports/output.h"

#include "db/output_file.h"
#include "reports/sheet_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

namespace {

    // Every write of the PDF writer reaches a file whose errors are checked: QPdfWriter itself reports none,
    // so a full disk would otherwise leave a cut-off PDF reported as written.
    QString printPdfInto(const QString& path, const std::vector<Report*>& reports, const QString& shownPath)
    {
        QFile file(path);
        // Truncate makes sure a reused path keeps none of its old bytes.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return db::outputNotWritten(shownPath);
        {
            QPdfWriter writer(&file);
            writer.setResolution(600);
            writer.setTitle(reports.empty() ? QString() : reports.front()->title());
            writer.setCreator(QStringLiteral("KEVRA Yazılım"));
            // A single report renders itself. Several reports share one painter, which is started
            // on the first report's page layout.
            if (reports.size() == 1) {
                if (!reports.front()->render(writer))
                    return db::outputNotWritten(shownPath);
                if (!reports.front()->rowError().isEmpty())
                    return reports.front()->rowError();
            } else {
                QPainter painter;
                bool first = true;
                for (Report* r : reports) {
                    if (first) {
                        writer.setPageLayout(r->pageLayout());
                        if (!painter.begin(&writer))
                            return db::outputNotWritten(shownPath);
                        first = false;
                    }
                    // The third argument is false only for the first report.
                    r->renderOn(painter, writer, r != reports.front());
                    // A report's row error stops the loop and is returned as it is, so the file is
                    // not reported as written.
                    if (!r->rowError().isEmpty())
                        return r->rowError();
                }
                // first is still true only when the report list was empty.
                if (first)
                    return db::outputNotWritten(shownPath);
                painter.end();
            }
        }
        // The device's error state is checked before and after close, since a write error may show
        // up at either point.
        if (file.error() != QFileDevice::NoError || !file.flush())
            return db::outputNotWritten(shownPath);
        file.close();
        if (file.error() != QFileDevice::NoError)
            return db::outputNotWritten(shownPath);
        // A complete PDF ends with its trailer.
        if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16)
            || !file.read(16).contains("%%EOF"))
            return db::outputNotWritten(shownPath);
        // Only the last 16 bytes are searched, so a file shorter than that fails the check.
        return {};
    }

} // namespace

// Writes straight into path with no temporary step.
QString printPdf(Report& report, const QString& path) { return printPdfInto(path, { &report }, path); }

QString writePdf(Report& report, const QString& path)
{
    // The temporary path is written, but messages name the target path.
    return db::writeOutput(path, [&](const QString& temporary) { return printPdfInto(temporary, { &report }, path); });
}

namespace {

    // One report's rows and totals on the sheet being written; the failure of reading its rows, or empty.
    QString writeSheet(SheetWriter& book, const Report& report);

    // A sheet name the workbook accepts: no reserved characters, at most 31 characters, unique.
    QString sheetName(const QString& wanted, QStringList& taken)
    {
        QString name = wanted;
        // For example, "Ocak/Şubat: Liste" becomes "Ocak-Şubat- Liste".
        for (const QChar c : QStringLiteral("[]:*?/\\"))
            name.replace(c, u'-');
        name = name.trimmed().left(31);
        if (name.isEmpty())
            name = QStringLiteral("Bordro");
        const QString base = name;
        // Clashes are found case-insensitively: a second "Bordro" becomes "Bordro (2)" and a third
        // "Bordro (3)". The base is shortened so that the name with its suffix stays within 31
        // characters.
        for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        // The chosen name is recorded so that later sheets avoid it.
        taken << name;
        return name;
    }

} // namespace

QString writeXlsx(const Report& report, const QString& path)
{
    return db::writeOutput(path, [&](const QString& temporary) {
        SheetWriter book(temporary);
        book.addSheet(report.exportSheetName.isEmpty() ? QStringLiteral("Bordro") : report.exportSheetName);
        const QString failure = writeSheet(book, report);
        if (!failure.isEmpty())
            return failure;
        // A close failure is reported with the target path, not the writer's own message.
        return book.close().isEmpty() ? QString() : db::outputNotWritten(path);
    });
}

namespace {

QString writeSheet(SheetWriter& book, const Report& report)
{
    const auto& columns = report.exportColumns;
    // Row 0 holds the title, row 1 the captions, and the data starts at row 2.
    book.text(0, 0, report.title(), CellFormat::boldText());
    std::vector<core::Money> totals(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        book.text(1, col, columns[c].caption, CellFormat::boldText());
        // Text columns are 24 wide and all others 13.
        book.columnWidth(col, col, columns[c].type == ExportColumn::Type::Text ? 24 : 13);
    }
    int r = 0;
    // A failure from forEachRow is kept, but the totals row and the freeze are still written
    // before it is returned.
    const QString failure = report.forEachRow([&](const Record& rec, const Record*) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const int col = static_cast<int>(c);
            const QVariant v = columns[c].value(rec);
            switch (columns[c].type) {
            case ExportColumn::Type::Text:
                book.text(r + 2, col, v.toString());
                break;
            case ExportColumn::Type::Number:
                // The workbook's cells are doubles: an exact stored figure becomes one only here.
                book.number(r + 2, col, v.metaType() == QMetaType::fromType<core::Money>() ? v.value<core::Money>().toDouble() : v.toDouble());
                break;
            // Only Money columns are summed.
            case ExportColumn::Type::Money: {
                const core::Money m = cellMoney(v);
                totals[c] += m;
                book.money(r + 2, col, m);
                break;
            }
            }
        }
        ++r;
    });
    const int totalRow = r + 2;
    book.text(totalRow, 0, QStringLiteral("TOPLAM"), CellFormat::boldText());
    // Column 0 holds "TOPLAM", so the totals start from column 1.
    for (size_t c = 1; c < columns.size(); ++c)
        if (columns[c].type == ExportColumn::Type::Money)
            book.money(totalRow, static_cast<int>(c), totals[c], CellFormat::boldMoney());
    // The title and caption rows stay frozen while scrolling.
    book.freeze(2, 0);
    return failure;
}

} // namespace

} // namespace reports

namespace reports {

QString writeReportFiles(Report& report, const QString& pdfPath, const QString& xlsxPath)
{
    // A single report is written with no beforeReplacing step.
    return writeReportFiles(std::vector<Report*> { &report }, pdfPath, xlsxPath);
}

QString writeReportFiles(const std::vector<Report*>& reports, const QString& pdfPath, const QString& xlsxPath,
    const std::function<QString(const QString& target)>& beforeReplacing)
{
    std::vector<db::OutputJob> jobs;
    // The jobs capture by reference, which holds because writeOutputs runs them within this call.
    jobs.push_back({ pdfPath, [&](const QString& path) { return printPdfInto(path, reports, pdfPath); } });
    // An empty xlsxPath leaves only the PDF job.
    if (!xlsxPath.isEmpty())
        jobs.push_back({ xlsxPath, [&](const QString& path) -> QString {
                            SheetWriter book(path);
                            QStringList taken;
                            for (const Report* r : reports) {
                                // A lone report without a sheet name gets "Bordro"; several get
                                // their titles. Both go through sheetName, so two forms titled
                                // alike become "X" and "X (2)".
                                const QString wanted = r->exportSheetName.isEmpty()
                                    ? (reports.size() == 1 ? QStringLiteral("Bordro") : r->title())
                                    : r->exportSheetName;
                                book.addSheet(sheetName(wanted, taken));
                                // The first sheet failure stops the workbook job.
                                if (const QString failure = writeSheet(book, *r); !failure.isEmpty())
                                    return failure;
                            }
                            return book.close().isEmpty() ? QString() : db::outputNotWritten(xlsxPath);
                        } });
    return db::writeOutputs(jobs, beforeReplacing);
}

} // namespace reports
