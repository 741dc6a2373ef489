// The schema version check: what goes on, what ends the program, and where the upgrade steps plug in.
#include "services/shell/version_check.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using services::VersionOutcome;

// Writes VER into the PTANIM rows through a bound value, so a null QVariant stores NULL. If the
// ASSERT fails, it returns from this helper only; the calling test goes on with the failure
// recorded.
void setVersion(QSqlDatabase d, const QVariant& ver)
{
    QSqlQuery q(d);
    q.prepare(QStringLiteral("UPDATE PTANIM SET VER=?"));
    q.bindValue(0, ver);
    ASSERT_TRUE(q.exec());
}

TEST(VersionCheck, NumberOnlyFromTwoDigitsAPointAndThreeDigits)
{
    // The digits before and after the point are joined, so "22.008" gives 22008.
    EXPECT_EQ(services::versionNumber(QStringLiteral("22.008")), 22008);
    EXPECT_EQ(services::versionNumber(QStringLiteral("23.002")), 23002);
    // Refused inputs: missing parts, two or four digits after the point, one digit before it, a
    // comma, letters and a leading space.
    for (const char* bad : { "", "23", "23.02", "2.3002", "23,002", "23.0021", "ab.cde", " 23.002" })
        EXPECT_FALSE(services::versionNumber(QString::fromLatin1(bad)).has_value()) << bad;
}

// All cases share one database, and VER is overwritten before each VERKONT call. Only 23.002 goes
// on and 24.001 is TooNew. Older versions are Refused because no step is passed. Malformed or null
// values are Refused, with the stored text, or (boş) for null, in the message.
TEST(VersionCheck, OnlyTheCurrentVersionGoesOn)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    struct Case {
        QVariant ver;
        VersionOutcome outcome;
        const char* message; // the start of the only message; empty: no message
    } cases[] = {
        { QStringLiteral("23.002"), VersionOutcome::UpToDate, "" },
        { QStringLiteral("24.001"), VersionOutcome::TooNew, "DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.." },
        { QStringLiteral("22.008"), VersionOutcome::Refused, "DİKKAT! Veritabanı sürümü (22.008) bu programın sürümünden" },
        { QStringLiteral("17.950"), VersionOutcome::Refused, "DİKKAT! Veritabanı sürümü (17.950)" },
        { QStringLiteral("23.2"), VersionOutcome::Refused, "DİKKAT! Veritabanı sürümü (23.2) tanınmıyor" },
        { QVariant(QMetaType::fromType<QString>()), VersionOutcome::Refused, "DİKKAT! Veritabanı sürümü (boş) tanınmıyor" },
    };
    for (const Case& c : cases) {
        setVersion(t.database(), c.ver);
        // Without steps an older database cannot be brought up to date either.
        const services::VersionCheckResult r = services::VERKONT(t.database(), {});
        EXPECT_EQ(r.outcome, c.outcome) << c.ver.toString().toStdString();
        // An empty expected text means no message at all.
        if (*c.message == '\0') {
            EXPECT_TRUE(r.messages.isEmpty());
        } else {
            // A wrong count stops the whole test, not just this case, since first() needs a
            // message.
            ASSERT_EQ(r.messages.size(), 1);
            EXPECT_TRUE(r.messages.first().startsWith(QString::fromUtf8(c.message))) << r.messages.first().toStdString();
        }
    }
}

TEST(VersionCheck, MissingSettingsRowIsRefused)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // With no PTANIM row there is no VER to read.
    QSqlQuery(t.database()).exec(QStringLiteral("DELETE FROM PTANIM"));
    // Called without a step list.
    EXPECT_EQ(services::VERKONT(t.database()).outcome, VersionOutcome::Refused);
}

TEST(VersionCheck, StepsAboveTheStoredVersionRunInOrderThenRestart)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // 22.007 lies below two of the steps passed below and equals the third.
    setVersion(t.database(), QStringLiteral("22.007"));
    std::vector<int> ran;
    // Each step records its number when it runs and returns its error text; an empty text means
    // success.
    auto step = [&ran](int n, QString error = {}) {
        return services::UpgradeStep { n, [&ran, n, error](QSqlDatabase&) {
                                          ran.push_back(n);
                                          return error;
                                      } };
    };
    // The step numbered like the stored version is skipped; 22008 and 23002 run in the order
    // given.
    const services::VersionCheckResult ok = services::VERKONT(t.database(), { step(22007), step(22008), step(23002) });
    EXPECT_EQ(ok.outcome, VersionOutcome::Upgraded);
    EXPECT_EQ(ran, (std::vector<int> { 22008, 23002 }));
    // One success message for each step that ran, then kRestartMessage last.
    EXPECT_EQ(ok.messages, (QStringList { QStringLiteral("22.008 Güncellemeleri Başarıyla Yapıldı."),
                               QStringLiteral("23.002 Güncellemeleri Başarıyla Yapıldı."), services::kRestartMessage }));

    // 22008 runs again in the next call, so the first call left the stored version below 22.008.
    ran.clear();
    const services::VersionCheckResult failed
        = services::VERKONT(t.database(), { step(22008, QStringLiteral("hata")), step(23002) });
    EXPECT_EQ(failed.outcome, VersionOutcome::StepFailed);
    // Nothing runs after the failing step, so 23002 is never called.
    EXPECT_EQ(ran, (std::vector<int> { 22008 }));
    // The step's error text follows the failure line after a newline.
    EXPECT_EQ(failed.messages, QStringList { QStringLiteral("DİKKAT! Hata oluştuğundan 22.008 Güncellemeleri Yapılamadı.\nhata") });
}

} // namespace

namespace {

// A database made before the right codes 36-38: every user of this program gets their rows at the start,
// with a new user's defaults, and nothing else changes.
TEST(VersionCheck, UsersOfAnOlderDatabaseGetTheLaterRightCodes)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlQuery q(t.database());
    // ALİ (HNO 2, OZEL '2') gets copies of the built-in user's codes below 36, with G='H' and
    // K='E'. KARDEŞ (HNO 3, OZEL '3') gets none. Then all rows with codes 36 and above are
    // deleted, which leaves the built-in user 17 rows.
    for (const char* sql : { "INSERT INTO USERS (USR, HNO, PSSWD, OZEL) VALUES ('ALİ', 2, 'x', '2')",
             "INSERT INTO USERS (USR, HNO, PSSWD, OZEL) VALUES ('KARDEŞ', 3, 'x', '3')",
             "INSERT INTO RIGHTS (HNO, KOD, G, K) SELECT 2, KOD, 'H', 'E' FROM RIGHTS WHERE HNO=1 AND KOD<36",
             "DELETE FROM RIGHTS WHERE KOD>=36" })
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    // Returns -1 when the query fails or yields no row, so a broken query cannot pass as a count
    // of zero.
    const auto count = [&](const char* sql) {
        QSqlQuery c(t.database());
        return c.exec(QString::fromUtf8(sql)) && c.next() ? c.value(0).toInt() : -1;
    };

    for (int run = 0; run < 2; ++run) { // the second start finds nothing to add
        SCOPED_TRACE(run);
        // Rows are added while the outcome stays UpToDate and no message is shown.
        const services::VersionCheckResult r = services::VERKONT(t.database(), {});
        EXPECT_EQ(r.outcome, VersionOutcome::UpToDate);
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'\n').toStdString();
        const struct {
            const char* sql;
            int expected;
        } cases[] = {
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=1", 22 },
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=1 AND KOD>=36 AND G='E' AND K='E'", 5 }, // the built-in user
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=2", 22 },
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=2 AND KOD>=36 AND G='E' AND K='H'", 5 }, // a new user's defaults
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=2 AND KOD<36 AND G='H' AND K='E'", 17 }, // his own rights stay
            { "SELECT COUNT(*) FROM RIGHTS WHERE HNO=3", 0 }, // the sister program's user
        };
        // The totals follow from 17 kept rows plus 5 added: 22 for the built-in user and 22 for
        // ALİ.
        for (const auto& c : cases)
            EXPECT_EQ(count(c.sql), c.expected) << c.sql;
    }
}

} // namespace
