/*
 * Lays out the one-page severance calculation. Two helpers turn a computed services::Severance
 * into caption and value pairs, and makeSeveranceForm stacks them in a single detail band whose
 * height follows their count. The worker's lines come first and end with the gross total, followed
 * by a rule. Then come the amounts ending with the payable sum, at most one note, and the two
 * signature captions.
 */
#include "reports/special/severance_form.h"

namespace reports {

namespace {
    // Unset or invalid dates print as a blank value rather than as text.
    QString date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
} // namespace

std::vector<SeveranceLine> severancePersonLines(const services::Severance& s)
{
    std::vector<SeveranceLine> lines { { QStringLiteral("Adı Soyadı"), s.person.adsoy },
        { QStringLiteral("Sosyal Güvenlik No"), s.person.ssn }, { QStringLiteral("Birimi"), s.person.birim },
        { QStringLiteral("İşe Giriş Tarihi"), date(s.person.igtar) },
        { QStringLiteral("Kuruma Geliş Tarihi"), date(s.person.kgt) },
        { QStringLiteral("İşten Çıkış Tarihi"), date(s.person.ictar) },
        { QStringLiteral("Hizmet Şüresi"), services::serviceTimeText(s.service) },
        { QStringLiteral("Yevmiye"), moneyText(s.monthly.yevmiye) },
        { QStringLiteral("Yevmiye Tutarı"), moneyText(s.result.monthlyWage) },
        { QStringLiteral("Aile Yardımı"), moneyText(s.monthly.aileyrd) },
        { QStringLiteral("Çocuk Yardımı"), moneyText(s.monthly.cocyrd + s.monthly.cocyrd1) },
        { QStringLiteral("Yemek Yardımı"), moneyText(s.monthly.yemtut) } };
    // Extra earning slots are listed only when positive. An unnamed slot is captioned by its
    // one-based number, so index 2 becomes "Ek Kazanç 3".
    for (size_t k = 0; k < s.monthly.kaz.size(); ++k)
        if (s.monthly.kaz[k] > core::Money {})
            lines.push_back({ s.monthly.kaza[k].isEmpty() ? QStringLiteral("Ek Kazanç %1").arg(k + 1) : s.monthly.kaza[k],
                moneyText(s.monthly.kaz[k]) });
    lines.push_back({ QStringLiteral("TOPLAM"), moneyText(s.result.gross) });
    return lines;
}

std::vector<SeveranceLine> severanceAmountLines(const services::Severance& s)
{
    const auto& r = s.result;
    // The ceiling line keeps a blank value when no ceiling is set, so there are always ten amount
    // lines.
    return { { QStringLiteral("Kıdem Tazminatı Tavanı"), s.ceiling ? moneyText(*s.ceiling) : QString() },
        { QStringLiteral("Yıl Tutarı"), moneyText(r.yearAmount) }, { QStringLiteral("Ay Tutarı"), moneyText(r.monthAmount) },
        { QStringLiteral("Gün Tutarı"), moneyText(r.dayAmount) }, { QStringLiteral("İkramiye Tutarı"), moneyText(r.bonusAmount) },
        { QStringLiteral("Kullanılmayan İzin Günü"), services::dayText(s.unusedLeave) + QStringLiteral(" Gün") },
        { QStringLiteral("İzin Tutarı"), moneyText(r.leaveAmount) }, { QStringLiteral("Toplam"), moneyText(r.total) },
        { QStringLiteral("Damga Vergisi"), moneyText(r.stampTax) }, { QStringLiteral("Ödenecek Tutar"), moneyText(r.payable) } };
}

std::unique_ptr<Report> makeSeveranceForm(const services::Severance& s, const QString& institution, const QDate& printed)
{
    auto report = std::make_unique<Report>(QStringLiteral("KIDEM TAZMİNATI HESABI"), QPageLayout::Portrait);
    report->marginMm = 15;
    report->fontPoints = { 10, 10, 9, 14, 8 };
    const double w = report->contentWidth();
    // A single row with PKAYNO 0 gives the detail band one record to lay itself out on.
    RowSet rows(QStringList { QStringLiteral("PKAYNO") });
    rows.append({ 0 });
    report->setRows(rows);

    const auto person = severancePersonLines(s);
    const auto amounts = severanceAmountLines(s);
    const double line = 7.0;
    // The height grows with the line count. With no extra earnings there are 13 worker lines and
    // 10 amount lines, so the height is 40 + 7 × 23 + 50 = 251.
    const double height = 40 + line * double(person.size() + amounts.size()) + 50;
    Band& body = report->band(BandKind::Detail, height);
    body.add({ 0, 0, w, 7 }, institution, align::Center, Font::Bold);
    body.add({ 0, 9, w, 9 }, QStringLiteral("KIDEM TAZMİNATI HESABI"), align::Center, Font::Title);
    body.add({ w - 50, 20, 50, 6 }, date(printed), align::Right);
    double y = 30;
    // put captures y by reference and moves it down one line per call, so lines stack in the order
    // given: caption in 0–80, colon in 80–85, value right aligned in 85–165.
    const auto put = [&](const SeveranceLine& l, bool bold) {
        body.add({ 0, y, 80, line }, l.caption, align::Left, bold ? Font::Bold : Font::Body);
        body.add({ 80, y, 5, line }, QStringLiteral(":"), align::Center);
        body.add({ 85, y, 80, line }, l.value, align::Right, bold ? Font::Bold : Font::Body);
        y += line;
    };
    // Bold is chosen by matching caption text, so renaming "TOPLAM" or "Ödenecek Tutar" in the
    // helpers also loses their bold.
    for (const SeveranceLine& l : person)
        put(l, l.caption == QLatin1String("TOPLAM"));
    y += 3;
    body.line(0, y, 165, y);
    y += 3;
    for (const SeveranceLine& l : amounts)
        put(l, l.caption == QLatin1String("Ödenecek Tutar"));
    // The under-one-year note takes precedence over the capped note, so at most one of them is
    // printed.
    if (s.result.underOneYear) {
        y += 3;
        body.add({ 0, y, w, line }, services::kSeveranceUnderOneYear, align::Left, Font::Bold);
        y += line;
    } else if (s.result.capped) {
        y += 3;
        body.add({ 0, y, w, line }, QStringLiteral("Yıl, ay ve gün tutarları kıdem tazminatı tavanı ile sınırlanmıştır."));
        y += line;
    }
    // The signature captions sit 15 below the last printed line, splitting the width in two
    // halves.
    y += 15;
    body.add({ 0, y, w / 2, line }, QStringLiteral("Hazırlayan"), align::Center, Font::Bold);
    body.add({ w / 2, y, w / 2, line }, QStringLiteral("Onaylayan"), align::Center, Font::Bold);
    return report;
}

} // namespace reports
