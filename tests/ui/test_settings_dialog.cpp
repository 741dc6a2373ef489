// Starting on a missing database: "VERİTABANI BULUNAMADI", then the settings dialog with its test lines
// and the checks of "F5-Kayıt"; "F6-Vazgeç" ends the program.
#include "db/connection.h"
#include "support/test_database.h"
#include "ui/shell/main_window.h"
#include "ui/shell/settings_dialog.h"
#include "widget_testing.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MissingDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui_testing::writeSettings({ { "YOL", empty.path() + QStringLiteral("/YOK") }, { "YIL", QStringLiteral("2025") } });
    }
    void TearDown() override { db::payrollConnection().close(); }

    QStringList testLines(ui::TFRMSYSTEM* d)
    {
        d->testButton()->click();
        return d->testOutput()->toPlainText().split(QLatin1Char('\n'));
    }

    QTemporaryDir empty;
    ui_testing::RecordedMessages messages;
};

TEST_F(MissingDatabase, SettingsDialogChecksAndCancelEndsTheProgram)
{
    ui::TFRMMENU w;
    w.openDatabase();
    ASSERT_TRUE(w.session().vtyok);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("VERİTABANI BULUNAMADI")));
    messages.texts.clear();

    ui_testing::whenShown<ui::TFRMSYSTEM>([&](ui::TFRMSYSTEM* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("VERİTABANI TANIMLARI"));
        EXPECT_EQ(d->yearEdit()->text(), QStringLiteral("2025"));
        EXPECT_EQ(d->fullNameEdit()->text(), empty.path() + QStringLiteral("/YOK/PERSONEL.GDB"));
        EXPECT_EQ(testLines(d), (QStringList { QStringLiteral("Test işlemi başladı....."),
                                    QStringLiteral("!!!!!!Dosya Adı Bulunamadı....."),
                                    QStringLiteral("!!!!!!Veritabanı Yolu Bulunamadı.....") }));
        d->saveButton()->click();
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Veritabanı Yolu Bulunamadı..!"));

        d->folderEdit()->setText(empty.path());
        EXPECT_EQ(d->fullNameEdit()->text(), empty.path() + QStringLiteral("/PERSONEL.GDB"));
        EXPECT_EQ(testLines(d), (QStringList { QStringLiteral("Test işlemi başladı....."),
                                    QStringLiteral("!!!!!!Dosya Adı Bulunamadı....."),
                                    QStringLiteral("Veritabanı Yolu Doğrulandı....."), QStringLiteral(".") }));
        d->saveButton()->click();
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Veritabanı Dosyası Bulunamadı..!"));

        d->serverEdit()->setText(QStringLiteral("srv1"));
        EXPECT_EQ(d->fullNameEdit()->text(), QStringLiteral("srv1:") + empty.path() + QStringLiteral("/PERSONEL.GDB"));
        d->serverEdit()->clear();

        // "Varsayılan Değerler" asks first; "Hayır" changes nothing.
        d->defaultsButton()->click();
        EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Mevcut Verilerin Değiştirilmesi Programın Çalışmasını "
                                                        "Engelleyebilir. Onaylıyormusunuz.?"));
        EXPECT_EQ(d->folderEdit()->text(), empty.path());
        messages.answers = { true };
        d->defaultsButton()->click();
        EXPECT_EQ(d->folderEdit()->text(), QDir::currentPath() + QStringLiteral("/DATA/ISCI"));
        EXPECT_EQ(d->yearEdit()->text(), QString::number(QDate::currentDate().year()));

        // The close button is "Vazgeç": the program ends without saving.
        d->close();
    });
    EXPECT_FALSE(w.runStartupSequence());
    EXPECT_TRUE(w.terminated());
    // Nothing was saved.
    EXPECT_EQ(ui_testing::userSettings().value(QStringLiteral("YOL")).toString(), empty.path() + QStringLiteral("/YOK"));
}

TEST_F(MissingDatabase, SavingAnExistingDatabaseGoesOnWithTheStartUp)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET UDUR='H', KURUM='KAYIT BELEDİYESİ', CYIL=NULL")));
    ui::TFRMMENU w;
    w.openDatabase();
    ui_testing::whenShown<ui::TFRMSYSTEM>([&](ui::TFRMSYSTEM* d) {
        d->folderEdit()->setText(t.folder());
        d->yearEdit()->setText(QStringLiteral("2024"));
        d->saveButton()->click();
    });
    ASSERT_TRUE(w.runStartupSequence()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.institutionCaption(), QStringLiteral("KAYIT BELEDİYESİ"));
    EXPECT_EQ(w.statusYear(), QStringLiteral("2024"));
    QSettings s = ui_testing::userSettings();
    EXPECT_EQ(s.value(QStringLiteral("YOL")).toString(), t.folder());
    EXPECT_EQ(s.value(QStringLiteral("YIL")).toString(), QStringLiteral("2024"));
}

} // namespace
