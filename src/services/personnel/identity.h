#pragma once
// The identity query: an outside program asks the population registry and writes its answer into
// "NVI.TXT" in its own folder; we start it with an argument list, wait without blocking the caller's event
// loop, stop it by its own handle when it takes too long, and read the answer file.
#ifndef Q_MOC_RUN
#include "db/institution_rows.h"
#endif
#include "services/definitions/units.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace services {

inline const QString kIdentityProgram = QStringLiteral("Mernis.Kps.Sample.Net.WCF.EXE");
inline const QString kIdentityAnswerFile = QStringLiteral("NVI.TXT");
inline const QString kNoIdentityUser = QStringLiteral("Dikkat! NVI Giriş yetkiniz Yoktur.");
inline const QString kIdentityNumberMissing = QStringLiteral("Dikkat! TC Kimlik Numarası Girmelisiniz.");
inline const QString kIdentityNumberWrong = QStringLiteral("Dikkat! TC Kimlik Numarası Hatalı");
inline const QString kIdentityNotStarted = QStringLiteral("DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı.");
inline const QString kIdentityNoFile = QStringLiteral("DİKKAT! Dosya Bulunamadı..");
inline const QString kIdentityMismatch = QStringLiteral("Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var.");
constexpr int kIdentityTimeoutSeconds = 60;

// The answer's fields by the result screen's names (STTCK ... STICKAPI, LHATA); line 9 also as a date.
struct IdentityAnswer {
    QMap<QString, QString> fields;
    QDate birthDate;
    bool addressFound = false;
    QString value(const char* field) const { return fields.value(QString::fromLatin1(field)); }
};

struct IdentityOutcome {
    Outcome outcome = Outcome::Done; // Refused: the program's message about the number or the answer
    QString message;
    IdentityAnswer answer;
};

// The result screen's fields in the order of the answer file: {field, line}.
struct IdentityLine {
    const char* field;
    int line;
};
const std::vector<IdentityLine>& identityLines();

// The query program's folder: the setting, else the one the program always assumed.
QString identityFolder(const QString& nviyol);
// Reads an answer file for the number that was asked (steps of the answer's layout). Never throws away
// silently: every answer that cannot be used comes back Refused with its one Turkish line.
IdentityOutcome readIdentityAnswer(const QByteArray& bytes, const QString& queried);
// Before starting anything: the service user and the number as typed.
IdentityOutcome checkIdentityRequest(const QString& nviusr, const QString& tckno);

// "Belde Köy Mahalle Sokak DışKapı/İçKapı", each part only when there is one.
QString identityAddress(const IdentityAnswer& answer);

// What "F5-Aktar" copies into the registry record, each cut to its column; `cut` names the values that
// were longer than their column.
struct IdentityTransfer {
    QVariantMap values;
    QStringList cut;
};
IdentityTransfer identityTransfer(const IdentityAnswer& answer);

// One query: start(), then finished() once (answered, refused, failed, timed out or cancelled).
class IdentityQuery : public QObject {
    Q_OBJECT
public:
    explicit IdentityQuery(QObject* parent = nullptr);
    ~IdentityQuery() override;

    // Returns false (and emits nothing) when a query is already running.
    bool start(const QString& folder, const QString& user, const QString& password, const QString& tckno,
        int timeoutSeconds = kIdentityTimeoutSeconds);
    void cancel();
    bool running() const { return m_process != nullptr; }
    const IdentityOutcome& outcome() const { return m_outcome; }

signals:
    void finished(const services::IdentityOutcome& outcome);

private:
    void finish(IdentityOutcome outcome);
    void stopProcess();

    QPointer<QProcess> m_process;
    QTimer m_timer;
    QString m_folder, m_tckno;
    int m_timeout = kIdentityTimeoutSeconds;
    IdentityOutcome m_outcome;
};

// The whole query, waiting in a local event loop: for the command line.
IdentityOutcome runIdentityQuery(const QString& folder, const QString& user, const QString& password, const QString& tckno,
    int timeoutSeconds = kIdentityTimeoutSeconds);

// The institution's row, where the identity query's user and password are kept; none when it is missing.
std::optional<db::InstitutionSettings> institutionSettings(const QSqlDatabase& database, db::Error& error);

} // namespace services
