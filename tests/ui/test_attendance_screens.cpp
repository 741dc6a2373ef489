// The attendance sheet and its transfer dialog, the service-debt items, the staff notification and the
// severance screen, driven as the clerk drives them.
#include "widget_testing.h"

#include "support/test_database.h"
#include "ui/personnel/attendance_screen.h"
#include "ui/personnel/attendance_transfer_screen.h"
#include "ui/personnel/notification_screen.h"
#include "ui/personnel/service_debt_screen.h"
#include "ui/special/severance_screen.h"
#include "ui/toolkit/editable_grid_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Fixture for March 2026 over TestDatabase{20, 2026, 3}. The message recorder is a member, so
// every message box is captured from construction to the end of the test.
class AttendanceScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed database build stops the test before any SQL runs.
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
    }
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // Counts ISCBORBIL rows; the condition is appended as raw SQL text.
    int count(const QString& where) { return value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE ") + where).toInt(); }

    testing_support::TestDatabase m_db { 20, 2026, 3 };
    services::Session m_session;
    ui_testing::RecordedMessages m_messages;
};

TEST_F(AttendanceScreens, TheSheetShowsTheUnitsRowsTheMissingDaysAndTheDailySlotColumns)
{
    // Every slot gets AG 'A'; then slot 12 alone is changed and named GECE. The sheet is expected
    // to show that slot as a daily column bound to field KG8.
    exec(QStringLiteral("UPDATE ISCHESTUR SET AG='A'"));
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', AG='G', GT='D', ADI='GECE' WHERE HNO=12"));
    // SG is 30 for everyone and 25 for one worker, so the sheet shows 5 missing days for him and a
    // blank for the others.
    exec(QStringLiteral("UPDATE ISCBORBIL SET SG=30"));
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1 AND MDUR<>'H'")).toInt();
    exec(QStringLiteral("UPDATE ISCBORBIL SET SG=25, KG8=6 WHERE PKAYNO=? AND BKOD=1"), { pk });
    ui::TFRMPUANTAJ screen(services::Workspace(d(), m_session));
    screen.presetUnit(1);
    screen.activate();
    EXPECT_EQ(screen.unitBox()->itemText(0), QStringLiteral("TÜMÜ"));
    EXPECT_EQ(screen.unit(), 1);
    auto* model = screen.model();
    // With unit 1 preset, the sheet lists that unit's rows whose MDUR is not 'H'.
    EXPECT_EQ(model->rowCount(), count(QStringLiteral("BKOD=1 AND MDUR<>'H'")));
    const int missing = screen.columnOf(QStringLiteral("Eksik Gün"));
    const int night = screen.columnOf(QStringLiteral("GECE"));
    ASSERT_GE(missing, 0);
    ASSERT_GE(night, 0);
    EXPECT_EQ(model->column(night).field, QStringLiteral("KG8"));
    // The daily wage as the clerk reads it.
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=1234.5 WHERE PKAYNO=? AND BKOD=1"), { pk });
    screen.SORGULA();
    const int wage = screen.columnOf(QStringLiteral("Yemiye"));
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->record(r).value(QStringLiteral("PKAYNO")).toInt() == pk) {
            // 1234.5 in the Turkish money format: a dot for thousands, a comma and two decimals.
            EXPECT_EQ(model->index(r, wage).data().toString(), QStringLiteral("1.234,50"));
        }
    for (int r = 0; r < model->rowCount(); ++r) {
        const bool his = model->record(r).value(QStringLiteral("PKAYNO")).toInt() == pk;
        // Only pk's row carries a missing-day count.
        EXPECT_EQ(model->index(r, missing).data().toString(), his ? QStringLiteral("5") : QString());
        if (his) {
            EXPECT_EQ(model->index(r, night).data().toString(), QStringLiteral("6"));
        }
    }
    // Insurance days of 31 show a day missing everywhere.
    screen.insuranceBox()->setText(QStringLiteral("31"));
    // setText does not emit textEdited, so the signal is emitted by hand to run the sheet's
    // reaction.
    emit screen.insuranceBox()->textEdited(QStringLiteral("31"));
    // Against 31 insurance days, an SG-30 row such as the last one now lacks a day.
    EXPECT_EQ(model->index(model->rowCount() - 1, missing).data().toString().isEmpty(), false);

    // "TÜMÜ" lists every unit's active rows.
    screen.unitBox()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so that signal is also emitted by hand.
    emit screen.unitBox()->activated(0);
    EXPECT_EQ(model->rowCount(), count(QStringLiteral("MDUR<>'H'")));

    // A day count outside the month is refused in the cell.
    const int sg = screen.columnOf(QStringLiteral("Sig.G."));
    // 40 is above 31, March's day count, so setData refuses it and shows the message.
    EXPECT_FALSE(model->setData(model->index(0, sg), QStringLiteral("40"), Qt::EditRole));
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("DİKKAT! Sig.G. 0 ile 31 arasında olmalıdır."));
}

TEST_F(AttendanceScreens, AktarWithUnsavedChangesAsksFirstThenSavesAndTransfersToEveryUnit)
{
    ui::TFRMPUANTAJ screen(services::Workspace(d(), m_session));
    // Unit 0 is "TÜMÜ", so the transfer is expected to cover every unit.
    screen.presetUnit(0);
    screen.activate();
    ASSERT_EQ(screen.unit(), 0);
    auto* model = screen.model();
    const int cg = screen.columnOf(QStringLiteral("Çal.G."));
    const int pk = model->record(0).value(QStringLiteral("PKAYNO")).toInt();
    const int bk = model->record(0).value(QStringLiteral("BKOD")).toInt();
    // Leaves a pending edit of Çal.G. to 17 on the first row.
    ASSERT_TRUE(model->setData(model->index(0, cg), QStringLiteral("17"), Qt::EditRole));

    // "Hayır": nothing is written, the edit stays pending, no dialog opens.
    m_messages.answers = { false };
    screen.transfer();
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("DİKKAT! Puantajda kaydedilmemiş değişiklikler var. Kaydedip aktarmaya devam edilsin mi?"));
    EXPECT_TRUE(model->hasChanges());
    // The database still holds the old value.
    EXPECT_NE(value(QStringLiteral("SELECT CG FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, bk }).toDouble(), 17.0);

    // "Evet": the edit is saved, then the dialog transfers to every unit.
    m_messages.answers = { true };
    bool saw = false;
    // The handler runs when the dialog shows; by then the edit must already be saved, which saw
    // records.
    ui_testing::whenShown<ui::TFRMPAKTAR>([&](ui::TFRMPAKTAR* dialog) {
        saw = value(QStringLiteral("SELECT CG FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, bk }).toDouble() == 17.0;
        // An empty field is named and nothing is written.
        dialog->field(QStringLiteral(" Sigorta Günü"))->setText(QStringLiteral("28"));
        // This first transfer has no work days, so it is refused with that field named.
        dialog->transfer();
        dialog->field(QStringLiteral(" Çalışma Günü"))->setText(QStringLiteral("26"));
        dialog->field(QStringLiteral(" Yemek Günü"))->setText(QStringLiteral("20"));
        dialog->transfer();
    });
    screen.transfer();
    EXPECT_TRUE(saw);
    EXPECT_TRUE(m_messages.texts.contains(QStringLiteral("DİKKAT! Çalışma Günü boş bırakılamaz.")));
    // Every active row in every unit now has SG 28, CG 26 and YG 20. The next check shows rows
    // outside unit 1 were included.
    EXPECT_EQ(count(QStringLiteral("MDUR<>'H' AND SG=28 AND CG=26 AND YG=20")), count(QStringLiteral("MDUR<>'H'")));
    EXPECT_GT(count(QStringLiteral("MDUR<>'H' AND BKOD<>1")), 0);
    // The sheet adopts the transferred insurance days as its own.
    EXPECT_EQ(screen.insuranceBox()->text(), QStringLiteral("28"));
    EXPECT_EQ(screen.insuranceDays(), 28);
    EXPECT_FALSE(model->hasChanges());
}

TEST_F(AttendanceScreens, ServiceDebtListsRunningItemsTotalsAllAndDropsAnUntouchedNewItem)
{
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL")).toInt();
    exec(QStringLiteral("DELETE FROM HIZBOR"));
    // Leaves the worker with no debt items and no payroll rows.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE PKAYNO=?"), { pk });
    {
        // No running item: a new one is started, and "Kayıt" without filling it in writes nothing.
        ui::TFRMHIZBOR screen(services::Workspace(d(), m_session), pk);
        screen.activate();
        EXPECT_EQ(screen.model()->rowCount(), 1);
        screen.save();
        EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'|').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(), 0);
        // Nothing was written, so saved() stays false.
        EXPECT_FALSE(screen.saved());
    }
    exec(QStringLiteral("INSERT INTO HIZBOR (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 801, 1000, 100, 'D')"), { pk });
    exec(QStringLiteral("INSERT INTO HIZBOR (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 802, 500, 100, 'T')"), { pk });
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, HIZBOR) VALUES (1, ?, '1', '2026', 1, 300)"), { pk });
    ui::TFRMHIZBOR screen(services::Workspace(d(), m_session), pk);
    screen.activate();
    // Only one of the two items is listed, yet the totals count both: 1000 + 500 = 1500, paid 300
    // from the payroll HIZBOR column, remaining 1500 - 300 = 1200.
    EXPECT_EQ(screen.model()->rowCount(), 1);
    EXPECT_EQ(screen.totalText(QStringLiteral("Toplam Tutar :")), QStringLiteral("1.500,00"));
    EXPECT_EQ(screen.totalText(QStringLiteral("Ödenen Tutar :")), QStringLiteral("300,00"));
    EXPECT_EQ(screen.totalText(QStringLiteral("Kalan :")), QStringLiteral("1.200,00"));
    // A filled new item without a total is refused and the screen stays; "İptal" drops it.
    screen.addItem();
    // Column 1 of the new row gets text but no amount.
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(1, 1), QStringLiteral("askerlik"), Qt::EditRole));
    screen.save();
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("DİKKAT.. Tutar Giriniz"));
    screen.cancel();
    // Cancelling drops the unsaved item; the two inserted items remain.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(), 2);
}

TEST_F(AttendanceScreens, TheNotificationShowsTheMonthsAmountsInTheMoneyFormatInJanuaryToo)
{
    exec(QStringLiteral("DELETE FROM ISCMAAS"));
    // For January 2026, the previous month is December 2025, so this row supplies the head count
    // of 1 across the year boundary.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 1, '1', '2025', 12, 999, 999)"));
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 1, '1', '2026', 1, 12345.6, 9876.5)"));
    m_session.ay = 1;
    ui::TFRMBILDIRIM screen(services::Workspace(d(), m_session));
    screen.activate();
    EXPECT_EQ(screen.boxText(QStringLiteral("Geçen Ay Personel Sayısı")), QStringLiteral("1"));
    EXPECT_EQ(screen.boxText(QStringLiteral("Tahakkuk Toplamı")), QStringLiteral("12.345,60"));
    EXPECT_EQ(screen.boxText(QStringLiteral("Ele Geçen")), QStringLiteral("9.876,50"));
}

// A worker counts as started in the month when he was hired in it or arrived at the institution in it,
// the 1st and the last day included; the screen names the month it counts.
TEST_F(AttendanceScreens, TheNotificationCountsWhoStartedThisMonthAndNamesTheMonth)
{
    const struct {
        const char* name;
        const char* igtar;
        const char* kgt;
        int arrived;
    } cases[] = {
        { "hired on the 1st, no arrival date", "2026-03-01", nullptr, 1 },
        { "hired on the last day", "2026-03-31", nullptr, 1 },
        { "arrived this month, hired earlier", "2019-05-02", "2026-03-15", 1 },
        { "hired the month before", "2026-02-28", nullptr, 0 },
        { "hired the next month", "2026-04-01", nullptr, 0 },
        { "neither date", nullptr, nullptr, 0 },
    };
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    // Both dates are cleared on every record, so only pk's dates can be counted.
    exec(QStringLiteral("UPDATE SICIL SET IGTAR=NULL, KGT=NULL"));
    m_session.calyil = QStringLiteral("2026");
    m_session.ay = 3;
    for (const auto& c : cases) {
        // QVariant(QMetaType(QMetaType::QDate)) binds a typed null date for a missing one.
        exec(QStringLiteral("UPDATE SICIL SET IGTAR=?, KGT=? WHERE PKAYNO=?"),
            { c.igtar ? QVariant(QDate::fromString(QString::fromLatin1(c.igtar), Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)),
                c.kgt ? QVariant(QDate::fromString(QString::fromLatin1(c.kgt), Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)), pk });
        // A new screen is built for each case, so it reads the dates just written.
        ui::TFRMBILDIRIM screen(services::Workspace(d(), m_session));
        screen.activate();
        EXPECT_EQ(screen.boxText(QStringLiteral("Bu Ay İçinde Giren")), QString::number(c.arrived)) << c.name;
        EXPECT_EQ(screen.periodText(), QStringLiteral("Dönem: MART 2026")) << c.name;
    }
}

TEST_F(AttendanceScreens, SeveranceShowsTheCeilingAndRefusesWithoutIt)
{
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE PKAYNO=?"), { pk });
    // 2016-01-04 to 2026-01-03 is exactly ten years.
    exec(QStringLiteral("UPDATE SICIL SET IGTAR='2016-01-04', ICTAR='2026-01-03' WHERE PKAYNO=?"), { pk });
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE) VALUES (1, ?, '1', '2025', 12, 2000)"), { pk });
    exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=50000 WHERE YIL='2026' AND DNM='1'"));
    ui::TFRMKIDTAZ screen(services::Workspace(d(), m_session));
    screen.activate();
    // Printing stays disabled until a computation succeeds.
    EXPECT_FALSE(screen.printButton()->isEnabled());
    ASSERT_TRUE(screen.compute(pk, 1)) << m_messages.texts.join(u'|').toStdString();
    EXPECT_EQ(screen.valueText(QStringLiteral("Hizmet Şüresi")), QStringLiteral("10 Yıl -0 Ay -0 Gün"));
    EXPECT_EQ(screen.valueText(QStringLiteral("TOPLAM")), QStringLiteral("60.000,00"));
    EXPECT_EQ(screen.valueText(QStringLiteral("Kıdem Tazminatı Tavanı")), QStringLiteral("50.000,00"));
    // 500,000 matches the 50,000 ceiling times 10 years, not the 60,000 total.
    EXPECT_EQ(screen.valueText(QStringLiteral("Yıl Tutarı")), QStringLiteral("500.000,00"));
    EXPECT_EQ(screen.valueText(QStringLiteral("İkramiye Tutarı")), QStringLiteral("104.000,00"));
    EXPECT_TRUE(screen.printButton()->isEnabled());

    exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=NULL WHERE YIL='2026' AND DNM='1'"));
    // With the ceiling removed, compute refuses.
    EXPECT_FALSE(screen.compute(pk, 1));
    // value(0) is the first message, since the earlier computation showed none.
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("DİKKAT! 2026/1. dönem kıdem tazminatı tavanı girilmemiş."));
    // A refusal clears the figures and disables printing again.
    EXPECT_EQ(screen.valueText(QStringLiteral("TOPLAM")), QString());
    EXPECT_FALSE(screen.printButton()->isEnabled());
}

} // namespace
