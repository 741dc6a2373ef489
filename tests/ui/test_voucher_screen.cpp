// TFRMNAKIT1 as a clerk uses it: the computed lines and totals, amount cells that take numbers only,
// "Yeniden Hesapla", the questions of "Muhasebeye Aktar" and the number it shows, the refusal of an empty
// payroll, and a screen without the accounting database.
#include "db/connection.h"
#include "db/error.h"
#include "ui/accounting/voucher_screen.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// SetUp adds the voucher samples and creates an accounting database file in a temporary folder. It
// then opens the accounting connection on that file and sets the session's year 2026, month 3 and
// user 1.
class VoucherScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_EQ(testing_support::addVoucherSamples(t.database()), QString());
        acc = folder.path() + QStringLiteral("/DEFTERIX.GDB");
        ASSERT_EQ(testing_support::makeVoucherAccounting(acc, QStringLiteral("2")), QString());
        ASSERT_EQ(db::accountingConnection().open({ acc, QStringLiteral("SYSDBA"), QString() }), QString());
        session.calyil = QStringLiteral("2026");
        session.ay = 3;
        session.usrno = 1;
        session.iodemebkod = 9;
        session.asucistisna = QStringLiteral("E");
    }
    // The accounting connection is reached through db::accountingConnection() rather than owned by
    // the fixture. Closing it here keeps one test's file from leaking into the next.
    void TearDown() override { db::accountingConnection().close(); }

    testing_support::TestDatabase t { 0 };
    QTemporaryDir folder;
    QString acc;
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(VoucherScreen, LinesTotalsEditsAndTransfer)
{
    // Mode 1 is the voucher built from the sample payroll.
    ui::TFRMNAKIT1 screen(services::Workspace(t.database(), session), 1, 1, 3, u'N', nullptr);
    ASSERT_TRUE(screen.HESAPLA()) << messages.texts.join(u'\n').toStdString();
    QAbstractItemModel* model = screen.grid()->model();
    ASSERT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("H.No"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("46"));
    EXPECT_EQ(model->index(0, 14).data().toString(), QStringLiteral("1.850,00"));
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    // Amount cells take numbers only.
    EXPECT_FALSE(model->setData(model->index(0, 14), QStringLiteral("on bin"), Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(0, 14), QStringLiteral("2.000,00"), Qt::EditRole));
    // yenidenHesapla recomputes the totals from the edited cell. Raising the row from 1.850,00 to
    // 2.000,00 yields an accrual of 2125 and a debit of 3925.
    screen.yenidenHesapla();
    EXPECT_EQ(screen.draft().totals.accrual, core::Money::lira(2125));
    EXPECT_EQ(screen.draft().totals.debit, core::Money::lira(3925));

    // The first question refused: nothing booked.
    screen.muhasebeyeAktar();
    EXPECT_EQ(messages.texts.last(), services::kVoucherTransferQuestion);
    EXPECT_EQ(scalar(db::accountingConnection().database(), QStringLiteral("SELECT COUNT(*) FROM YEVMIYE")).toInt(), 0);
    messages.answers = { true };
    // A "yes" books voucher 1. Its number goes into draft().stamp, and TAH holds the accrual of
    // 2125.
    screen.muhasebeyeAktar();
    EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("1 numaralı yevmiye yazıldı"))) << messages.texts.last().toStdString();
    EXPECT_EQ(screen.draft().stamp.yevno, 1);
    EXPECT_EQ(scalar(db::accountingConnection().database(), QStringLiteral("SELECT TAH FROM YEVMIYE")).toDouble(), 2125.0);
    // Again: both questions; "No" on the second keeps the voucher.
    messages.answers = { true, false };
    screen.muhasebeyeAktar();
    EXPECT_EQ(messages.texts.last(), services::kVoucherRepeatQuestion);
    EXPECT_EQ(scalar(db::accountingConnection().database(), QStringLiteral("SELECT KAYNO FROM YEVMIYE")).toInt(), 1);
    // The screen's rows in ISCQRNAK are gone after cikis.
    screen.cikis();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCQRNAK")).toInt(), 0);
}

// Mode 8, as the education aid's payroll opens it: its own rows under its own mapping; without them the
// bonus's rows of the month are not booked in their place.
TEST_F(VoucherScreen, TheEducationAidsVoucherBooksOnlyItsOwnRows)
{
    // runAll returns an empty string on success. These rows give payroll type '5' its own voucher
    // mapping with two definition lines.
    ASSERT_EQ(testing_support::runAll(t.database(),
                  { QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,BKOD0,CKOD) VALUES (1,'5','EĞİTİM YARDIMI ÖDEMESİ','02',5)"),
                      testing_support::definition(1, "5", 1, "630.01.03.05.01", 0, "B", "T", QStringLiteral("YEVTUT")),
                      testing_support::definition(1, "5", 2, "103.01", 0, "A", "C", QStringLiteral("NET")) }),
        QString());
    {
        // Scoped so this screen is destroyed before the next one is built. Without type-5 payroll
        // rows, mode 8 counts no rows, and the transfer ends with the no-payroll message.
        ui::TFRMNAKIT1 none(services::Workspace(t.database(), session), 8, 1, 3, u'N', nullptr);
        ASSERT_TRUE(none.HESAPLA()) << messages.texts.join(u'\n').toStdString();
        EXPECT_EQ(none.draft().payrollRows, 0);
        none.muhasebeyeAktar();
        EXPECT_EQ(messages.texts.last(), services::kVoucherNoPayroll);
    }
    // One type-5 row with YEVTUT 400, SSKMATRAH 380 and NET 330. YEVTUT becomes the accrual of
    // 400.
    ASSERT_EQ(testing_support::runAll(t.database(),
                  { testing_support::payrollRow(1, 1, "5", QStringLiteral("YEVTUT,SSKMATRAH,NET"), QStringLiteral("400,380,330")) }),
        QString());
    ui::TFRMNAKIT1 screen(services::Workspace(t.database(), session), 8, 1, 3, u'N', nullptr);
    ASSERT_TRUE(screen.HESAPLA()) << messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(screen.draft().turu, QStringLiteral("EĞİTİM YARDIMI"));
    EXPECT_EQ(screen.draft().payrollRows, 1);
    EXPECT_EQ(screen.draft().totals.accrual, core::Money::lira(400));
    messages.answers = { true };
    screen.muhasebeyeAktar();
    EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("1 numaralı yevmiye yazıldı"))) << messages.texts.last().toStdString();
    // Only the aid's own payroll row is stamped with YEVNO 1, and its TUR is '5'.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YEVNO=1")).toInt(), 1);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT TUR FROM ISCMAAS WHERE YEVNO=1")).toString(), QStringLiteral("5"));
}

TEST_F(VoucherScreen, AnEmptyPayrollAndAMissingAccountingDatabase)
{
    // With every type-4 row deleted, the mode-4 voucher finds no payroll and transfer is refused.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='4'") }), QString());
    ui::TFRMNAKIT1 overtime(services::Workspace(t.database(), session), 4, 1, 3, u'N', nullptr);
    ASSERT_TRUE(overtime.HESAPLA());
    overtime.muhasebeyeAktar();
    EXPECT_EQ(messages.texts.last(), services::kVoucherNoPayroll);

    // Both the open accounting connection and the session's accounting path are removed.
    db::accountingConnection().close();
    session.nviyol.clear();
    ui::TFRMNAKIT1 screen(services::Workspace(t.database(), session), 1, 1, 3, u'N', nullptr);
    // HESAPLA still succeeds and only adds a warning about the missing accounting database.
    ASSERT_TRUE(screen.HESAPLA());
    EXPECT_TRUE(screen.draft().warnings.join(u' ').contains(QStringLiteral("Muhasebe veritabanına bağlanılamadı")));
    messages.answers = { true };
    screen.muhasebeyeAktar();
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("Muhasebe veritabanına bağlanılamadı"))) << messages.texts.last().toStdString();
    // The server's English words close the message, where the box puts them under "Ayrıntılar", and
    // never reach the screen's own warning line.
    const QString detail = db::serverDetailIn(messages.texts.last());
    ASSERT_FALSE(detail.isEmpty()) << messages.texts.last().toStdString();
    EXPECT_FALSE(screen.draft().warnings.join(u' ').contains(detail)) << screen.draft().warnings.join(u' ').toStdString();
}

} // namespace
