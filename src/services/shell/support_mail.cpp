/*
 * Sends the clerk's support message by mail. The host, the addresses and the institution name come
 * from the institution data. checkSupportMail refuses what cannot be sent, and sendSupportMail
 * builds the outgoing mail and hands it to sendMail. Each function returns an empty string on
 * success.
 */
#include "services/shell/support_mail.h"

#include "services/definitions/institution.h"
#include "services/files/mail.h"

#include <QFileInfo>

namespace services {

namespace {

    QString missing(const char* column)
    {
        // Names the setting by its caption and says where it is set. %1 is used twice: for the
        // caption and for the quoted field name.
        return QStringLiteral("DİKKAT! %1 tanımlı değil... %2 \"%1\" alanına yazınız.")
            .arg(institutionCaption(QString::fromLatin1(column)), kSupportSettingsPlace);
    }

} // namespace

QString readSupportMailSettings(const QSqlDatabase& database, SupportMailSettings& settings)
{
    InstitutionData data;
    if (const db::Error e = loadInstitution(database, data); !e.ok())
        return e.text();
    // Each value is trimmed, so a setting made only of spaces counts as not set.
    const auto value = [&](const char* column) { return data.values.value(QString::fromLatin1(column)).toString().trimmed(); };
    settings.host = value("MHOST");
    settings.sender = value("MAIL");
    settings.recipient = value("DMAIL");
    settings.institution = value("KURUM");
    return {};
}

QString checkSupportMail(const SupportMailSettings& settings, const SupportMessage& message)
{
    // Checks run in this order and stop at the first refusal: support address, sender address,
    // mail server, message text, then the attached file when one is named.
    if (settings.recipient.isEmpty())
        return missing("DMAIL");
    if (settings.sender.isEmpty())
        return missing("MAIL");
    if (settings.host.isEmpty())
        return missing("MHOST");
    if (message.text.trimmed().isEmpty())
        return QStringLiteral("DİKKAT! Mesajınızı Yazınız...");
    if (!message.filePath.isEmpty() && !QFileInfo(message.filePath).isFile())
        return QStringLiteral("DİKKAT! Eklenecek dosya bulunamadı: %1").arg(message.filePath);
    return {};
}

QString sendSupportMail(const SupportMailSettings& settings, const SupportMessage& message)
{
    OutgoingMail m;
    m.host = settings.host;
    m.sender = settings.sender;
    m.password = message.password;
    m.senderName = settings.institution;
    const QString subject = message.subject.trimmed().isEmpty() ? QStringLiteral("Bize Yazın") : message.subject.trimmed();
    // For example, institution "ABC" and an empty subject give "ABC - Bize Yazın"; without an
    // institution name the subject goes alone.
    m.subject = settings.institution.isEmpty() ? subject : settings.institution + QStringLiteral(" - ") + subject;
    m.text = message.text;
    m.recipients = settings.recipient;
    // Support answers the institution.
    m.replyTo = settings.sender;
    m.filePath = message.filePath;
    m.timeLimitSeconds = message.timeLimitSeconds;
    return sendMail(m);
}

} // namespace services
