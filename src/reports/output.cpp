#include "reports/output.h"

#include "reports/sheet_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

namespace reports {

QString writePdf(Report& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("KEVRA Yazılım"));
    if (!report.render(writer))
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path);
    return {};
}

namespace {

    // One report's rows and totals on the sheet being written.
    void writeSheet(SheetWriter& book, const Report& report);

    // A sheet name the workbook accepts: no reserved characters, at most 31 characters, unique.
    QString sheetName(const QString& wanted, QStringList& taken)
    {
        QString name = wanted;
        for (const QChar c : QStringLiteral("[]:*?/\\"))
            name.replace(c, u'-');
        name = name.trimmed().left(31);
        if (name.isEmpty())
            name = QStringLiteral("Bordro");
        const QString base = name;
        for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        taken << name;
        return name;
    }

} // namespace

QString writeXlsx(const Report& report, const QString& path)
{
    SheetWriter book(path);
    book.addSheet(report.exportSheetName.isEmpty() ? QStringLiteral("Bordro") : report.exportSheetName);
    writeSheet(book, report);
    return book.close();
}

namespace {

void writeSheet(SheetWriter& book, const Report& report)
{
    const auto& columns = report.exportColumns;
    const RowSet& rows = report.rows();
    book.text(0, 0, report.title(), CellFormat::boldText());
    std::vector<core::Money> totals(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        book.text(1, col, columns[c].caption, CellFormat::boldText());
        book.columnWidth(col, col, columns[c].type == ExportColumn::Type::Text ? 24 : 13);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const Record rec = rows.at(r);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int col = static_cast<int>(c);
            const QVariant v = columns[c].value(rec);
            switch (columns[c].type) {
            case ExportColumn::Type::Text:
                book.text(r + 2, col, v.toString());
                break;
            case ExportColumn::Type::Number:
                book.number(r + 2, col, v.toDouble());
                break;
            case ExportColumn::Type::Money: {
                const core::Money m = cellMoney(v);
                totals[c] += m;
                book.money(r + 2, col, m);
                break;
            }
            }
        }
    }
    const int totalRow = rows.size() + 2;
    book.text(totalRow, 0, QStringLiteral("TOPLAM"), CellFormat::boldText());
    for (size_t c = 1; c < columns.size(); ++c)
        if (columns[c].type == ExportColumn::Type::Money)
            book.money(totalRow, static_cast<int>(c), totals[c], CellFormat::boldMoney());
    book.freeze(2, 0);
}

} // namespace

} // namespace reports

namespace reports {

namespace {

    // A temporary file in the target's folder, so that the final rename stays on one file system.
    std::unique_ptr<QTemporaryFile> besideTarget(const QString& target)
    {
        const QFileInfo info(target);
        auto file = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".XXXXXX"));
        if (!file->open())
            return nullptr;
        file->close();
        return file;
    }

    QString notWritten(const QString& path) { return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path); }

    // A written temporary file and the target it is to replace.
    struct Pending {
        QString target;
        std::unique_ptr<QTemporaryFile> temporary;
        std::unique_ptr<QTemporaryFile> old; // a copy of the target as it was, while the files are being placed
        bool placed = false;
    };

    // Renames every temporary file over its target, all or none: each existing target is first copied
    // aside, and when one rename fails the targets already replaced get their old contents back (or are
    // removed when they are new). No temporary file or copy stays behind either way.
    QString placeAll(std::vector<Pending>& files, const std::function<QString(const QString& target)>& injected)
    {
        for (Pending& f : files) {
            if (!QFileInfo(f.target).isFile())
                continue;
            f.old = besideTarget(f.target);
            if (!f.old || !QFile::remove(f.old->fileName()) || !QFile::copy(f.target, f.old->fileName()))
                return notWritten(f.target);
        }
        auto restore = [&] {
            for (Pending& f : files) {
                if (!f.placed)
                    continue;
                if (f.old && std::rename(QFile::encodeName(f.old->fileName()).constData(), QFile::encodeName(f.target).constData()) == 0)
                    f.old->setAutoRemove(false);
                else if (!f.old)
                    QFile::remove(f.target);
            }
        };
        for (Pending& f : files) {
            QString error = injected ? injected(f.target) : QString();
            // rename() replaces an existing target in one step; the temporary file is gone afterwards.
            if (error.isEmpty()
                && std::rename(QFile::encodeName(f.temporary->fileName()).constData(), QFile::encodeName(f.target).constData()) != 0)
                error = notWritten(f.target);
            if (!error.isEmpty()) {
                restore();
                return error;
            }
            f.temporary->setAutoRemove(false);
            f.placed = true;
        }
        for (Pending& f : files)
            QFile::setPermissions(f.target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return {};
    }

    // The PDF and, when `xlsxPath` is set, the workbook, each written by its function to a temporary file
    // beside its target; the targets are replaced only when both are complete.
    QString writeBoth(const QString& pdfPath, const std::function<QString(const QString&)>& pdf, const QString& xlsxPath,
        const std::function<QString(const QString&)>& xlsx, const std::function<QString(const QString&)>& injected)
    {
        std::vector<Pending> files;
        files.push_back({ pdfPath, besideTarget(pdfPath), nullptr, false });
        if (!xlsxPath.isEmpty())
            files.push_back({ xlsxPath, besideTarget(xlsxPath), nullptr, false });
        for (const Pending& f : files)
            if (!f.temporary)
                return notWritten(f.target);
        if (const QString e = pdf(files[0].temporary->fileName()); !e.isEmpty())
            return e;
        if (files.size() > 1)
            if (const QString e = xlsx(files[1].temporary->fileName()); !e.isEmpty())
                return e;
        return placeAll(files, injected);
    }

} // namespace

QString writeReportFiles(Report& report, const QString& pdfPath, const QString& xlsxPath)
{
    return writeReportFiles(std::vector<Report*> { &report }, pdfPath, xlsxPath);
}

QString writeReportFiles(const std::vector<Report*>& reports, const QString& pdfPath, const QString& xlsxPath,
    const std::function<QString(const QString& target)>& beforeReplacing)
{
    if (reports.size() == 1) {
        Report& report = *reports.front();
        return writeBoth(
            pdfPath, [&](const QString& path) { return writePdf(report, path).isEmpty() ? QString() : notWritten(pdfPath); }, xlsxPath,
            [&](const QString& path) { return writeXlsx(report, path).isEmpty() ? QString() : notWritten(xlsxPath); }, beforeReplacing);
    }
    auto pdf = [&](const QString& path) -> QString {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setTitle(reports.empty() ? QString() : reports.front()->title());
        writer.setCreator(QStringLiteral("KEVRA Yazılım"));
        QPainter painter;
        bool first = true;
        for (Report* r : reports) {
            if (first) {
                writer.setPageLayout(r->pageLayout());
                if (!painter.begin(&writer))
                    return notWritten(pdfPath);
                first = false;
            }
            r->renderOn(painter, writer, r != reports.front());
        }
        if (first)
            return notWritten(pdfPath);
        painter.end();
        return {};
    };
    auto xlsx = [&](const QString& path) -> QString {
        SheetWriter book(path);
        QStringList taken;
        for (const Report* r : reports) {
            book.addSheet(sheetName(r->exportSheetName.isEmpty() ? r->title() : r->exportSheetName, taken));
            writeSheet(book, *r);
        }
        return book.close().isEmpty() ? QString() : notWritten(xlsxPath);
    };
    return writeBoth(pdfPath, pdf, xlsxPath, xlsx, beforeReplacing);
}

QString writeReplacing(const QString& target, const std::function<QString(const QString& temporaryPath)>& write)
{
    std::unique_ptr<QTemporaryFile> temporary = besideTarget(target);
    if (!temporary)
        return notWritten(target);
    const QString error = write(temporary->fileName());
    if (!error.isEmpty())
        return error;
    if (std::rename(QFile::encodeName(temporary->fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return notWritten(target);
    temporary->setAutoRemove(false);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return {};
}

} // namespace reports
