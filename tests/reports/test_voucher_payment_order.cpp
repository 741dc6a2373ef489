// The payment order read back by pdftotext: the lines with their code parts and amounts, the 25 lines
// of the form drawn without being work lines, the totals, the amounts in words, the payee and the
// signatories.
#include "readers.h"
#include "reports/accounting/payment_order.h"
#include "reports/output.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;

// Builds one voucher line for the form. Only the description goes through fromUtf8, because the
// calls below give Turkish letters only there. The account number, type and state are plain ASCII
// and are read as Latin-1.
db::VoucherWorkLine line(const char* hesno, std::array<QString, 4> e, double borc, double alacak, const char* tur, const char* dur,
    const char* acik)
{
    db::VoucherWorkLine l;
    l.hesno = QString::fromLatin1(hesno);
    l.e = e;
    l.borc = Money::fromDouble(borc);
    l.alacak = Money::fromDouble(alacak);
    l.tur = QString::fromLatin1(tur);
    l.dur = QString::fromLatin1(dur);
    l.acik = QString::fromUtf8(acik);
    return l;
}

TEST(PaymentOrder, EveryElementOfTheFormIsPrinted)
{
    // The test skips before anything is built when pdftotext is missing, since every check below
    // reads the PDF back as text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    reports::PaymentOrder o;
    db::VoucherWorkLine first = line("630.01.03.01.01", { "01", "03", "01", "" }, 1234.56, 0, "B", "T", "Sürekli İşçi Ücretleri");
    // Only the first line gets the k, f and ft parts. The expected row further down shows them
    // printed between the account's first part and the e parts.
    first.k = { "46", "01", "32", "01", "" };
    first.f = { "03", "01", "00", "00" };
    first.ft = QStringLiteral("2");
    // The second line has neither debit nor credit, so its amount columns stay blank. The third
    // line's credit of 1234.56 balances the first line's debit.
    o.lines = { first, line("360.01.01.02", { "360", "01", "01", "02" }, 0, 0, "A", "K", "Gelir Vergisi"),
        line("103.01", { "103", "01", "", "" }, 0, 1234.56, "A", "C", "Ödenecek Çekler Hesabı") };
    // The totals are derived from the three lines. The 1234.56 in them is what the form spells out
    // as "BinİkiyüzOtuzDört.TL ElliAltı.KR" in both the accrual phrase and the "Aldım" phrase.
    o.totals = services::voucherTotals(o.lines);
    o.budgetYear = QStringLiteral("2026");
    o.date = QDate(2026, 3, 31);
    o.yevno = 42;
    o.turu = QStringLiteral("MAAŞ");
    o.unitName = QStringLiteral("FEN İŞLERİ");
    o.acik = QStringLiteral("AYLIK İŞÇİ ÜCRETLERİ");
    // The newline between the attachments comes out on the form as ", ", as the expected "EKLER :
    // Bordro, Banka listesi" shows.
    o.ekler = QStringLiteral("Bordro\nBanka listesi");
    // The fields are given in the struct's order. The expected text prints the bank and its branch
    // side by side as "ZİRAAT KIZILAY" under "Banka Şube Adı".
    o.payee = { QStringLiteral("ÇALIŞANLAR"), {}, QStringLiteral("Çankaya"), QStringLiteral("1234567890"), QStringLiteral("ZİRAAT"),
        QStringLiteral("KIZILAY"), QStringLiteral("TR12 0001"), {} };
    o.tas = QStringLiteral("Ali Tahakkuk");
    o.tun = QStringLiteral("Memur");
    o.ias = QStringLiteral("İsmail İta");
    o.sas = QStringLiteral("Selim Sayman");
    const std::unique_ptr<reports::Report> report = reports::makePaymentOrder(o);
    // The form's empty lines belong to the printout only.
    EXPECT_EQ(report->rows().size(), reports::kPaymentOrderLines);
    // Making the report pads only its own rows up to kPaymentOrderLines; the order passed in still
    // holds its three work lines.
    EXPECT_EQ(o.lines.size(), 3u);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/odeme.pdf");
    // writeReportFiles returns an empty string on success and the error text otherwise, so a
    // failure prints that text.
    ASSERT_EQ(reports::writeReportFiles(*report, pdf), QString());
    EXPECT_EQ(report->pageCount(), 1);
    const QString text = report_tests::pdfText(pdf);
    for (const char* expected : { "ÖDEME EMRİ BELGESİ", "Kurumsal Kod", "Fonksiyonel Kod", "Ekonomik/Hesap", "Borç", "Alacak", // spaced out on the form; the reader joins the letters
            
             "Hesap / Ayrıntı Adı", "Bütçe Yılı : 2026", "Tarihi : 31.03.2026", "Yevmiye Numarası : 42", "Veriliş Nedeni : AYLIK İŞÇİ ÜCRETLERİ",
             "EKLER : Bordro, Banka listesi", "BinİkiyüzOtuzDört.TL ElliAltı.KR Bütçe Gideri Tahakkuk Etmiştir.",
             "BinİkiyüzOtuzDört.TL ElliAltı.KR Aldım", "İlgilinin", "ÇALIŞANLAR", "T.C. /Vergi Kimlik No", "1234567890",
             "Bağlı Olduğu V. Dairesi", "Çankaya", "Banka Şube Adı", "ZİRAAT KIZILAY", "Banka Hesap Numarası", "TR12 0001",
             "Ali Tahakkuk", "İsmail İta", "Selim Sayman", "Tahakkuk Toplamı", "Kesinti Toplamı", "Ödenecek Çekler" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The first line with every code part; a zero amount is left blank.
    const QStringList pages = report_tests::pdfPages(pdf);
    // The first page's lines are filtered for the description. value(0) gives an empty string when
    // nothing matches, so a missing row fails the comparison instead of indexing out of range.
    const QString row = pages.value(0).split(u'\n').filter(QStringLiteral("Sürekli İşçi Ücretleri")).value(0);
    // Traced: from hesno 630.01.03.01.01 only "630" is printed, then k "46 01 32 01", f "03 01 00
    // 00", ft "2", and e "01 03 01". The empty e part disappears under simplified(). Last come the
    // debit 1.234,56 and the description.
    EXPECT_EQ(row.simplified(), QStringLiteral("630 46 01 32 01 03 01 00 00 2 01 03 01 1.234,56 Sürekli İşçi Ücretleri"));
    const QString zero = pages.value(0).split(u'\n').filter(QStringLiteral("Gelir Vergisi")).value(0);
    // This line has no k, f or ft parts and two zero amounts, so only "360", its four e parts and
    // the description remain.
    EXPECT_EQ(zero.simplified(), QStringLiteral("360 360 01 01 02 Gelir Vergisi"));
}

} // namespace
