// The severance of a worker read from the database: the exit year's leave, the ceiling of the exit's
// half-year, and the refusals.
#include "services/special/severance.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Each test works on the lowest PKAYNO of unit 1, with its payroll and leave rows cleared, hired
// on 1 September 2015 and leaving on 17 March 2026.
class Severance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        exec(QStringLiteral("DELETE FROM ISCMAAS WHERE PKAYNO=?"), { m_pk });
        exec(QStringLiteral("DELETE FROM IZIN WHERE PKAYNO=?"), { m_pk });
        exec(QStringLiteral("DELETE FROM IZINMIKTAR WHERE PKAYNO=?"), { m_pk });
        exec(QStringLiteral("UPDATE SICIL SET IGTAR='2015-09-01', ICTAR='2026-03-17' WHERE PKAYNO=?"), { m_pk });
        // The last salary: G = 1,000 x 30 + 2,000 meal + 500 + 300 + 200 + 1,000 = 34,000.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE, YEMEK, YEMTUT, AILEYRD, COCYRD, COCYRD1, KAZ1, KAZA1) "
                            "VALUES (1, ?, '1', '2026', 2, 1000, 75, 2000, 500, 300, 200, 1000, 'VARDİYA')"),
            { m_pk });
        // An older December salary and a TUR '3' row with a larger YEVMIYE show that the latest
        // TUR '1' month, February 2026, is the one used for the last salary.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE) VALUES (1, ?, '1', '2025', 12, 900)"), { m_pk });
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE) VALUES (1, ?, '3', '2026', 3, 5000)"), { m_pk });
    }
    // Binds values by position. A failing statement ends only this helper, not the test.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }

    testing_support::TestDatabase m_db { 6, 2026, 3 };
    int m_pk = 0;
};

TEST_F(Severance, TheLastSalaryTheExitYearsLeaveAndTheCeilingOfTheExitsHalfYear)
{
    // The first half-year's ceiling is 30,000 and the second's is emptied. An exit in March falls
    // in the first half-year, so the computation succeeds and the base is capped from 34,000 to
    // 30,000.
    exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=NULL WHERE YIL='2026' AND DNM='2'"));
    exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=30000 WHERE YIL='2026' AND DNM='1'"));
    exec(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN) VALUES (?, '2026', 14)"), { m_pk }); // no DEVIR
    // 2025's leave row, with its DEVIR of 5, belongs to another year and must not add to the exit
    // year's unused leave.
    exec(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN, DEVIR) VALUES (?, '2025', 30, 5)"), { m_pk });
    exec(QStringLiteral("INSERT INTO IZIN (PKAYNO, HARNO, ITUR, BASTAR, BITTAR, MIKTAR) VALUES (?, 9001, 2, '2026-02-02', '2026-02-04', 2.5)"), { m_pk });
    exec(QStringLiteral("INSERT INTO IZIN (PKAYNO, HARNO, ITUR, BASTAR, BITTAR, MIKTAR) VALUES (?, 9002, 1, '2025-12-29', '2026-01-02', 5)"), { m_pk });
    const services::Severance s = services::computeSeverance(d(), m_pk, 1);
    ASSERT_TRUE(s.done()) << s.message.toStdString();
    EXPECT_EQ(s.monthly.yil, QStringLiteral("2026"));
    EXPECT_EQ(s.monthly.ay, 2);
    EXPECT_EQ(s.result.gross, Money::lira(34000));
    EXPECT_EQ(s.result.base, Money::lira(30000));
    EXPECT_EQ(services::serviceTimeText(s.service), QStringLiteral("10 Yıl -6 Ay -17 Gün"));
    // Ten full years at the capped base of 30,000 give 300,000.
    EXPECT_EQ(s.result.yearAmount, Money::lira(300000));
    EXPECT_EQ(s.unusedLeave, Money::fromUnits(115000)); // 14 - 2.5; the leave begun in 2025 is 2025's
    // The unused 11.5 days at the daily wage of 1,000 give 11,500.
    EXPECT_EQ(s.result.leaveAmount, Money::lira(11500));
    EXPECT_TRUE(s.message.isEmpty());
}

TEST_F(Severance, RefusalsNameWhatIsMissing)
{
    const struct {
        const char* name;
        const char* setup;
        QString message;
    } cases[] = {
        { "no ceiling for the exit's half-year", "UPDATE ISCKANOR SET KIDTAV=NULL WHERE YIL='2026' AND DNM='1'",
            QStringLiteral("DİKKAT! 2026/1. dönem kıdem tazminatı tavanı girilmemiş.") },
        { "no exit date", "UPDATE SICIL SET ICTAR=NULL WHERE PKAYNO=%1", services::kSeveranceNoExitDate },
        { "exit before hiring", "UPDATE SICIL SET ICTAR='2015-08-31' WHERE PKAYNO=%1", services::kSeveranceExitBeforeHiring },
        { "no hiring date", "UPDATE SICIL SET IGTAR=NULL WHERE PKAYNO=%1", services::kSeveranceNoHiringDate },
        { "no monthly record", "DELETE FROM ISCMAAS WHERE PKAYNO=%1 AND TUR='1'", services::kSeveranceNoMonthly },
    };
    for (const auto& c : cases) {
        // Each case starts again from a ceiling of 60,000 for every half-year and valid dates, so
        // only its own setup line causes the refusal. The %1 in the setup is filled with the
        // worker's PKAYNO. The last case deletes rows for good, so it must stay last.
        exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=60000"));
        exec(QStringLiteral("UPDATE SICIL SET IGTAR='2015-09-01', ICTAR='2026-03-17' WHERE PKAYNO=?"), { m_pk });
        exec(QString::fromUtf8(c.setup).arg(m_pk));
        const services::Severance s = services::computeSeverance(d(), m_pk, 1);
        EXPECT_EQ(s.status, services::Severance::Status::Refused) << c.name;
        EXPECT_EQ(s.message, c.message) << c.name;
    }
}

TEST_F(Severance, UnderOneYearNoCeilingIsNeededAndTheNoteIsGiven)
{
    // Every ceiling is removed, yet hiring on 1 June 2025 gives less than a year of service at the
    // exit. The result is still done, with no ceiling needed and the under-one-year note as its
    // message.
    exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=NULL"));
    exec(QStringLiteral("UPDATE SICIL SET IGTAR='2025-06-01', ICTAR='2026-03-17' WHERE PKAYNO=?"), { m_pk });
    const services::Severance s = services::computeSeverance(d(), m_pk, 1);
    ASSERT_TRUE(s.done()) << s.message.toStdString();
    EXPECT_TRUE(s.result.underOneYear);
    EXPECT_EQ(s.message, services::kSeveranceUnderOneYear);
    EXPECT_EQ(s.result.yearAmount + s.result.monthAmount + s.result.dayAmount, Money {});
    EXPECT_GT(s.result.bonusAmount, Money {});
}

} // namespace
