/*
 * Paints a list of audit rows straight onto a paged device with one painter. Each page gets a
 * header block, then one text line per row, and a new page starts when the next line would pass
 * the bottom. A closing rule and the row count end the list. Column positions are fractions of the
 * page width, so the layout follows the device's page size.
 */
#include "ui/shell/audit_printout.h"

#include <QDate>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ui {

void printAuditList(QPagedPaintDevice& device, const std::vector<services::AuditRow>& rows)
{
    QPainter p(&device);
    // If the painter could not begin on the device, nothing is drawn.
    if (!p.isActive())
        return;
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    p.setFont(font);
    const QRect page = p.viewport();
    const int line = QFontMetrics(font, &device).height() + 2;
    // Column starts as fractions of the page width: date, time, kind, section, user, description.
    const double starts[] = { 0.0, 0.09, 0.16, 0.26, 0.36, 0.46 };
    const QStringList headers { QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("İşlem Türü"),
        QStringLiteral("Bölümü"), QStringLiteral("Kullanıcı"), QStringLiteral("Açıklama") };
    // For example, a page 1000 wide starting at 0 puts the kind column at 160 and the section
    // column at 260. That leaves the kind cell 96 wide after the 4-unit gap.
    auto x = [&](int col) { return page.left() + static_cast<int>(starts[col] * page.width()); };

    int pageNo = 1;
    int y = 0;
    auto header = [&] {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        y = page.top() + line;
        p.drawText(page.left(), y, QStringLiteral("KULLANICI İŞLEM LİSTESİ"));
        p.drawText(QRect(page.left(), y - line, page.width(), line), Qt::AlignRight,
            QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("   Sayfa: ") + QString::number(pageNo));
        y += line * 2;
        for (int c = 0; c < headers.size(); ++c)
            p.drawText(x(c), y, headers.at(c));
        p.drawLine(page.left(), y + 4, page.right(), y + 4);
        y += line;
        p.setFont(font);
    };
    header();
    for (const services::AuditRow& r : rows) {
        // A new page starts when y lies within one line of the bottom. header then resets y to
        // just below the column headings.
        if (y > page.bottom() - line) {
            device.newPage();
            ++pageNo;
            header();
        }
        const QString cells[] = { r.tarih.toString(QStringLiteral("dd.MM.yyyy")), r.saat.toString(QStringLiteral("HH:mm")),
            services::auditKindText(r.tur), r.bolum, r.usr };
        for (int c = 0; c < 5; ++c)
            p.drawText(QRect(x(c), y - line + 2, x(c + 1) - x(c) - 4, line), Qt::AlignLeft | Qt::AlignBottom, cells[c]);
        // The description takes the rest of the width and is shortened with an ellipsis rather
        // than wrapped.
        p.drawText(QRect(x(5), y - line + 2, page.right() - x(5), line), Qt::AlignLeft | Qt::AlignBottom,
            QFontMetrics(font, &device).elidedText(r.acik, Qt::ElideRight, page.right() - x(5)));
        y += line;
    }
    p.drawLine(page.left(), y, page.right(), y);
    p.drawText(page.left(), y + line, QStringLiteral("Toplam %1 kayıt").arg(rows.size()));
}

} // namespace ui
