// "Bize Yazın" through the mail path to an SMTP sink on loopback: the message reaches the support address
// of the institution settings from the institution's address, with the file when there is one, and a
// missing setting is refused naming where it is set.
#include "services/shell/support_mail.h"
#include "support/mail_sink.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::MailSink;

services::SupportMailSettings settings(int port)
{
    return { QStringLiteral("127.0.0.1:%1").arg(port), testing_support::kSinkUser, QStringLiteral("destek@kevra.test"),
        QStringLiteral("DENEME BELEDİYESİ") };
}

services::SupportMessage message(const QString& file = {})
{
    services::SupportMessage m;
    m.subject = QStringLiteral("Bordro sorusu");
    m.text = QStringLiteral("Şubat ayının bordrosunda İŞSİZLİK primi çıkmıyor.\nTeşekkürler.");
    m.filePath = file;
    m.password = testing_support::kSinkPassword;
    m.timeLimitSeconds = 20;
    return m;
}

TEST(SupportMail, TheMessageAndItsFileReachTheSupportAddress)
{
    // Each pass starts its own sink, so a count of 1 in received() can only come from this pass's
    // single send.
    for (const bool withFile : { false, true }) {
        SCOPED_TRACE(withFile ? "with a file" : "without a file");
        MailSink sink;
        // If the sink cannot start, the pass stops here and prints the sink's own reason.
        ASSERT_TRUE(sink.ready()) << sink.why().toStdString();
        QTemporaryDir dir;
        QString file;
        if (withFile) {
            // The file name has a non-ASCII letter, so the line-5 check below also shows that the
            // attachment's name survives encoding intact.
            file = dir.filePath(QStringLiteral("EKRAN_ÇIKTISI.PNG"));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The length is given explicitly because the bytes contain zeros, which would end a
            // plain C string early.
            f.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x01\x02", 11));
        }
        // The check must accept the valid pair first; an empty string is the success value for
        // both the check and the send.
        ASSERT_EQ(services::checkSupportMail(settings(sink.port()), message(file)), QString());
        EXPECT_EQ(services::sendSupportMail(settings(sink.port()), message(file)), QString());
        ASSERT_EQ(sink.received(), 1);
        EXPECT_EQ(sink.recipients(), QStringLiteral("destek@kevra.test"));
        // The sink runs this Python on the received message m and prints five lines: subject, From
        // address, Reply-To, plain body with line breaks shown as '|', and attachments as name=hex
        // joined by ';'.
        const QStringList lines = sink.python(QStringLiteral(
            "print(m['subject']); print(m['from'].addresses[0].addr_spec); print(m['reply-to'])\n"
            "print(m.get_body(('plain',)).get_content().strip().replace('\\n','|'))\n"
            "print(';'.join(a.get_filename()+'='+a.get_content().hex() for a in m.iter_attachments()))\n"))
                                      .split(QLatin1Char('\n'));
        // Guards the indexing below; on a short result the whole output is printed.
        ASSERT_GE(lines.size(), 5) << lines.join(u'\n').toStdString();
        // The institution name, " - " and the message subject make up the mail's subject.
        EXPECT_EQ(lines[0], QStringLiteral("DENEME BELEDİYESİ - Bordro sorusu"));
        // The sender set in settings() comes back as both the From address and the Reply-To.
        EXPECT_EQ(lines[1], testing_support::kSinkUser);
        EXPECT_EQ(lines[2], testing_support::kSinkUser);
        // The body is stripped before printing, so trailing whitespace after "Teşekkürler." does
        // not count.
        EXPECT_EQ(lines[3], QStringLiteral("Şubat ayının bordrosunda İŞSİZLİK primi çıkmıyor.|Teşekkürler."));
        // With no file, the join runs over zero attachments and prints an empty line.
        EXPECT_EQ(lines[4], withFile ? QStringLiteral("EKRAN_ÇIKTISI.PNG=89504e470d0a1a0a000102") : QString());
    }
}

TEST(SupportMail, RefusalsNameTheMissingSettingAndWhereItIsSet)
{
    const struct {
        const char* name;
        std::function<void(services::SupportMailSettings&, services::SupportMessage&)> change;
        const char* refusal;
    } cases[] = {
        { "no support address", [](auto& s, auto&) { s.recipient.clear(); }, "DİKKAT! Destek Mail Adresi tanımlı değil" },
        { "no institution address", [](auto& s, auto&) { s.sender.clear(); }, "DİKKAT! Kurum Mail Adresi tanımlı değil" },
        { "no mail server", [](auto& s, auto&) { s.host.clear(); }, "DİKKAT! Posta Sunucusu tanımlı değil" },
        { "no message", [](auto&, auto& m) { m.text = QStringLiteral("  \n"); }, "DİKKAT! Mesajınızı Yazınız..." },
        { "a file that is not there", [](auto&, auto& m) { m.filePath = QStringLiteral("/yok/dosya.txt"); },
            "DİKKAT! Eklenecek dosya bulunamadı: /yok/dosya.txt" },
    };
    // Each case starts from valid settings and a valid message and breaks exactly one thing, so
    // the refusal must name that thing; port 25 is only a value here, since only checkSupportMail
    // is called.
    for (const auto& c : cases) {
        services::SupportMailSettings s = settings(25);
        services::SupportMessage m = message();
        c.change(s, m);
        const QString refused = services::checkSupportMail(s, m);
        EXPECT_TRUE(refused.startsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << refused.toStdString();
        // Only the three missing-setting refusals must also say where the setting is entered; the
        // message and file refusals need not.
        if (QString::fromUtf8(c.refusal).contains(QStringLiteral("tanımlı değil"))) {
            EXPECT_TRUE(refused.contains(services::kSupportSettingsPlace)) << c.name;
        }
    }
}

TEST(SupportMail, TheSettingsAreReadFromGenelTanimlar)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlQuery q(t.database());
    // The UPDATE has no WHERE clause, so every PTANIM row gets these values.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "UPDATE PTANIM SET MHOST='posta.deneme.bel.tr:587', MAIL='bordro@deneme.bel.tr', DMAIL='destek@kevra.test', KURUM='DENEME BELEDİYESİ'")));
    services::SupportMailSettings s;
    // An empty string means the settings were read.
    ASSERT_EQ(services::readSupportMailSettings(t.database(), s), QString());
    // The host keeps its ":587" suffix as stored, with no split into host and port.
    EXPECT_EQ(s.host, QStringLiteral("posta.deneme.bel.tr:587"));
    EXPECT_EQ(s.sender, QStringLiteral("bordro@deneme.bel.tr"));
    EXPECT_EQ(s.recipient, QStringLiteral("destek@kevra.test"));
    EXPECT_EQ(s.institution, QStringLiteral("DENEME BELEDİYESİ"));
}

} // namespace
