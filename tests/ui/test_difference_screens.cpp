// The difference and allowance screens over a demo database: "Aktar" through its dialog and questions,
// bad answers creating nothing, the grid refusing a bad amount, "Hesapla" writing the list and the
// screens that come later left disabled; the allowance list of the session month.
#include "support/test_database.h"
#include "ui/special/allowance_screen.h"
#include "ui/special/difference_entry_screen.h"
#include "ui/special/difference_payroll_screen.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using ui_testing::RecordedMessages;
using ui_testing::whenShown;

// Each test opens a demo database, picks a unit and a worker, and gives that worker salary rows
// for months 1 and 2, so that a transfer has a difference to compute.
class DifferenceScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The smallest unit code among rows with MDUR='E', then the smallest PKAYNO within that
        // unit.
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        m_worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { m_unit }).toInt();
        // The session month is 3, and the difference rows are counted for AY=3.
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.usr = QStringLiteral("TEST");
        // Two ordinary salary rows (TUR '1') for the chosen worker only: daily wage 100 in month 1
        // and 110 in month 2, VIADE 50 then 0. The other workers of the unit get none.
        for (int month : { 1, 2 })
            exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVMIYE, YEMEK, YEMTUT, GVMAT, VIADE, MHALI, ESI, DIGCOC) "
                                "VALUES (?, ?, '1', '2026', ?, '1', ?, 0, 0, 0, ?, 'B', 'H', 0)"),
                { m_unit, m_worker, month, month == 1 ? 100.0 : 110.0, month == 1 ? 50.0 : 0.0 });
    }
    void exec(const QString& sql, const QVariantList& values = {})
    {
        // Values are bound by position in list order; both prepare and exec must succeed.
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // Counts difference rows (TUR '2') of month 3, whatever the unit.
    int differenceRows() { return value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2' AND AY=3")).toInt(); }
    std::unique_ptr<ui::TFRMFARKBIL> entryScreen()
    {
        auto s = std::make_unique<ui::TFRMFARKBIL>(services::Workspace(d(), m_session));
        // The unit is preset before activate(), as every screen in these tests is set up.
        s->presetUnit(m_unit);
        s->activate();
        return s;
    }
    // "Aktar" with the months typed into TFRMFAKTAR.
    static void transfer(ui::TFRMFARKBIL& s, const QString& first, const QString& second)
    {
        // The handler is registered before transfer() shows the month dialog, so it runs once the
        // dialog appears and fills in both months.
        whenShown<ui::TFRMFAKTAR>([first, second](ui::TFRMFAKTAR* d) {
            d->firstMonth()->setText(first);
            d->secondMonth()->setText(second);
            // If accept() refuses the months the dialog stays visible, and closing it as rejected
            // lets transfer() return instead of waiting.
            d->accept();
            if (d->isVisible())
                d->closeWith(QDialog::Rejected); // refused months: the clerk gives up
        });
        s.transfer();
    }

    testing_support::TestDatabase m_db { 12, 2026, 3 };
    services::Session m_session;
    int m_unit = 0, m_worker = 0;
};

TEST_F(DifferenceScreens, TransferAsksMonthsAndDaysAndNamesTheWorkersWithAMonthMissing)
{
    RecordedMessages messages;
    auto s = entryScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("MAAŞ FARKI  BİLGİLERİ"));
    struct Case {
        const char* name;
        QString first, second;
        std::deque<QString> typed;
        int rows; // difference rows afterwards
    };
    // The typed answers are for the day question and then the meal-day question; an empty list
    // leaves the day question cancelled. Every case must leave no difference rows.
    const Case refused[] = {
        { "same month twice", QStringLiteral("2"), QStringLiteral("2"), { QStringLiteral("30"), QStringLiteral("20") }, 0 },
        { "month not a number", QStringLiteral("a"), QStringLiteral("2"), { QStringLiteral("30"), QStringLiteral("20") }, 0 },
        { "days out of range", QStringLiteral("1"), QStringLiteral("2"), { QStringLiteral("40"), QStringLiteral("20") }, 0 },
        { "meal days not a number", QStringLiteral("1"), QStringLiteral("2"), { QStringLiteral("30"), QStringLiteral("x") }, 0 },
        { "day question cancelled", QStringLiteral("1"), QStringLiteral("2"), {}, 0 },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Each case queues its own answers to the questions.
        messages.typed = c.typed;
        transfer(*s, c.first, c.second);
        EXPECT_EQ(differenceRows(), c.rows);
    }
    messages.texts.clear();
    messages.typed = { QStringLiteral("30"), QString() }; // empty meal days are 0
    transfer(*s, QStringLiteral("1"), QStringLiteral("2"));
    // All workers of the unit whose MDUR is not 'H'; each is expected to get one difference row.
    const int workers = value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR<>'H'"), { m_unit }).toInt();
    EXPECT_EQ(differenceRows(), workers);
    EXPECT_EQ(s->model()->rowCount(), workers);
    // 10 is the month-2 daily wage (110) minus the month-1 wage (100).
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_worker }).toDouble(), 10);
    // The others of the unit have no salary rows: named under both months.
    ASSERT_FALSE(messages.texts.isEmpty());
    // The other workers have salary rows for neither month, so the last message names them under
    // both.
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("OCAK AYI KAYDI YOK")));
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("ŞUBAT AYI KAYDI YOK")));

    // A second "Aktar" asks; "Hayır" keeps the rows as they are.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVMIYE=99 WHERE TUR='2' AND PKAYNO=?"), { m_worker });
    // "Hayır" answers the question asked before the month's existing rows are deleted.
    messages.answers = { false };
    messages.typed = { QStringLiteral("30"), QStringLiteral("20") };
    transfer(*s, QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?")));
    // The mark survives, so declining rewrote nothing.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_worker }).toDouble(), 99);
}

TEST_F(DifferenceScreens, GridRefusesABadAmountAndSavesTheRest)
{
    RecordedMessages messages;
    auto s = entryScreen();
    messages.typed = { QStringLiteral("30"), QStringLiteral("20") };
    transfer(*s, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_GT(s->model()->rowCount(), 0);
    // The Yevmiye column's index, counted over the captions listed.
    const int yevmiye = 5; // Kodu, Sig.Sic.No., Adı ve Soyadı, Ç.G., Y.G., Yevmiye
    EXPECT_EQ(s->model()->headerData(yevmiye, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Yevmiye"));
    const QVariant before = s->model()->data(s->model()->index(0, yevmiye), Qt::DisplayRole);
    // Text in words is refused, the cell keeps its value, and a message is shown.
    EXPECT_FALSE(s->model()->setData(s->model()->index(0, yevmiye), QStringLiteral("on lira")));
    EXPECT_EQ(s->model()->data(s->model()->index(0, yevmiye), Qt::DisplayRole), before);
    EXPECT_FALSE(messages.texts.isEmpty());
    // Column 3 refuses 45 as a number of working days.
    EXPECT_FALSE(s->model()->setData(s->model()->index(0, 3), QStringLiteral("45"))); // 45 working days
    // A negative amount is accepted, and "-12,50" is stored as -12.5.
    ASSERT_TRUE(s->model()->setData(s->model()->index(0, yevmiye), QStringLiteral("-12,50")));
    ASSERT_TRUE(s->saveChanges());
    // The row's PKAYNO is read from the model, so the check does not depend on which worker is
    // sorted first.
    const int pkayno = s->model()->record(0).value(QStringLiteral("PKAYNO")).toInt();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { pkayno }).toDouble(), -12.5);
}

TEST_F(DifferenceScreens, PayrollComputesTheListAndOpensTheBankListAndTheVoucher)
{
    RecordedMessages messages;
    {
        auto s = entryScreen();
        messages.typed = { QStringLiteral("30"), QStringLiteral("20") };
        transfer(*s, QStringLiteral("1"), QStringLiteral("2"));
    }
    ui::TFRMFARKBOR s(services::Workspace(d(), m_session));
    s.presetUnit(m_unit);
    s.activate();
    // The unit list starts with an entry for all units.
    EXPECT_EQ(s.unitBox()->itemText(0), QStringLiteral("TÜMÜ"));
    EXPECT_EQ(s.unionBox()->currentText(), QStringLiteral("Yok"));
    EXPECT_FALSE(s.mealByDaysBox()->isChecked());
    // The bank list is always open; the voucher follows the operation right of "Hesapla" (all rights here).
    EXPECT_TRUE(s.listButton()->isEnabled());
    EXPECT_TRUE(s.voucherButton()->isEnabled());
    // The payroll table lists every difference row created by the transfer.
    EXPECT_EQ(s.table()->model()->rowCount(), differenceRows());
    s.unionBox()->setCurrentIndex(1); // "Var": 30 x 10.00 / 30
    ASSERT_TRUE(s.compute()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    // The union dues come out as 10 for the chosen worker, as traced on the line that sets "Var".
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SENDIKA FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_worker }).toDouble(), 10);
    EXPECT_GT(value(QStringLiteral("SELECT NET FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_worker }).toDouble(), 0);

    // The operation right "H" of entry 13: no "Hesapla".
    m_session.rights = { { QStringLiteral("13"), QStringLiteral("E"), QStringLiteral("H") } };
    // activate() runs again after the rights change, and the compute button follows the new right.
    s.activate();
    EXPECT_FALSE(s.computeButton()->isEnabled());
}

TEST_F(DifferenceScreens, AllowanceListOfTheSessionMonth)
{
    RecordedMessages messages;
    // A month-3 salary row with VIADE 75.5, the only one for the session month.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, VIADE, MHALI, ESI, DIGCOC) "
                        "VALUES (?, ?, '1', '2026', 3, '1', 75.5, 'B', 'H', 0)"),
        { m_unit, m_worker });
    ui::TFRMASGIND s(services::Workspace(d(), m_session));
    s.presetUnit(m_unit);
    s.activate();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("ASGARİ GEÇİM İNDİRİMİ BORDROSU"));
    ASSERT_EQ(s.table()->model()->rowCount(), 1);
    // Column 4 shows the amount with two decimals and a comma.
    EXPECT_EQ(s.table()->model()->data(s.table()->model()->index(0, 4)).toString(), QStringLiteral("75,50"));
    EXPECT_EQ(s.list().rows[0].months[0].toDouble(), 50);
    // The minimum wage label is filled in.
    EXPECT_FALSE(s.minimumWageLabel()->text().isEmpty());
}

// The two payroll lists name their columns in words and say what the number beside the unit is.
TEST_F(DifferenceScreens, ColumnsAreCaptionedAndTheUnitCodeIsNamed)
{
    RecordedMessages messages;
    ui::TFRMFARKBOR difference(services::Workspace(d(), m_session));
    difference.presetUnit(m_unit);
    difference.activate();
    ui::TFRMASGIND allowance(services::Workspace(d(), m_session));
    allowance.presetUnit(m_unit);
    allowance.activate();
    const struct {
        const char* name;
        QTableView* table;
        QLabel* code;
    } cases[] = { { "Fark Bordrosu", difference.table(), difference.unitCodeLabel() },
        { "A.G.İndirimi Bordrosu", allowance.table(), allowance.unitCodeLabel() } };
    // A stored column's name: capitals and digits only, no vowel sign of a caption ("Y.Günü", "Gelir V.").
    static const QRegularExpression raw(QStringLiteral("^[A-Z0-9]{4,}$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.table->model()->columnCount(); ++i) {
            const QString caption = c.table->model()->headerData(i, Qt::Horizontal).toString().trimmed();
            EXPECT_FALSE(raw.match(caption).hasMatch()) << caption.toStdString();
        }
        // The label names the number as the unit code, given the unit preset above.
        EXPECT_EQ(c.code->text(), QStringLiteral("Birim Kodu: %1").arg(m_unit));
    }
}

} // namespace

