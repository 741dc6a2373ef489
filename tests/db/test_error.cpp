// Every failure of the server reaches the user as the program's Turkish line first and the server's
// own text after it: the kinds the callers act on, and no failure in English alone.
#include "db/error.h"

#include <gtest/gtest.h>

namespace {

using Kind = db::Error::Kind;

TEST(ServerErrors, ATurkishHeadlineComesBeforeTheServersText)
{
    const struct {
        const char* detail;
        Kind kind;
        const char* headline; // a part of the program's line
    } cases[] = {
        { "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 812", Kind::Busy, "başka bir iş istasyonunda" },
        { "lock conflict on no wait transaction\nUnable to complete network request", Kind::Busy, "başka bir iş istasyonunda" },
        { "violation of PRIMARY or UNIQUE KEY constraint \"PK_ISCMAAS\" on table \"ISCMAAS\"", Kind::UniqueKey, "zaten var" },
        { "connection shutdown\nUnable to execute query", Kind::ConnectionLost, "bağlantısı koptu" },
        { "Error reading data from the connection.", Kind::ConnectionLost, "bağlantısı koptu" },
        { "Unable to complete network request to host \"srv\".\nFailed to establish a connection.", Kind::Unavailable, "ulaşılamıyor" },
        { "database /veri/PERSONEL.GDB shutdown", Kind::Unavailable, "ulaşılamıyor" },
        { "I/O error during \"open\" operation for file \"/veri/YOK.GDB\"\nError while trying to open file\nNo such file or directory",
            Kind::NotFound, "VERİTABANI BULUNAMADI" },
        { "I/O error during \"read\" operation for file \"/veri/P.GDB\"", Kind::Damaged, "bozuk ya da okunamıyor" },
        { "operation was cancelled", Kind::Stopped, "İşlem durduruldu" },
        { "arithmetic exception, numeric overflow, or string truncation\nnumeric value is out of range", Kind::Other,
            "sunucusu işlemi yapamadı" },
    };
    for (const auto& c : cases) {
        const QString detail = QString::fromUtf8(c.detail);
        const db::Error e = db::Error::fromServerText(detail);
        EXPECT_EQ(e.kind, c.kind) << c.detail;
        EXPECT_TRUE(e.headline.contains(QString::fromUtf8(c.headline))) << c.detail << " -> " << e.headline.toStdString();
        EXPECT_EQ(e.text(), e.headline + u'\n' + detail) << c.detail;
    }
    // A screen finds the server's text at the end of the message to show it apart; a message that
    // only mentions it elsewhere, or none, has no such part.
    const db::Error busy = db::Error::fromServerText(QStringLiteral("lock conflict on no wait transaction"));
    const QString shown = QStringLiteral("DİKKAT! Kayıt yapılamadı.\n") + busy.text();
    EXPECT_EQ(db::serverDetailIn(shown), busy.detail);
    EXPECT_TRUE(db::serverDetailIn(busy.detail + QStringLiteral("\nDİKKAT!")).isEmpty());
    EXPECT_TRUE(db::serverDetailIn(QStringLiteral("DİKKAT! Dosya yok.")).isEmpty());
    // The program's own failures keep their text as it is.
    EXPECT_EQ(db::Error::other(QStringLiteral("DİKKAT! Dosya yok.")).text(), QStringLiteral("DİKKAT! Dosya yok."));
    EXPECT_TRUE(db::Error::fromServerText(QString()).text().isEmpty());
}

} // namespace
