// The institution settings row as the settings screen writes it: every edited column round-trips, the
// version is never written, a refused value writes nothing, and an empty table gets its row.
#include "core/money.h"
#include "services/definitions/institution.h"
#include "services/shell/record_source.h"
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::scalar;

class Institution : public ::testing::Test {
protected:
    // Stops the test before its body if the database reported an error while being built.
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Renders the whole PTANIM table as text, so a save that wrote nothing can be checked by
    // comparing before and after.
    QString row() const { return rowsText(t.database(), QStringLiteral("SELECT * FROM PTANIM")); }
    testing_support::TestDatabase t { 5 };
};

TEST_F(Institution, WritesWhatChangedAndNeverTheVersion)
{
    // VER is set to a value no save produces and FMSSKMAT to NULL, so the row read back shows VER
    // untouched and a column left out of the save still NULL.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET VER='99.999', FMSSKMAT=NULL") }).isEmpty());
    services::InstitutionData data;
    ASSERT_TRUE(services::loadInstitution(t.database(), data).ok());
    ASSERT_TRUE(data.stored);
    EXPECT_EQ(data.values.value(QStringLiteral("KURUM")).toString(), QStringLiteral("KEVRA DEMO BELEDİYESİ"));
    // A NULL column loads as an invalid QVariant, not as an empty string or zero.
    EXPECT_FALSE(data.values.value(QStringLiteral("FMSSKMAT")).isValid());
    // Empty counts as "Evet"; only "H" reads as "Hayır".
    EXPECT_EQ(services::includedInBaseText(QString()), QStringLiteral("Evet"));
    EXPECT_EQ(services::includedInBaseText(QStringLiteral("H")), QStringLiteral("Hayır"));

    // Only the columns put in v are given to saveInstitution; money values go in through
    // moneyValue.
    services::InstitutionValues v;
    // The blanks before and after must be trimmed, so the row read back has "ÇAĞLAYAN BELEDİYESİ".
    v[QStringLiteral("KURUM")] = QStringLiteral("  ÇAĞLAYAN BELEDİYESİ ");
    v[QStringLiteral("KKOD")] = QStringLiteral("1234");
    // Money::fromUnits(75000) reads back as 7.5, and 325000 units for ABORAN as 32.5.
    v[QStringLiteral("GUNSAAT")] = services::moneyValue(core::Money::fromUnits(75000));
    v[QStringLiteral("BDTUR")] = QStringLiteral("4");
    v[QStringLiteral("ABORAN")] = services::moneyValue(core::Money::fromUnits(325000));
    // An invalid QVariant writes NULL, which rowsText shows as "-", as it does for FMSSKMAT.
    v[QStringLiteral("ADRES")] = QVariant(); // emptied
    const services::InstitutionProblem p = services::saveInstitution(t.database(), v);
    ASSERT_TRUE(p.ok()) << p.message.toStdString();
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT KURUM,KKOD,GUNSAAT,BDTUR,ADRES,VER,FMSSKMAT,ABORAN FROM PTANIM")),
        QStringLiteral("ÇAĞLAYAN BELEDİYESİ|1234|7.5|4|-|99.999|-|32.5\n"));
}

TEST_F(Institution, RefusesWhatTheColumnsCannotHold)
{
    // A year two past the current one must be refused, while the current year is accepted in the
    // empty-table test.
    const QString nextYear = QString::number(QDate::currentDate().year() + 2);
    // The money cases use the same units: 250000 is 25 and 1000001 is just over 100, so the limits
    // are tried past their upper edges as well as at zero.
    const struct {
        const char* column;
        QVariant value;
        const char* message;
    } cases[] = {
        { "KURUM", QString(51, u'A'), "DİKKAT! Kurum Adı En Çok 50 Karakter Olabilir.." },
        { "MAIL", QStringLiteral("bordro@bel.tr€∑"), "WIN1254" },
        { "CYIL", QStringLiteral("1998"), "DİKKAT! Çalışma Yılı Dört Haneli" },
        { "CYIL", QStringLiteral("20a5"), "DİKKAT! Çalışma Yılı Dört Haneli" },
        { "CYIL", nextYear, "DİKKAT! Çalışma Yılı Dört Haneli" },
        { "KKOD", QStringLiteral("-5"), "DİKKAT! Kurum Kodu 0 ile 2147483647 Arasında Bir Sayı Olmalı.." },
        { "KONTNO", QStringLiteral("40000"), "DİKKAT! Kontrol No 0 ile 32767 Arasında Bir Sayı Olmalı.." },
        { "GUNSAAT", services::moneyValue(core::Money()), "DİKKAT! Mesai Günlük Saat Hesabı 0'dan Büyük" },
        { "GUNSAAT", services::moneyValue(core::Money::fromUnits(250000)), "DİKKAT! Mesai Günlük Saat Hesabı 0'dan Büyük" },
        { "ABORAN", services::moneyValue(core::Money()), "DİKKAT! Askerlik Borçlanma Oranı (%) 0'dan Büyük, 100'den" },
        { "ABORAN", services::moneyValue(core::Money::fromUnits(1000001)), "DİKKAT! Askerlik Borçlanma Oranı (%) 0'dan Büyük, 100'den" },
        { "FMDUR", QStringLiteral("X"), "DİKKAT! Mesai Bordrosu Hatalı.." },
        { "VER", QStringLiteral("1.0"), "DİKKAT! VER Bilinmeyen Alan.." },
    };
    // Each case pairs an acceptable KURUM with one refused column: the problem must name that
    // column and the row must still equal the one read here, so even the valid KURUM is not
    // written.
    const QString before = row();
    for (const auto& c : cases) {
        services::InstitutionValues v;
        v[QStringLiteral("KURUM")] = QStringLiteral("DEĞİŞTİ");
        v[QString::fromLatin1(c.column)] = c.value;
        const services::InstitutionProblem p = services::saveInstitution(t.database(), v);
        EXPECT_EQ(p.column, QString::fromLatin1(c.column)) << c.message;
        EXPECT_TRUE(p.message.contains(QString::fromUtf8(c.message))) << p.message.toStdString();
        EXPECT_EQ(row(), before) << c.message;
    }
}

TEST(InstitutionEmpty, SavingAddsTheMissingRow)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    // With PTANIM emptied, loading must still succeed but report stored false, and saving must
    // insert exactly one row holding the given KURUM.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("DELETE FROM PTANIM") }).isEmpty());
    services::InstitutionData data;
    ASSERT_TRUE(services::loadInstitution(t.database(), data).ok());
    EXPECT_FALSE(data.stored);
    services::InstitutionValues v;
    v[QStringLiteral("KURUM")] = QStringLiteral("YENİ KURUM");
    v[QStringLiteral("CYIL")] = QString::number(QDate::currentDate().year());
    ASSERT_TRUE(services::saveInstitution(t.database(), v).ok());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM PTANIM")).toInt(), 1);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KURUM FROM PTANIM")).toString(), QStringLiteral("YENİ KURUM"));
}

TEST_F(Institution, ListsProvincesDistrictsAndUnits)
{
    QString error;
    // More than 80 provinces are expected, with error left empty.
    const auto provinces = services::provinces(t.database(), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_GT(provinces.size(), 80u);
    const auto ankara = services::districts(t.database(), 6, &error);
    const auto izmir = services::districts(t.database(), 35, &error);
    ASSERT_FALSE(ankara.empty());
    ASSERT_FALSE(izmir.empty());
    // The districts of provinces 6 and 35 must share no code, which shows each list is limited to
    // the province asked for.
    for (const auto& d : ankara)
        for (const auto& e : izmir)
            EXPECT_NE(d.code, e.code);
    // This database is expected to hold six worker units.
    EXPECT_EQ(services::workerUnits(t.database(), &error).size(), 6u);
}

} // namespace
