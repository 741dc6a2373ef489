// support-mail as a script runs it: the message and its file reach the support address of the institution
// settings through a loopback sink; a missing address is refused (3), bad values are usage errors (2) and
// a server that is not there fails (1).
#include "support/cli_process.h"
#include "support/mail_sink.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The input is written and the channel closed before waiting, so a --password-stdin reader gets
// one line followed by end-of-file.
testing_support::CliResult run(const QStringList& args, const QString& home, const QByteArray& input)
{
    QProcess p;
    testing_support::startCli(p, home, args);
    p.write(input);
    p.closeWriteChannel();
    return testing_support::finishCli(p);
}

// There is no WHERE clause, so every PTANIM row gets the host, the sink user as MAIL, the support
// address as DMAIL and a fixed institution name. ASSERT in a void helper only returns from the
// helper, so the caller wraps it in ASSERT_NO_FATAL_FAILURE.
void setSettings(const QSqlDatabase& d, const QString& host, const QString& support)
{
    QSqlQuery q(d);
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE PTANIM SET MHOST=?, MAIL=?, DMAIL=?, KURUM='DENEME BELEDİYESİ'")));
    q.addBindValue(host);
    q.addBindValue(testing_support::kSinkUser);
    q.addBindValue(support);
    ASSERT_TRUE(q.exec());
}

TEST(SupportMailCli, SendsTheMessageAndFileAndRefusesWhatCannotGo)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QTemporaryDir home;
    testing_support::MailSink sink;
    // When the loopback sink cannot listen, why() says why and the test stops here.
    ASSERT_TRUE(sink.ready()) << sink.why().toStdString();
    const QString file = home.filePath(QStringLiteral("ekran.png"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three bytes are enough: only the attachment's file name is checked, never its content.
        f.write("PNG");
    }
    // The same password line goes to every case, including those refused before any password is
    // read.
    const QByteArray password = testing_support::kSinkPassword.toUtf8() + '\n';
    const QStringList base { QStringLiteral("support-mail"), QStringLiteral("--db"), t.path() };
    const QString sinkHost = QStringLiteral("127.0.0.1:%1").arg(sink.port());

    struct Case {
        const char* name;
        QString host, support;
        QStringList args;
        int code;
        QString shown; // on stdout for 0, else on stderr
    };
    const QStringList message { QStringLiteral("--message"), QStringLiteral("Bordroda hata var") };
    // Cases run in order. Missing --message, a missing --password-stdin or a missing --file are
    // usage errors (2). An empty DMAIL is refused (3). A port from freePort, where no server
    // listens, makes the send fail (1). Only the last case reaches the sink.
    const std::vector<Case> cases {
        { "no message", sinkHost, QStringLiteral("destek@kevra.test"), base, 2, QStringLiteral("--message") },
        { "no password option", sinkHost, QStringLiteral("destek@kevra.test"), base + message, 2, QStringLiteral("--password-stdin") },
        { "a file that is not there", sinkHost, QStringLiteral("destek@kevra.test"),
            base + message + QStringList { QStringLiteral("--file"), home.filePath(QStringLiteral("yok.txt")), QStringLiteral("--password-stdin") }, 2,
            QStringLiteral("yok.txt") },
        { "no support address", sinkHost, QString(), base + message + QStringList { QStringLiteral("--password-stdin") }, 3,
            QStringLiteral("DİKKAT! Destek Mail Adresi tanımlı değil") },
        { "no server there", QStringLiteral("127.0.0.1:%1").arg(testing_support::freePort()), QStringLiteral("destek@kevra.test"),
            base + message + QStringList { QStringLiteral("--password-stdin") }, 1, QStringLiteral("Gönderme İşleminde Hata Oluştu..") },
        { "sent with the file", sinkHost, QStringLiteral("destek@kevra.test"),
            base + message + QStringList { QStringLiteral("--subject"), QStringLiteral("Soru"), QStringLiteral("--file"), file, QStringLiteral("--password-stdin") },
            0, QStringLiteral("SENT\tdestek@kevra.test\nFILE\tekran.png\n") },
    };
    for (const Case& c : cases) {
        // The settings are rewritten before each case because the cases differ in host and support
        // address.
        ASSERT_NO_FATAL_FAILURE(setSettings(t.database(), c.host, c.support));
        const testing_support::CliResult r = run(c.args, home.path(), password);
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err.toStdString();
        if (c.code == 0) {
            // Success output is compared exactly: the SENT line with the address and the FILE line
            // with the attached file's name.
            EXPECT_EQ(r.out, c.shown) << c.name;
        } else {
            EXPECT_TRUE(r.err.contains(c.shown)) << c.name << "\n" << r.err.toStdString();
        }
        // The sink must show 0 messages after every refused case and 1 after the one successful
        // send.
        EXPECT_EQ(sink.received(), c.code == 0 ? 1 : 0) << c.name;
    }
    // The sink runs the Python snippet on the message it received as m. The subject joins the
    // institution name and --subject with " - ", and the only attachment is ekran.png.
    EXPECT_EQ(sink.python(QStringLiteral("print(m['subject']); print([a.get_filename() for a in m.iter_attachments()])")),
        QStringLiteral("DENEME BELEDİYESİ - Soru\n['ekran.png']\n"));
}

} // namespace
