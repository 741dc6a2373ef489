// TFRMASKBOR: the debt computed from what is typed, a daily earning outside the half-year's limits
// refused with the limits shown, "Taksitlendir" asking first and writing one item, and its menu entry.
#include "widget_testing.h"

#include "support/test_database.h"
#include "ui/personnel/military_debt_screen.h"
#include "ui/shell/screen_registry.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test runs on a demo database with HIZBOR emptied and the 2026 STAB and STAV set, so every
// expected figure below follows from these values.
class MilitaryDebtScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_session.calyil = QStringLiteral("2026");
        m_session.ibkod = 1;
        QSqlQuery q(d());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM HIZBOR")));
        // With these values the expected daily floor and ceiling are 30000/30 = 1.000,00 and
        // 225000/30 = 7.500,00.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCKANOR SET STAB=30000, STAV=225000 WHERE YIL='2026'")));
        // The lowest PKAYNO of ISCBORBIL is the worker the injected picker returns.
        m_pk = scalar(d(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL")).toInt();
    }
    QSqlDatabase d() const { return m_db.database(); }
    int items() { return scalar(d(), QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(); }

    testing_support::TestDatabase m_db { 4, 2026, 3 };
    services::Session m_session;
    ui_testing::RecordedMessages m_messages;
    int m_pk = 0;
};

TEST_F(MilitaryDebtScreen, ComputesRefusesOutsideTheLimitsAndSpreadsAfterAsking)
{
    ui::TFRMASKBOR s(services::Workspace(d(), m_session));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("ASKERLİK BORÇLANMASI"));
    // The picker is replaced so that pickWorker takes that worker without a dialog.
    s.setPicker([this](QWidget*) { return m_pk; });
    s.pickWorker();
    s.fromEdit()->setText(QStringLiteral("01.01.2020"));
    // 01.01.2020 to 10.01.2020 counts 10 days, both ends included.
    s.toEdit()->setText(QStringLiteral("10.01.2020"));
    s.appliedEdit()->setText(QStringLiteral("05.03.2026"));

    // Each case sets the daily earning and the expected debt; the expected debts are 0.32 of the
    // daily amount times 10 days, so the floor 1.000,00 gives 3.200,00 and 1.041,67 gives
    // 3.333,344, shown as 3.333,34.
    const struct {
        const char* name;
        const char* daily;
        bool computed;
        const char* debt;
    } cases[] = {
        { "floor when empty", "", true, "3.200,00" },
        { "chosen", "1.041,67", true, "3.333,34" },
        { "a kuruş below the floor", "999,99", false, "" },
        { "a kuruş above the ceiling", "7.500,01", false, "" },
        { "not an amount", "12a", false, "" },
    };
    for (const auto& c : cases) {
        s.dailyEdit()->setText(QString::fromUtf8(c.daily));
        m_messages.texts.clear();
        EXPECT_EQ(s.HESAPLA(), c.computed) << c.name;
        EXPECT_EQ(s.resultText(QStringLiteral("Borç")), QString::fromUtf8(c.debt)) << c.name;
        EXPECT_EQ(s.resultText(QStringLiteral("Gün")), c.computed ? QStringLiteral("10") : QString()) << c.name;
        EXPECT_EQ(m_messages.texts.isEmpty(), c.computed) << c.name;
        // The limits are shown for a computed debt and for a refusal by one kuruş; they are not
        // checked for text that is not an amount.
        if (c.computed || QByteArray(c.name).contains("kuruş")) {
            EXPECT_EQ(s.resultText(QStringLiteral("Taban")), QStringLiteral("1.000,00")) << c.name;
            EXPECT_EQ(s.resultText(QStringLiteral("Tavan")), QStringLiteral("7.500,00")) << c.name;
        }
    }
    // A refused computation leaves nothing to spread.
    EXPECT_FALSE(s.TAKSITLENDIR());

    s.dailyEdit()->setText(QStringLiteral("1.041,67"));
    ASSERT_TRUE(s.HESAPLA());
    s.instalmentsBox()->setValue(3);
    // Three instalments from 2026/11 run through 2026/12 to 2027/01, so the question names OCAK
    // 2027.
    s.startEdit()->setText(QStringLiteral("2026/11"));
    // The first question is answered No, so nothing is written.
    m_messages.answers = { false };
    EXPECT_FALSE(s.TAKSITLENDIR());
    EXPECT_EQ(items(), 0);
    EXPECT_TRUE(m_messages.texts.last().contains(QStringLiteral("OCAK 2027"))) << m_messages.texts.last().toStdString();
    m_messages.answers = { true };
    EXPECT_TRUE(s.TAKSITLENDIR());
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(s.resultText(QStringLiteral("Taksit")), QStringLiteral("1.111,12"));
    // One HIZBOR row holds the whole debt, while the screen shows the instalment 1.111,12.
    EXPECT_DOUBLE_EQ(scalar(d(), QStringLiteral("SELECT TUTAR FROM HIZBOR")).toDouble(), 3333.34);
    // The same computation is not spread twice.
    EXPECT_FALSE(s.TAKSITLENDIR());
    EXPECT_EQ(items(), 1);
}

TEST_F(MilitaryDebtScreen, TheMenuOpensItUnderItsRight)
{
    const auto& screens = ui::screenRegistry();
    // The registry entry is found by its key to check the right code that opens it.
    const auto it = std::find_if(screens.begin(), screens.end(), [](const ui::ScreenEntry& e) { return e.key == QLatin1String("TFRMASKBOR"); });
    ASSERT_NE(it, screens.end());
    EXPECT_EQ(it->rightCode, QStringLiteral("37"));
}

} // namespace
