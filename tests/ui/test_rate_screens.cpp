// The rate screens: the row of the period shown, stored only with something in it and only in the
// columns that changed; the veteran shares and the allowance group by institution and year; the lower
// limits; the operation right; refused values; and "Oranları Güncelle" against a rate server in the
// test, with the meal box and every failure leaving the fields as they were.
#include "services/definitions/rate_server.h"
#include "support/rate_snapshot.h"
#include "support/test_database.h"
#include "ui/definitions/rate_legal_screen.h"
#include "ui/definitions/rate_tax_screen.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::rateRowBytes;
using testing_support::scalar;

// The text is read with the service's rate-number parser, so the served values follow the same
// rules as a fetched line. A text that fails to parse fails the expectation, and the default Money
// is returned.
QVariant amount(const char* text)
{
    core::Money m;
    EXPECT_TRUE(services::parseRateNumber(QString::fromLatin1(text), m));
    return QVariant::fromValue(m);
}

class RateScreens : public ::testing::Test {
protected:
    // The working year 2026 and period "1" decide the row each screen shows first. The tur is
    // changed later where a screen depends on it.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("AYŞE");
        session.calyil = QStringLiteral("2026");
        session.donem = QStringLiteral("1");
        session.tur = QStringLiteral("BELEDİYE");
    }

    // A server in the test answering 2025's first half; `cut` lines at most.
    void serve(int cut = -1)
    {
        // Only 2025's first half is served. Every legal line first gets 3, and then STAV and TAK
        // get their own values. The tax lines take the 20 values in rateLineOrder(Tax) order, so
        // the first one lands in UST1, as the tax fetch checks.
        services::RateFile file;
        db::RateValues v;
        for (const QString& c : services::rateLineOrder(db::RateTable::Legal))
            v.insert(c, amount("3"));
        v.insert(QStringLiteral("STAV"), amount("195041,4"));
        v.insert(QStringLiteral("TAK"), amount("0,9061"));
        const char* tax[] = { "160000", "15", "330000", "20", "1200000", "27", "4300000", "35", "7,59", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "26005,5", "0" };
        for (int i = 0; i < 20; ++i)
            v.insert(services::rateLineOrder(db::RateTable::Tax).at(i), amount(tax[i]));
        file.periods[{ QStringLiteral("2025"), QStringLiteral("1") }] = v;
        services::RateServer::Behaviour b;
        // With the default -1 the whole answer is sent. serve(10) makes the server stop after 10
        // lines.
        b.cutAfterLines = cut;
        server = std::make_unique<services::RateServer>(file, b);
        // Port 0 lets the system choose a free port, which address() reads back. An empty string
        // from listen means it is listening.
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0).isEmpty());
    }
    services::RateServiceAddress address() const { return { QStringLiteral("127.0.0.1"), server->port(), 3000 }; }

    // setText alone does not emit editingFinished, so the signal is emitted by hand to make the
    // screen check and take the value as on leaving the field.
    void type(ui::RateScreen& s, const char* column, const char* text)
    {
        QLineEdit* e = s.field(QString::fromLatin1(column));
        e->setText(QString::fromUtf8(text));
        emit e->editingFinished();
    }
    void setYear(ui::RateScreen& s, const char* year)
    {
        s.yearEdit()->setText(QString::fromLatin1(year));
        emit s.yearEdit()->editingFinished();
    }
    // IZLEM is read in TARIH, SAAT order, so the entries come back in the order they were written,
    // to the clock's resolution.
    QStringList audit()
    {
        QStringList out;
        QSqlQuery q(t.database());
        q.exec(QStringLiteral("SELECT ACIK FROM IZLEM ORDER BY TARIH, SAAT"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    testing_support::TestDatabase t;
    services::Session session;
    ui_testing::RecordedMessages messages;
    std::unique_ptr<services::RateServer> server;
};

// Leaving "Kanuni Oranlar" on a period without a row stores nothing, so that the payroll still asks for
// rates; a value typed is stored alone on leaving, audited under the row's year, not the working year.
TEST_F(RateScreens, LegalRatesStoreATypedRowOnLeavingButNotAnUntouchedOne)
{
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.activate();
    EXPECT_EQ(screen.yearEdit()->text(), QStringLiteral("2026"));
    EXPECT_EQ(screen.halfBox()->currentText(), QStringLiteral("OCAK/HAZİRAN"));
    EXPECT_EQ(screen.field(QStringLiteral("SHI"))->text(), QStringLiteral("14,00"));
    // 2027 has no stored row, so the fields come up empty and row().stored is false.
    setYear(screen, "2027");
    EXPECT_FALSE(screen.row().stored);
    EXPECT_TRUE(screen.field(QStringLiteral("SHI"))->text().isEmpty());
    screen.exitButton()->click();
    // After leaving an untouched period, rateRowBytes still gives "NONE" for 2027/1, and no audit
    // entry is written.
    EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2027"), QStringLiteral("1")), QStringLiteral("NONE"));
    EXPECT_TRUE(audit().isEmpty());

    screen.activate();
    setYear(screen, "2027");
    // Index 1 is the second half, stored as DNM '2' and audited as TEMMUZ/ARALIK.
    screen.halfBox()->setCurrentIndex(1);
    type(screen, "SHI", "14,5");
    screen.exitButton()->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT SHI FROM ISCKANOR WHERE YIL='2027' AND DNM='2'")).toDouble(), 14.5);
    // Only the typed column is written. STAV stays NULL and is not filled from the screen's other
    // fields.
    EXPECT_TRUE(scalar(t.database(), QStringLiteral("SELECT STAV FROM ISCKANOR WHERE YIL='2027' AND DNM='2'")).isNull());
    // The audit names 2027, the row's year, though the session's working year is 2026.
    EXPECT_EQ(audit(), QStringList { QStringLiteral(" YIL:2027 DÖNEM:TEMMUZ/ARALIK TÜRÜ:KANUNİ ORANLAR") });
}

TEST_F(RateScreens, VeteranSharesOnlyForInstitutionsOfKindT)
{
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.activate();
    EXPECT_TRUE(screen.editor(QStringLiteral("SHIGAZI"))->isHidden());
    // The screen reads the session's tur again on activate, so the GAZI editors appear without
    // building a new screen.
    session.tur = QStringLiteral("TEŞKİLAT");
    screen.activate();
    EXPECT_FALSE(screen.editor(QStringLiteral("SHIGAZI"))->isHidden());
    EXPECT_FALSE(screen.editor(QStringLiteral("SHDGAZI"))->isHidden());
}

// Without the operation right the rows are only shown, and leaving stores nothing.
TEST_F(RateScreens, TheOperationRightGovernsBothScreens)
{
    // The session's rights list is replaced for both screens' codes. With it, both screens must
    // open read only.
    session.rights = { { QStringLiteral("32"), QStringLiteral("E"), QStringLiteral("H") }, { QStringLiteral("33"), QStringLiteral("E"), QStringLiteral("H") } };
    const QString before = rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1"));
    ui::TFRMKANTAN legal(services::Workspace(t.database(), session));
    legal.activate();
    EXPECT_TRUE(legal.readOnly());
    EXPECT_TRUE(legal.field(QStringLiteral("SHI"))->isReadOnly());
    EXPECT_FALSE(legal.saveButton()->isEnabled());
    EXPECT_FALSE(legal.fetchButton()->isEnabled());
    EXPECT_FALSE(legal.editor(QStringLiteral("FMDUR"))->isEnabled());
    // The text is set without editingFinished and the screen is left. The row's bytes must be
    // unchanged afterwards.
    legal.field(QStringLiteral("SHI"))->setText(QStringLiteral("15"));
    legal.exitButton()->click();
    EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1")), before);
    ui::TFRMVERTAN tax(services::Workspace(t.database(), session));
    tax.activate();
    EXPECT_TRUE(tax.field(QStringLiteral("UST1"))->isReadOnly());
    EXPECT_FALSE(tax.saveButton()->isEnabled());
}

// A value the column cannot hold is named, keeps the focus and is not stored.
TEST_F(RateScreens, RefusedValuesKeepTheFocusAndStoreNothing)
{
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.show();
    screen.activate();
    const QString before = rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1"));
    const struct {
        const char* column;
        const char* text;
        const char* says;
    } bad[] = {
        { "SHI", "150", "DİKKAT! Sigorta İşçi Hissesi Oranı % 0 ile 100 arasında olmalı.." },
        { "STAV", "-5", "DİKKAT! Sigorta Matrah Tavanı geçerli bir sayı değil.." },
        { "YEMEK", "12,34567", "DİKKAT! İşçi Yemek (Günlük) geçerli bir sayı değil.." },
        { "STAB", "1.23.456", "DİKKAT! Sigorta Tabanı geçerli bir sayı değil.." },
    };
    // Each refused value gives exactly one message. A later save keeps the screen open with the
    // focus on that field and stores nothing. The shown text is put back afterwards, so the next
    // case starts from valid fields.
    for (const auto& b : bad) {
        messages.texts.clear();
        const QString shown = screen.field(QString::fromLatin1(b.column))->text();
        type(screen, b.column, b.text);
        EXPECT_EQ(messages.texts, QStringList { QString::fromUtf8(b.says) });
        screen.saveButton()->click();
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.focusWidget(), screen.field(QString::fromLatin1(b.column))) << b.column;
        EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1")), before);
        screen.field(QString::fromLatin1(b.column))->setText(shown);
    }
    // Turkish grouping and either decimal mark are numbers.
    core::Money m;
    // The expected units have four decimal places: 297.270,5 is 2972705000 units and 20.75 is
    // 207500.
    EXPECT_TRUE(ui::rateFieldNumber(QStringLiteral("297.270,5"), m));
    EXPECT_EQ(m, core::Money::fromUnits(2972705000));
    // A dot followed by two digits is a decimal mark, while dots before groups of three digits, as
    // in "1.500.000", are grouping.
    EXPECT_TRUE(ui::rateFieldNumber(QStringLiteral("297270.00"), m));
    EXPECT_EQ(m, core::Money::lira(297270));
    EXPECT_TRUE(ui::rateFieldNumber(QStringLiteral("20.75"), m));
    EXPECT_EQ(m, core::Money::fromUnits(207500));
    EXPECT_TRUE(ui::rateFieldNumber(QStringLiteral("1.500.000"), m));
    EXPECT_EQ(m, core::Money::lira(1500000));
}

// The base-salary factor takes and shows six decimals; a rate the payroll needs cannot be emptied.
TEST_F(RateScreens, AFactorTakesSixDecimalsAndANeededRateStaysFilled)
{
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.show();
    screen.activate();
    const QString before
        = rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1"));
    // TAK takes six decimals, so seven are refused.
    type(screen, "TAK", "0,1234567");
    EXPECT_EQ(messages.texts,
        QStringList { QStringLiteral("DİKKAT! Taban Aylığı Katsayısı geçerli bir sayı değil..") });
    messages.texts.clear();
    screen.field(QStringLiteral("TAK"))->setText(QStringLiteral("0,906347"));
    // With SHI emptied, the save is refused as a whole. The valid six-decimal TAK is not stored
    // either, until SHI is filled again.
    screen.field(QStringLiteral("SHI"))->clear();
    screen.saveButton()->click();
    EXPECT_EQ(
        messages.texts, QStringList { QStringLiteral("DİKKAT! Sigorta İşçi Hissesi Oranı % boş olamaz.") });
    EXPECT_EQ(screen.focusWidget(), screen.field(QStringLiteral("SHI")));
    EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2026"), QStringLiteral("1")), before);

    messages.texts.clear();
    screen.field(QStringLiteral("SHI"))->setText(QStringLiteral("14"));
    screen.saveButton()->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(
        scalar(t.database(), QStringLiteral("SELECT TAK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'"))
            .toDouble(),
        0.906347);
    // Activating again reloads the stored row, and TAK must come back with all six decimals.
    screen.activate();
    EXPECT_EQ(screen.field(QStringLiteral("TAK"))->text(), QStringLiteral("0,906347"));
}

// The fetch fills the fields and asks the meal pay; cancelling keeps it, a word gives the warning and 0.
// Nothing is stored until "Kayıt".
TEST_F(RateScreens, LegalFetchFillsTheFieldsThenAsksTheMealPay)
{
    serve();
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.setRateService(address());
    screen.activate();
    setYear(screen, "2025");
    const QString before = rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2025"), QStringLiteral("1"));
    const QString meal = screen.field(QStringLiteral("YEMEK"))->text();
    ASSERT_FALSE(meal.isEmpty());
    screen.fetchButton()->click();
    // No meal value was typed for the question, so the meal field keeps what it showed. STAV is
    // shown with two decimals and TAK with its four, and the 2025 row is still untouched.
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("Bilgi|Yemek Ücretini girin?") });
    EXPECT_EQ(screen.field(QStringLiteral("STAV"))->text(), QStringLiteral("195041,40"));
    EXPECT_EQ(screen.field(QStringLiteral("TAK"))->text(), QStringLiteral("0,9061"));
    EXPECT_EQ(screen.field(QStringLiteral("YEMEK"))->text(), meal);
    EXPECT_EQ(rateRowBytes(t.database(), "ISCKANOR", QStringLiteral("2025"), QStringLiteral("1")), before);

    messages.texts.clear();
    // A word is no number, so kMealCheck is shown and the meal field is set to 0,00.
    messages.typed = { QStringLiteral("yüz") };
    screen.fetchButton()->click();
    EXPECT_EQ(messages.texts.last(), ui::TFRMKANTAN::kMealCheck);
    EXPECT_EQ(screen.field(QStringLiteral("YEMEK"))->text(), QStringLiteral("0,00"));
    messages.typed = { QStringLiteral("185,25") };
    screen.fetchButton()->click();
    EXPECT_EQ(screen.field(QStringLiteral("YEMEK"))->text(), QStringLiteral("185,25"));
    // The fetched STAV and the typed meal pay reach ISCKANOR only with this save.
    screen.saveButton()->click();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT STAV FROM ISCKANOR WHERE YIL='2025' AND DNM='1'")).toDouble(), 195041.4);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT YEMEK FROM ISCKANOR WHERE YIL='2025' AND DNM='1'")).toDouble(), 185.25);
}

// The severance ceiling is the clerk's own figure: shown and stored by the screen, never sent by the service.
TEST_F(RateScreens, TheSeveranceCeilingIsEditedHereAndLeftAloneByTheFetch)
{
    serve();
    ui::TFRMKANTAN screen(services::Workspace(t.database(), session));
    screen.setRateService(address());
    screen.activate();
    setYear(screen, "2025");
    ASSERT_NE(screen.field(QStringLiteral("KIDTAV")), nullptr);
    // KIDTAV shows the stored 2025 value and keeps it through the fetch. Only the value typed into
    // it is stored.
    EXPECT_EQ(screen.field(QStringLiteral("KIDTAV"))->text(), QStringLiteral("46655,43"));
    messages.typed = { QStringLiteral("0") };
    screen.fetchButton()->click();
    EXPECT_EQ(screen.field(QStringLiteral("STAV"))->text(), QStringLiteral("195041,40"));
    EXPECT_EQ(screen.field(QStringLiteral("KIDTAV"))->text(), QStringLiteral("46655,43"));
    type(screen, "KIDTAV", "47000,5");
    screen.saveButton()->click();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT KIDTAV FROM ISCKANOR WHERE YIL='2025' AND DNM='1'")).toDouble(), 47000.5);
}

TEST_F(RateScreens, AFailedFetchLeavesTheFieldsAndTheRowAsTheyWere)
{
    // The server stops after 10 of the legal table's 23 lines. The fetch must fail with that
    // count, ask no meal pay, and leave every field as it was.
    serve(10);
    ui::TFRMKANTAN legal(services::Workspace(t.database(), session));
    legal.setRateService(address());
    legal.activate();
    setYear(legal, "2025");
    const QString stav = legal.field(QStringLiteral("STAV"))->text(), shi = legal.field(QStringLiteral("SHI"))->text();
    legal.fetchButton()->click();
    ASSERT_EQ(messages.texts.size(), 1); // no meal box
    EXPECT_TRUE(messages.texts.first().endsWith(QStringLiteral("(23 satırdan 10 geldi). Kayıtlı oranlar değişmedi.")))
        << messages.texts.first().toStdString();
    EXPECT_EQ(legal.field(QStringLiteral("STAV"))->text(), stav);
    EXPECT_EQ(legal.field(QStringLiteral("SHI"))->text(), shi);

    messages.texts.clear();
    ui::TFRMVERTAN tax(services::Workspace(t.database(), session));
    tax.setRateService({ QStringLiteral("127.0.0.1"), server->port(), 3000 });
    tax.activate();
    setYear(tax, "2024"); // the server has no 2024: no lines
    const QString before = rateRowBytes(t.database(), "VEROR", QStringLiteral("2024"), QStringLiteral("1"));
    const QString ust1 = tax.field(QStringLiteral("UST1"))->text();
    tax.fetchButton()->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().endsWith(QStringLiteral("Kayıtlı oranlar değişmedi."))) << messages.texts.first().toStdString();
    EXPECT_EQ(tax.field(QStringLiteral("UST1"))->text(), ust1);
    // Saving after the failed fetch must leave the 2024 row exactly as before.
    tax.saveButton()->click();
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2024"), QStringLiteral("1")), before);
}

// The tax fetch of a year other than the working year changes that year's row alone, in place, with the
// change list in the audit trail.
TEST_F(RateScreens, TaxFetchForAnotherYearChangesOnlyThatRow)
{
    serve();
    // SOZPERVOR and ENCUMEN are set on the stored 2025 row first, and the fetch must keep them as
    // they were.
    QSqlQuery(t.database()).exec(QStringLiteral("UPDATE VEROR SET SOZPERVOR=1, ENCUMEN=7 WHERE YIL='2025' AND DON='1'"));
    const QString working = rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1"));
    ui::TFRMVERTAN screen(services::Workspace(t.database(), session));
    screen.setRateService(address());
    screen.activate();
    setYear(screen, "2025");
    type(screen, "UST1", "150000");
    screen.fetchButton()->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    // The fetched UST1 replaces the typed 150000, and the second bracket's lower limit follows it:
    // 160000 + 1 = 160001,00.
    EXPECT_EQ(screen.field(QStringLiteral("UST1"))->text(), QStringLiteral("160000,00"));
    EXPECT_EQ(screen.lowerLimit(2)->text(), QStringLiteral("160001,00"));
    screen.saveButton()->click();
    // The 2026 working row must be byte for byte unchanged after the 2025 save.
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2026"), QStringLiteral("1")), working);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT SOZPERVOR FROM VEROR WHERE YIL='2025' AND DON='1'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT ENCUMEN FROM VEROR WHERE YIL='2025' AND DON='1'")).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT ASUCR FROM VEROR WHERE YIL='2025' AND DON='1'")).toDouble(), 26005.5);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT UST1 FROM VEROR WHERE YIL='2025' AND DON='1'")).toDouble(), 160000.0);
    // The stored 2025 row had the other values already: the change list names what differed.
    EXPECT_EQ(audit(), QStringList { QStringLiteral("VERGİ ORANLARI UST1:160.000-") });
}

TEST_F(RateScreens, TaxScreenLowerLimitsAllowanceGroupAndPeriods)
{
    ui::TFRMVERTAN screen(services::Workspace(t.database(), session));
    screen.activate();
    // The first bracket starts at 0,00 and the second at UST1 + 1, so 110000 gives 110001,00,
    // right aligned.
    type(screen, "UST1", "110000");
    // The lower limits in the format of the limits and rates beside them.
    EXPECT_EQ(screen.lowerLimit(1)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(screen.lowerLimit(2)->text(), QStringLiteral("110001,00"));
    EXPECT_EQ(screen.lowerLimit(2)->alignment() & Qt::AlignRight, Qt::AlignRight);
    // 1100015000 units is 110001,5, shown with two decimals as 110001,50.
    EXPECT_EQ(ui::lowerLimitText(core::Money::fromUnits(1100015000)), QStringLiteral("110001,50"));

    EXPECT_TRUE(screen.allowanceGroup()->isHidden());
    // Typed changes go with the row when another period is shown.
    setYear(screen, "2021");
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT UST1 FROM VEROR WHERE YIL='2026' AND DON='1'")).toDouble(), 110000.0);
    EXPECT_EQ(audit(), QStringList { QStringLiteral("VERGİ ORANLARI UST1:110.000-") });
    EXPECT_FALSE(screen.allowanceGroup()->isHidden());
    setYear(screen, "2022");
    EXPECT_TRUE(screen.allowanceGroup()->isHidden());

    // "ENFLASYON FARKI" is period 3; its row is stored as typed.
    ASSERT_EQ(screen.halfBox()->count(), 3);
    // Index 2 of the three periods is stored as period "3".
    screen.halfBox()->setCurrentIndex(2);
    EXPECT_EQ(screen.row().halfYear, QStringLiteral("3"));
    // UST2 of 5 is below UST1 of 10, so the save is refused and 2022/3 stays "NONE". With UST2 at
    // 20 it is stored, and UST3, never typed, stays NULL.
    type(screen, "OR1", "15");
    type(screen, "UST2", "5");
    type(screen, "UST1", "10");
    messages.texts.clear();
    screen.saveButton()->click();
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("DİKKAT! 2. Dilim Üst Sınırı 1. Dilimin Üst Sınırından büyük olmalı..") });
    EXPECT_EQ(rateRowBytes(t.database(), "VEROR", QStringLiteral("2022"), QStringLiteral("3")), QStringLiteral("NONE"));
    type(screen, "UST2", "20");
    screen.saveButton()->click();
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT UST2 FROM VEROR WHERE YIL='2022' AND DON='3'")).toDouble(), 20.0);
    EXPECT_TRUE(scalar(t.database(), QStringLiteral("SELECT UST3 FROM VEROR WHERE YIL='2022' AND DON='3'")).isNull());

    // The year field takes four digits only.
    messages.texts.clear();
    // "202" has three digits, so the year is refused with the four-digit message.
    setYear(screen, "202");
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("DİKKAT! Yıl dört haneli olmalı..") });
}

} // namespace
