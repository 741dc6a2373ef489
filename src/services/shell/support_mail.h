#pragma once
// "Bize Yazın": the clerk's message, with a file when he adds one, to the support address of the
// institution settings (DMAIL), sent from the institution's address (MAIL) through its mail server
// (MHOST) by the same path as the bank mail.
#include <QSqlDatabase>
#include <QString>

namespace services {

// Where each setting is made, for the messages that name a missing one.
inline const QString kSupportSettingsPlace = QStringLiteral("TANIMLAR > Genel Tanımlar > Genel Tanımlar sayfası");

struct SupportMailSettings {
    QString host; // MHOST
    QString sender; // MAIL
    QString recipient; // DMAIL
    QString institution; // KURUM
};

// Reads MHOST, MAIL, DMAIL and KURUM; the error text, empty on success.
QString readSupportMailSettings(const QSqlDatabase& database, SupportMailSettings& settings);

struct SupportMessage {
    QString subject; // empty: "Bize Yazın"
    QString text;
    QString filePath; // empty: no file
    QString password; // of MAIL, for this one login
    int timeLimitSeconds = 60;
};

// Empty when the message may go; else the refusal naming what is missing and where it is set.
QString checkSupportMail(const SupportMailSettings& settings, const SupportMessage& message);
// Sends it; empty on success, else the mail path's failure text.
QString sendSupportMail(const SupportMailSettings& settings, const SupportMessage& message);

} // namespace services
