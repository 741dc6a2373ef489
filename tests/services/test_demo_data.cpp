// The demo institution: valid identities and accounts, every kind of case a payroll month meets, and the
// same rows for the same seed.
#include "core/identity.h"
#include "services/shell/demo_data.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

TEST(DemoData, CoversThePayrollCasesWithValidIdentities)
{
    // Asks for 400 workers for year 2026, month 3; the presence checks below look for that same
    // year and month.
    testing_support::TestDatabase t(400, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    const QSqlDatabase d = t.database();

    QSqlQuery q(d);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT TCKNO, INO FROM SICIL")));
    int rows = 0;
    while (q.next()) {
        ++rows;
        // Every SICIL row must pass core::tcknValid and core::ibanValid, and a failing value is
        // printed.
        EXPECT_TRUE(core::tcknValid(q.value(0).toString().toStdString())) << q.value(0).toString().toStdString();
        EXPECT_TRUE(core::ibanValid(q.value(1).toString().toStdString())) << q.value(1).toString().toStdString();
    }
    // There is one SICIL row per worker asked for.
    EXPECT_EQ(rows, 400);

    // Each query counts rows of one kind of case; every kind must be there.
    const char* present[] = {
        "SELECT COUNT(*) FROM BIRIM WHERE TUR = 'I' AND AKTIF = 'A' AND MTUR = 'N'",
        "SELECT COUNT(*) FROM BIRIM WHERE TUR = 'I' AND AKTIF = 'A' AND MTUR = 'S'",
        "SELECT COUNT(*) FROM BIRIM WHERE SIGDESTEK = 'E'",
        "SELECT COUNT(*) FROM POZISYON",
        "SELECT COUNT(*) FROM SENDIKA WHERE TUR = 'I'",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE SENDIKA = 'E' AND SENKOD > 0",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE SENDIKA = 'H'",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE BES = 'E' AND BESORAN > 0 AND BESKOD > 0",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE MHALI = 'E' AND COC1 + COC2 > 0",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE MHALI = 'B'",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE KES1 > 0 OR KES2 > 0 OR KES3 > 0",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE IG > 0",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE YEVMIYE > 1500",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE YEVMIYE = 1101",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE KIDORAN > 0",
        "SELECT COUNT(*) FROM ICRA WHERE DUR = 'D' AND TUTAR > 0 AND KESTUT > 0",
        "SELECT COUNT(*) FROM HIZBOR WHERE DUR = 'D'",
        "SELECT COUNT(*) FROM ISCFMES WHERE YIL = '2026' AND AY = 3",
        "SELECT COUNT(*) FROM COCUK",
        "SELECT COUNT(*) FROM IZINMIKTAR WHERE YIL = '2026' AND DEVIR IS NOT NULL",
        "SELECT COUNT(*) FROM IZINMIKTAR WHERE YIL = '2025'",
        "SELECT COUNT(*) FROM IZIN WHERE ITUR = 1 AND BITTAR >= BASTAR AND MIKTAR > 0",
        "SELECT COUNT(*) FROM IZIN WHERE ITUR > 1",
    };
    // Each count must be above zero; a failing query is printed with its SQL.
    for (const char* sql : present)
        EXPECT_GT(scalar(d, QString::fromLatin1(sql)).toInt(), 0) << sql;

    // Each of these counts must be zero.
    const char* absent[] = {
        // Every worker has one row in a unit that exists, with the month's days adding up to thirty.
        "SELECT COUNT(*) FROM SICIL S LEFT JOIN ISCBORBIL B ON B.PKAYNO = S.PKAYNO WHERE B.PKAYNO IS NULL",
        "SELECT COUNT(*) FROM ISCBORBIL B LEFT JOIN BIRIM U ON U.BKOD = B.BKOD AND U.TUR = 'I' WHERE U.BKOD IS NULL",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE CG + IG + RG <> 30 OR SG <> CG + IG",
        "SELECT COUNT(*) FROM ISCBORBIL WHERE COC1 + COC2 <> (SELECT COUNT(*) FROM COCUK C WHERE C.PKAYNO = ISCBORBIL.PKAYNO)",
        // Personnel codes are unique within a unit.
        "SELECT COUNT(*) FROM (SELECT BKOD, PKOD FROM ISCBORBIL GROUP BY BKOD, PKOD HAVING COUNT(*) > 1)",
        // Leave belongs to registered workers, ends after it starts and lies within the two demo years.
        "SELECT COUNT(*) FROM IZIN I LEFT JOIN SICIL S ON S.PKAYNO = I.PKAYNO WHERE S.PKAYNO IS NULL OR I.BITTAR < I.BASTAR "
        "OR I.BASTAR < '2025-01-01' OR I.BASTAR > '2026-03-31'",
    };
    for (const char* sql : absent)
        EXPECT_EQ(scalar(d, QString::fromLatin1(sql)).toInt(), 0) << sql;

    // GEN_ID with step 0 reads the generator without moving it, and it must stand at the worker
    // count, 400.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT GEN_ID(GEN_PKAYNO, 0) FROM RDB$DATABASE")).toInt(), 400);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT IBKOD FROM PTANIM")).toInt(), 1);
}

TEST(DemoData, SameSeedSameRows)
{
    // Joins TCKNO, ADI and SOYADI of every worker in PKAYNO order into one string, so any change
    // in order or content changes the result.
    auto fingerprint = [](const QSqlDatabase& d) {
        return scalar(d, QStringLiteral("SELECT LIST(TCKNO || ADI || SOYADI, ',') FROM (SELECT TCKNO, ADI, SOYADI FROM "
                                        "SICIL ORDER BY PKAYNO)"))
            .toString();
    };
    // Two databases built with the same arguments must give the same string.
    testing_support::TestDatabase a(50), b(50);
    ASSERT_TRUE(a.error().isEmpty() && b.error().isEmpty());
    EXPECT_EQ(fingerprint(a.database()), fingerprint(b.database()));
    // Guards against both strings being empty, which would also compare equal.
    EXPECT_FALSE(fingerprint(a.database()).isEmpty());
}

TEST(DemoData, RefusesOutOfRangeCountsAndWritesNothing)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    QSqlDatabase d = t.database();
    // Zero, a negative count and one above kMaxDemoWorkers must each return an error text.
    for (int n : { 0, -1, services::kMaxDemoWorkers + 1 }) {
        EXPECT_FALSE(services::addDemoData(d, { n, 2026, 3 }).isEmpty()) << n;
    }
    // BIRIM stays empty, so a refused count writes nothing.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM BIRIM")).toInt(), 0);
}

} // namespace
