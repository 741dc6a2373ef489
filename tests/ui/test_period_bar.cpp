// The unit, month and order bar of the payroll screens: the active units by name or by code with the
// chosen one kept, and a unit list that cannot be read shown on every screen that has the bar, never an
// empty choice without a word.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "support/test_database.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/special/allowance_screen.h"
#include "ui/special/difference_entry_screen.h"
#include "ui/special/difference_payroll_screen.h"
#include "ui/special/special_entry_screens.h"
#include "ui/special/special_payroll_screen.h"
#include "ui/toolkit/period_bar.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ui_testing::RecordedMessages;

class PeriodBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString(); }

    // The active worker units as the database lists them in `order`: code, name and kind.
    std::vector<services::CodeName> units(const char* order)
    {
        std::vector<services::CodeName> out;
        QSqlQuery q(m_db.database());
        q.exec(QStringLiteral("SELECT BKOD, BIRIM, MTUR FROM BIRIM WHERE TUR='I' AND AKTIF='A' ORDER BY %1").arg(QLatin1String(order)));
        while (q.next())
            out.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() });
        return out;
    }

    testing_support::TestDatabase m_db { 12, 2026, 3 };
    services::Session m_session;
};

TEST_F(PeriodBarTest, ListsTheActiveUnitsAfterTheLeadingChoiceAndKeepsTheChosenOne)
{
    RecordedMessages messages;
    const std::vector<services::CodeName> byCode = units("BKOD");
    ASSERT_GE(byCode.size(), 2u);
    const struct {
        bool byCode;
        QString first;
    } cases[] = { { false, QStringLiteral("Tümü") }, { true, QStringLiteral("Birim Seç") }, { true, QString() } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + (c.byCode ? " by code" : " by name"));
        QWidget screen;
        ui::PeriodBar bar(services::Workspace(m_db.database(), m_session), { c.first, c.byCode }, &screen);
        const int chosen = byCode.back().code;
        EXPECT_TRUE(bar.fillUnits(chosen));
        const int offset = c.first.isEmpty() ? 0 : 1;
        ASSERT_EQ(bar.unitBox()->count(), int(byCode.size()) + offset);
        if (offset) {
            EXPECT_EQ(bar.unitBox()->itemText(0), c.first);
        }
        // Each listed name stands for its own code and kind, in the order asked for.
        const std::vector<services::CodeName> expected = c.byCode ? byCode : units("BIRIM COLLATE PXW_TURK");
        for (size_t i = 0; i < expected.size(); ++i) {
            const int index = int(i) + offset;
            EXPECT_EQ(bar.unitBox()->itemText(index), expected[i].name.trimmed());
            EXPECT_EQ(bar.unitAt(index), expected[i].code);
            EXPECT_EQ(bar.unitKindAt(index), expected[i].kind.isEmpty() ? ' ' : expected[i].kind.at(0).toLatin1());
        }
        EXPECT_EQ(bar.unit(), chosen);
        // A unit that is not listed leaves the choice alone.
        EXPECT_FALSE(bar.chooseUnit(-5));
        EXPECT_EQ(bar.unit(), chosen);
        if (offset) {
            bar.unitBox()->setCurrentIndex(0);
            EXPECT_EQ(bar.unit(), 0);
            EXPECT_EQ(bar.unitKind(), ' ');
        }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PeriodBarTest, MonthsStayWithinTheYearAndOrdersGiveTheirRowOrder)
{
    QWidget screen;
    ui::PeriodBar bar(services::Workspace(m_db.database(), m_session), {}, &screen);
    bar.addMonths(13);
    ASSERT_EQ(bar.monthBox()->count(), 12);
    EXPECT_EQ(bar.month(), 12);
    bar.chooseMonth(0);
    EXPECT_EQ(bar.month(), 1);
    bar.chooseMonth(4);
    EXPECT_EQ(bar.monthBox()->currentData().toInt(), 4);

    bar.addOrders(ui::PeriodBar::registryNameCode(), 2);
    EXPECT_EQ(bar.order(), services::SortOrder::Code);
    for (const services::SortOrder order : { services::SortOrder::RegistryNo, services::SortOrder::Name, services::SortOrder::Code }) {
        bar.chooseOrder(order);
        EXPECT_EQ(bar.order(), order);
    }
}

// Every screen with the bar says that its unit list could not be read, with the services' reason, and
// lists nothing but its leading choice.
TEST_F(PeriodBarTest, AUnitListThatCannotBeReadIsShownOnEveryScreenWithTheBar)
{
    // The accounting database, open but without the payroll's unit columns: the unit list fails.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DEFTERIX.GDB"));
    ASSERT_EQ(db::createAccountingDatabase(path, QString(), QStringLiteral("1")), QString());
    db::Connection other(QStringLiteral("period-bar-other"));
    ASSERT_EQ(other.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
    {
        QString reason;
        services::loadPickLists(other.database(), &reason);
        ASSERT_FALSE(reason.isEmpty());
        const services::Workspace broken(other.database(), m_session);
        const struct {
            const char* screen;
            std::function<QWidget*()> make;
            std::function<QComboBox*(QWidget*)> units;
            int leading; // the choices before the units
        } cases[] = {
            { "TFRMASGIND", [&] { return new ui::TFRMASGIND(broken); }, [](QWidget* w) { return static_cast<ui::TFRMASGIND*>(w)->unitBox(); }, 1 },
            { "TFRMFARKBOR", [&] { return new ui::TFRMFARKBOR(broken); }, [](QWidget* w) { return static_cast<ui::TFRMFARKBOR*>(w)->unitBox(); }, 1 },
            { "TFRMFARKBIL", [&] { return new ui::TFRMFARKBIL(broken); }, [](QWidget* w) { return static_cast<ui::TFRMFARKBIL*>(w)->unitBox(); }, 0 },
            { "TFRMFMBIL", [&] { return new ui::TFRMFMBIL(broken); }, [](QWidget* w) { return static_cast<ui::TFRMFMBIL*>(w)->unitBox(); }, 0 },
            { "TFRMIKRAM", [&] { return new ui::TFRMIKRAM(broken); }, [](QWidget* w) { return static_cast<ui::TFRMIKRAM*>(w)->unitBox(); }, 1 },
            { "TFRMFMBOR", [&] { return new ui::TFRMFMBOR(broken); }, [](QWidget* w) { return static_cast<ui::TFRMFMBOR*>(w)->unitBox(); }, 1 },
            { "TFRMIKBOR", [&] { return new ui::TFRMIKBOR(broken); }, [](QWidget* w) { return static_cast<ui::TFRMIKBOR*>(w)->unitBox(); }, 1 },
            { "TFRMFMBOR1", [&] { return new ui::TFRMFMBOR1(broken, {}); }, [](QWidget* w) { return static_cast<ui::TFRMFMBOR1*>(w)->unitBox(); }, 1 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.screen);
            RecordedMessages messages;
            std::unique_ptr<QWidget> screen(c.make());
            EXPECT_TRUE(messages.texts.contains(reason)) << messages.texts.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(c.units(screen.get())->count(), c.leading);
        }
    }
}

} // namespace
