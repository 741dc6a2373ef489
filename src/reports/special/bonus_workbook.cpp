/*
 * Writes the bonus payroll workbook through db::writeOutput, which hands write() a temporary path.
 * write() fills one IKRAMIYE sheet and returns either the generic failure text or an empty string.
 * writeBonusWorkbook maps any error to that same text, so callers never see the writer's own
 * message.
 */
#include "db/output_file.h"
#include "reports/special/bonus_workbook.h"

#include "reports/output.h"
#include "reports/sheet_writer.h"


namespace reports {

namespace {

    QString failed() { return QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı..."); }

    QString write(const services::SpecialPayroll& p, const QString& path)
    {
        SheetWriter book(path);
        book.addSheet(QStringLiteral("IKRAMIYE"));
        const double widths[] = { 5, 15, 30, 7, 7, 10, 10, 10, 10, 20 };
        const char* const headers[] = { "KODU", "TCKİMLİK NO", "ADI SOYADI", "YEVMİYESİ", "ÇALIŞMA GÜNÜ", "YEVMİYE TUTARI",
            "GELİR TOPLAMI", "KESİNTİ TOPLAMI", "NET TUTAR", "HESAP NUMARASI" };
        // The loop bound of 10 matches the length of both widths and headers.
        for (int c = 0; c < 10; ++c) {
            book.columnWidth(c, c, widths[c]);
            book.text(0, c, QString::fromUtf8(headers[c]));
        }
        int row = 1;
        core::Money net;
        // Unlisted rows are skipped and add nothing to the net sum. Two listed rows land on rows 1
        // and 2 with the total on row 3; with no listed rows, the total sits on row 1.
        for (const services::SpecialRow& r : p.rows) {
            if (!r.listed)
                continue;
            // Codes, identity and account numbers stay text: no leading zero or digit is lost.
            book.text(row, 0, r.pkod);
            book.text(row, 1, r.tckno);
            book.text(row, 2, r.name);
            book.money(row, 3, r.yevmiye);
            book.number(row, 4, r.days.toDouble());
            book.money(row, 5, r.line.yevtut);
            book.money(row, 6, r.line.geltop);
            book.money(row, 7, r.line.kestop);
            book.money(row, 8, r.line.net);
            book.text(row, 9, r.bhn);
            net += r.line.net;
            ++row;
        }
        book.text(row, 7, QStringLiteral("TOPLAM"), CellFormat::boldText());
        book.money(row, 8, net);
        return book.close().isEmpty() ? QString() : failed();
    }

} // namespace

QString writeBonusWorkbook(const services::SpecialPayroll& payroll, const QString& path)
{
    const QString error = db::writeOutput(path, [&](const QString& temporary) { return write(payroll, temporary); });
    return error.isEmpty() ? QString() : failed();
}

} // namespace reports
