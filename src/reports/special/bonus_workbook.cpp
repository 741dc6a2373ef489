#include "reports/special/bonus_workbook.h"

#include "reports/output.h"

#include <QFile>
#include <xlsxwriter.h>

namespace reports {

namespace {

    QString failed() { return QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı..."); }

    QString write(const services::SpecialPayroll& p, const QString& path)
    {
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        if (!book)
            return failed();
        lxw_worksheet* sheet = workbook_add_worksheet(book, "IKRAMIYE");
        lxw_format* money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        const double widths[] = { 5, 15, 30, 7, 7, 10, 10, 10, 10, 20 };
        const char* const headers[] = { "KODU", "TCKİMLİK NO", "ADI SOYADI", "YEVMİYESİ", "ÇALIŞMA GÜNÜ", "YEVMİYE TUTARI",
            "GELİR TOPLAMI", "KESİNTİ TOPLAMI", "NET TUTAR", "HESAP NUMARASI" };
        for (lxw_col_t c = 0; c < 10; ++c) {
            worksheet_set_column(sheet, c, c, widths[c], nullptr);
            worksheet_write_string(sheet, 0, c, headers[c], nullptr);
        }
        lxw_row_t row = 1;
        core::Money net;
        auto text = [&](lxw_col_t c, const QString& t) { worksheet_write_string(sheet, row, c, t.toUtf8().constData(), nullptr); };
        auto amount = [&](lxw_col_t c, core::Money m) { worksheet_write_number(sheet, row, c, m.toDouble(), money); };
        for (const services::SpecialRow& r : p.rows) {
            if (!r.listed)
                continue;
            // Codes, identity and account numbers stay text: no leading zero or digit is lost.
            text(0, r.pkod);
            text(1, r.tckno);
            text(2, r.name);
            amount(3, r.yevmiye);
            worksheet_write_number(sheet, row, 4, r.days.toDouble(), nullptr);
            amount(5, r.line.yevtut);
            amount(6, r.line.geltop);
            amount(7, r.line.kestop);
            amount(8, r.line.net);
            text(9, r.bhn);
            net += r.line.net;
            ++row;
        }
        worksheet_write_string(sheet, row, 7, "TOPLAM", bold);
        worksheet_write_number(sheet, row, 8, net.toDouble(), money);
        return workbook_close(book) == LXW_NO_ERROR ? QString() : failed();
    }

} // namespace

QString writeBonusWorkbook(const services::SpecialPayroll& payroll, const QString& path)
{
    const QString error = writeReplacing(path, [&](const QString& temporary) { return write(payroll, temporary); });
    return error.isEmpty() ? QString() : failed();
}

} // namespace reports
