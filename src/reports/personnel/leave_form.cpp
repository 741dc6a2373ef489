/*
 * Lays out two one-page forms, the leave form and the leave-pay sheet, as labels placed at fixed
 * millimetre positions in one detail band. leaveFormData reads a leave record and then its worker.
 * makeLeaveForm and makeLeavePayForm only place what their data structs already hold, so nothing
 * is queried while the page is laid out. Both forms rest on formReport, whose single row is what
 * the detail band prints over.
 */
#include "reports/personnel/leave_form.h"

#include "services/personnel/leave.h"

namespace reports {

namespace {

    // Invalid or null dates print as empty text.
    QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

    // A one-page form: one detail band over a single row.
    std::unique_ptr<Report> formReport(const QString& title)
    {
        auto report = std::make_unique<Report>(title, QPageLayout::Portrait);
        report->fontPoints = { 10.0, 10.0, 9.0, 14.0, 8.0 };
        report->marginMm = 15.0;
        // One dummy column and one row: the detail band is laid out over this single row, so the
        // form comes out once.
        RowSet rows(QStringList { QStringLiteral("FORM") });
        rows.append({ QVariant(1) });
        report->setRows(std::move(rows));
        return report;
    }

} // namespace

LeaveFormData leaveFormData(
    const QSqlDatabase& database, int harno, const QString& kurum, const QDate& today, QString* error, bool* found)
{
    LeaveFormData d;
    d.kurum = kurum;
    d.today = today;
    // The record lookup and the person lookup share `e`, so the text handed back is that of the
    // last call made. The person is read only when the record exists; otherwise adsoy and emsno
    // stay empty.
    db::LeaveRows rows(database);
    bool there = false;
    db::Error e = rows.find(harno, d.leave, there);
    if (e.ok() && there) {
        db::UnitWorker w;
        bool person = false;
        e = rows.person(d.leave.pkayno, w, person);
        d.adsoy = w.adsoy;
        d.emsno = w.emsno;
    }
    if (error)
        *error = e.text();
    // `found` reflects the leave record alone; it is set from the first lookup only.
    if (found)
        *found = there;
    return d;
}

std::unique_ptr<Report> makeLeaveForm(const LeaveFormData& d)
{
    auto report = formReport(QStringLiteral("İZİN FORMU"));
    Band& b = report->band(BandKind::Detail, 250);
    const double w = report->contentWidth();
    const db::LeaveRow& l = d.leave;
    // Each box is x, y, width and height, measured from the band's top-left corner; w is the
    // content width between the 15 mm margins.
    b.add({ 0, 0, w, 7 }, QStringLiteral("T.C"), align::Center, Font::Title);
    b.add({ 0, 7, w, 7 }, d.kurum, align::Center, Font::Title);
    b.add({ w - 40, 16, 40, 6 }, dateText(d.today), align::Right);
    b.add({ 0, 22, w, 8 }, QStringLiteral("İZİN FORMU"), align::Center, Font::Title);
    b.add({ 0, 32, w, 6 }, d.adsoy, align::Center, Font::Bold);
    b.add({ 0, 40, w, 6 }, QStringLiteral("4857 Sayılı İş Kanununun 53.maddesi uyarınca"));
    const std::pair<QString, QString> pairs[] = {
        { QStringLiteral("Adı ve Soyadı"), d.adsoy },
        { QStringLiteral("Sicil Numarası"), d.emsno },
        { QStringLiteral("İzin Kullanma Olur Tarih ve Sayısı"), dateText(l.otar) + QStringLiteral(" / ") + l.osay },
        { QStringLiteral("İzin Sebebi"), services::leaveKindText(l.itur) },
        { QStringLiteral("İzin Miktarı"), services::daysText(l.miktar) },
        { QStringLiteral("İzin başlama tarihi"), dateText(l.bastar) },
        { QStringLiteral("İşe başlama Tarihi"), dateText(l.bittar) },
        { QStringLiteral("İznin geçirileceği Adresler"), l.adres.simplified() },
        { QStringLiteral("Telefon Numarası"), l.tel },
    };
    // Nine caption/value rows of 7 mm start at 50 and end at 113. Each value gets a leading space
    // so that it sits off its frame's left line.
    double y = 50;
    for (const auto& [caption, value] : pairs) {
        b.add({ 0, y, 70, 7 }, caption, align::Left, Font::Bold).frame = true;
        b.add({ 70, y, w - 70, 7 }, QStringLiteral(" ") + value).frame = true;
        y += 7;
    }
    // A 6 mm gap puts the request sentence at 119, and 14 mm more puts the signature block at 133.
    y += 6;
    b.add({ 0, y, w, 6 }, QStringLiteral("Adı geçenin söz konusu izni kullanması hususunu uygun görüşle arz ederim."));
    y += 14;
    // Two columns of four lines each. The left holds the date, yet1, unv1 and "Birim Müdürü"; the
    // right holds "OLUR", the date, yet and unv. The status heading follows 34 mm below the
    // block's top, at 167.
    const double half = w / 2;
    b.add({ 0, y, half, 6 }, dateText(d.today), align::Center);
    b.add({ half, y, half, 6 }, QStringLiteral("OLUR"), align::Center, Font::Bold);
    b.add({ 0, y + 6, half, 6 }, l.yet1, align::Center);
    b.add({ half, y + 6, half, 6 }, dateText(d.today), align::Center);
    b.add({ 0, y + 12, half, 6 }, l.unv1, align::Center);
    b.add({ half, y + 12, half, 6 }, l.yet, align::Center);
    b.add({ 0, y + 18, half, 6 }, QStringLiteral("Birim Müdürü"), align::Center, Font::Bold);
    b.add({ half, y + 18, half, 6 }, l.unv, align::Center);
    y += 34;
    b.add({ 0, y, w, 7 }, QStringLiteral("İZİN DURUMU"), align::Center, Font::Bold);
    // Labels hold one line each: the note's lines, as many as the box takes.
    b.frame({ 0, y + 8, w, 42 });
    const QStringList lines = l.note.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && i < 6; ++i)
        b.add({ 1, y + 9 + 6.5 * i, w - 2, 6 }, lines.at(i).trimmed());
    return report;
}

std::unique_ptr<Report> makeLeavePayForm(const LeavePayData& d)
{
    auto report = formReport(QStringLiteral("İZİN ÜCRETİ"));
    Band& b = report->band(BandKind::Detail, 150);
    const double w = report->contentWidth();
    const engine::LeavePay& p = d.pay;
    b.add({ 0, 0, w, 8 }, QStringLiteral("İZİN ÜCRETİ"), align::Center, Font::Title);
    b.add({ 0, 10, w - 40, 6 }, d.adsoy, align::Left, Font::Bold);
    b.add({ w - 40, 10, 40, 6 }, dateText(d.today), align::Right);
    const std::pair<QString, QString> pairs[] = {
        { QStringLiteral("İZİN GÜNÜ"), numberText(p.days) },
        { QStringLiteral("SSK TAVAN"), moneyText(d.stav) },
        { QStringLiteral("SON MAAŞ PRİMİ"), moneyText(d.lastBase) },
        { QStringLiteral("SSK MATRAH"), moneyText(p.sskmatrah) },
        { QStringLiteral("YEVMİYE"), moneyText(p.yevmiye) },
        { QStringLiteral("TUTAR"), moneyText(p.tutar) },
        { QStringLiteral("SSK İŞVEREN"), moneyText(p.premiums.sighd) },
        { QStringLiteral("İŞSİZLİK İŞVEREN"), moneyText(p.premiums.issizd) },
        { QStringLiteral("SSK İŞÇİ"), moneyText(p.premiums.sighi) },
        { QStringLiteral("İŞSİZLİK İŞÇİ"), moneyText(p.premiums.issizi) },
        { QStringLiteral("GV MATRAH"), moneyText(p.gvmat) },
        { QStringLiteral("VERGİ ORANI"), numberText(p.gvor) },
        { QStringLiteral("GELİR VERGİSİ"), moneyText(p.gelver) },
        { QStringLiteral("DAMGA VERGİSİ"), moneyText(p.damver) },
        { QStringLiteral("GELİR TOPLAMI"), moneyText(p.geltop) },
        { QStringLiteral("KESİNTİ TOPLAMI"), moneyText(p.kestop) },
        { QStringLiteral("NET TUTAR"), moneyText(p.net) },
    };
    // The 17 rows of 7 mm run from 20 to 139, inside the 150 mm band. The table is 70 + 50 = 120
    // mm wide and starts at w/2 − 60, so it sits centred.
    double y = 20;
    const double left = w / 2 - 60;
    for (const auto& [caption, value] : pairs) {
        // Only NET TUTAR is bold; the test compares caption text, so renaming that caption drops
        // the emphasis.
        const bool total = caption == QLatin1String("NET TUTAR");
        b.add({ left, y, 70, 7 }, caption, align::Left, total ? Font::Bold : Font::Body).frame = true;
        // The trailing space keeps the right-aligned amount off its frame's right line.
        b.add({ left + 70, y, 50, 7 }, value + QStringLiteral(" "), align::Right, total ? Font::Bold : Font::Body).frame = true;
        y += 7;
    }
    return report;
}

} // namespace reports
