// The overtime and bonus screens over a demo database: the hours and days grids refuse bad values and
// keep the cell, save all rows or none with their audit row, the voucher lock refuses every change, and
// the operation right "H" writes nothing; the payroll screens write on opening (bonus) and printing
// (overtime) under the same rules.
#include "services/payroll/payroll_writer.h"
#include "support/test_database.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/special/special_entry_screens.h"
#include "ui/special/special_payroll_screen.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// The refusal expected whenever a change touches rows whose YEVNO is 77, the voucher number these
// tests set.
const QString kLock = QStringLiteral("DİKKAT.. 77 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. ");

class SpecialScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // m_unit is the lowest unit code with MDUR='E' rows, and m_other the next one, for tests
        // that need two units.
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        m_other = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E' AND BKOD<>?"), { m_unit }).toInt();
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.ibkod = m_unit;
        m_session.izl = QStringLiteral("E");
        m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
    }
    // Binds the values by position; a failure in prepare or exec stops the test with the driver
    // error and the SQL.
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
    int audits(const char* module) { return value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM=?"), { QString::fromUtf8(module) }).toInt(); }
    // Renders every ISCFMES row as BKOD/PKAYNO/FMGUN/FMCT/FMPZ/FMBY in key order with nulls as 0,
    // so one string comparison detects any change to the hours.
    QString hours()
    {
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||COALESCE(FMGUN,0)||'/'||COALESCE(FMCT,0)||'/'||"
                                    "COALESCE(FMPZ,0)||'/'||COALESCE(FMBY,0) R FROM ISCFMES ORDER BY BKOD, PKAYNO)"))
            .toString();
    }
    // Renders one TUR's ISCMAAS rows in key order with nulls as -1, so a null and a zero amount
    // compare as different.
    QString payroll(const char* tur)
    {
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||COALESCE(CG,-1)||'/'||COALESCE(KES1,-1)||'/'||"
                                    "COALESCE(FMHI1,-1)||'/'||COALESCE(GELTOP,-1)||'/'||COALESCE(NET,-1) R FROM ISCMAAS WHERE TUR=? "
                                    "ORDER BY BKOD, PKAYNO)"),
            { QString::fromLatin1(tur) })
            .toString();
    }
    // Types into a cell as the grid's editor hands the text over.
    static bool type(ui::SpecialEntryScreen& s, int row, int column, const QString& text)
    {
        // setData runs the model's own checks: false means the value was refused and the cell
        // keeps its previous value, as the tests verify after each refusal.
        return s.model()->setData(s.model()->index(row, column), text);
    }
    static QString shown(ui::SpecialEntryScreen& s, int row, int column)
    {
        // Reads the display text, which for the bonus day column is formatted, e.g. "30" shows as
        // "30,00".
        return s.model()->data(s.model()->index(row, column), Qt::DisplayRole).toString();
    }
    // findText gives -1 for an unknown text, which leaves the box with no current item.
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    // Gives the trimmed unit name as the unit boxes list it.
    QString unitName(int bkod) { return value(QStringLiteral("SELECT TRIM(BIRIM) FROM BIRIM WHERE BKOD=? AND TUR='I'"), { bkod }).toString(); }

    // The hours screen on the fixture's unit with the month's rows made by "Yenile".
    std::unique_ptr<ui::TFRMFMBIL> hoursScreen()
    {
        // The unit is preset before activate, in the same order the menu uses.
        auto s = std::make_unique<ui::TFRMFMBIL>(services::Workspace(d(), m_session));
        s->presetUnit(m_unit);
        s->activate();
        // "Yenile" asks before it replaces the month's rows; the queued yes lets it go on, and the
        // question stays recorded for the first test.
        m_messages.answers.push_back(true);
        s->button(QStringLiteral("Yenile"))->click();
        return s;
    }

    // The demo database is built from the three values given here.
    testing_support::TestDatabase m_db { 30, 2026, 3 };
    services::Session m_session;
    ui_testing::RecordedMessages m_messages;
    int m_unit = 0, m_other = 0;
};

// The hour columns start at 4 in the order Weekday, Saturday, Sunday, Holiday; the bonus grid has
// Days at 4 and Deduction at 5.
enum HoursColumn { Weekday = 4, Saturday, Sunday, Holiday };
enum BonusColumn { Days = 4, Deduction };

TEST_F(SpecialScreens, HoursGridRefusesBadHoursKeepsTheCellAndTransfersOnlyRowsWithHours)
{
    auto s = hoursScreen();
    // "Yenile" makes one row per active worker of the unit.
    ASSERT_EQ(s->model()->rowCount(), value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"), { m_unit }).toInt());
    ASSERT_EQ(m_messages.texts, QStringList { QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?") });
    m_messages.texts.clear();
    // "Ara" picks a worker through the person search and moves the grid to his line.
    const int last = s->model()->rowCount() - 1;
    // The last row's worker is the one to pick, so landing on that row proves the grid moved.
    const int wanted = s->model()->record(last).value(QStringLiteral("PKAYNO")).toInt();
    ui_testing::whenShown<ui::TFRMPERARA>([wanted](ui::TFRMPERARA* p) {
        // Walks the search grid until its current person is the wanted one, then picks that
        // person.
        for (int r = 0; r < p->grid()->model()->rowCount(); ++r) {
            p->grid()->setCurrentIndex(p->grid()->model()->index(r, 0));
            if (p->current() && p->current()->pkayno == wanted)
                break;
        }
        p->pick();
    });
    ASSERT_TRUE(s->button(QStringLiteral("Ara")) && s->button(QStringLiteral("Ara"))->isEnabled());
    s->button(QStringLiteral("Ara"))->click();
    EXPECT_EQ(s->grid()->currentIndex().row(), last);

    // A valid 7 goes in first, so each refusal below can be seen to keep it.
    ASSERT_TRUE(type(*s, 0, Sunday, QStringLiteral("7")));
    // Values above 999, a negative, a fraction, plain text and a number too large for an int are
    // each refused with the same message.
    for (const char* bad : { "1000", "-1", "2,5", "on", "99999999999" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(type(*s, 0, Sunday, QString::fromLatin1(bad)));
        EXPECT_EQ(shown(*s, 0, Sunday), QStringLiteral("7"));
        ASSERT_FALSE(m_messages.texts.isEmpty());
        EXPECT_EQ(m_messages.texts.takeLast(), QStringLiteral("DİKKAT! Saat 0 ile 999 arasında tam sayı olmalıdır.."));
    }
    // 999 is the upper bound and is accepted; a 0 is accepted too but leaves the row without
    // hours.
    EXPECT_TRUE(type(*s, 1, Weekday, QStringLiteral("999")));
    EXPECT_TRUE(type(*s, 2, Holiday, QStringLiteral("0")));
    // Nothing is written before "Kayıt".
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCFMES WHERE BKOD=? AND YIL='2026' AND AY=3 AND (FMPZ>0 OR FMGUN>0)"), { m_unit })
                  .toInt(),
        0);
    // One "Kayıt" adds exactly one MESAİ audit row.
    const int before = audits("MESAİ");
    s->button(QStringLiteral("F5-Kayıt"))->click();
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'\n').toStdString();
    EXPECT_FALSE(s->model()->hasChanges());
    // The stored sum is the 7 Sunday hours plus the 999 weekday hours.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(FMPZ) + SUM(FMGUN) FROM ISCFMES WHERE BKOD=? AND YIL='2026' AND AY=3"), { m_unit }).toInt(),
        7 + 999);
    EXPECT_EQ(audits("MESAİ"), before + 1);
    // The audit text for the saved hours names the month as MART.
    EXPECT_TRUE(value(QStringLiteral("SELECT MAX(ACIK) FROM IZLEM WHERE BOLUM='MESAİ' AND ACIK CONTAINING 'SAATLERİ'")).toString()
            .contains(QStringLiteral("AY:MART"))) ;

    // "Aktar": the rows with hours, each with its hours; an audit row.
    s->button(QStringLiteral("Aktar"))->click();
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'\n').toStdString();
    // Only rows 0 and 1 have hours; row 2's zero holiday hours are skipped, which gives two TUR 4
    // rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4' AND BKOD=? AND AY=3"), { m_unit }).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(FMPZ1) + SUM(FMHI1) FROM ISCMAAS WHERE TUR='4' AND BKOD=? AND AY=3"), { m_unit }).toInt(),
        7 + 999);
    // "Aktar" adds its own audit row after the one from "Kayıt".
    EXPECT_EQ(audits("MESAİ"), before + 2);
}

TEST_F(SpecialScreens, HoursSaveIsAllOrNothingAndAChoiceChangeWaitsForIt)
{
    auto s = hoursScreen();
    const int second = s->model()->record(1).value(QStringLiteral("PKAYNO")).toInt();
    // The second row's update fails inside the save.
    exec(QStringLiteral("CREATE EXCEPTION E_TEST_HOURS 'injected'"));
    // The trigger fails only the second row's update when it has weekday hours, so row 0's update,
    // made earlier in the same save, must be rolled back too.
    exec(QStringLiteral("CREATE TRIGGER T_TEST_HOURS FOR ISCFMES BEFORE UPDATE AS BEGIN IF (NEW.PKAYNO = %1 AND NEW.FMGUN > 0) "
                        "THEN EXCEPTION E_TEST_HOURS; END")
             .arg(second));
    const QString stored = hours();
    const int before = audits("MESAİ");
    ASSERT_TRUE(type(*s, 0, Weekday, QStringLiteral("5")));
    ASSERT_TRUE(type(*s, 1, Weekday, QStringLiteral("6")));
    m_messages.texts.clear();
    // The failed save returns false, shows one message carrying the exception text, and leaves
    // both the hours and the audit rows as they were.
    EXPECT_FALSE(s->saveChanges());
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_TRUE(m_messages.texts.first().contains(QStringLiteral("injected")));
    EXPECT_EQ(hours(), stored);
    EXPECT_EQ(audits("MESAİ"), before);
    EXPECT_TRUE(s->model()->hasChanges()); // the clerk's hours are still there

    // Another month is not shown while the typed hours cannot be saved.
    choose(s->monthBox(), QStringLiteral("NİSAN"));
    EXPECT_EQ(s->monthBox()->currentText(), QStringLiteral("MART"));
    EXPECT_EQ(shown(*s, 1, Weekday), QStringLiteral("6"));
    EXPECT_EQ(hours(), stored);

    // Once they can, the choice change saves them first.
    ASSERT_TRUE(type(*s, 1, Weekday, QStringLiteral("0")));
    choose(s->monthBox(), QStringLiteral("NİSAN"));
    EXPECT_EQ(s->monthBox()->currentText(), QStringLiteral("NİSAN"));
    EXPECT_EQ(s->model()->rowCount(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(FMGUN) FROM ISCFMES WHERE BKOD=? AND YIL='2026' AND AY=3"), { m_unit }).toInt(), 5);
    EXPECT_EQ(audits("MESAİ"), before + 1);
}

TEST_F(SpecialScreens, BookedOvertimeRefusesGridYenileAndAktarAndChangesNothing)
{
    auto s = hoursScreen();
    ASSERT_TRUE(type(*s, 0, Sunday, QStringLiteral("2")));
    s->button(QStringLiteral("Aktar"))->click();
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4'")).toInt(), 1);
    // Booking the single transferred row locks the whole month for this screen.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE TUR='4'"));
    const QString storedHours = hours(), storedRows = payroll("4");
    const int before = audits("MESAİ");
    m_messages.texts.clear();

    // The edit is accepted in the grid, but "Kayıt" is refused with the lock message and the
    // change stays pending until cancelled.
    ASSERT_TRUE(type(*s, 1, Weekday, QStringLiteral("4")));
    s->button(QStringLiteral("F5-Kayıt"))->click();
    EXPECT_TRUE(s->model()->hasChanges());
    s->cancelChanges();
    m_messages.answers.push_back(true);
    s->button(QStringLiteral("Yenile"))->click();
    s->button(QStringLiteral("Aktar"))->click();
    // In order: the lock from "Kayıt", the question from "Yenile" followed by its lock, and the
    // lock from "Aktar".
    EXPECT_EQ(m_messages.texts,
        (QStringList { kLock, QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?"), kLock, kLock }));
    EXPECT_EQ(hours(), storedHours);
    EXPECT_EQ(payroll("4"), storedRows);
    EXPECT_EQ(audits("MESAİ"), before);
}

TEST_F(SpecialScreens, OvertimePaidWithTheSalaryRefusesAktar)
{
    auto s = hoursScreen();
    ASSERT_TRUE(type(*s, 0, Sunday, QStringLiteral("2")));
    // With fmdur "M", "Aktar" is refused with the merged-overtime message and writes no TUR 4
    // rows.
    m_session.fmdur = QStringLiteral("M");
    m_messages.texts.clear();
    s->button(QStringLiteral("Aktar"))->click();
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_EQ(m_messages.texts.first(), services::overtimeMergedMessage());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4'")).toInt(), 0);
}

TEST_F(SpecialScreens, RightHLeavesBothEntryScreensReadOnly)
{
    // The hours are stored under full right first, and the screen is destroyed before the right
    // changes.
    auto made = hoursScreen();
    ASSERT_TRUE(type(*made, 0, Sunday, QStringLiteral("2")));
    ASSERT_TRUE(made->saveChanges());
    made.reset();
    const QString storedHours = hours();
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt();
    // Both rights rows have "H" as their last field.
    m_session.rights = { { QStringLiteral("6"), QStringLiteral("E"), QStringLiteral("H") },
        { QStringLiteral("7"), QStringLiteral("E"), QStringLiteral("H") } };

    ui::TFRMFMBIL overtime(services::Workspace(d(), m_session));
    overtime.presetUnit(m_unit);
    overtime.activate();
    ui::TFRMIKRAM bonus(services::Workspace(d(), m_session));
    bonus.presetUnit(m_unit);
    bonus.activate();
    // Under right "H" neither grid can be edited and neither "Aktar" is enabled.
    for (ui::SpecialEntryScreen* s : std::initializer_list<ui::SpecialEntryScreen*> { &overtime, &bonus }) {
        EXPECT_EQ(s->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(s->button(QStringLiteral("Aktar"))->isEnabled());
    }
    EXPECT_FALSE(overtime.button(QStringLiteral("Yenile"))->isEnabled());
    // Calling renew and transfer directly, bypassing the disabled buttons, still writes nothing.
    overtime.renew();
    overtime.transfer();
    bonus.transfer();
    type(overtime, 0, Sunday, QStringLiteral("9"));
    // A typed value is saved with success reported, yet no hours, payroll rows or audit rows are
    // written.
    EXPECT_TRUE(overtime.saveChanges());
    EXPECT_EQ(hours(), storedHours);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR IN ('3','4')")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), before);
}

TEST_F(SpecialScreens, BonusAktarAsksForAUnitAndForReplacing)
{
    ui::TFRMIKRAM s(services::Workspace(d(), m_session));
    s.activate();
    // Without a preset unit the box shows "Birim Seç", and "Aktar" refuses until a unit is chosen.
    ASSERT_EQ(s.unitBox()->currentText(), QStringLiteral("Birim Seç"));
    s.button(QStringLiteral("Aktar"))->click();
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("LÜTFEN BİRİM SEÇİNİZ...") });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='3'")).toInt(), 0);

    choose(s.unitBox(), unitName(m_unit));
    m_messages.texts.clear();
    s.button(QStringLiteral("Aktar"))->click();
    // A month without rows is made without asking.
    EXPECT_TRUE(m_messages.texts.isEmpty()); // an empty month is made without a question
    const int workers = value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"), { m_unit }).toInt();
    ASSERT_EQ(s.model()->rowCount(), workers);
    ASSERT_TRUE(type(s, 0, Days, QStringLiteral("30")));
    ASSERT_TRUE(s.saveChanges());
    const QString stored = payroll("3");

    // No keeps the month as it is; Yes makes it anew with 0 days.
    m_messages.answers = { false };
    s.button(QStringLiteral("Aktar"))->click();
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?"));
    EXPECT_EQ(payroll("3"), stored);
    m_messages.answers = { true };
    s.button(QStringLiteral("Aktar"))->click();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='3' AND CG=0")).toInt(), workers);
}

TEST_F(SpecialScreens, BonusGridRefusesBadDaysAndDeductionsAndSavesEveryUnitOrNone)
{
    ui::TFRMIKRAM s(services::Workspace(d(), m_session));
    s.presetUnit(m_unit);
    s.activate();
    s.button(QStringLiteral("Aktar"))->click();
    // Making a second unit's month and then choosing "Birim Seç" shows the rows of both units,
    // which gives more than two rows.
    choose(s.unitBox(), unitName(m_other));
    s.button(QStringLiteral("Aktar"))->click();
    choose(s.unitBox(), QStringLiteral("Birim Seç"));
    const int rows = s.model()->rowCount();
    ASSERT_GT(rows, 2);
    m_messages.texts.clear();

    struct Case {
        int column;
        const char* text;
        bool accepted;
        const char* shown;
    };
    const QString days = QStringLiteral("DİKKAT! Çalışma günü 0 ile 365 arasında olmalıdır..");
    const QString deduction = QStringLiteral("DİKKAT! Kesinti tutarı sıfır ya da pozitif bir tutar olmalıdır..");
    // Days run from 0 to 365 with comma fractions and are shown with two decimals; deductions must
    // not be negative and accept "." grouping; each refusal keeps the previous display.
    const Case cases[] = {
        { Days, "30", true, "30,00" },
        { Days, "366", false, "30,00" },
        { Days, "-1", false, "30,00" },
        { Days, "otuz", false, "30,00" },
        { Days, "365", true, "365,00" },
        { Days, "15,5", true, "15,50" },
        { Deduction, "150,25", true, "150,25" },
        { Deduction, "-5", false, "150,25" },
        { Deduction, "1.234,50", true, "1.234,50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(type(s, 0, c.column, QString::fromLatin1(c.text)), c.accepted);
        EXPECT_EQ(shown(s, 0, c.column), QString::fromLatin1(c.shown));
        if (!c.accepted) {
            ASSERT_FALSE(m_messages.texts.isEmpty());
            EXPECT_EQ(m_messages.texts.takeLast(), c.column == Days ? days : deduction);
        }
    }
    EXPECT_TRUE(m_messages.texts.isEmpty());

    // One row of each unit; the other unit's voucher refuses both.
    int otherRow = -1;
    // Finds the first row whose unit differs from row 0's unit.
    for (int r = 0; r < rows && otherRow < 0; ++r)
        if (s.model()->record(r).value(QStringLiteral("BKOD")).toInt() != s.model()->record(0).value(QStringLiteral("BKOD")).toInt())
            otherRow = r;
    ASSERT_GE(otherRow, 0);
    ASSERT_TRUE(type(s, otherRow, Days, QStringLiteral("10")));
    const int bookedUnit = s.model()->record(otherRow).value(QStringLiteral("BKOD")).toInt();
    // Booking only the other unit makes the whole save fail, so row 0's unit is not written
    // either.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE TUR='3' AND BKOD=?"), { bookedUnit });
    const QString stored = payroll("3");
    const int before = audits("İKRAMİYE");
    EXPECT_FALSE(s.saveChanges());
    EXPECT_EQ(m_messages.texts, QStringList { kLock });
    EXPECT_EQ(payroll("3"), stored);
    EXPECT_EQ(audits("İKRAMİYE"), before);

    // Without the voucher both units are written, each with its audit row.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL WHERE TUR='3'"));
    ASSERT_TRUE(s.saveChanges());
    // The sum is 15.5 days from row 0 plus 10 from the other unit's row; the only deduction,
    // 1234.5, is row 0's.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(CG) FROM ISCMAAS WHERE TUR='3'")).toDouble(), 15.5 + 10);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(KES1) FROM ISCMAAS WHERE TUR='3'")).toDouble(), 1234.5);
    // Each unit written adds its own audit row.
    EXPECT_EQ(audits("İKRAMİYE"), before + 2);
}

class SpecialPayrollScreens : public SpecialScreens {
protected:
    // A bonus month of the fixture's unit with 30 days for everyone.
    void bonusMonth()
    {
        ui::TFRMIKRAM s(services::Workspace(d(), m_session));
        s.presetUnit(m_unit);
        s.activate();
        s.button(QStringLiteral("Aktar"))->click();
        // The days are set to 30 directly in the table, which leaves no pending grid changes.
        exec(QStringLiteral("UPDATE ISCMAAS SET CG=30 WHERE TUR='3'"));
        m_messages.texts.clear();
    }
    void overtimeMonth()
    {
        auto s = hoursScreen();
        // Two rows with hours give two TUR 4 rows after "Aktar".
        ASSERT_TRUE(type(*s, 0, Sunday, QStringLiteral("2")));
        ASSERT_TRUE(type(*s, 1, Weekday, QStringLiteral("3")));
        s->button(QStringLiteral("Aktar"))->click();
        ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4'")).toInt(), 2);
        m_messages.texts.clear();
    }
};

TEST_F(SpecialPayrollScreens, BonusPayrollWritesOnOpeningUnlessBookedOrRightH)
{
    bonusMonth();
    const QString entered = payroll("3");
    struct Case {
        const char* name;
        const char* right;
        bool booked;
        bool writes;
    };
    // The three cases: right "H", a booked month, and an allowed one.
    for (const Case c : { Case { "right H", "H", false, false }, Case { "booked", "E", true, false }, Case { "allowed", "E", false, true } }) {
        SCOPED_TRACE(c.name);
        // A null YEVNO means the month is not booked.
        exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=? WHERE TUR='3'"), { c.booked ? QVariant(77) : QVariant() });
        // k is the operation right the screen reads from the session.
        m_session.k = QString::fromLatin1(c.right);
        const int before = audits("İKRAMİYE");
        m_messages.texts.clear();
        ui::TFRMIKBOR s(services::Workspace(d(), m_session));
        s.presetUnit(m_unit);
        s.activate();
        // The computed list is shown either way.
        EXPECT_EQ(s.table()->model()->rowCount(), value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='3'")).toInt());
        EXPECT_GT(s.payroll().totals().net, core::Money {});
        // (Without the month's salary rows the write also warns that it must be recomputed after them.)
        EXPECT_EQ(m_messages.texts.contains(kLock), c.booked) << m_messages.texts.join(u'\n').toStdString();
        // Only the allowed case changes the stored rows and adds one audit row.
        EXPECT_EQ(payroll("3") != entered, c.writes);
        EXPECT_EQ(audits("İKRAMİYE"), before + (c.writes ? 1 : 0));
    }
}

TEST_F(SpecialPayrollScreens, OvertimePayrollWritesOnlyWhenAllowedAndNotBooked)
{
    overtimeMonth();
    const QString entered = payroll("4");
    struct Case {
        const char* name;
        const char* right;
        bool booked;
        bool writes;
    };
    for (const Case c : { Case { "right H", "H", false, false }, Case { "booked", "E", true, false }, Case { "allowed", "E", false, true } }) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=? WHERE TUR='4'"), { c.booked ? QVariant(77) : QVariant() });
        m_session.k = QString::fromLatin1(c.right);
        const int before = audits("MESAİ");
        m_messages.texts.clear();
        ui::TFRMFMBOR s(services::Workspace(d(), m_session));
        s.presetUnit(m_unit);
        s.activate();
        // Opening computes and shows; only the write before printing stores.
        EXPECT_EQ(s.table()->model()->rowCount(), 2);
        EXPECT_EQ(payroll("4"), entered);
        // writeList returns false only when the month is booked; under right "H" it returns true
        // yet stores nothing, as the next checks show.
        EXPECT_EQ(s.writeList(), !c.booked);
        // (Without the month's salary rows the write also warns that it must be recomputed after them.)
        EXPECT_EQ(m_messages.texts.contains(kLock), c.booked) << m_messages.texts.join(u'\n').toStdString();
        EXPECT_EQ(payroll("4") != entered, c.writes);
        EXPECT_EQ(audits("MESAİ"), before + (c.writes ? 1 : 0));
    }
}

} // namespace

namespace {

// The two payroll screens close by their own "Çıkış", as every screen does.
TEST_F(SpecialPayrollScreens, TheOvertimeAndBonusPayrollsCloseByTheirExitButton)
{
    bonusMonth();
    ui::TFRMIKBOR bonus(services::Workspace(d(), m_session));
    ui::TFRMFMBOR overtime(services::Workspace(d(), m_session));
    // Both screens are driven through their common base.
    for (ui::SpecialPayrollScreen* s : { static_cast<ui::SpecialPayrollScreen*>(&bonus), static_cast<ui::SpecialPayrollScreen*>(&overtime) }) {
        s->presetUnit(m_unit);
        s->show();
        s->activate();
        ASSERT_TRUE(s->isVisible());
        QPushButton* exit = nullptr;
        // Finds the exit button by its caption; if several match, the last one wins.
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Çıkış")))
                exit = b;
        ASSERT_NE(exit, nullptr);
        exit->click();
        EXPECT_FALSE(s->isVisible());
    }
}

// The year's overtime list has its own unit, month, person and order: each narrows the list to its rows.
TEST_F(SpecialPayrollScreens, TheYearListChoosesItsOwnUnitMonthPersonAndOrder)
{
    overtimeMonth(); // March: two workers
    // Month 2 makes the next hours screen work on February, which adds one more row.
    m_session.ay = 2;
    {
        auto s = hoursScreen();
        ASSERT_TRUE(type(*s, 0, Weekday, QStringLiteral("5")));
        s->button(QStringLiteral("Aktar"))->click();
    }
    // Two March rows plus one February row.
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4'")).toInt(), 3);
    // The worker who has February overtime, used to filter by person.
    const int first = value(QStringLiteral("SELECT PKAYNO FROM ISCMAAS WHERE TUR='4' AND AY=2")).toInt();

    services::SpecialRequest r;
    r.kind = services::SpecialKind::Overtime;
    r.year = QStringLiteral("2026");
    r.unit = m_unit;
    // The year list is given a workspace without a session, and its unit comes from the request.
    ui::TFRMFMBOR1 list(services::Workspace(d()), r);
    const auto shown = [&] {
        QStringList out;
        for (const services::SpecialRow& row : list.payroll().rows)
            out << QStringLiteral("%1/%2/%3").arg(row.bkod).arg(row.pkayno).arg(row.month);
        return out.join(u' ');
    };
    ASSERT_EQ(list.payroll().rows.size(), 3u) << shown().toStdString();
    EXPECT_EQ(list.unitBox()->currentText(), unitName(m_unit));

    // Index 0 is "TÜMÜ", so index 3 is MART, the third month.
    list.monthBox()->setCurrentIndex(3); // MART
    EXPECT_EQ(list.payroll().rows.size(), 2u) << shown().toStdString();
    list.monthBox()->setCurrentIndex(0); // TÜMÜ

    // The people of the year's rows, the first one "Tümü".
    ASSERT_EQ(list.personBox()->count(), 3);
    EXPECT_EQ(list.personBox()->itemText(0), QStringLiteral("Tümü"));
    // The February worker also has a March row, so filtering by that person leaves two rows.
    list.personBox()->setCurrentIndex(list.personBox()->findData(first));
    ASSERT_EQ(list.payroll().rows.size(), 2u) << shown().toStdString();
    for (const services::SpecialRow& row : list.payroll().rows)
        EXPECT_EQ(row.pkayno, first);

    // Another unit has no overtime: nobody to choose, nothing listed.
    list.unitBox()->setCurrentIndex(list.unitBox()->findText(unitName(m_other)));
    // A unit with no overtime offers only "Tümü" and lists nothing.
    EXPECT_EQ(list.personBox()->count(), 1);
    EXPECT_TRUE(list.payroll().rows.empty()) << shown().toStdString();
    // Index 0, "Birim Seç", lists every unit's rows again.
    list.unitBox()->setCurrentIndex(0); // "Birim Seç": every unit
    EXPECT_EQ(list.payroll().rows.size(), 3u) << shown().toStdString();

    // The order is the list's own: by name within each month.
    list.orderBox()->setCurrentIndex(1);
    // Order index 1 makes the request order rows by name.
    EXPECT_EQ(list.payroll().request.order, db::RowOrder::Name);
}

} // namespace
