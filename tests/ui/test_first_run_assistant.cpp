// Starting without a database: the first-run assistant instead of an error box. A new database in a
// folder, an existing one opened (an older one upgraded after its backup), a wrong file refused; the
// settings are written only for a database that opened.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "support/test_database.h"
#include "ui/shell/first_run_assistant.h"
#include "ui/shell/main_window.h"
#include "ui/shell/settings_dialog.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using Assistant = ui::FirstRunAssistant;

// The settings point YOL to a folder that does not exist and YIL to 2026, so the main window's
// database open fails and the first-run assistant is shown; each test then checks whether YOL was
// rewritten.
class FirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A path inside the temporary folder that is never created.
        missing = empty.path() + QStringLiteral("/YOK");
        ui_testing::writeSettings({ { "YOL", missing }, { "YIL", QStringLiteral("2026") } });
    }
    // The payroll connection is closed after each test, so no test inherits a database opened by
    // the one before.
    void TearDown() override { db::payrollConnection().close(); }

    QString setting(const char* name) { return ui_testing::userSettings().value(QString::fromLatin1(name)).toString(); }

    // The start-up of the main window with `act` on the assistant; true when the start-up went on.
    bool startWith(ui::TFRMMENU& w, std::function<void(Assistant*)> act)
    {
        // The open has to fail first, with vtyok set, for the start-up to turn to the assistant.
        w.openDatabase();
        EXPECT_TRUE(w.session().vtyok);
        // The handler is registered before the start-up runs, so it acts on the assistant as soon
        // as it is shown.
        ui_testing::whenShown<Assistant>(std::move(act));
        return w.runStartupSequence();
    }

    QTemporaryDir empty;
    QString missing;
    ui_testing::RecordedMessages messages;
};

TEST_F(FirstRun, MissingDatabaseShowsTheAssistantWithATurkishReasonAndCancelEndsTheProgram)
{
    ui::TFRMMENU w;
    const bool started = startWith(w, [&](Assistant* a) {
        EXPECT_EQ(a->page(), Assistant::ChoosePage);
        // The program's line in front, the engine's own (English) text only under "Ayrıntılar".
        EXPECT_TRUE(a->problemText().startsWith(QStringLiteral("Ayarlardaki veritabanı açılamadı:\nVERİTABANI BULUNAMADI\n")
                        + missing + QStringLiteral("/PERSONEL.GDB")))
            << a->problemText().toStdString();
        EXPECT_FALSE(a->problemDetail().isEmpty());
        EXPECT_FALSE(a->problemText().contains(a->problemDetail()));
        // The window's close button does what its cancel button does, as on every screen.
        a->close();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_FALSE(started);
    // The main window is ended instead of going on without a database.
    EXPECT_TRUE(w.terminated());
    // No error box before or after it, and nothing written.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    // YOL still points to the missing folder.
    EXPECT_EQ(setting("YOL"), missing);
}

TEST_F(FirstRun, NewDatabaseInAFolderWithInstitutionAndDemoWorkersOpensTheMainWindow)
{
    // Neither folder exists; the assistant makes both, as the file check below shows.
    const QString folder = empty.path() + QStringLiteral("/yeni/bordro");
    ui::TFRMMENU w;
    const bool started = startWith(w, [&](Assistant* a) {
        a->createChoice()->click();
        EXPECT_EQ(a->page(), Assistant::CreatePage);
        a->folderEdit()->setText(folder);
        a->institutionEdit()->setText(QStringLiteral("DENEME BELEDİYESİ"));
        a->demoCheck()->setChecked(true);
        a->demoCount()->setValue(7);
        a->createButton()->click();
        // A successful create hides the assistant; on failure its problem text explains why.
        EXPECT_FALSE(a->isVisible()) << a->problemText().toStdString();
    });
    ASSERT_TRUE(started) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(w.institutionCaption(), QStringLiteral("DENEME BELEDİYESİ"));
    EXPECT_EQ(setting("YOL"), folder);
    // A local database leaves SRV empty.
    EXPECT_EQ(setting("SRV"), QString());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/PERSONEL.GDB")));
    // The seven demo workers requested become seven SICIL rows.
    EXPECT_EQ(scalar(db::payrollConnection().database(), QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt(), 7);
}

TEST_F(FirstRun, NewDatabaseNeverReplacesOneAndRefusesAnInstitutionNameTheDatabaseCannotHold)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    // KURUM is kept as raw bytes, so any change to the stored name shows.
    const QByteArray before = scalar(t.database(), QStringLiteral("SELECT KURUM FROM PTANIM")).toByteArray();
    // A plain file stands where a folder would have to be created, so making "dosya/alt" must
    // fail.
    QFile blocker(empty.path() + QStringLiteral("/dosya")); // a file where a folder would have to be made
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    services::Session session;
    // The assistant is built on its own, without the main window's start-up.
    Assistant a(session, {});
    a.createChoice()->click();
    struct Case {
        QString folder;
        QString institution;
        const char* problem;
    };
    // Refusals in turn: a folder that already holds a database, a name with a character the
    // database cannot hold, a folder that cannot be made, and no folder at all. Only the start of
    // the problem text is compared.
    const Case cases[] = {
        { t.folder(), QStringLiteral("X"), "DİKKAT! Bu klasörde zaten bir veritabanı var" },
        { empty.path() + QStringLiteral("/iki"), QStringLiteral("ŞEHİR ✓"), "Kurum Adı: " },
        { blocker.fileName() + QStringLiteral("/alt"), QString(), "DİKKAT! Klasör oluşturulamadı:" },
        { QString(), QString(), "DİKKAT! Veritabanının klasörünü seçiniz." },
    };
    for (const Case& c : cases) {
        a.folderEdit()->setText(c.folder);
        a.institutionEdit()->setText(c.institution);
        a.createButton()->click();
        EXPECT_TRUE(a.problemText().startsWith(QString::fromUtf8(c.problem))) << a.problemText().toStdString();
    }
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KURUM FROM PTANIM")).toByteArray(), before);
    // The refused name must leave no database file behind.
    EXPECT_FALSE(QFileInfo::exists(empty.path() + QStringLiteral("/iki/PERSONEL.GDB")));
    EXPECT_EQ(setting("YOL"), missing);
}

TEST_F(FirstRun, ExistingDatabaseIsTestedThenOpened)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    // KURUM is set so that the main window's caption shows which database was opened.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET UDUR='H', KURUM='KAYIT BELEDİYESİ'")));
    ui::TFRMMENU w;
    const bool started = startWith(w, [&](Assistant* a) {
        a->openChoice()->click();
        EXPECT_EQ(a->page(), Assistant::OpenPage);
        a->localChoice()->setChecked(true);
        a->fileEdit()->setText(t.path());
        a->testButton()->click();
        EXPECT_EQ(a->testResult()->text(), QStringLiteral("Veritabanı bağlantısı doğrulandı (sürüm 23.002)."));
        // A database already at the current version needs no upgrade, so the upgrade button stays
        // hidden.
        EXPECT_TRUE(a->upgradeButton()->isHidden());
        a->openButton()->click();
        EXPECT_FALSE(a->isVisible()) << a->problemText().toStdString();
    });
    ASSERT_TRUE(started) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(w.institutionCaption(), QStringLiteral("KAYIT BELEDİYESİ"));
    // YOL is set to the folder that holds the file, not to the file path.
    EXPECT_EQ(setting("YOL"), t.folder());
}

TEST_F(FirstRun, WrongFilesAreRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("metin"));
    QFile text(dir.path() + QStringLiteral("/metin/PERSONEL.GDB"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("bu bir veritabanı değil\n");
    text.close();
    QDir(dir.path()).mkpath(QStringLiteral("muhasebe"));
    const QString accounting = dir.path() + QStringLiteral("/muhasebe/PERSONEL.GDB");
    // An empty returned string means the accounting database was created; its file name is valid,
    // so only its content can get it refused.
    ASSERT_EQ(db::createAccountingDatabase(accounting, QString(), QStringLiteral("1")), QString());
    // A folder named like the database file.
    QDir(dir.path()).mkpath(QStringLiteral("klasor/PERSONEL.GDB"));

    struct Case {
        QString file;
        const char* headline; // the start of the program's line
        bool detail; // the server's text shown apart
    };
    // Only the text file reaches the server, so only it has a detail text; the other cases are
    // refused before that with the program's own line.
    const Case cases[] = {
        { dir.path() + QStringLiteral("/metin/BASKA.GDB"), "DİKKAT! Bordro veritabanı dosyasının adı PERSONEL.GDB olmalı (seçilen: BASKA.GDB).", false },
        { dir.path() + QStringLiteral("/yok/PERSONEL.GDB"), "DİKKAT! Veritabanı dosyası bulunamadı:", false },
        { dir.path() + QStringLiteral("/klasor/PERSONEL.GDB"), "DİKKAT! Bu bir klasör, veritabanı dosyası değil.", false },
        { text.fileName(), "DİKKAT!", true },
        { accounting, "DİKKAT! Bu dosya bir işçi bordrosu veritabanı değil", false },
        { QString(), "DİKKAT! Veritabanı dosyasını seçiniz.", false },
    };
    services::Session session;
    Assistant a(session, {});
    a.openChoice()->click();
    a.localChoice()->setChecked(true);
    for (const Case& c : cases) {
        a.fileEdit()->setText(c.file);
        a.openButton()->click();
        // None of these may leave the assistant Ready.
        EXPECT_NE(a.result(), Assistant::Ready) << c.file.toStdString();
        EXPECT_EQ(a.testResult()->text(), QStringLiteral("Veritabanı açılamadı.")) << c.file.toStdString();
        EXPECT_TRUE(a.problemText().startsWith(QString::fromUtf8(c.headline))) << c.file.toStdString() << "\n"
                                                                             << a.problemText().toStdString();
        EXPECT_EQ(!a.problemDetail().isEmpty(), c.detail) << c.file.toStdString();
        // The engine's English never stands in the headline.
        if (c.detail) {
            EXPECT_FALSE(a.problemText().contains(a.problemDetail()));
        }
    }
    EXPECT_EQ(setting("YOL"), missing);
    // A refused file leaves the payroll connection closed.
    EXPECT_FALSE(db::payrollConnection().isOpen());
}

TEST_F(FirstRun, OlderDatabaseIsUpgradedAfterItsBackupThenOpened)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    // VER is set to an older version, so the test offers the upgrade.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET UDUR='H', VER='22.008'")));
    t.close(); // the upgrade needs to be the database's only user
    ui::TFRMMENU w;
    const bool started = startWith(w, [&](Assistant* a) {
        a->openChoice()->click();
        a->localChoice()->setChecked(true);
        a->fileEdit()->setText(t.path());
        a->testButton()->click();
        EXPECT_TRUE(a->testResult()->text().startsWith(QStringLiteral("Bu veritabanı eski sürümde (22.008)."))) << a->testResult()->text().toStdString();
        EXPECT_FALSE(a->upgradeButton()->isHidden());
        a->upgradeButton()->click();
        // The message names the backup, made in the database's own folder before the upgrade.
        EXPECT_TRUE(a->testResult()->text().startsWith(QStringLiteral("Veritabanı güncellendi. Yedeği: ") + t.folder()))
            << a->testResult()->text().toStdString() << a->problemText().toStdString();
        a->openButton()->click();
        EXPECT_FALSE(a->isVisible()) << a->problemText().toStdString();
    });
    ASSERT_TRUE(started) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(db::payrollConnection().database(), QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    // Exactly one backup file is expected from the upgrade.
    const QStringList backups = QDir(t.folder()).entryList({ QStringLiteral("PERSONEL_*.fbk") }, QDir::Files);
    EXPECT_EQ(backups.size(), 1) << QDir(t.folder()).entryList().join(u' ').toStdString();
    EXPECT_EQ(setting("YOL"), t.folder());
}

// The settings dialog leads to the assistant; a database opened there saves the dialog.
TEST_F(FirstRun, SettingsDialogOpensTheAssistant)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    services::Session session;
    ui::TFRMSYSTEM dialog(session);
    dialog.prepare();
    // The assistant's handler is registered inside the dialog's handler, before the click that
    // shows the assistant.
    ui_testing::whenShown<ui::TFRMSYSTEM>([&](ui::TFRMSYSTEM* d) {
        ui_testing::whenShown<Assistant>([&](Assistant* a) {
            // Opened from the settings, the assistant has no start-up failure to report.
            EXPECT_TRUE(a->problemText().isEmpty());
            a->openChoice()->click();
            a->localChoice()->setChecked(true);
            a->fileEdit()->setText(t.path());
            a->openButton()->click();
        });
        d->assistantButton()->click();
    });
    // A database opened in the assistant makes the dialog end as saved.
    EXPECT_EQ(dialog.exec(), ui::TFRMSYSTEM::Saved);
    // vtyok is cleared once a database has opened.
    EXPECT_FALSE(session.vtyok);
    EXPECT_EQ(setting("YOL"), t.folder());
}

} // namespace
