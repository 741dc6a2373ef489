/*
 * Writes the bank payment file for the kind that the settings' bdtur selects. writeBankFile first
 * refuses bad input and bad IBANs, then hands the request to one of three writers. The text writer
 * builds its bytes through services::bankTextFile. The workbook writer lays out rows in an .xlsx
 * inside a temporary folder and converts it to .xls. The template writer describes header cells
 * and rows as a JSON job for an external helper. Each writer hands the target to db::writeOutput
 * or db::writeOutputBytes, and reports the rows, the total and a message passed through failed().
 */
#include "db/output_file.h"
#include "reports/files/bank_file_writer.h"

#include "core/decimal_text.h"
#include "reports/output.h"
#include "reports/sheet_writer.h"
#include "services/files/excel_office.h"
#include "services/files/excel_read.h"
#include "services/shell/calendar.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

namespace reports {

using services::BankFileKind;
using services::BankRow;

// Uses a dot as the decimal mark and two places, as the helper's numeric cells read it. For
// example, 1250.5 becomes "1250.50".
QString decimalAmount(core::Money amount)
{
    return QString::fromStdString(core::writeMoney(amount, { '.', false, 2, 2 }));
}

namespace {

    // A writer's failure in the program's words, with the reason under it.
    QString failed(const QString& reason)
    {
        // A reason that already carries the generic failure text, or the missing-office message,
        // is returned unchanged so the prefix is never doubled. An empty reason gives the generic
        // text alone.
        if (reason.isEmpty() || reason == services::kOfficeMissing || reason.startsWith(services::kBankFileFailed))
            return reason.isEmpty() ? services::kBankFileFailed : reason;
        return services::kBankFileFailed + QLatin1Char('\n') + reason;
    }

    // A merged amount cell: a number, or a text in either decimal form; false when it is not an amount.
    bool cellAmount(const QVariant& v, core::Money& amount)
    {
        // An empty cell counts as zero, which readMerge takes as the end of the merged rows.
        if (!v.isValid()) {
            amount = {};
            return true;
        }
        // A numeric cell is converted from double and then passed through core::YUVARLA1.
        if (v.typeId() == QMetaType::Double) {
            amount = core::YUVARLA1(core::Money::fromDouble(v.toDouble()));
            return true;
        }
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) {
            amount = {};
            return true;
        }
        // Text read exactly, to the kuruş: "1.234,567" or "1234.567", signs and bare separators as a
        // typed cell has them; no exponent, "inf" or "nan".
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::TurkishOrDot;
        syntax.places = 8;
        syntax.minus = syntax.plus = true;
        syntax.bareSeparatorFirst = syntax.bareSeparatorLast = true;
        // Eight decimal places are read, so the text's value arrives as a count of
        // hundred-millionths.
        const std::optional<std::int64_t> units = core::readDecimal(t.toStdString(), 8, syntax);
        if (!units)
            return false;
        // Hundred-millionths to kuruş, halves away from zero, then to the amount's four places.
        amount = core::Money::fromUnits(core::roundedQuotient(*units, 1'000'000).units() * 100);
        return true;
    }

    // One merged source row split around its amount in column G. The amount is written as money,
    // while the other cells are copied as they were read.
    struct MergedRow {
        std::vector<QVariant> cells; // the copied columns before the amount
        std::vector<QVariant> after; // the copied columns after it
        core::Money amount;
    };

    // The merge source's rows from `firstRow` until the first empty or zero amount in column G.
    QString readMerge(const QString& path, int firstRow, int lastColumn, std::vector<MergedRow>& rows)
    {
        services::SheetCells cells;
        if (const QString e = services::readXls(path, cells); !e.isEmpty())
            return e;
        // Column index 6 is G. Indices 0 to 5 go before it and 7 up to lastColumn after it, so
        // with lastColumn 5, as the Ziraat kind passes, nothing follows the amount.
        for (int r = firstRow; r < static_cast<int>(cells.rows.size()); ++r) {
            core::Money amount;
            if (!cellAmount(cells.at(r, 6), amount))
                return QStringLiteral("%1: %2. satırın tutarı okunamadı").arg(path).arg(r + 1);
            // A zero amount, an empty cell included, ends the source, and any rows below it are
            // not read.
            if (amount == core::Money())
                break;
            MergedRow m;
            for (int c = 0; c < 6; ++c)
                m.cells.push_back(cells.at(r, c));
            for (int c = 7; c <= lastColumn; ++c)
                m.after.push_back(cells.at(r, c));
            m.amount = amount;
            rows.push_back(std::move(m));
        }
        return {};
    }

    // Skips empty cells, keeps numbers as numbers and writes anything else as text.
    void copyCell(SheetWriter& book, int row, int column, const QVariant& v)
    {
        if (!v.isValid())
            return;
        if (v.typeId() == QMetaType::Double)
            book.number(row, column, v.toDouble());
        else
            book.text(row, column, v.toString());
    }

    // The new workbooks of kinds "E", "3" and "4": an .xlsx in a private folder, converted to .xls.
    BankFileResult newWorkbook(const BankFileRequest& q, BankFileKind kind)
    {
        BankFileResult result;
        result.path = q.target;
        const bool ziraat = kind == BankFileKind::Ziraat;
        // Only the first character of tur decides the Ziraat layout. "K" picks the seven-column
        // IBAN sheet with no total row; anything else picks the eleven-column sheet with a total.
        const bool institutionK = q.settings.tur.left(1) == QLatin1String("K");
        std::vector<MergedRow> merged;
        if (q.options.merge) {
            // Ziraat sources start at row 1, past a heading row, and copy only columns A to F. The
            // other kinds start at row 0 and also copy H and I.
            const QString e = readMerge(q.input.mergeSource, ziraat ? 1 : 0, ziraat ? 5 : 8, merged);
            if (!e.isEmpty()) {
                result.error = failed(e);
                return result;
            }
        }
        // The folder and the .xlsx in it are removed when dir leaves scope at return. That comes
        // after the conversion below has read the file.
        QTemporaryDir dir;
        if (!dir.isValid()) {
            result.error = failed({});
            return result;
        }
        const QString xlsx = dir.filePath(QStringLiteral("kitap.xlsx"));
        SheetWriter book(xlsx);
        book.addSheet(QStringLiteral("Sayfa1"));
        const QDate payment = services::parsePaymentDate(q.input.paymentDate, nullptr);
        int row = 0;
        core::Money total;
        if (ziraat && !institutionK) {
            // Each tuple sets the width of columns first to last. Columns without a range keep the
            // sheet's default width.
            for (const auto& [first, last, width] : { std::tuple { 0, 0, 10.0 }, std::tuple { 1, 1, 20.0 },
                     std::tuple { 5, 5, 20.0 }, std::tuple { 6, 6, 15.0 }, std::tuple { 7, 9, 20.0 } })
                book.columnWidth(first, last, width);
            const char* heads[] = { "TARİH", "SABİTALAN", "SABİTALAN", "SABİTALAN", "SABİTALAN", "HESAPNO", "TUTAR", "TC",
                "AD", "SOYAD", "AÇIKLAMA" };
            for (int c = 0; c < 11; ++c)
                book.text(0, c, QString::fromUtf8(heads[c]));
            row = 1;
            // This layout stamps every row with today's date from q.now, while the Halkbank layout
            // stamps the payment date.
            const QString today = q.now.date().toString(QStringLiteral("dd.MM.yyyy"));
            for (const BankRow& r : q.list.rows) {
                book.text(row, 0, today);
                book.text(row, 1, q.input.freeText);
                book.text(row, 2, q.settings.sbkod);
                book.text(row, 3, q.settings.kmusno);
                book.text(row, 4, q.settings.sbkod);
                book.text(row, 5, r.bhn);
                book.money(row, 6, r.net, {});
                book.text(row, 7, r.tckno);
                book.text(row, 8, r.adi);
                book.text(row, 9, r.soyadi);
                book.text(row, 10, q.input.description);
                total += r.net;
                ++row;
            }
        } else if (ziraat) {
            const char* heads[] = { "Müşteri No", "Ek No.", "IBAN", "Ad", "Soyad", "TCK/VKN", "TUTAR" };
            for (int c = 0; c < 7; ++c)
                book.text(0, c, QString::fromUtf8(heads[c]));
            row = 1;
            // Row 0 holds the headings, so data starts at row 1. This layout sets no column widths
            // and gets no total row.
            for (const BankRow& r : q.list.rows) {
                book.text(row, 0, r.musno);
                book.text(row, 1, r.hesno);
                book.text(row, 2, r.bhn);
                book.text(row, 3, r.adi);
                book.text(row, 4, r.soyadi);
                book.text(row, 5, r.tckno);
                book.money(row, 6, r.net, {});
                total += r.net;
                ++row;
            }
        } else {
            for (const auto& [first, last, width] : { std::tuple { 0, 0, 10.0 }, std::tuple { 1, 1, 20.0 },
                     std::tuple { 5, 5, 25.0 }, std::tuple { 6, 6, 15.0 }, std::tuple { 7, 8, 20.0 }, std::tuple { 9, 9, 25.0 } })
                book.columnWidth(first, last, width);
            // The Halkbank kinds have no heading row. Data starts at row 0 and every row carries
            // the payment date as yyyyMMdd.
            const QString date = payment.toString(QStringLiteral("yyyyMMdd"));
            for (const BankRow& r : q.list.rows) {
                book.text(row, 0, date);
                book.text(row, 1, q.settings.kmusno);
                book.text(row, 2, q.settings.sbkod);
                book.text(row, 3, q.settings.khesno);
                book.text(row, 4, r.musno);
                book.text(row, 5, r.hesno);
                book.money(row, 6, r.net, {});
                book.text(row, 7, r.tckno);
                book.text(row, 8, r.adsoy);
                total += r.net;
                ++row;
            }
        }
        // Counts the list rows; each merged row below adds one.
        result.rows = static_cast<int>(q.list.rows.size());
        // Merged rows continue directly under the list rows in the same columns, with their amount
        // in G whatever the layout names that column.
        for (const MergedRow& m : merged) {
            for (int c = 0; c < 6; ++c)
                copyCell(book, row, c, m.cells[static_cast<size_t>(c)]);
            book.money(row, 6, m.amount, {});
            for (size_t c = 0; c < m.after.size(); ++c)
                copyCell(book, row, 7 + static_cast<int>(c), m.after[c]);
            total += m.amount;
            ++row;
            ++result.rows;
        }
        // The total row follows the merged rows and totals every row written above it.
        if (ziraat && !institutionK) {
            // row + 1 leaves one blank row between the last data row and the TOPLAM line.
            book.text(row + 1, 5, QStringLiteral("TOPLAM"));
            book.money(row + 1, 6, total, {});
        }
        result.total = total;
        // The workbook is closed before conversion so the .xlsx on disk is complete. If closing
        // fails, the function returns before the target is touched.
        if (const QString e = book.close(); !e.isEmpty()) {
            result.error = failed(e);
            return result;
        }
        // The conversion writes to the temporary name that db::writeOutput supplies. A non-empty
        // text from the callback becomes the result's error.
        result.error = db::writeOutput(q.target, [&](const QString& temporary) {
            const QString e = services::convertToXls(xlsx, temporary);
            return e.isEmpty() ? QString() : failed(e);
        });
        return result;
    }

    // One cell for the helper as [reference, type, value], where the type is "n" for a number and
    // "t" for text. Row cells give only a column letter, and the header cells give a full
    // reference.
    QJsonArray cell(const QString& ref, const QString& value, bool number = false)
    {
        return QJsonArray { ref, number ? QStringLiteral("n") : QStringLiteral("t"), value };
    }

    // Kinds "5" and "6": the bank's template at the target, filled by the helper.
    BankFileResult template_(const BankFileRequest& q, BankFileKind kind)
    {
        BankFileResult result;
        result.path = q.target;
        // The template is filled where it lies, so the target must already exist; otherwise the
        // helper is never run.
        if (!QFileInfo::exists(q.target)) {
            result.error = failed(QStringLiteral("Şablon dosyası bulunamadı: %1").arg(q.target));
            return result;
        }
        const QDate payment = services::parsePaymentDate(q.input.paymentDate, nullptr);
        QJsonObject job;
        job[QStringLiteral("template")] = q.target;
        QJsonArray cells, rows;
        if (kind == BankFileKind::HalkbankTemplate) {
            job[QStringLiteral("sheet")] = QStringLiteral("HalkbankDTO");
            // With the IBAN option the Halkbank job sets no header cells, and its rows begin at
            // row 12. Without it, B1 to B9 are set and the rows begin at row 13.
            if (q.options.iban) {
                job[QStringLiteral("countCell")] = QStringLiteral("D8");
                job[QStringLiteral("firstRow")] = 12;
                for (const BankRow& r : q.list.rows)
                    rows.append(QJsonArray { cell(QStringLiteral("A"), r.ino), cell(QStringLiteral("B"), decimalAmount(r.net), true),
                        cell(QStringLiteral("C"), r.tckno), cell(QStringLiteral("D"), r.adsoy) });
            } else {
                job[QStringLiteral("countCell")] = QStringLiteral("E9");
                job[QStringLiteral("firstRow")] = 13;
                cells = QJsonArray { cell(QStringLiteral("B1"), payment.toString(QStringLiteral("yyyyMMdd"))),
                    cell(QStringLiteral("B2"), q.settings.kmusno), cell(QStringLiteral("B3"), q.settings.sbkod),
                    cell(QStringLiteral("B4"), q.input.freeText), cell(QStringLiteral("B5"), q.input.description),
                    cell(QStringLiteral("B9"), services::monthName(q.month) + QLatin1Char(' ') + q.year) };
                for (const BankRow& r : q.list.rows)
                    rows.append(QJsonArray { cell(QStringLiteral("A"), q.settings.sbkod), cell(QStringLiteral("B"), r.bhn),
                        cell(QStringLiteral("C"), decimalAmount(r.net), true), cell(QStringLiteral("D"), r.tckno),
                        cell(QStringLiteral("E"), r.adsoy) });
            }
        } else {
            job[QStringLiteral("sheet")] = QStringLiteral("DATA");
            // The rows continue after those the template holds; E14 and H14 then count and total them all.
            job[QStringLiteral("countCell")] = QStringLiteral("E14");
            job[QStringLiteral("firstRow")] = 18;
            job[QStringLiteral("countOut")] = QStringLiteral("E14");
            job[QStringLiteral("totalOut")] = QStringLiteral("H14");
            job[QStringLiteral("totalColumn")] = QStringLiteral("F");
            // E7 is always the fixed text "001-MAAŞ"; E9 holds the payment date as dd.MM.yyyy.
            cells = QJsonArray { cell(QStringLiteral("E5"), q.settings.kurum), cell(QStringLiteral("E6"), q.settings.kmusno),
                cell(QStringLiteral("E7"), QStringLiteral("001-MAAŞ")), cell(QStringLiteral("E9"), payment.toString(QStringLiteral("dd.MM.yyyy"))),
                cell(QStringLiteral("E10"), q.input.description) };
            for (const BankRow& r : q.list.rows)
                rows.append(QJsonArray { cell(QStringLiteral("C"), q.settings.sbkod), cell(QStringLiteral("D"), r.hesno),
                    cell(QStringLiteral("E"), QString::number(r.ekno), true), cell(QStringLiteral("F"), decimalAmount(r.net), true),
                    cell(QStringLiteral("G"), r.adi), cell(QStringLiteral("H"), r.soyadi) });
        }
        // cells stays an empty array in the Halkbank IBAN layout.
        job[QStringLiteral("cells")] = cells;
        job[QStringLiteral("rows")] = rows;
        result.rows = static_cast<int>(q.list.rows.size());
        // The list's own total is reported, since template kinds take no merged rows.
        result.total = q.list.total;
        result.error = db::writeOutput(q.target, [&](const QString& temporary) {
            // The output key is set inside the callback so the helper writes to the temporary name
            // rather than over the template it reads.
            job[QStringLiteral("output")] = temporary;
            const QString e = services::runTemplateHelper(QJsonDocument(job).toJson(QJsonDocument::Compact));
            return e.isEmpty() ? QString() : failed(e);
        });
        return result;
    }

    BankFileResult textFile(const BankFileRequest& q)
    {
        BankFileResult result;
        result.path = q.target;
        // A branch code that is not exactly four characters refuses the file before the merge
        // source is opened.
        if (q.settings.sbkod.size() != 4) {
            result.error = services::kBranchCodeWidth;
            result.refused = true;
            return result;
        }
        QByteArray merge;
        if (q.options.merge) {
            QFile source(q.input.mergeSource);
            if (!source.open(QIODevice::ReadOnly)) {
                result.error = failed(QStringLiteral("%1: %2").arg(q.input.mergeSource, source.errorString()));
                return result;
            }
            // The merge source reaches the text builder as raw bytes, unparsed here.
            merge = source.readAll();
        }
        services::BankTextHeader h;
        h.customerNo = q.settings.kmusno;
        h.typeText = q.input.typeText;
        h.branchCode = q.settings.sbkod;
        h.description = q.input.description;
        h.created = q.now;
        h.payment = services::parsePaymentDate(q.input.paymentDate, nullptr);
        const services::BankText text = services::bankTextFile(h, q.list.rows, merge);
        // The builder's own message is returned without the generic prefix.
        if (!text.error.isEmpty()) {
            result.error = text.error;
            return result;
        }
        if (const QString e = db::writeOutputBytes(q.target, text.bytes); !e.isEmpty()) {
            result.error = failed(e);
            return result;
        }
        // The row count and total come from the builder, so they cover whatever it wrote.
        result.rows = text.count;
        result.total = text.total;
        return result;
    }

} // namespace

BankFileResult writeBankFile(const BankFileRequest& q)
{
    BankFileResult result;
    result.path = q.target;
    // Input checks come first; a refusal sets refused and writes nothing.
    if (const QString bad = services::checkBankFileInput(q.input); !bad.isEmpty()) {
        result.error = bad;
        result.refused = true;
        return result;
    }
    const BankFileKind kind = services::bankFileKind(q.settings.bdtur);
    // IBANs are checked on a copy, and the writers still receive q.list as given. One bad IBAN
    // refuses the whole file and lists every refused row.
    services::BankList checked = q.list;
    result.badIbans = services::markBadIbans(checked, kind, q.options.iban);
    if (!result.badIbans.isEmpty()) {
        result.error = services::badIbanMessage(result.badIbans);
        result.refused = true;
        return result;
    }
    // The two template kinds leave the switch and reach the final template_ call.
    switch (kind) {
    case BankFileKind::Text: return textFile(q);
    case BankFileKind::Ziraat:
    case BankFileKind::Halkbank:
    case BankFileKind::HalkbankNew: return newWorkbook(q, kind);
    case BankFileKind::HalkbankTemplate:
    case BankFileKind::ZiraatTemplate: break;
    }
    return template_(q, kind);
}

} // namespace reports
