/*
 * Builds a MIME mail by hand and sends it over SMTP with libcurl. BankMail is mapped to
 * OutgoingMail by outgoing(). composeMail writes the headers, a base64 text part and an optional
 * base64 attachment. sendMail reads the attachment, composes the message and uploads it through
 * readUpload with the host and port parsed from MHOST. The recipient list is parsed the same way
 * for the To header and for the SMTP envelope.
 */
#include "services/files/mail.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>
#include <curl/curl.h>
#include <mutex>

namespace services {

QStringList mailRecipients(const QString& text)
{
    QStringList out;
    // Commas are turned into semicolons, then parts are trimmed and empty ones dropped; e.g. " a@x
    // , ;b@y" gives a@x and b@y.
    for (QString part : QString(text).replace(QLatin1Char(','), QLatin1Char(';')).split(QLatin1Char(';'))) {
        part = part.trimmed();
        if (!part.isEmpty())
            out << part;
    }
    return out;
}

QString mailHost(const QString& mhost)
{
    const QString h = mhost.trimmed();
    const qsizetype colon = h.lastIndexOf(QLatin1Char(':'));
    bool number = false;
    // The text after the last colon is cut off only when it parses as an integer and the colon is
    // not the first character; e.g. "smtp.x:587" gives "smtp.x", while "smtp.x" and ":587" stay
    // whole.
    if (colon > 0)
        h.mid(colon + 1).toInt(&number);
    return number ? h.left(colon) : h;
}

int mailPort(const QString& mhost)
{
    const QString h = mhost.trimmed();
    const qsizetype colon = h.lastIndexOf(QLatin1Char(':'));
    bool number = false;
    const int port = colon > 0 ? h.mid(colon + 1).toInt(&number) : 0;
    // A missing port or one outside 1..65535 gives kMailDefaultPort; e.g. "h:99999" gives the
    // default.
    return number && port > 0 && port < 65536 ? port : kMailDefaultPort;
}

QByteArray encodedWords(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return text.toLatin1();
    // Words of at most 45 bytes of UTF-8 (60 in base64), never splitting a character.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (const char32_t c : text.toStdU32String()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        // A character's UTF-8 bytes always go into one word. At most 45 bytes per word give 60
        // base64 characters, and 72 with the "=?UTF-8?B?" and "?=" wrapper; e.g. "ı" is 2 bytes,
        // so a word holds 22 of them (44 bytes), since 23 would make 46.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

namespace {

    QByteArray base64Lines(const QByteArray& data)
    {
        const QByteArray all = data.toBase64();
        QByteArray out;
        // Splits the base64 into lines of 76 characters, each ending in CR LF; empty data gives no
        // lines.
        for (qsizetype i = 0; i < all.size(); i += 76)
            out += all.mid(i, 76) + "\r\n";
        return out;
    }

    // Used for the filename* parameter, which needs percent-encoded UTF-8.
    QByteArray percentEncoded(const QString& name) { return name.toUtf8().toPercentEncoding(); }

} // namespace

namespace {

    OutgoingMail outgoing(const BankMail& m)
    {
        OutgoingMail o;
        o.host = m.host;
        o.sender = m.sender;
        o.password = m.password;
        o.senderName = m.senderName;
        // The subject is the sender name and the description; replyTo is left empty, so replies go
        // to the recipients.
        o.subject = m.senderName + QLatin1Char(' ') + m.description;
        o.text = m.description;
        o.recipients = m.recipients;
        o.filePath = m.filePath;
        o.timeLimitSeconds = m.timeLimitSeconds;
        return o;
    }

} // namespace

QByteArray composeMail(const OutgoingMail& m, const QByteArray& file, const QDateTime& now)
{
    // base64 never contains "_", so a boundary starting with "=_" cannot occur inside the encoded
    // parts; the UUID makes it differ between mails.
    const QByteArray boundary = "=_kevra_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    const QByteArray to = mailRecipients(m.recipients).join(QStringLiteral(", ")).toUtf8();
    const QByteArray replyTo = m.replyTo.trimmed().isEmpty() ? to : mailRecipients(m.replyTo).join(QStringLiteral(", ")).toUtf8();
    QByteArray out;
    out += "From: " + encodedWords(m.senderName) + " <" + m.sender.toUtf8() + ">\r\n";
    out += "To: " + to + "\r\n";
    out += "Reply-To: " + replyTo + "\r\n";
    out += "Subject: " + encodedWords(m.subject) + "\r\n";
    // The C locale gives English day and month names whatever the system locale is; the time is
    // converted to UTC to match "+0000".
    out += "Date: " + QLocale::c().toString(now.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " +0000\r\n";
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "@kevra.bordro>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(m.text.toUtf8());
    // The file bytes come from the caller; the name is given both as encoded words in "name" and
    // as percent-encoded UTF-8 in "filename*".
    if (!m.filePath.isEmpty()) {
        const QString name = QFileInfo(m.filePath).fileName();
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream; name=\"" + encodedWords(name) + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename*=UTF-8''" + percentEncoded(name) + "\r\n\r\n";
        out += base64Lines(file);
    }
    // The closing boundary ends the multipart body.
    out += "--" + boundary + "--\r\n";
    return out;
}

QByteArray composeBankMail(const BankMail& m, const QByteArray& file, const QDateTime& now)
{
    return composeMail(outgoing(m), file, now);
}

QString checkBankMail(const BankMail& m)
{
    // The checks run in this order, so only the first missing item is reported: file, then sender,
    // then description.
    if (m.filePath.trimmed().isEmpty())
        return kMailNoFile;
    if (m.sender.trimmed().isEmpty())
        return kMailNoSender;
    if (m.description.trimmed().isEmpty())
        return kMailNoDescription;
    return {};
}

namespace {

    struct Upload {
        const QByteArray* data;
        qsizetype at = 0;
    };

    size_t readUpload(char* buffer, size_t size, size_t count, void* user)
    {
        auto* u = static_cast<Upload*>(user);
        const qsizetype room = static_cast<qsizetype>(size * count);
        // Copies as much as curl's buffer holds from where the last call stopped; returning 0
        // tells curl that the message is complete.
        const qsizetype n = std::min(room, u->data->size() - u->at);
        if (n <= 0)
            return 0;
        memcpy(buffer, u->data->constData() + u->at, static_cast<size_t>(n));
        u->at += n;
        return static_cast<size_t>(n);
    }

} // namespace

QString sendBankMail(const BankMail& m) { return sendMail(outgoing(m)); }

QString sendMail(const OutgoingMail& m)
{
    QByteArray file;
    if (!m.filePath.isEmpty()) {
        QFile f(m.filePath);
        if (!f.open(QIODevice::ReadOnly))
            return kMailFailed + QStringLiteral("\n%1: dosya okunamadı").arg(m.filePath);
        file = f.readAll();
    }
    const QByteArray message = composeMail(m, file, QDateTime::currentDateTime());

    static std::once_flag once;
    // curl_global_init runs once per process, even when several threads send.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return kMailFailed;
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(mailHost(m.host)).arg(mailPort(m.host)).toUtf8();
    const QByteArray user = m.sender.toUtf8();
    QByteArray password = m.password.toUtf8();
    const QByteArray from = "<" + user + ">";
    curl_slist* rcpt = nullptr;
    for (const QString& r : mailRecipients(m.recipients))
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    Upload upload { &message };
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // CURLUSESSL_TRY uses STARTTLS when the server offers it and continues unencrypted otherwise.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m.timeLimitSeconds));
    // The connection phase gets at most 30 s, and the whole transfer gets timeLimitSeconds.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(m.timeLimitSeconds, 30)));
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    const CURLcode result = rcpt ? curl_easy_perform(curl) : CURLE_SEND_ERROR;
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    // The UTF-8 copy of the password is overwritten once curl has been cleaned up and no longer
    // uses it.
    password.fill('\0');
    if (result != CURLE_OK) {
        // curl's detailed error buffer is preferred; when it is empty, the generic text for the
        // result code is used.
        const QString reason = detail[0] ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(result));
        return kMailFailed + QLatin1Char('\n') + reason;
    }
    return {};
}

} // namespace services
