// The one-page severance printout read back from its PDF: every caption with its value, the ceiling, and
// the note of a service under one year.
#include "readers.h"
#include "reports/output.h"
#include "reports/special/severance_form.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;

// Builds a finished severance for a fixed worker: a monthly yevmiye of 2,000, a yemtut of 1,500,
// and 750 in kaz slot 2 named VARDİYA. The result comes from the same figures through
// engine::severance, and the under-one-year message is set only when the engine flags that case.
services::Severance computed(engine::ServiceTime service, std::optional<core::Money> ceiling)
{
    services::Severance s;
    s.status = services::Severance::Status::Done;
    s.person.adsoy = QStringLiteral("AYŞE ÇİÇEKOĞLU");
    s.person.ssn = QStringLiteral("12345678901");
    s.person.birim = QStringLiteral("FEN İŞLERİ");
    s.person.igtar = QDate(2016, 1, 4);
    s.person.ictar = QDate(2026, 1, 3);
    s.monthly.yevmiye = 2'000_tl;
    s.monthly.yemtut = 1'500_tl;
    s.monthly.kaz[2] = 750_tl;
    s.monthly.kaza[2] = QStringLiteral("VARDİYA");
    s.service = service;
    s.ceiling = ceiling;
    s.unusedLeave = 3.5_tl;
    engine::SeveranceInputs in;
    in.yevmiye = s.monthly.yevmiye;
    in.yemtut = s.monthly.yemtut;
    in.kaz = s.monthly.kaz;
    in.service = service;
    in.unusedLeave = s.unusedLeave;
    in.ceiling = ceiling;
    s.result = engine::severance(in);
    if (s.result.underOneYear)
        s.message = services::kSeveranceUnderOneYear;
    return s;
}

QString printed(const services::Severance& s, const QString& name)
{
    // The directory is static, so it lives through the whole run and every printed file stays
    // there.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    const auto report = reports::makeSeveranceForm(s, QStringLiteral("ÖRNEK BELEDİYESİ"), QDate(2026, 1, 10));
    // An empty string from writePdf means the file was written; the form must fit on one page.
    EXPECT_EQ(reports::writePdf(*report, path), QString());
    EXPECT_EQ(report_tests::pdfPages(path).size(), 1);
    return report_tests::pdfText(path);
}

TEST(SeveranceForm, OnePageWithEveryCaptionAndValue)
{
    // Ten full years with a 50,000 ceiling, so the years amount is capped.
    const services::Severance s = computed({ 10, 0, 0 }, 50'000_tl);
    const QString text = printed(s, QStringLiteral("capped"));
    for (const char* fixed : { "ÖRNEK BELEDİYESİ", "KIDEM TAZMİNATI HESABI", "10.01.2026", "AYŞE ÇİÇEKOĞLU", "FEN İŞLERİ",
             "04.01.2016", "03.01.2026", "10 Yıl -0 Ay -0 Gün", "VARDİYA", "750,00" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(fixed))) << fixed;
    // G = 60,000 + 1,500 + 750 = 62,250, capped at 50,000 for the years; the bonus share on the whole G.
    const struct {
        const char* caption;
        const char* value;
    } lines[] = { { "TOPLAM", "62.250,00" }, { "Kıdem Tazminatı Tavanı", "50.000,00" }, { "Yıl Tutarı", "500.000,00" },
        { "İkramiye Tutarı", "107.900,00" }, { "Kullanılmayan İzin Günü", "3,5 Gün" }, { "İzin Tutarı", "7.000,00" },
        { "Toplam", "614.900,00" }, { "Damga Vergisi", "4.667,09" }, { "Ödenecek Tutar", "610.232,91" } };
    // The totals trace as 500,000 + 107,900 + 7,000 = 614,900, where the leave is 3.5 × 2,000;
    // then 614,900 − 4,667.09 = 610,232.91 to pay.
    for (const auto& l : lines) {
        // Caption and value are escaped because the values hold dots; any spacing around the colon
        // is accepted.
        const QRegularExpression line(QStringLiteral("%1\\s*:\\s*%2").arg(QRegularExpression::escape(QString::fromUtf8(l.caption)),
            QRegularExpression::escape(QString::fromUtf8(l.value))));
        EXPECT_TRUE(text.contains(line)) << l.caption << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("tavanı ile sınırlanmıştır")));
}

TEST(SeveranceForm, UnderOneYearCarriesTheNote)
{
    // Eleven months and 29 days with no ceiling: the note must print, and the years amount is
    // 0,00.
    const QString text = printed(computed({ 0, 11, 29 }, std::nullopt), QStringLiteral("short"));
    EXPECT_TRUE(text.contains(services::kSeveranceUnderOneYear)) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Yıl Tutarı\\s*:\\s*0,00"))));
}

} // namespace
