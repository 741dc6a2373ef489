#pragma once
// An SMTP sink on loopback for the mail tests (tests/services/mail_sink.py), on a port the OS chose, with
// one user and password: each received mail is kept as a file the test reads back.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

inline const QString kSinkUser = QStringLiteral("bordro@deneme.bel.tr");
inline const QString kSinkPassword = QStringLiteral("gizli-Şifre");

// A port the OS had free a moment ago.
inline int freePort()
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
                m_folder.path(), kSinkUser, kSinkPassword });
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
        return python(QStringLiteral("a=[p for p in m.iter_attachments()][0]\n"
                                     "print(m['subject']); print(m['from'].addresses[0].display_name); print(m['reply-to'])\n"
                                     "print(a.get_filename()); print(a.get_content().hex())\n"));
    }
    // Runs `script` on the first mail, read as `m` by Python's email package; what it prints.
    QString python(const QString& script) const
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-c"),
                QStringLiteral("import email,email.policy,sys\n"
                               "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n")
                    + script,
                m_folder.filePath(QStringLiteral("1.eml")) });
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

} // namespace testing_support
