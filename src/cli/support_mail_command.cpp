// support-mail: "Bize Yazın" without a screen: a message, with a file when one is given, to the support
// address of the institution settings.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/files/mail.h"
#include "services/shell/support_mail.h"

#include <QFileInfo>
#include <QTextStream>

namespace cli {

// Validates the options, reads the password from stdin, then reads the support mail settings from
// the database. It checks the message against those settings and sends it, printing the recipient
// and any attached file's name.
int runSupportMail(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("message"), QStringLiteral("subject"), QStringLiteral("file") },
        { QStringLiteral("password-stdin") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("message"));
    // A message made only of whitespace counts as empty.
    if (o.ok() && o.value(QStringLiteral("message")).trimmed().isEmpty())
        o.fail(QStringLiteral("--message: boş olamaz"));
    if (o.ok() && o.has(QStringLiteral("file")) && !QFileInfo(o.value(QStringLiteral("file"))).isFile())
        o.fail(QStringLiteral("--file: dosya bulunamadı: %1").arg(o.value(QStringLiteral("file"))));
    // The password is never taken on the command line. --password-stdin must be given.
    if (o.ok() && !o.has(QStringLiteral("password-stdin")))
        o.fail(QStringLiteral("--password-stdin: parola standart girdiden okunur; bu seçenek gerekli"));
    if (!o.ok())
        return usageError(QStringLiteral("support-mail"), o.error());
    QTextStream in(stdin);
    services::SupportMessage m;
    // Only the first line of standard input is taken as the password. It is read before the
    // database is opened.
    m.password = in.readLine();
    m.text = o.value(QStringLiteral("message"));
    m.subject = o.value(QStringLiteral("subject"));
    m.filePath = o.value(QStringLiteral("file"));
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    services::SupportMailSettings settings;
    // A settings read error exits Failed. A rejection by checkSupportMail exits Refused. A send
    // error exits Failed.
    if (const QString error = services::readSupportMailSettings(*workspace, settings); !error.isEmpty()) {
        err(error);
        return Failed;
    }
    if (const QString refused = services::checkSupportMail(settings, m); !refused.isEmpty()) {
        err(refused);
        return Refused;
    }
    if (const QString error = services::sendSupportMail(settings, m); !error.isEmpty()) {
        err(error);
        return Failed;
    }
    out(QStringLiteral("SENT\t%1").arg(settings.recipient));
    if (!m.filePath.isEmpty())
        out(QStringLiteral("FILE\t%1").arg(QFileInfo(m.filePath).fileName()));
    return Ok;
}

} // namespace cli
