#pragma once
// Mail over SMTP with libcurl: the bank file (GONDER) and the clerk's message to support ("Bize Yazın").
// STARTTLS when the server offers it, the institution's address as user, a password that is used for this
// one login and kept nowhere, and a time limit.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace services {

inline const QString kMailSent = QStringLiteral("Gönderme İşlemi Tamamlandı..");
inline const QString kMailFailed = QStringLiteral("Gönderme İşleminde Hata Oluştu..");
inline const QString kMailNoSender = QStringLiteral("DİKKAT! Mail Adresinizi Giriniz...");
inline const QString kMailNoDescription = QStringLiteral("DİKKAT! Açıklama Bilgilerinizi Giriniz...");
inline const QString kMailNoFile = QStringLiteral("DİKKAT! Gönderilecek Dosyayı Seçiniz...");

inline constexpr int kMailDefaultPort = 8443;

struct BankMail {
    QString host; // MHOST: "host" or "host:port"
    QString sender; // MAIL: address and user name
    QString password;
    QString senderName; // KURUM
    QString description;
    QString recipients; // BMAIL: addresses separated by ";" or ","
    QString filePath;
    int timeLimitSeconds = 60;
};

// One mail as it goes out: a text and at most one file.
struct OutgoingMail {
    QString host; // MHOST: "host" or "host:port"
    QString sender; // MAIL: address and user name
    QString password;
    QString senderName; // KURUM
    QString subject;
    QString text;
    QString recipients; // addresses separated by ";" or ","
    QString replyTo; // empty: the recipients
    QString filePath; // empty: no attachment
    int timeLimitSeconds = 60;
};

// The message: sender name and subject encoded, the text, and the file as a base64 attachment under its
// own name when there is one.
QByteArray composeMail(const OutgoingMail& mail, const QByteArray& file, const QDateTime& now);
// Sends it; empty on success, else "Gönderme İşleminde Hata Oluştu.." (with the transport's reason on a
// second line; the password never appears in it).
QString sendMail(const OutgoingMail& mail);

// The addresses of BMAIL.
QStringList mailRecipients(const QString& text);
// Host and port of MHOST.
QString mailHost(const QString& mhost);
int mailPort(const QString& mhost);
// A header text as RFC 2047 encoded words (UTF-8, base64); plain ASCII stays as it is.
QByteArray encodedWords(const QString& text);

// The message: sender name and subject (KURUM + " " + description) encoded, recipients and reply-to from
// BMAIL, the description as text and the file as a base64 attachment under its own name.
QByteArray composeBankMail(const BankMail& mail, const QByteArray& file, const QDateTime& now);

// Empty when the refusals of the screen do not apply: a sender address, a description, a file.
QString checkBankMail(const BankMail& mail);
// Sends the mail; empty on success, else "Gönderme İşleminde Hata Oluştu.." (with the transport's
// reason on a second line; the password never appears in it).
QString sendBankMail(const BankMail& mail);

} // namespace services
