// The bank file mailed to an SMTP sink on loopback: the attachment is the file's bytes, subject and
// sender are the Turkish texts, every BMAIL address receives it; a wrong password and a closed port fail.
#include "services/files/mail.h"
#include "support/mail_sink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::freePort;
using testing_support::MailSink;

// Builds a mail aimed at the given port on loopback. The sender name, description and password
// hold Turkish letters. The recipient text mixes a semicolon followed by a blank with a comma that
// has none, and the first test expects three addresses from it.
services::BankMail mail(int port, const QString& file)
{
    services::BankMail m;
    // The port rides in the host text after a colon; the third test shows mailHost and mailPort
    // splitting that form apart.
    m.host = QStringLiteral("127.0.0.1:%1").arg(port);
    m.sender = QStringLiteral("bordro@deneme.bel.tr");
    m.password = QStringLiteral("gizli-Şifre");
    m.senderName = QStringLiteral("DENEME BELEDİYESİ");
    m.description = QStringLiteral("MART 2026 İŞÇİ MAAŞLARI");
    m.recipients = QStringLiteral("banka@halk.test; ikinci@halk.test,üçüncü@halk.test");
    m.filePath = file;
    m.timeLimitSeconds = 20;
    return m;
}

TEST(MailToTheBank, TheSinkReceivesTheFileUnderItsNameWithTheTurkishTextsForEveryAddress)
{
    MailSink sink;
    ASSERT_TRUE(sink.ready()) << sink.why().toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BİRLEŞİK_12-MART.XLS"));
    QByteArray bytes;
    // Byte i is i*7 mod 256, so the 3000 bytes run through every value, including zero and those
    // above 127; for example i=37 gives 259 mod 256 = 3.
    for (int i = 0; i < 3000; ++i)
        bytes.append(static_cast<char>(i * 7 % 256));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    // An empty string means the mail went out; any failure comes back as message text instead.
    EXPECT_EQ(services::sendBankMail(mail(sink.port(), file)), QString());
    // The sink's text has one item per line: the subject, the sender's name, a line naming the
    // recipients, the attachment's name and the attachment's bytes in hex.
    const QStringList lines = sink.parsed().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5) << sink.parsed().toStdString();
    // The subject is the sender's name, a blank and then the description.
    EXPECT_EQ(lines[0], QStringLiteral("DENEME BELEDİYESİ MART 2026 İŞÇİ MAAŞLARI"));
    EXPECT_EQ(lines[1], QStringLiteral("DENEME BELEDİYESİ"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("ikinci@halk.test")));
    EXPECT_EQ(lines[3], QStringLiteral("BİRLEŞİK_12-MART.XLS"));
    // toHex writes two lowercase hex digits per byte, so this line holds 6000 characters.
    EXPECT_EQ(lines[4], QString::fromLatin1(bytes.toHex()));
    // The envelope keeps the typed order, and the address after a comma with no blank is still
    // split off as its own recipient.
    EXPECT_EQ(sink.recipients().split(QLatin1Char('\n')),
        (QStringList { QStringLiteral("banka@halk.test"), QStringLiteral("ikinci@halk.test"), QStringLiteral("üçüncü@halk.test") }));
}

TEST(MailToTheBank, AWrongPasswordAndAClosedPortFailWithTheProgramsMessage)
{
    MailSink sink;
    ASSERT_TRUE(sink.ready()) << sink.why().toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ISC_MART.TXT"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("H0001\r\n");
    f.close();
    services::BankMail wrong = mail(sink.port(), file);
    wrong.password = QStringLiteral("yanlis");
    const QString refused = services::sendBankMail(wrong);
    EXPECT_TRUE(refused.startsWith(services::kMailFailed)) << refused.toStdString();
    // The refusal text must not echo the password that was tried.
    EXPECT_FALSE(refused.contains(QStringLiteral("yanlis")));
    EXPECT_EQ(sink.received(), 0);
    // The port from freePort stands for a closed port, and its failure must carry the same
    // kMailFailed prefix as the refused login.
    const QString closed = services::sendBankMail(mail(freePort(), file));
    EXPECT_TRUE(closed.startsWith(services::kMailFailed)) << closed.toStdString();
}

TEST(MailToTheBank, HostPortRecipientsAndTheRefusalsBeforeSending)
{
    // A host written without ":port" gets port 8443.
    EXPECT_EQ(services::mailPort(QStringLiteral("mail.deneme.bel.tr")), 8443);
    EXPECT_EQ(services::mailPort(QStringLiteral("mail.deneme.bel.tr:587")), 587);
    EXPECT_EQ(services::mailHost(QStringLiteral("mail.deneme.bel.tr:587")), QStringLiteral("mail.deneme.bel.tr"));
    // Blanks around each address are trimmed, and the empty entries from ";;" and from the
    // trailing comma are dropped.
    EXPECT_EQ(services::mailRecipients(QStringLiteral(" a@b.c ;; d@e.f, ")), (QStringList { QStringLiteral("a@b.c"), QStringLiteral("d@e.f") }));
    // Port 1 and "/x" are never used, because checkBankMail only inspects the fields and sends
    // nothing.
    services::BankMail m = mail(1, QStringLiteral("/x"));
    m.sender.clear();
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoSender);
    m = mail(1, QStringLiteral("/x"));
    m.description = QStringLiteral("  ");
    // A description of blanks only counts as missing.
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoDescription);
    // The description is still blank here, yet the missing file is what gets reported, so the file
    // is checked before the description.
    m.filePath.clear();
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoFile);
}

} // namespace
