// The leave screens: records with their three states and rules, the balance, "Sil", "Yıllık İzin Giriş",
// the yearly entitlements with "Tümünü Aktar", leave pay, and their entries in the menu and the worker
// screen.
#include "widget_testing.h"

#include "support/test_database.h"
#include "ui/personnel/leave_pay_screen.h"
#include "ui/personnel/leave_screen.h"
#include "ui/personnel/leave_year_screen.h"
#include "ui/personnel/worker_screen.h"
#include "ui/shell/screen_registry.h"
#include "ui/toolkit/formats.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test runs on a fresh test database with the session fixed to year 2026, month 3, period "1"
// and unit 1. Both leave tables are emptied, so every count and balance comes only from rows the
// test itself writes.
class LeaveScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.donem = QStringLiteral("1");
        m_session.ibkod = 1;
        m_session.kurum = QStringLiteral("KEVRA DEMO BELEDİYESİ");
        exec(QStringLiteral("DELETE FROM IZIN"));
        exec(QStringLiteral("DELETE FROM IZINMIKTAR"));
    }
    // Binds the values by position in the given order; a failed ASSERT here returns only from this
    // helper, so the calling test carries on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values).toInt(); }
    QSqlDatabase d() const { return m_db.database(); }
    // The kind is chosen by its index in the box, not by the stored code: index 1 ends up as ITUR
    // 2 in the first test.
    void fill(ui::TFRMIZIN& s, const char* days, const QDate& from, const QDate& to, int kindIndex)
    {
        s.daysEdit()->setText(QString::fromUtf8(days));
        s.startEdit()->setDate(from);
        s.endEdit()->setDate(to);
        s.kindBox()->setCurrentIndex(kindIndex);
    }

    testing_support::TestDatabase m_db { 24, 2026, 3 };
    services::Session m_session;
    // Messages shown by the screens are recorded in texts, and questions and prompts take their
    // replies from answers and typed.
    ui_testing::RecordedMessages m_messages;
};

// Balance arithmetic: an entitlement of 20 days less a 5-day leave leaves 15. Changing the leave
// to 4 days leaves 16, and deleting it brings the balance back to 20.
TEST_F(LeaveScreens, AddChangeAndDeleteALeaveWithItsBalance)
{
    ui::TFRMIZIN s(services::Workspace(d(), m_session));
    s.activate();
    ASSERT_EQ(s.unit(), 1);
    const int pk = s.currentWorker();
    ASSERT_NE(pk, 0);
    // The entitlement is written after the screen has opened, so TBLAC is called to read the
    // tables again before the balance is checked.
    exec(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN) VALUES (?, '2026', 20)"), { pk });
    s.TBLAC();
    EXPECT_EQ(s.state(), ui::TFRMIZIN::State::Browse);
    EXPECT_EQ(s.rightButton()->text(), QStringLiteral("Ekle"));
    EXPECT_FALSE(s.leftButton()->isEnabled()); // "Değiştir" only with a record
    EXPECT_EQ(s.balanceText(QStringLiteral("Kalan İzin Günü")), QStringLiteral("20"));

    // In Browse the right button adds. Pressing it relabels the buttons to "Kayıt" and "İptal" and
    // disables the worker list while the entry is open.
    s.rightButton()->click();
    EXPECT_EQ(s.state(), ui::TFRMIZIN::State::Adding);
    EXPECT_EQ(s.leftButton()->text(), QStringLiteral("Kayıt"));
    EXPECT_EQ(s.rightButton()->text(), QStringLiteral("İptal"));
    EXPECT_FALSE(s.workerList()->isEnabled());

    // Without an end date the entry is told and stays on the screen.
    fill(s, "5", QDate(2026, 3, 2), QDate(), 1);
    s.leftButton()->click();
    EXPECT_EQ(m_messages.texts.value(0), services::kLeaveDatesMissing);
    EXPECT_EQ(s.state(), ui::TFRMIZIN::State::Adding);
    EXPECT_EQ(s.daysEdit()->text(), QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZIN")), 0);

    s.endEdit()->setDate(QDate(2026, 3, 6));
    s.telEdit()->setText(QStringLiteral("05321234567"));
    s.leftButton()->click();
    EXPECT_EQ(s.state(), ui::TFRMIZIN::State::Browse);
    ASSERT_EQ(s.leaveCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ITUR FROM IZIN WHERE PKAYNO=?"), { pk }), 2); // "Hastalık İzni"
    EXPECT_EQ(s.leaveGrid()->model()->index(0, 3).data().toString(), QStringLiteral("Hastalık İzni"));
    EXPECT_EQ(s.balanceText(QStringLiteral("Kullandığı İzin Günü")), QStringLiteral("5"));
    EXPECT_EQ(s.balanceText(QStringLiteral("Kalan İzin Günü")), QStringLiteral("15"));

    // Now that a record exists, the left button changes it.
    s.leftButton()->click();
    EXPECT_EQ(s.state(), ui::TFRMIZIN::State::Changing);
    EXPECT_EQ(s.leftButton()->text(), QStringLiteral("Kaydet"));
    s.daysEdit()->setText(QStringLiteral("4"));
    s.rightButton()->click(); // "İptal" drops the change
    EXPECT_EQ(s.daysEdit()->text(), QStringLiteral("5"));
    s.leftButton()->click();
    s.daysEdit()->setText(QStringLiteral("4"));
    s.leftButton()->click();
    EXPECT_EQ(s.balanceText(QStringLiteral("Kalan İzin Günü")), QStringLiteral("16"));

    m_messages.texts.clear();
    // The first reply declines the delete question, so nothing is removed and removeCurrent
    // reports false; the next reply confirms it.
    m_messages.answers = { false };
    EXPECT_FALSE(s.removeCurrent());
    EXPECT_EQ(m_messages.texts.value(0), services::kLeaveDeleteQuestion);
    m_messages.answers = { true };
    EXPECT_TRUE(s.removeCurrent());
    EXPECT_EQ(s.leaveCount(), 0);
    EXPECT_EQ(s.balanceText(QStringLiteral("Kalan İzin Günü")), QStringLiteral("20"));
}

// Entitling the listed workers works in three steps. A declined question asks nothing more. A
// reply that is not a number is refused without writing. 24 days then writes one row for each
// worker in the list.
TEST_F(LeaveScreens, YearlyEntitlementForTheListedWorkers)
{
    ui::TFRMIZIN s(services::Workspace(d(), m_session));
    s.activate();
    const int listed = s.workerList()->model()->rowCount();
    ASSERT_GT(listed, 0);

    m_messages.answers = { false };
    s.entitleAction()->trigger();
    EXPECT_EQ(m_messages.texts, QStringList { services::kEntitleQuestion });

    m_messages.answers = { true };
    // The typed reply answers the prompt for the number of days.
    m_messages.typed = { QStringLiteral("otuz") };
    s.entitleAction()->trigger();
    EXPECT_EQ(m_messages.texts.last(), services::kEntitlementDaysWrong);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR")), 0);

    m_messages.answers = { true };
    m_messages.typed = { QStringLiteral("24") };
    s.entitleAction()->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR WHERE YIL='2026' AND GUN=24")), listed);
    EXPECT_EQ(s.balanceText(QStringLiteral("Mevcut Yıl İzin Günü")), QStringLiteral("24"));
}

// No form can be made before the worker has a leave; once one is saved, the form is built for it.
TEST_F(LeaveScreens, LeaveFormOfTheCurrentRecord)
{
    ui::TFRMIZIN s(services::Workspace(d(), m_session));
    s.activate();
    EXPECT_EQ(s.leaveForm(), nullptr);
    // add and save are called directly here instead of through the buttons.
    s.add();
    fill(s, "3", QDate(2026, 4, 1), QDate(2026, 4, 3), 0);
    s.noteEdit()->setPlainText(QStringLiteral("Uygundur"));
    ASSERT_TRUE(s.save());
    auto report = s.leaveForm();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->title(), QStringLiteral("İZİN FORMU"));
}

// Transfer needs a single unit, so with TÜMÜ nothing is written. With unit 1 chosen, the year is
// opened with one row per worker of that unit. A second press keeps the row count, so no worker is
// added twice.
TEST_F(LeaveScreens, TransferAllWantsAUnitAndOffersTheWorkingYear)
{
    ui::TFRMIZNTHK s(services::Workspace(d(), m_session));
    s.activate();
    EXPECT_EQ(s.unitBox()->currentText(), QStringLiteral("TÜMÜ"));
    EXPECT_EQ(s.chosenYear(), QStringLiteral("2026")); // no payroll stored yet
    s.transferButton()->click();
    EXPECT_EQ(m_messages.texts, QStringList { services::kChooseUnit });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR")), 0);

    s.unitBox()->setCurrentIndex(s.unitBox()->findData(1));
    s.transferButton()->click();
    EXPECT_EQ(m_messages.texts.last(), services::kYearOpened);
    const int unitWorkers = count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1"));
    EXPECT_EQ(int(s.rows().size()), unitWorkers);
    s.transferButton()->click();
    EXPECT_EQ(int(s.rows().size()), unitWorkers);
}

// The expected figures agree with this: 10 days at a daily wage of 100 give 1000. After 14% (140)
// and 1% (10) the tax base is 850; 15% of it is 127,50 and 20% is 170,00. 1000 − 140 − 10 − 127,50
// − 7,59 gives the net 714,91.
TEST_F(LeaveScreens, LeavePayComputesWithTheRateShown)
{
    exec(QStringLiteral("UPDATE ISCKANOR SET SHI=14, SHD=20.5, ISSIZI=1, ISSIZD=2, STAV=150018.9 WHERE YIL='2026' AND DNM='1'"));
    // Worker 6's monthly record supplies the daily wage 100 and the tax rate 15 that the screen
    // shows once the worker is picked.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE, GVOR, SSKMATRAH) VALUES (1, 6, '1', '2026', 2, 100, 15, 3000)"));
    ui::TFRMIZINTUT s(services::Workspace(d(), m_session));
    int picked = 6;
    // The picker returns whatever picked holds when it is called, so changing picked later chooses
    // another worker without a dialog.
    s.setPicker([&picked](QWidget*) { return picked; });
    s.activate();
    EXPECT_EQ(s.value(QStringLiteral("SSK TAVAN")), QStringLiteral("150.018,90"));
    s.pickWorker();
    EXPECT_EQ(s.taxRateEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(s.value(QStringLiteral("Yevmiye")), QStringLiteral("100,00"));
    s.daysEdit()->setText(QStringLiteral("10"));
    s.computeButton()->click();
    EXPECT_EQ(s.value(QStringLiteral("Damga Vergisi")), QStringLiteral("7,59"));
    EXPECT_EQ(s.value(QStringLiteral("Net Tutar")), QStringLiteral("714,91"));
    // A rate typed without Enter is the rate "HESAPLA" uses.
    s.taxRateEdit()->setText(QStringLiteral("20"));
    s.computeButton()->click();
    EXPECT_EQ(s.value(QStringLiteral("Gelir Vergisi")), QStringLiteral("170,00"));
    ASSERT_NE(s.leavePayForm(), nullptr);

    // Rates are read again at the next opening.
    exec(QStringLiteral("UPDATE ISCKANOR SET STAV=20000 WHERE YIL='2026' AND DNM='1'"));
    s.activate();
    EXPECT_EQ(s.value(QStringLiteral("SSK TAVAN")), QStringLiteral("20.000,00"));

    // A worker without a monthly record is told so.
    picked = 7;
    s.pickWorker();
    EXPECT_EQ(m_messages.texts.last(), services::kLeavePayNoMonthlyRecord);
    // The figures stay empty, and pressing HESAPLA repeats the same message instead of computing.
    EXPECT_TRUE(s.value(QStringLiteral("Net Tutar")).isEmpty());
    s.computeButton()->click();
    EXPECT_EQ(m_messages.texts.last(), services::kLeavePayNoMonthlyRecord);
}

// Both leave screens are registered under their keys for the menu, and the worker screen's leave
// button opens TFRMIZIN on the worker it is showing.
TEST_F(LeaveScreens, MenuAndWorkerScreenOpenTheLeaveScreen)
{
    QStringList keys;
    for (const ui::ScreenEntry& e : ui::screenRegistry())
        keys << e.key;
    EXPECT_TRUE(keys.contains(QStringLiteral("TFRMIZIN")));
    EXPECT_TRUE(keys.contains(QStringLiteral("TFRMIZINTUT")));

    ui::TFRMPER per(services::Workspace(d(), m_session));
    per.presetUnit(1);
    per.activate();
    ASSERT_TRUE(per.leaveButton()->isEnabled());
    const int pk = per.currentWorker();
    int shownWorker = -1;
    // The hook runs when the leave screen is shown; it reads the screen's worker and closes it, so
    // the click returns.
    ui_testing::whenShown<ui::TFRMIZIN>([&shownWorker](ui::TFRMIZIN* s) {
        shownWorker = s->currentWorker();
        s->closeWith(QDialog::Accepted);
    });
    per.leaveButton()->click();
    EXPECT_EQ(shownWorker, pk);
}

} // namespace
