/*
 * Sorts database failure texts into Error kinds by case-insensitive substring tests and gives each
 * kind a fixed headline. It also keeps a short, mutex-guarded list of server texts seen recently,
 * so that a message built by Error::text() can later be split back into headline and server
 * detail. fromSql and fromServerText both remember the detail first, then classify it with kindOf
 * and headlineFor. serverDetailIn finds a detail only if that detail passed through fromServerText
 * earlier in the same process.
 */
#include "db/error.h"

#include "db/interruption.h"

#include <QMutex>
#include <QSqlError>
#include <QStringList>

namespace db {

namespace {

    // The part is read as Latin-1 and compared without regard to case.
    bool has(const QString& text, const char* part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); }

    // The first matching test wins, so the order of the tests matters. "connection shutdown" is
    // taken as ConnectionLost before the Unavailable test for a bare "shutdown" is reached. Empty
    // or unmatched text gives Other.
    Error::Kind kindOf(const QString& t)
    {
        using K = Error::Kind;
        if (has(t, "deadlock") || has(t, "update conflicts with concurrent update") || has(t, "lock conflict")
            || has(t, "lock time-out"))
            return K::Busy;
        if (has(t, "operation was cancelled"))
            return K::Stopped;
        if (has(t, "connection shutdown") || has(t, "connection lost") || has(t, "Error reading data from the connection")
            || has(t, "Error writing data to the connection") || has(t, "connection reset") || has(t, "Broken pipe"))
            return K::ConnectionLost;
        // The bare "shutdown" here catches only the shutdown wordings that the ConnectionLost test
        // above has not already taken.
        if (has(t, "Unable to complete network request") || has(t, "Connection refused") || has(t, "shutdown")
            || has(t, "connection rejected") || has(t, "Failed to establish a connection"))
            return K::Unavailable;
        if (has(t, "violation of PRIMARY or UNIQUE KEY"))
            return K::UniqueKey;
        if (has(t, "transliterate") || has(t, "Cannot transliterate"))
            return K::Charset;
        if (has(t, "string right truncation"))
            return K::Truncation;
        if (has(t, "read-only") || has(t, "no permission for read-write access") || has(t, "Permission denied"))
            return K::ReadOnly;
        if (has(t, "Table unknown") || has(t, "Column unknown"))
            return K::NotPayrollDatabase;
        if (has(t, "No such file or directory"))
            return K::NotFound;
        if (has(t, "is not a valid database") || has(t, "File size is less than expected") || has(t, "Is a directory")
            || has(t, "database file appears corrupt") || has(t, "I/O error") || has(t, "unsupported on-disk structure")
            || has(t, "wrong page type"))
            return K::Damaged;
        return K::Other;
    }

} // namespace

// Returns an empty string for None and Other. fromServerText supplies its own generic line when
// the server text is not empty.
QString headlineFor(Error::Kind kind)
{
    using K = Error::Kind;
    switch (kind) {
    case K::Busy:
        return QStringLiteral("DİKKAT! Bu kayıtlar şu anda başka bir iş istasyonunda değiştiriliyor. "
                              "Biraz sonra yeniden deneyiniz.");
    case K::UniqueKey: return QStringLiteral("DİKKAT! Bu anahtarla bir kayıt zaten var.");
    case K::Charset:
        return QStringLiteral("DİKKAT! Metinde veritabanının karakter kümesinin (WIN1254) tutamadığı bir karakter var. "
                              "Kayıt yapılmadı.");
    case K::Truncation: return QStringLiteral("DİKKAT! Metin alanın uzunluğunu aşıyor.");
    case K::NotPayrollDatabase:
        return QStringLiteral("DİKKAT! Bu dosya bir işçi bordrosu veritabanı değil (beklenen tablo yok).");
    case K::Damaged: return QStringLiteral("DİKKAT! Veritabanı dosyası bozuk ya da okunamıyor.");
    case K::ReadOnly: return QStringLiteral("DİKKAT! Veritabanı dosyası salt okunur; yazma izni yok.");
    case K::NotFound: return QStringLiteral("VERİTABANI BULUNAMADI");
    // Stopped reuses the interruption module's wording, so the same text appears for both.
    case K::Stopped: return stoppedNothingChanged();
    case K::ConnectionLost:
        return QStringLiteral("DİKKAT! Veritabanı bağlantısı koptu; yarım kalan işlem kaydedilmedi. "
                              "Bağlantıyı (sunucuyu, ağı) denetleyip işlemi yeniden yapınız.");
    case K::Unavailable:
        return QStringLiteral("DİKKAT! Veritabanına ulaşılamıyor (sunucu çalışmıyor, ağ yok ya da veritabanı kapatılmış). "
                              "Sunucuyu ve adresi denetleyip yeniden deneyiniz (sunucu makinesinde Firebird sunucusu, "
                              "paket firebird3.0-server, kurulu ve çalışıyor olmalı).");
    case K::None:
    case K::Other: break;
    }
    return {};
}

// The newline between headline and detail is what serverDetailIn looks for when it splits the
// message again.
QString Error::text() const
{
    if (headline.isEmpty())
        return detail;
    if (detail.isEmpty())
        return headline;
    return headline + u'\n' + detail;
}

namespace {

    // The server's texts read lately, newest last: few failures are shown at a time.
    QMutex g_detailsMutex;
    // Holds at most 32 entries, with no duplicates and the newest last.
    QStringList g_details;

    // A repeated detail is moved to the end, so it is not the first to be evicted. Once the list
    // has more than 32 entries, the oldest are dropped from the front.
    void rememberDetail(const QString& detail)
    {
        if (detail.isEmpty())
            return;
        const QMutexLocker lock(&g_detailsMutex);
        g_details.removeAll(detail);
        g_details << detail;
        while (g_details.size() > 32)
            g_details.removeFirst();
    }

} // namespace

// Checks the newest entries first. A match needs the message to be longer than the detail, to end
// with it, and to have a newline just before it. For example, with D remembered, "H\nD" returns D,
// while a message that is just D returns nothing.
QString serverDetailIn(const QString& message)
{
    const QMutexLocker lock(&g_detailsMutex);
    for (qsizetype i = g_details.size() - 1; i >= 0; --i) {
        const QString& detail = g_details.at(i);
        if (message.size() > detail.size() && message.endsWith(detail) && message.at(message.size() - detail.size() - 1) == u'\n')
            return detail;
    }
    return {};
}

// An empty detail is not remembered and classifies as Other. The headline then stays empty, so
// text() is empty too, even though ok() is false.
Error Error::fromServerText(const QString& detail)
{
    rememberDetail(detail);
    const Kind k = kindOf(detail);
    // The server's own words are English: a line of ours always comes first.
    QString headline = headlineFor(k);
    if (headline.isEmpty() && !detail.isEmpty())
        headline = QStringLiteral("DİKKAT! Veritabanı sunucusu işlemi yapamadı; işlem kaydedilmedi.");
    return { k, headline, detail };
}

// There is no server detail, so nothing is remembered and text() is the headline alone.
Error Error::stopped() { return { Kind::Stopped, headlineFor(Kind::Stopped), {} }; }

// NoError gives a default Error whose kind is None, so ok() is true.
Error Error::fromSql(const QSqlError& error)
{
    if (error.type() == QSqlError::NoError)
        return {};
    return fromServerText(error.text());
}

} // namespace db
