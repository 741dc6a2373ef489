// The education aid's screens over a demo database: the month made from the children's ages at the
// boundaries of the school levels, the grid refusing bad counts and hand amounts and saving all rows or
// none, the payroll computed and stored with the strip's totals those of the stored rows, and the
// yearly amounts saved and read back.
#include "services/special/education.h"
#include "support/test_database.h"
#include "ui/definitions/education_amounts_screen.h"
#include "ui/special/education_screen.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using Column = ui::TFRMYRDMBOR::Column;
using core::Money;

// The exact text expected when a month is booked; the tests book the month by writing YEVNO=77
// into the ISCMAAS rows with TUR='5', so the number in this message has to match the one those
// UPDATE statements write.
const QString kLock = QStringLiteral("DİKKAT.. 77 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. ");
// Expected whenever a level count is refused, both by the cell's own check and by saveChanges,
// which checks the whole grid again.
const QString kBadCount = QStringLiteral("DİKKAT! Çocuk sayısı 0 ile 20 arasında tam sayı olmalıdır..");
// Expected when a hand amount is refused in the grid; the amounts screen puts the field's label in
// front of this same text.
const QString kBadAmount = QStringLiteral("DİKKAT! Tutar sıfır ya da pozitif bir tutar olmalıdır..");

// Each test gets its own demo database, a session aimed at one unit, and recorded messages in
// place of message boxes; questions are answered from m_messages.answers in order.
class EducationScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The lowest BKOD among the ISCBORBIL rows with MDUR='E' is the unit every screen opens
        // on; workers() and the grid row counts are measured against it.
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.ibkod = m_unit;
        m_session.izl = QStringLiteral("E");
        m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
    }
    // Prepares, binds the values by position and runs the statement. A failure reports the
    // driver's text and the statement, and an ASSERT here ends only this helper, not the calling
    // test.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // Counts the IZLEM rows whose BOLUM starts with "EĞİTİM"; the tests compare this count before
    // and after an action to see whether a write was logged.
    int audits() { return value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM STARTING WITH ?"), { QStringLiteral("EĞİTİM") }).toInt(); }
    // One grid row is expected for each of these rows, i.e. for every ISCBORBIL row of the unit
    // with MDUR='E'.
    int workers() { return value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"), { m_unit }).toInt(); }
    QString entries()
    {
        // Flattens every ISCEGITIM row into "PKAYNO/ILKOKUL/ORTAOKUL/LISE/UNIVERSITE/TUTAR", with
        // a NULL TUTAR as -1, joined by '|', so one string comparison tells whether any stored
        // count or amount changed.
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT PKAYNO||'/'||ILKOKUL||'/'||ORTAOKUL||'/'||LISE||'/'||UNIVERSITE||'/'||"
                                    "COALESCE(TUTAR,-1) R FROM ISCEGITIM ORDER BY BKOD, PKAYNO)"))
            .toString();
    }
    QString payroll()
    {
        // The same flattening for the ISCMAAS rows with TUR='5', keeping GELTOP and NET with NULL
        // as -1, so a snapshot shows whether a compute wrote anything.
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT PKAYNO||'/'||COALESCE(GELTOP,-1)||'/'||COALESCE(NET,-1) R "
                                    "FROM ISCMAAS WHERE TUR='5' ORDER BY BKOD, PKAYNO)"))
            .toString();
    }
    std::unique_ptr<ui::TFRMYRDMBOR> screen()
    {
        // Each call builds a new screen from the current m_session, so rights changed in a test
        // reach only the screens built after the change.
        auto s = std::make_unique<ui::TFRMYRDMBOR>(services::Workspace(d(), m_session));
        // The unit is set before activate, so the screen opens on m_unit.
        s->presetUnit(m_unit);
        s->activate();
        return s;
    }
    // "Oluştur" on the chosen unit's month, with the counts proposed on `on` when it is valid.
    static void create(ui::TFRMYRDMBOR& s, const QDate& on = {})
    {
        // A default QDate leaves the box unchecked, and the month is then made with zero counts
        // instead of the proposal.
        s.fromChildrenBox()->setChecked(on.isValid());
        if (on.isValid())
            s.childrenDate()->setDate(on);
        s.button(QStringLiteral("Oluştur"))->click();
    }
    static bool type(ui::TFRMYRDMBOR& s, int row, int column, const QVariant& text)
    {
        // The edit goes through the model's setData as a typed cell would; the bool it returns is
        // the acceptance the grid test checks, and a refusal also records a message.
        return s.model()->setData(s.model()->index(row, column), text);
    }
    static QString shown(ui::TFRMYRDMBOR& s, int row, int column)
    {
        // Reads the formatted display text, e.g. an amount in its Turkish form, not the stored
        // value.
        return s.model()->data(s.model()->index(row, column), Qt::DisplayRole).toString();
    }
    static Money stored(ui::TFRMYRDMBOR& s, int row, const char* field)
    {
        // Reads the raw record field by name and turns it into Money, leaving the display format
        // out.
        return services::moneyOf(s.model()->record(row).value(QString::fromLatin1(field)));
    }
    void storeAmounts(const engine::EducationAmounts& amounts)
    {
        // Amounts are saved for the session's calyil; without them compute and print refuse with
        // the "LÜTFEN 2026 YILI ..." message.
        ASSERT_TRUE(services::saveEducationAmounts(d(), m_session.calyil, amounts, m_session).ok());
    }

    testing_support::TestDatabase m_db { 30, 2026, 3 };
    services::Session m_session;
    // Records every message text in `texts`; each yes/no question takes the next entry of
    // `answers`.
    ui_testing::RecordedMessages m_messages;
    int m_unit = 0;
};

TEST_F(EducationScreens, CreateProposesTheCountsFromTheChildrensAgesAndAsksBeforeReplacing)
{
    const QDate on(2026, 9, 1);
    // Collects the unit's PKAYNO values in order; the `worker` index of each child below is a
    // position in this list.
    QSqlQuery q(d());
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=? AND MDUR='E' ORDER BY PKAYNO")));
    q.bindValue(0, m_unit);
    ASSERT_TRUE(q.exec());
    std::vector<int> people;
    while (q.next())
        people.push_back(q.value(0).toInt());
    // The children below use positions 0 to 4, so at least five workers are needed.
    ASSERT_GE(people.size(), 5u);
    // All children are removed first, so only the ones inserted below count.
    exec(QStringLiteral("DELETE FROM COCUK"));
    // Each worker's children around one or two boundaries: a birthday on the date counts the new age.
    const struct {
        size_t worker;
        QDate birth;
    } children[] = {
        { 0, on.addYears(-5) }, // 5: none
        { 0, on.addYears(-6).addDays(1) }, // 6 tomorrow: none
        { 0, on.addYears(-6) }, // 6: primary
        { 1, on.addYears(-9) }, // 9: primary
        { 1, on.addYears(-10).addDays(1) }, // still 9: primary
        { 1, on.addYears(-10) }, // 10: middle
        { 2, on.addYears(-13) }, // 13: middle
        { 2, on.addYears(-14) }, // 14: high school
        { 3, on.addYears(-17) }, // 17: high school
        { 3, on.addYears(-18) }, // 18: university
        { 4, on.addYears(-25) }, // 25: university
        { 4, on.addYears(-26) }, // 26: none
        { 4, QDate() }, // no birth date: none
    };
    // HNO runs from 1 to 13 over all the children, one per insert.
    int hno = 0;
    // A missing birth date is bound as a null of QDate type, not as an invalid date.
    for (const auto& c : children)
        exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (?, ?, 'ÇOCUK', ?)"),
            { people[c.worker], ++hno, c.birth.isValid() ? QVariant(c.birth) : QVariant(QMetaType(QMetaType::QDate)) });
    // Per worker, the counts for primary, middle, high school and university: worker 0 has only
    // the 6-year-old; worker 1 has the two 9-year-olds and the 10-year-old; worker 2 has 13 and
    // 14; worker 3 has 17 and 18; worker 4 has only the 25-year-old. That is 1+3+2+2+1 = 9
    // children, the sum checked below.
    const std::array<std::array<int, 4>, 5> expected { { { 1, 0, 0, 0 }, { 2, 1, 0, 0 }, { 0, 1, 1, 0 }, { 0, 0, 1, 1 }, { 0, 0, 0, 1 } } };

    auto s = screen();
    create(*s, on);
    // The month is still empty, so creating asks no question and shows no message.
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'\n').toStdString();
    ASSERT_EQ(s->model()->rowCount(), workers());
    // Finds the worker's row by PKAYNO and reads the four level columns that follow
    // Column::Primary in the order of `expected`; all -1 means the worker has no row.
    auto countsOf = [&](int pkayno) {
        std::array<int, 4> counts { -1, -1, -1, -1 };
        for (int r = 0; r < s->model()->rowCount(); ++r)
            if (s->model()->record(r).value(QStringLiteral("PKAYNO")).toInt() == pkayno)
                for (int level = 0; level < 4; ++level)
                    counts[size_t(level)] = shown(*s, r, Column::Primary + level).toInt();
        return counts;
    };
    for (size_t w = 0; w < people.size(); ++w) {
        SCOPED_TRACE(people[w]);
        // Workers past the fifth have no children and must show zeros.
        const std::array<int, 4> counts = w < expected.size() ? expected[w] : std::array<int, 4> {};
        EXPECT_EQ(countsOf(people[w]), counts);
    }
    // The proposal is already stored: 9 is the total of `expected`.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(ILKOKUL+ORTAOKUL+LISE+UNIVERSITE) FROM ISCEGITIM")).toInt(), 9);

    // The month has rows now: No keeps them, Yes makes them anew without the proposal.
    const QString proposed = entries();
    // Answering No to the replace question must leave the stored rows as they were.
    m_messages.answers = { false };
    create(*s);
    // The replace question is the only message.
    EXPECT_EQ(m_messages.texts, QStringList { services::bonusReplaceQuestion() });
    EXPECT_EQ(entries(), proposed);
    m_messages.answers = { true };
    create(*s);
    // Yes remakes the month, and with the box unchecked every count is zero.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(ILKOKUL+ORTAOKUL+LISE+UNIVERSITE) FROM ISCEGITIM")).toInt(), 0);
    EXPECT_EQ(s->model()->rowCount(), workers());

    // The proposal needs a date.
    m_messages.texts.clear();
    s->fromChildrenBox()->setChecked(true);
    s->childrenDate()->clearDate();
    // The box is checked but the date is empty, so creating must refuse with one message that
    // mentions "tarih".
    s->button(QStringLiteral("Oluştur"))->click();
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_TRUE(m_messages.texts.first().contains(QStringLiteral("tarih"))) << m_messages.texts.first().toStdString();
}

TEST_F(EducationScreens, GridRefusesBadCountsAndHandAmountsAndSavesAllRowsOrNone)
{
    auto s = screen();
    // The month is made without the proposal, so every count starts at zero.
    create(*s);
    ASSERT_GE(s->model()->rowCount(), 2);
    m_messages.texts.clear();
    const struct {
        int column;
        const char* text;
        bool accepted;
        QString shown;
    } cases[] = {
        { Column::Primary, "2", true, QStringLiteral("2") },
        { Column::Primary, "21", false, QStringLiteral("2") },
        { Column::Primary, "-1", false, QStringLiteral("2") },
        { Column::Primary, "iki", false, QStringLiteral("2") },
        { Column::Primary, "1,5", false, QStringLiteral("2") },
        { Column::University, "20", true, QStringLiteral("20") },
        { Column::Hand, "1.250,50", true, ui_testing::turkishAmount(Money::fromUnits(12505000)) },
        { Column::Hand, "-5", false, ui_testing::turkishAmount(Money::fromUnits(12505000)) },
        { Column::Hand, "bin", false, ui_testing::turkishAmount(Money::fromUnits(12505000)) },
        { Column::Hand, "", true, QString() }, // no hand amount
        { Column::Hand, "1.500", true, ui_testing::turkishAmount(Money::lira(1500)) }, // grouped, as shown
        { Column::Hand, "12.5", true, ui_testing::turkishAmount(Money::fromUnits(125000)) }, // a decimal point
        { Column::Hand, "300", true, ui_testing::turkishAmount(Money::lira(300)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each refusal must add exactly one message, taken off the end here, and each accepted
        // edit must add none; the check after the loop proves this.
        EXPECT_EQ(type(*s, 0, c.column, QString::fromUtf8(c.text)), c.accepted);
        EXPECT_EQ(shown(*s, 0, c.column), c.shown);
        if (!c.accepted) {
            ASSERT_FALSE(m_messages.texts.isEmpty());
            EXPECT_EQ(m_messages.texts.takeLast(), c.column == Column::Hand ? kBadAmount : kBadCount);
        }
    }
    EXPECT_TRUE(m_messages.texts.isEmpty());
    const QString before = entries();
    // Snapshots of the stored rows and of the log show that a refused save wrote and logged
    // nothing.
    const int audited = audits();

    // A count that did not come through the cell's check (the program's own value) still stops the
    // whole save: the good row is not written either.
    ASSERT_TRUE(type(*s, 1, Column::Middle, QVariant(qlonglong(25))));
    EXPECT_FALSE(s->saveChanges());
    EXPECT_EQ(m_messages.texts, QStringList { kBadCount });
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(audits(), audited);

    // A booked month refuses the save.
    ASSERT_TRUE(type(*s, 1, Column::Middle, QStringLiteral("1")));
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE TUR='5'"));
    m_messages.texts.clear();
    EXPECT_FALSE(s->saveChanges());
    // Only the lock message is shown, not a count message.
    EXPECT_EQ(m_messages.texts, QStringList { kLock });
    EXPECT_EQ(entries(), before);

    // Clearing YEVNO unbooks the month, and the same unsaved edits can then be saved.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL WHERE TUR='5'"));
    ASSERT_TRUE(s->saveChanges());
    const int first = s->model()->record(0).value(QStringLiteral("PKAYNO")).toInt();
    const int second = s->model()->record(1).value(QStringLiteral("PKAYNO")).toInt();
    // Row 0 keeps 2 primary and 20 university from the cases, and its hand amount is 300, the last
    // one typed.
    EXPECT_EQ(value(QStringLiteral("SELECT ILKOKUL||'/'||UNIVERSITE||'/'||CAST(TUTAR AS INTEGER) FROM ISCEGITIM WHERE PKAYNO=?"), { first }).toString(),
        QStringLiteral("2/20/300"));
    // Row 1 holds the 1 typed before the booking, not the 25 that was refused.
    EXPECT_EQ(value(QStringLiteral("SELECT ORTAOKUL FROM ISCEGITIM WHERE PKAYNO=?"), { second }).toInt(), 1);
    // The whole save adds a single log entry.
    EXPECT_EQ(audits(), audited + 1);
}

TEST_F(EducationScreens, ComputeStoresTheRowsAndTheStripShowsTheirTotals)
{
    auto s = screen();
    create(*s);
    ASSERT_GE(s->model()->rowCount(), 4);
    // Row 0 gets 2 primary, row 1 gets 1 university, row 2 gets 3 middle and a hand amount of
    // 1000, and row 3 keeps zeros.
    ASSERT_TRUE(type(*s, 0, Column::Primary, QStringLiteral("2")));
    ASSERT_TRUE(type(*s, 1, Column::University, QStringLiteral("1")));
    ASSERT_TRUE(type(*s, 2, Column::Middle, QStringLiteral("3")));
    ASSERT_TRUE(type(*s, 2, Column::Hand, QStringLiteral("1.000,00")));
    m_messages.texts.clear();

    // Counted children without the year's amounts: refused, nothing stored, the counts saved.
    s->button(QStringLiteral("Hesapla"))->click();
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("LÜTFEN 2026 YILI EĞİTİM YARDIMI TUTARLARINI GİRİNİZ...") });
    const QString empty = payroll();
    // The typed counts, 2+1+3 = 6, were saved even though the compute was refused.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(ILKOKUL+ORTAOKUL+LISE+UNIVERSITE) FROM ISCEGITIM")).toInt(), 6);

    // The amounts are listed by level: primary 1000, middle 1500,50, high school 2000, university
    // 3000.
    const engine::EducationAmounts amounts { Money::lira(1000), Money::fromUnits(15005000), Money::lira(2000), Money::lira(3000) };
    storeAmounts(amounts);
    m_messages.texts.clear();
    const int audited = audits();
    s->button(QStringLiteral("Hesapla"))->click();
    EXPECT_NE(payroll(), empty);
    // A payroll row is stored for every active worker of the unit, including the ones with no aid.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='5' AND BKOD=?"), { m_unit }).toInt(), workers());
    EXPECT_EQ(audits(), audited + 1);
    // Each gross as the levels make it; the hand amount stands in for the levels' sum.
    EXPECT_EQ(stored(*s, 0, "BRUT"), amounts[0] + amounts[0]);
    EXPECT_EQ(stored(*s, 1, "BRUT"), amounts[3]);
    EXPECT_EQ(stored(*s, 2, "BRUT"), Money::lira(1000));
    EXPECT_EQ(stored(*s, 3, "BRUT"), Money {});
    Money gross, income, deductions, net;
    for (int r = 0; r < s->model()->rowCount(); ++r) {
        gross += stored(*s, r, "BRUT");
        income += stored(*s, r, "GELTOP");
        deductions += stored(*s, r, "KESINTI");
        net += stored(*s, r, "NET");
        // For every row the net is income minus deductions, and the grid's net column shows the
        // stored net in Turkish form.
        EXPECT_EQ(stored(*s, r, "GELTOP") - stored(*s, r, "KESINTI"), stored(*s, r, "NET")) << r;
        EXPECT_EQ(shown(*s, r, Column::Net), ui_testing::turkishAmount(stored(*s, r, "NET"))) << r;
    }
    EXPECT_GT(deductions, Money {});
    const QString strip = s->totalsLabel()->text();
    // The strip counts the workers paid an aid; the grid shows every worker of the month.
    int paid = 0;
    for (int r = 0; r < s->model()->rowCount(); ++r)
        paid += stored(*s, r, "BRUT").isZero() ? 0 : 1;
    EXPECT_EQ(strip, QStringLiteral("%1 kişi    Brüt Toplamı: %2    Gelir Toplamı: %3    Kesinti Toplamı: %4    Net Tutar: %5")
                         .arg(paid)
                         .arg(ui_testing::turkishAmount(gross), ui_testing::turkishAmount(income), ui_testing::turkishAmount(deductions),
                             ui_testing::turkishAmount(net)));
    // The payroll object's totals agree with the stored rows, not just with the label.
    EXPECT_EQ(s->payroll().totals().net, net);

    // Without the insurance the deductions are smaller; a booked month is refused and stays as it was.
    s->insuranceBox()->setCurrentIndex(1);
    s->button(QStringLiteral("Hesapla"))->click();
    Money without;
    for (int r = 0; r < s->model()->rowCount(); ++r)
        without += stored(*s, r, "KESINTI");
    EXPECT_LT(without, deductions);
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE TUR='5'"));
    const QString booked = payroll();
    m_messages.texts.clear();
    // The insurance is switched back on, so a compute that wrote anything would change the
    // deductions; the unchanged snapshot proves nothing was written.
    s->insuranceBox()->setCurrentIndex(0);
    s->button(QStringLiteral("Hesapla"))->click();
    // Other messages may be shown as well; the lock text only has to be among them.
    EXPECT_TRUE(m_messages.texts.contains(kLock)) << m_messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(payroll(), booked);
}

TEST_F(EducationScreens, PrintComputesTheMonthThenPrintsItsListOrSlips)
{
    auto s = screen();
    // The month is made with zero counts, so only the row edited below has children at school.
    create(*s);
    // With the fixture's default rights the payment-order button is enabled.
    EXPECT_TRUE(s->button(QStringLiteral("Ödeme Emri"))->isEnabled());
    ASSERT_TRUE(type(*s, 0, Column::High, QStringLiteral("2")));
    struct Printed {
        int rows;
        QString title;
        int unit;
    };
    std::vector<Printed> printed;
    // The sink takes the place of real printing and records each print's row count, title and
    // unit; every print has to be of the education kind and for month 3.
    s->setPrintSink([&](const reports::SpecialPrint& p, reports::Report& report) {
        printed.push_back({ p.rows.size(), report.title(), p.unit.bkod });
        EXPECT_EQ(p.kind, services::SpecialKind::Education);
        EXPECT_EQ(p.month, 3);
    });
    auto choose = [&](const QString& caption) {
        // Triggers the "Yazdır" menu action whose caption matches exactly; an unknown caption
        // triggers nothing.
        for (QAction* a : s->button(QStringLiteral("Yazdır"))->menu()->actions())
            if (a->text() == caption)
                a->trigger();
    };
    // Without the year's amounts nothing is computed, stored or printed.
    choose(QStringLiteral("Toplu Yazdır"));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("LÜTFEN 2026 YILI EĞİTİM YARDIMI TUTARLARINI GİRİNİZ...") });

    // Row 0's two high-school children at 2000 each make 4000.
    storeAmounts({ Money::lira(1000), Money::lira(1500), Money::lira(2000), Money::lira(3000) });
    choose(QStringLiteral("Toplu Yazdır"));
    choose(QStringLiteral("Fiş Yazdır"));
    ASSERT_EQ(printed.size(), 2u);
    for (const Printed& p : printed) {
        EXPECT_EQ(p.rows, 1); // only the worker with children at school is printed
        EXPECT_EQ(p.unit, m_unit);
        EXPECT_FALSE(p.title.isEmpty());
    }
    EXPECT_NE(printed[0].title, printed[1].title); // the list and the slips
    // Printing stored the month it printed.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(YEVTUT) FROM ISCMAAS WHERE TUR='5'")).toDouble(), 4000.0);
}

TEST_F(EducationScreens, WithoutTheOperationRightNothingIsWritten)
{
    // With these amounts stored, a compute in this test has something to calculate.
    storeAmounts({ Money::lira(1000), Money::lira(1000), Money::lira(1000), Money::lira(1000) });
    // A screen with full rights makes the month before the rights are cut.
    create(*screen());
    // One primary child is put on every row directly, so the compute below gives a positive net.
    exec(QStringLiteral("UPDATE ISCEGITIM SET ILKOKUL=1"));
    const QString counts = entries();
    const QString stored = payroll();
    const int audited = audits();
    // The rights become just these two entries; only the screens built after this line see them.
    m_session.rights = { { QStringLiteral("39"), QStringLiteral("E"), QStringLiteral("H") },
        { QStringLiteral("40"), QStringLiteral("E"), QStringLiteral("H") } };

    auto s = screen();
    EXPECT_FALSE(s->mayWrite());
    // The grid cannot be edited, and the buttons that write are disabled.
    EXPECT_EQ(s->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(s->button(QStringLiteral("Oluştur"))->isEnabled());
    EXPECT_FALSE(s->button(QStringLiteral("Ödeme Emri"))->isEnabled());
    // A Yes is queued so that a replace question, if asked, would not be what stops the create.
    m_messages.answers = { true };
    s->create();
    // The typed value's acceptance is not checked; only whether anything reached the database
    // matters.
    type(*s, 0, Column::Primary, QStringLiteral("3"));
    s->compute();
    // Without the right the month is still computed and shown, in memory only.
    EXPECT_GT(s->payroll().totals().net, Money {}); // computed and shown
    EXPECT_EQ(entries(), counts);
    EXPECT_EQ(payroll(), stored);
    EXPECT_EQ(audits(), audited);

    // The amounts' own entry right keeps their screen closed from the button too.
    const auto rights = m_session.rights;
    m_session.rights[1].g = QStringLiteral("H");
    m_messages.texts.clear();
    // A fresh screen is needed for the changed rights to be seen.
    screen()->button(QStringLiteral("Tutarlar"))->click();
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("GİRİŞ YETKİNİZ YOK...!") });
    m_session.rights = rights;

    // The amounts screen is built with the restored rights and still refuses to save, and 1000
    // from the start of the test stays stored.
    ui::TFRMEGTTAN amounts(services::Workspace(d(), m_session));
    amounts.activate();
    EXPECT_FALSE(amounts.saveButton()->isEnabled());
    amounts.amountEdit(0)->setText(QStringLiteral("5"));
    EXPECT_FALSE(amounts.save());
    EXPECT_EQ(value(QStringLiteral("SELECT ILKOKUL FROM EGTTUTAR WHERE YIL='2026'")).toDouble(), 1000.0);
}

TEST_F(EducationScreens, AmountsScreenSavesAYearAndReadsItBack)
{
    storeAmounts({ Money::lira(700), Money::lira(800), Money::lira(900), Money::lira(1100) });
    // The saved row is moved to 2024, so the working year 2026 has no amounts stored.
    exec(QStringLiteral("UPDATE EGTTUTAR SET YIL='2024'"));
    {
        ui::TFRMEGTTAN s(services::Workspace(d(), m_session));
        s.activate();
        // The stored years and the working year, newest first, on the working year.
        QStringList years;
        for (int i = 0; i < s.yearBox()->count(); ++i)
            years << s.yearBox()->itemText(i);
        EXPECT_EQ(years, (QStringList { QStringLiteral("2026"), QStringLiteral("2024") }));
        EXPECT_EQ(s.yearBox()->currentText(), QStringLiteral("2026"));
        // A year with no stored row shows four empty fields.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(s.amountEdit(i)->text().isEmpty()) << i;

        // A grouped amount, an ungrouped one, one with decimals, and an empty field for
        // university.
        const char* typed[] = { "1.250,50", "1500", "2.000,00", "" };
        for (size_t i = 0; i < 4; ++i)
            s.amountEdit(i)->setText(QString::fromUtf8(typed[i]));
        EXPECT_TRUE(s.hasUnsavedChanges());
        // One bad amount stores nothing.
        s.amountEdit(2)->setText(QStringLiteral("-2.000,00"));
        EXPECT_FALSE(s.save());
        ASSERT_EQ(m_messages.texts.size(), 1);
        // The refusal names the field, Lise, in front of the shared amount message.
        EXPECT_EQ(m_messages.texts.first(), QStringLiteral("Lise: ") + kBadAmount);
        // No row for 2026 was written, even for the three valid fields.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EGTTUTAR WHERE YIL='2026'")).toInt(), 0);
        s.amountEdit(2)->setText(QStringLiteral("2.000,00"));
        ASSERT_TRUE(s.save());
        EXPECT_FALSE(s.hasUnsavedChanges());
    }
    // A second screen reads the amounts back from the database, not from the first screen's
    // fields.
    ui::TFRMEGTTAN s(services::Workspace(d(), m_session));
    s.activate();
    // The empty university field was stored as a zero amount.
    const Money expected[] = { Money::fromUnits(12505000), Money::lira(1500), Money::lira(2000), Money {} };
    // Read back in the Turkish form, an empty field as a zero amount.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.amountEdit(i)->text(), ui_testing::turkishAmount(expected[i])) << i;
    // Another year shows its own amounts.
    s.yearBox()->setCurrentIndex(s.yearBox()->findText(QStringLiteral("2024")));
    EXPECT_EQ(s.amountEdit(0)->text(), ui_testing::turkishAmount(Money::lira(700)));
    // The service reads the same saved year directly, without a screen.
    const std::optional<engine::EducationAmounts> read = services::educationAmounts(d(), QStringLiteral("2026"), nullptr);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ((*read)[0], expected[0]);
}

} // namespace
