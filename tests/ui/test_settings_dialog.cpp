// The database settings dialog with its test lines and the checks of "F5-Kayıt"; "F6-Vazgeç" changes
// nothing. (Starting without a database shows the first-run assistant: test_first_run_assistant.cpp.)
#include "db/connection.h"
#include "db/settings.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"
#include "ui/shell/main_window.h"
#include "ui/shell/settings_dialog.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts from settings whose YOL is a "YOK" folder inside an empty temporary directory,
// a folder that is never created, so no database can be found until a test points somewhere else.
class MissingDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // YIL is the working year the dialog shows; the first test expects exactly this "2025" in
        // its year field.
        ui_testing::writeSettings({ { "YOL", empty.path() + QStringLiteral("/YOK") }, { "YIL", QStringLiteral("2025") } });
    }
    // Closes the payroll connection that a successful save or start-up may have opened, so the
    // next test does not begin with it still open.
    void TearDown() override { db::payrollConnection().close(); }

    // Presses "Test Et" and returns the output pane split at newlines, one entry per reported
    // line; the text is read after the click, so it reflects the fields as they stand at that
    // moment.
    QStringList testLines(ui::TFRMSYSTEM* d)
    {
        d->testButton()->click();
        return d->testOutput()->toPlainText().split(QLatin1Char('\n'));
    }

    // Owns the temporary directory for the whole test; the missing "/YOK" path in the settings is
    // built from it.
    QTemporaryDir empty;
    // Records message texts instead of showing boxes; questions with no queued answer are answered
    // no, as the toolkit test shows.
    ui_testing::RecordedMessages messages;
};

TEST_F(MissingDatabase, SettingsDialogChecksAndCancelChangesNothing)
{
    services::Session session;
    ui::TFRMSYSTEM dialog(session);
    // prepare fills the fields from the stored settings, so the year and path checked below are
    // the ones the fixture wrote.
    dialog.prepare();
    // The checks run inside the show handler because exec blocks until the modal dialog closes.
    ui_testing::whenShown<ui::TFRMSYSTEM>([&](ui::TFRMSYSTEM* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("VERİTABANI TANIMLARI"));
        EXPECT_EQ(d->yearEdit()->text(), QStringLiteral("2025"));
        // The full name is the folder plus "/PERSONEL.GDB"; with no server it has no "server:"
        // prefix.
        EXPECT_EQ(d->fullNameEdit()->text(), empty.path() + QStringLiteral("/YOK/PERSONEL.GDB"));
        // With neither folder nor file present, both checks fail and the output holds just the
        // start line and the two failures.
        EXPECT_EQ(testLines(d), (QStringList { QStringLiteral("Test işlemi başladı....."),
                                    QStringLiteral("!!!!!!Dosya Adı Bulunamadı....."),
                                    QStringLiteral("!!!!!!Veritabanı Yolu Bulunamadı.....") }));
        // A save with a missing folder is refused with a message, and the folder is reported
        // rather than the file.
        d->saveButton()->click();
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Veritabanı Yolu Bulunamadı..!"));

        // Once the folder exists the path check passes, but the file is still missing: the output
        // ends with a "." line and a save now reports the file.
        d->folderEdit()->setText(empty.path());
        EXPECT_EQ(d->fullNameEdit()->text(), empty.path() + QStringLiteral("/PERSONEL.GDB"));
        EXPECT_EQ(testLines(d), (QStringList { QStringLiteral("Test işlemi başladı....."),
                                    QStringLiteral("!!!!!!Dosya Adı Bulunamadı....."),
                                    QStringLiteral("Veritabanı Yolu Doğrulandı....."), QStringLiteral(".") }));
        d->saveButton()->click();
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Veritabanı Dosyası Bulunamadı..!"));

        // A server name adds a "srv1:" prefix to the full name; clearing it restores the local
        // form for the rest of the test.
        d->serverEdit()->setText(QStringLiteral("srv1"));
        EXPECT_EQ(d->fullNameEdit()->text(), QStringLiteral("srv1:") + empty.path() + QStringLiteral("/PERSONEL.GDB"));
        d->serverEdit()->clear();

        // "Varsayılan Değerler" asks first; "Hayır" changes nothing.
        d->defaultsButton()->click();
        // The first click finds no queued answer, so the question is answered no and the folder
        // keeps the typed value.
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Mevcut Verilerin Değiştirilmesi Programın Çalışmasını "
                                                        "Engelleyebilir. Onaylıyormusunuz.?"));
        EXPECT_EQ(d->folderEdit()->text(), empty.path());
        // With one yes queued, the second click resets the folder to DATA/ISCI under the current
        // directory and the year to the current calendar year.
        messages.answers = { true };
        d->defaultsButton()->click();
        EXPECT_EQ(d->folderEdit()->text(), QDir::currentPath() + QStringLiteral("/DATA/ISCI"));
        EXPECT_EQ(d->yearEdit()->text(), QString::number(QDate::currentDate().year()));

        // The close button is "Vazgeç": the program ends without saving.
        d->close();
    });
    // Closing the window counts as Cancelled, and the stored YOL is still the missing folder the
    // fixture wrote.
    EXPECT_EQ(dialog.exec(), ui::TFRMSYSTEM::Cancelled);
    // Nothing was saved.
    EXPECT_EQ(ui_testing::userSettings().value(QStringLiteral("YOL")).toString(), empty.path() + QStringLiteral("/YOK"));
}

TEST_F(MissingDatabase, SavingAnExistingDatabaseGoesOnWithTheStartUp)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // The institution name set here is what the main window's caption must show once the start-up
    // goes on; CYIL is cleared.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET UDUR='H', KURUM='KAYIT BELEDİYESİ', CYIL=NULL")));
    ui::TFRMMENU w;
    // Opening with the fixture's settings finds no database, which the session records in vtyok.
    w.openDatabase();
    ASSERT_TRUE(w.session().vtyok);
    // "Veritabanı Tanımları" of the main window's background menu.
    ui_testing::whenShown<ui::TFRMSYSTEM>([&](ui::TFRMSYSTEM* d) {
        d->folderEdit()->setText(t.folder());
        d->yearEdit()->setText(QStringLiteral("2024"));
        // Saving an existing folder and year closes the dialog and lets the main window continue
        // its start-up, which sets basladi.
        d->saveButton()->click();
    });
    w.openDatabaseSettings();
    // If the start-up stopped, the recorded messages are joined with '|' to show why.
    ASSERT_TRUE(w.session().basladi) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.institutionCaption(), QStringLiteral("KAYIT BELEDİYESİ"));
    EXPECT_EQ(w.statusYear(), QStringLiteral("2024"));
    // The saved folder and year are read back from the stored user settings.
    QSettings s = ui_testing::userSettings();
    EXPECT_EQ(s.value(QStringLiteral("YOL")).toString(), t.folder());
    EXPECT_EQ(s.value(QStringLiteral("YIL")).toString(), QStringLiteral("2024"));
}

// The accounting database is set in the same dialog: its name follows the values and the working year,
// "Test Et" says in Turkish whether it opens, and "F5-Kayıt" writes it where the accounting program reads it.
TEST_F(MissingDatabase, TheAccountingDatabaseIsSetAndTestedInTheDialog)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QTemporaryDir accounting;
    // An empty string back means the accounting file was made; its name has the form the dialog
    // builds for layout "1" and year 2026.
    ASSERT_EQ(testing_support::makeVoucherAccounting(accounting.path() + QStringLiteral("/DFTX2026.GDB"), QStringLiteral("1")), QString());
    // The accounting program's own settings, cleared first so that earlier runs leave nothing,
    // then given layout "2" and the empty folder.
    QSettings defterix(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("DEFTERIX"));
    defterix.clear();
    defterix.setValue(QStringLiteral("VTSM"), QStringLiteral("2"));
    defterix.setValue(QStringLiteral("YOL"), empty.path());
    defterix.sync();

    services::Session session;
    ui::TFRMSYSTEM d(session);
    d.prepare();
    // prepare reads the accounting program's folder and layout into the dialog's accounting
    // fields.
    EXPECT_EQ(d.accountingFolderEdit()->text(), empty.path());
    EXPECT_EQ(d.accountingLayoutBox()->currentData().toString(), QStringLiteral("2"));
    // With layout "2" the name is DEFTERIX.GDB in the folder, with no year in it.
    EXPECT_EQ(d.accountingNameEdit()->text(), empty.path() + QStringLiteral("/DEFTERIX.GDB"));
    d.accountingTestButton()->click();
    // No such file exists in the empty folder, so the accounting test reports it as not found.
    EXPECT_TRUE(d.testOutput()->toPlainText().contains(QStringLiteral("!!!!!!Muhasebe Veritabanı Dosyası Bulunamadı.....")))
        << d.testOutput()->toPlainText().toStdString();

    d.accountingFolderEdit()->setText(accounting.path());
    // Index 0 is the layout saved as "1"; together with year 2026 it turns the name into
    // DFTX2026.GDB.
    d.accountingLayoutBox()->setCurrentIndex(0);
    d.yearEdit()->setText(QStringLiteral("2026"));
    EXPECT_EQ(d.accountingNameEdit()->text(), accounting.path() + QStringLiteral("/DFTX2026.GDB"));
    d.accountingTestButton()->click();
    const QStringList lines = d.testOutput()->toPlainText().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Muhasebe Veritabanı Bağlantısı Doğrulandı....."))) << lines.join(u'|').toStdString();
    // The institution code is read from the opened accounting database, so its presence shows the
    // connection really worked.
    EXPECT_TRUE(lines.contains(QStringLiteral("Kurum Kodu: 46.01.32"))) << lines.join(u'|').toStdString();

    // The identity folder is stored three ways: as nyol in the accounting settings, as nviyol in
    // the session, and as NVIYOL in the user settings.
    d.identityFolderEdit()->setText(accounting.path() + QStringLiteral("/nvi"));
    // The payroll folder must point at an existing database, otherwise the save would be refused
    // as in the first test.
    d.folderEdit()->setText(t.folder());
    d.saveButton()->click();
    // A save that goes through shows no message at all.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    const db::AccountingSettings saved = db::readAccountingSettings();
    EXPECT_EQ(saved.yol, accounting.path());
    EXPECT_EQ(saved.vtsm, QStringLiteral("1"));
    EXPECT_EQ(saved.nyol, accounting.path() + QStringLiteral("/nvi"));
    EXPECT_EQ(session.nviyol, accounting.path() + QStringLiteral("/nvi"));
    EXPECT_EQ(ui_testing::userSettings().value(QStringLiteral("NVIYOL")).toString(), accounting.path() + QStringLiteral("/nvi"));
}

} // namespace
