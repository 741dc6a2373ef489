// "Bize Yazın" on the main menu: the screen names the support address of Genel Tanımlar, refuses an empty
// message, asks the mail password and sends the message with the clerk's file to a loopback sink.
#include "support/mail_sink.h"
#include "support/test_database.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/screen_registry.h"
#include "ui/shell/support_mail_screen.h"
#include "widget_testing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh TestDatabase and a RecordedMessages that collects the texts the screen
// shows. SetUp stops the test at once, naming the error, when the database could not be prepared.
class SupportMailScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Writes the mail settings into every PTANIM row: the host goes to MHOST, the sink's user to
    // MAIL and the support address to DMAIL. KURUM is fixed so that the subject prefix can be
    // checked. Callers wrap this helper in ASSERT_NO_FATAL_FAILURE because its ASSERTs only return
    // from the helper itself.
    void settings(const QString& host, const QString& support)
    {
        QSqlQuery q(t.database());
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE PTANIM SET MHOST=?, MAIL=?, DMAIL=?, KURUM='DENEME BELEDİYESİ'")));
        q.addBindValue(host);
        q.addBindValue(testing_support::kSinkUser);
        q.addBindValue(support);
        ASSERT_TRUE(q.exec());
    }

    testing_support::TestDatabase t;
    ui_testing::RecordedMessages messages;
};

// The whole registry is scanned without stopping early, because the test only needs the TFRMMAIL
// key to appear at least once.
TEST_F(SupportMailScreen, IsTheScreenOfBizeYazin)
{
    bool listed = false;
    for (const ui::ScreenEntry& e : ui::screenRegistry())
        listed = listed || e.key == QStringLiteral("TFRMMAIL");
    EXPECT_TRUE(listed);
}

TEST_F(SupportMailScreen, SendsTheMessageWithItsFileToTheSupportAddress)
{
    testing_support::MailSink sink;
    ASSERT_TRUE(sink.ready()) << sink.why().toStdString();
    // The host setting carries the sink's port after a colon, so the screen reaches the loopback
    // sink through that setting alone.
    ASSERT_NO_FATAL_FAILURE(settings(QStringLiteral("127.0.0.1:%1").arg(sink.port()), QStringLiteral("destek@kevra.test")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hata.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("satır 1\n");
    }
    ui::TFRMMAIL s(services::Workspace(t.database()));
    QStringList asked;
    // Both hooks replace the real dialogs. askPassword records the sender it was asked about, so
    // the test can check that it is the MAIL value, and then returns the sink's password.
    s.askPassword = [&](const QString& sender) {
        asked << sender;
        return testing_support::kSinkPassword;
    };
    s.chooseFile = [&] { return file; };
    s.activate();
    EXPECT_EQ(s.recipientLabel()->text(), QStringLiteral("destek@kevra.test"));

    // An empty message is refused before the password is asked.
    EXPECT_FALSE(s.send());
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("DİKKAT! Mesajınızı Yazınız...") });
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(sink.received(), 0);

    // Cleared so that the exact comparison after the successful send sees only that send's
    // message.
    messages.texts.clear();
    s.subjectEdit()->setText(QStringLiteral("Banka dosyası"));
    s.textEdit()->setPlainText(QStringLiteral("Dosya açılmıyor."));
    // Clicks every button labelled "…", which is how the clerk picks a file. The screen then takes
    // the path from chooseFile and puts it in the file field.
    for (QPushButton* b : s.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("…"))
            b->click();
    EXPECT_EQ(s.fileEdit()->text(), file);
    ASSERT_TRUE(s.send()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(asked, QStringList { testing_support::kSinkUser });
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("Gönderme İşlemi Tamamlandı..") });
    EXPECT_EQ(s.statusLabel()->text(), QStringLiteral("destek@kevra.test adresine gönderildi."));
    ASSERT_EQ(sink.received(), 1);
    EXPECT_EQ(sink.recipients(), QStringLiteral("destek@kevra.test"));
    // The sink runs this snippet over the received message m. The expected output shows three
    // things: the subject is KURUM, " - " and the typed subject; the body is the typed text; and
    // the one attachment carries only the file's name, not its folder.
    EXPECT_EQ(sink.python(QStringLiteral("print(m['subject']); print(m.get_body(('plain',)).get_content().strip());"
                                         "print(';'.join(a.get_filename() for a in m.iter_attachments()))")),
        QStringLiteral("DENEME BELEDİYESİ - Banka dosyası\nDosya açılmıyor.\nhata.txt\n"));
    // Sent: nothing is left to lose, so Çıkış asks nothing.
    EXPECT_FALSE(s.hasUnsavedChanges());
}

TEST_F(SupportMailScreen, AMissingSupportAddressIsNamedAndAPasswordNotGivenSendsNothing)
{
    // An empty QString leaves DMAIL without an address. Nothing in this test gets as far as
    // contacting port 25.
    ASSERT_NO_FATAL_FAILURE(settings(QStringLiteral("127.0.0.1:25"), QString()));
    ui::TFRMMAIL s(services::Workspace(t.database()));
    bool asked = false;
    s.askPassword = [&](const QString&) {
        asked = true;
        // An empty password is how the prompt reports that it was left, and send() then gives up.
        return QString();
    };
    s.activate();
    EXPECT_TRUE(s.recipientLabel()->text().startsWith(QStringLiteral("DİKKAT! Destek Mail Adresi tanımlı değil")))
        << s.recipientLabel()->text().toStdString();
    s.textEdit()->setPlainText(QStringLiteral("Merhaba"));
    EXPECT_FALSE(s.send());
    EXPECT_FALSE(asked);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("Genel Tanımlar")));

    // After the settings change, activate() is called again so the recipient is read anew before
    // the second send.
    ASSERT_NO_FATAL_FAILURE(settings(QStringLiteral("127.0.0.1:25"), QStringLiteral("destek@kevra.test")));
    s.activate();
    EXPECT_FALSE(s.send()); // the password prompt was left
    EXPECT_TRUE(asked);
    // The typed message is still there, and leaving asks first.
    EXPECT_TRUE(s.hasUnsavedChanges());
}

} // namespace
