// The bank file mailed to an SMTP sink on loopback: the attachment is the file's bytes, subject and
// sender are the Turkish texts, every BMAIL address receives it; a wrong password and a closed port fail.
#include "services/files/mail.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A port the OS had free a moment ago.
int freePort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    return s.serverPort();
}

// The sink, started for one test and stopped by its own process id.
class MailSink {
public:
    MailSink()
    {
        m_port = freePort();
        m_process.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(MAIL_SINK), QString::number(m_port),
                m_folder.path(), QStringLiteral("bordro@deneme.bel.tr"), QStringLiteral("gizli-Şifre") });
        // Wait for the line that says it listens; a sink that could not start says why on stderr.
        QByteArray said;
        while (!said.contains("READY") && m_process.waitForReadyRead(20000))
            said += m_process.readAllStandardOutput();
        m_ready = said.contains("READY");
        if (!m_ready)
            m_why = QString::fromUtf8(said + m_process.readAllStandardError());
    }
    ~MailSink()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }
    const QString& why() const { return m_why; }
    int port() const { return m_port; }
    // The message file of the first mail, decoded and parsed by Python's own email package.
    QString parsed() const
    {
        const QString script = QStringLiteral(
            "import email,email.policy,sys,hashlib\n"
            "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
            "a=[p for p in m.iter_attachments()][0]\n"
            "print(m['subject']); print(m['from'].addresses[0].display_name); print(m['reply-to'])\n"
            "print(a.get_filename()); print(a.get_content().hex())\n");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, m_folder.filePath(QStringLiteral("1.eml")) });
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }
    QString recipients() const
    {
        QFile f(m_folder.filePath(QStringLiteral("1.rcpt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    qsizetype received() const { return QDir(m_folder.path()).entryList({ QStringLiteral("*.eml") }).size(); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
    bool m_ready = false;
    QString m_why;
};

services::BankMail mail(int port, const QString& file)
{
    services::BankMail m;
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
    for (int i = 0; i < 3000; ++i)
        bytes.append(static_cast<char>(i * 7 % 256));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    EXPECT_EQ(services::sendBankMail(mail(sink.port(), file)), QString());
    const QStringList lines = sink.parsed().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5) << sink.parsed().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("DENEME BELEDİYESİ MART 2026 İŞÇİ MAAŞLARI"));
    EXPECT_EQ(lines[1], QStringLiteral("DENEME BELEDİYESİ"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("ikinci@halk.test")));
    EXPECT_EQ(lines[3], QStringLiteral("BİRLEŞİK_12-MART.XLS"));
    EXPECT_EQ(lines[4], QString::fromLatin1(bytes.toHex()));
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
    EXPECT_FALSE(refused.contains(QStringLiteral("yanlis")));
    EXPECT_EQ(sink.received(), 0);
    const QString closed = services::sendBankMail(mail(freePort(), file));
    EXPECT_TRUE(closed.startsWith(services::kMailFailed)) << closed.toStdString();
}

TEST(MailToTheBank, HostPortRecipientsAndTheRefusalsBeforeSending)
{
    EXPECT_EQ(services::mailPort(QStringLiteral("mail.deneme.bel.tr")), 8443);
    EXPECT_EQ(services::mailPort(QStringLiteral("mail.deneme.bel.tr:587")), 587);
    EXPECT_EQ(services::mailHost(QStringLiteral("mail.deneme.bel.tr:587")), QStringLiteral("mail.deneme.bel.tr"));
    EXPECT_EQ(services::mailRecipients(QStringLiteral(" a@b.c ;; d@e.f, ")), (QStringList { QStringLiteral("a@b.c"), QStringLiteral("d@e.f") }));
    services::BankMail m = mail(1, QStringLiteral("/x"));
    m.sender.clear();
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoSender);
    m = mail(1, QStringLiteral("/x"));
    m.description = QStringLiteral("  ");
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoDescription);
    m.filePath.clear();
    EXPECT_EQ(services::checkBankMail(m), services::kMailNoFile);
}

} // namespace
