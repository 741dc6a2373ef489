// The leave form TQRIZIN and the leave-pay sheet TQRIZINTUT, read back from their PDFs.
#include "readers.h"
#include "reports/output.h"
#include "reports/personnel/leave_form.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;

// simplified() turns line breaks and column gaps into single spaces, so expected phrases match
// across the PDF's layout.
QString squeezed(const QString& s) { return s.simplified(); }

TEST(LeavePrintouts, LeaveFormCarriesEveryTextAndValue)
{
    testing_support::TestDatabase t;
    // An empty error means the test database was opened.
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlQuery q(t.database());
    // The worker PKAYNO 7 that the leave record below refers to.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI, EMSNO) VALUES (7, 'I', '10000000146', 'Şükrü', 'Öztürk', 'E-1234')")));
    // Leave record HARNO 41 of worker 7. NOT is quoted because the column name is an SQL keyword.
    // The note holds a line break, and both of its lines are checked.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO IZIN (PKAYNO, HARNO, ITUR, BASTAR, BITTAR, MIKTAR, OTAR, OSAY, ADRES, \"NOT\", TEL, YET, UNV, YET1, UNV1) "
        "VALUES (7, 41, 3, '2026-04-06', '2026-04-08', 2.5, '2026-04-01', '2026/77', 'Çiçek Sok. No:5 Ankara', "
        "'Yol izni dahil\nİkinci satır', '05321112233', 'Ayşe KARA', 'Başkan Yrd.', 'Ümit ÇELİK', 'Müdür')")));
    QString error;
    bool found = false;
    // Reads record 41 together with the institution name and print date the form shows; the date
    // prints as 02.04.2026.
    const reports::LeaveFormData data
        = reports::leaveFormData(t.database(), 41, QStringLiteral("KEVRA DEMO BELEDİYESİ"), QDate(2026, 4, 2), &error, &found);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(found);
    // An unknown HARNO clears `found`.
    reports::leaveFormData(t.database(), 999, {}, {}, &error, &found);
    EXPECT_FALSE(found);

    auto report = reports::makeLeaveForm(data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("izin.pdf"));
    ASSERT_EQ(reports::writePdf(*report, pdf), QString());
    const QStringList pages = report_tests::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = squeezed(pages.front());
    // Dates print as dd.MM.yyyy and the amount with a decimal comma (2,5). The expected text shows
    // ITUR 3 as "Mazeret İzni".
    for (const char* expected : { "T.C", "KEVRA DEMO BELEDİYESİ", "İZİN FORMU", "4857 Sayılı İş Kanununun 53.maddesi uyarınca",
             "Adı geçenin söz konusu izni kullanması hususunu uygun görüşle arz ederim.", "Birim Müdürü", "OLUR",
             "İZİN DURUMU", "Adı ve Soyadı Şükrü Öztürk", "Sicil Numarası E-1234",
             "İzin Kullanma Olur Tarih ve Sayısı 01.04.2026 / 2026/77", "İzin Sebebi Mazeret İzni", "İzin Miktarı 2,5",
             "İzin başlama tarihi 06.04.2026", "İşe başlama Tarihi 08.04.2026",
             "İznin geçirileceği Adresler Çiçek Sok. No:5 Ankara", "Telefon Numarası 05321112233", "Yol izni dahil",
             "İkinci satır", "Ayşe KARA", "Başkan Yrd.", "Ümit ÇELİK", "Müdür", "02.04.2026" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(LeavePrintouts, LeavePaySheetCarriesEveryPair)
{
    engine::LegalRates legal;
    legal.shi = engine::Rate::percent(14);
    legal.shd = engine::Rate::percent(20.5L);
    legal.issizI = engine::Rate::percent(1);
    legal.issizD = engine::Rate::percent(2);
    legal.stav = 150'018.90_tl;
    reports::LeavePayData d;
    d.adsoy = QStringLiteral("Gülşen Işık");
    d.today = QDate(2026, 5, 4);
    d.stav = legal.stav;
    d.lastBase = 33'030_tl;
    // 10 days at 1.234,50 with a 15% income tax rate. The income tax base 12.345,00 − 1.728,30 −
    // 123,45 = 10.493,25 gives 10.493,25 × 15% = 1.573,9875, printed as 1.573,99.
    d.pay = engine::leavePay(10_tl, 1'234.50_tl, engine::Rate::percent(15), legal);
    auto report = reports::makeLeavePayForm(d);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ucret.pdf"));
    ASSERT_EQ(reports::writePdf(*report, pdf), QString());
    const QStringList pages = report_tests::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // Income total 12.345,00 + 2.530,73 + 246,90 = 15.122,63. Deductions 1.728,30 + 123,45 +
    // 1.573,99 + 93,70 + 2.530,73 + 246,90 = 6.297,07. Net 15.122,63 − 6.297,07 = 8.825,56.
    const QString text = squeezed(pages.front());
    // 12,345.00 gross; premiums 1,728.30 / 123.45 / 2,530.73 / 246.90; income tax on 10,493.25; stamp tax on the gross.
    for (const char* expected : { "İZİN ÜCRETİ", "Gülşen Işık", "04.05.2026", "İZİN GÜNÜ 10", "SSK TAVAN 150.018,90",
             "SON MAAŞ PRİMİ 33.030,00", "SSK MATRAH 12.345,00", "YEVMİYE 1.234,50", "TUTAR 12.345,00",
             "SSK İŞVEREN 2.530,73", "İŞSİZLİK İŞVEREN 246,90", "SSK İŞÇİ 1.728,30", "İŞSİZLİK İŞÇİ 123,45",
             "GV MATRAH 10.493,25", "VERGİ ORANI 15", "GELİR VERGİSİ 1.573,99", "DAMGA VERGİSİ 93,70",
             "GELİR TOPLAMI 15.122,63", "KESİNTİ TOPLAMI 6.297,07", "NET TUTAR 8.825,56" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
