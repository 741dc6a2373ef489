#include "reports/output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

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

QString writeXlsx(const Report& report, const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path);
    const QString name
        = (report.exportSheetName.isEmpty() ? QStringLiteral("Bordro") : report.exportSheetName).left(31);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    lxw_format* moneyBold = workbook_add_format(book);
    format_set_num_format(moneyBold, "#,##0.00");
    format_set_bold(moneyBold);

    const auto& columns = report.exportColumns;
    const RowSet& rows = report.rows();
    worksheet_write_string(sheet, 0, 0, report.title().toUtf8().constData(), bold);
    std::vector<core::Money> totals(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        worksheet_write_string(sheet, 1, col, columns[c].caption.toUtf8().constData(), bold);
        worksheet_set_column(sheet, col, col, columns[c].type == ExportColumn::Type::Text ? 24 : 13, nullptr);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const Record rec = rows.at(r);
        const auto row = static_cast<lxw_row_t>(r + 2);
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant v = columns[c].value(rec);
            switch (columns[c].type) {
            case ExportColumn::Type::Text:
                worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
                break;
            case ExportColumn::Type::Number:
                worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
                break;
            case ExportColumn::Type::Money: {
                const core::Money m = cellMoney(v);
                totals[c] += m;
                worksheet_write_number(sheet, row, col, m.toDouble(), money);
                break;
            }
            }
        }
    }
    const auto totalRow = static_cast<lxw_row_t>(rows.size() + 2);
    worksheet_write_string(sheet, totalRow, 0, "TOPLAM", bold);
    for (size_t c = 1; c < columns.size(); ++c)
        if (columns[c].type == ExportColumn::Type::Money)
            worksheet_write_number(
                sheet, totalRow, static_cast<lxw_col_t>(c), totals[c].toDouble(), moneyBold);
    worksheet_freeze_panes(sheet, 2, 0);
    if (workbook_close(book) != LXW_NO_ERROR)
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path);
    return {};
}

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

} // namespace

QString writeReportFiles(Report& report, const QString& pdfPath, const QString& xlsxPath)
{
    struct Output {
        QString target;
        std::unique_ptr<QTemporaryFile> temporary;
    };
    std::vector<Output> outputs;
    outputs.push_back({ pdfPath, besideTarget(pdfPath) });
    if (!xlsxPath.isEmpty())
        outputs.push_back({ xlsxPath, besideTarget(xlsxPath) });
    for (const Output& o : outputs)
        if (!o.temporary)
            return notWritten(o.target);
    if (!writePdf(report, outputs[0].temporary->fileName()).isEmpty())
        return notWritten(pdfPath);
    if (outputs.size() > 1 && !writeXlsx(report, outputs[1].temporary->fileName()).isEmpty())
        return notWritten(xlsxPath);
    for (Output& o : outputs) {
        // rename() replaces an existing target in one step; the temporary file is gone afterwards.
        if (std::rename(QFile::encodeName(o.temporary->fileName()).constData(), QFile::encodeName(o.target).constData()) != 0)
            return notWritten(o.target);
        o.temporary->setAutoRemove(false);
        QFile::setPermissions(o.target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return {};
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
