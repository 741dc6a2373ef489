// Leave records and their rules, the leave balance around New Year, the bulk yearly entitlement, the
// opening of a new leave year and leave pay from the last monthly payroll.
#include "db/leave_rows.h"
#include "services/personnel/leave.h"
#include "services/personnel/leave_pay.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;
using services::Record;
using testing_support::scalar;

class Leave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The working year and user that LeaveSource and the bulk functions read from the session.
        m_session.calyil = QStringLiteral("2026");
        m_session.usr = QStringLiteral("TEST");
        // The demo's own leave rows would blur every sum here.
        exec(QStringLiteral("DELETE FROM IZIN"));
        exec(QStringLiteral("DELETE FROM IZINMIKTAR"));
    }
    // Binds values by position in order; a failed ASSERT returns only from exec, so the calling
    // test goes on but is marked failed.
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

    // Builds one leave from LeaveSource's blank record with ITUR, both dates and MIKTAR as typed
    // text, and saves it as a single added change; the returned db::Error carries any refusal
    // text.
    db::Error addLeave(int pkayno, int itur, const QDate& from, const QDate& to, const QString& days)
    {
        services::LeaveSource source(d(), m_session, pkayno);
        Record r = source.blank();
        r.setValue(QStringLiteral("ITUR"), itur);
        r.setValue(QStringLiteral("BASTAR"), from);
        r.setValue(QStringLiteral("BITTAR"), to);
        r.setValue(QStringLiteral("MIKTAR"), days);
        services::RecordChanges c;
        c.added.push_back(r);
        return source.save(c);
    }
    // The default DEVIR is a null QVariant of type int, so the row gets DEVIR NULL unless a value
    // is passed.
    void entitle(int pkayno, const char* year, int gun, const QVariant& devir = QVariant(QMetaType(QMetaType::Int)))
    {
        exec(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN, DEVIR) VALUES (?,?,?,?)"),
            { pkayno, QString::fromLatin1(year), gun, devir });
    }
    // Every entitlement row as text, for "nothing changed".
    QString entitlements()
    {
        QSqlQuery q(d());
        // A NULL DEVIR shows as -999, so NULL and zero stay apart in the compared text.
        q.exec(QStringLiteral("SELECT PKAYNO, YIL, GUN, COALESCE(DEVIR, -999) FROM IZINMIKTAR ORDER BY PKAYNO, YIL"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return rows.join(u' ');
    }
    // Returns the PKAYNO values of unit bkod with the given MDUR, in order; the tests use "H" to
    // mark passive workers.
    std::vector<int> unitWorkers(int bkod, const char* mdur = "E")
    {
        std::vector<int> out;
        QSqlQuery q(d());
        q.prepare(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=? AND MDUR=? ORDER BY PKAYNO"));
        q.bindValue(0, bkod);
        q.bindValue(1, QString::fromLatin1(mdur));
        q.exec();
        while (q.next())
            out.push_back(q.value(0).toInt());
        return out;
    }
    // A trigger that fails every write of one worker's entitlement.
    void failWritesOf(int pkayno)
    {
        // The exception and trigger names are fixed, so this can run only once per database; the
        // trigger fires before each insert or update of the given PKAYNO.
        exec(QStringLiteral("CREATE EXCEPTION E_LEAVE_TEST 'injected failure'"));
        exec(QStringLiteral("CREATE TRIGGER LEAVE_TEST_FAIL FOR IZINMIKTAR ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS "
                            "BEGIN IF (NEW.PKAYNO = %1) THEN EXCEPTION E_LEAVE_TEST; END")
                 .arg(pkayno));
    }

    testing_support::TestDatabase m_db { 24, 2026, 3 };
    services::Session m_session;
};

TEST_F(Leave, BalanceAroundNewYear)
{
    struct Case {
        const char* name;
        QDate from, to;
        const char* days;
        const char* carried;
        const char* entitled;
        const char* used;
        const char* remaining;
    };
    // Each case has its own worker with 14 days for 2025 and 20 for 2026. A leave counts in the
    // year it ends: ending 31 December 2025 it takes 5 from 14 and leaves 9 carried; crossing into
    // 2026 it is used in 2026 (14 + 20 − 7 = 27); ending in 2027 it is used in neither.
    const Case cases[] = {
        { "ends on 31 December of the year before", QDate(2025, 12, 27), QDate(2025, 12, 31), "5", "9", "20", "0", "29" },
        { "ends on 31 December of the working year", QDate(2026, 12, 27), QDate(2026, 12, 31), "5", "14", "20", "5", "29" },
        { "crosses New Year into the working year", QDate(2025, 12, 29), QDate(2026, 1, 4), "7", "14", "20", "7", "27" },
        { "ends on 1 January of the working year", QDate(2025, 12, 30), QDate(2026, 1, 1), "3", "14", "20", "3", "31" },
        { "ends after the working year", QDate(2026, 12, 30), QDate(2027, 1, 2), "4", "14", "20", "0", "34" },
        { "half days", QDate(2026, 3, 2), QDate(2026, 3, 3), "1,5", "14", "20", "2", "33" },
    };
    // pk rises with each case so that no case sees another's rows.
    int pk = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entitle(pk, "2025", 14);
        entitle(pk, "2026", 20, 99); // DEVIR is not part of the balance
        const db::Error e = addLeave(pk, 1, c.from, c.to, QString::fromLatin1(c.days));
        ASSERT_TRUE(e.ok()) << e.text().toStdString();
        QString error;
        const services::LeaveBalance b = services::leaveBalance(d(), pk, 2026, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(services::balanceText(b.carried), QString::fromLatin1(c.carried));
        EXPECT_EQ(services::balanceText(b.entitled), QString::fromLatin1(c.entitled));
        EXPECT_EQ(services::balanceText(b.used), QString::fromLatin1(c.used));
        // balanceText rounds for display: the 1.5 days used show as "2", and 34 − 1.5 = 32.5 shows
        // as "33".
        EXPECT_EQ(services::balanceText(b.remaining()), QString::fromLatin1(c.remaining));
        ++pk;
    }
    // Nothing at all: four zeros.
    const services::LeaveBalance none = services::leaveBalance(d(), 20, 2026, nullptr);
    for (const double v : { none.carried, none.entitled, none.used, none.remaining() })
        EXPECT_EQ(services::balanceText(v), QStringLiteral("0"));
}

TEST_F(Leave, EveryKindLowersTheBalance)
{
    // Each kind 1 to 4 goes on its own worker: 3 days from 14 leaves 11 whatever the kind, and
    // ITUR is stored as given.
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        entitle(kind, "2026", 14);
        ASSERT_TRUE(addLeave(kind, kind, QDate(2026, 2, 2), QDate(2026, 2, 4), QStringLiteral("3")).ok());
        const services::LeaveBalance b = services::leaveBalance(d(), kind, 2026, nullptr);
        EXPECT_EQ(b.used, 3.0);
        EXPECT_EQ(b.remaining(), 11.0);
        EXPECT_EQ(value(QStringLiteral("SELECT ITUR FROM IZIN WHERE PKAYNO=?"), { kind }).toInt(), kind);
    }
    EXPECT_EQ(services::leaveKindText(1), QStringLiteral("Yıllık İzin"));
    EXPECT_EQ(services::leaveKindText(4), QStringLiteral("Ücretsiz İzin"));
    // Kinds outside 1 to 4 have no text.
    EXPECT_EQ(services::leaveKindText(0), QString());
    EXPECT_EQ(services::leaveKindText(5), QString());
}

TEST_F(Leave, AnIncompleteLeaveIsToldAndNotWritten)
{
    struct Case {
        const char* name;
        const char* days;
        QDate from, to;
        QString message; // empty: accepted
    };
    const QDate a(2026, 3, 2), b(2026, 3, 6);
    // The cases set the limits: days from 0.5 to 366 written with a comma, with 0.4 and 367
    // refused. Missing dates and an end before the start get their own messages, checked with
    // valid days.
    const Case cases[] = {
        { "no days", "", a, b, services::kLeaveDaysWrong },
        { "zero days", "0", a, b, services::kLeaveDaysWrong },
        { "below half a day", "0,4", a, b, services::kLeaveDaysWrong },
        { "above a year", "367", a, b, services::kLeaveDaysWrong },
        { "not a number", "beş", a, b, services::kLeaveDaysWrong },
        { "negative", "-3", a, b, services::kLeaveDaysWrong },
        { "no start", "5", QDate(), b, services::kLeaveDatesMissing },
        { "no end", "5", a, QDate(), services::kLeaveDatesMissing },
        { "ends before it starts", "5", b, a, services::kLeaveEndsBeforeStart },
        { "half a day", "0,5", a, a, {} },
        { "a whole leap year", "366", QDate(2028, 1, 1), QDate(2028, 12, 31), {} },
        { "one day", "1", a, a, {} },
    };
    // Counts the accepted cases; after each case the table must hold exactly that many rows, so a
    // refused leave writes nothing.
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::Error e = addLeave(3, 1, c.from, c.to, QString::fromUtf8(c.days));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(e.ok()) << e.text().toStdString();
            ++written;
        } else {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZIN")).toInt(), written);
    }
}

TEST_F(Leave, EntitlementDaysAreWholeNumbersUpToAYear)
{
    // Entitlement days are whole numbers from 0 to 365, with blanks around them allowed; this is
    // stricter than a leave's days, which allow halves and 366.
    const std::pair<const char*, bool> cases[] = { { "0", true }, { "30", true }, { "365", true }, { "366", false },
        { "-1", false }, { "2,5", false }, { "", false }, { "otuz", false }, { " 14 ", true } };
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(text);
        int days = -1;
        EXPECT_EQ(services::parseEntitlementDays(QString::fromUtf8(text), days), ok);
    }
}

TEST_F(Leave, BulkEntitlementUpdatesOneInsertsAnotherAndLeavesOtherUnitsAlone)
{
    const std::vector<int> workers = unitWorkers(1);
    ASSERT_GE(workers.size(), 3u);
    const int other = unitWorkers(2).front();
    entitle(workers[0], "2026", 10);
    entitle(other, "2026", 7);
    // workers[0] already has a 2026 row and a unit 2 worker has 7 days; making workers[2] passive
    // gives the bulk write one row to update, rows to insert, one worker to skip and one unit to
    // leave alone.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE BKOD=1 AND PKAYNO=?"), { workers[2] });

    const services::BulkResult bad = services::entitleUnit(d(), m_session, 1, QStringLiteral("2026"), QStringLiteral("otuz"));
    EXPECT_EQ(bad.status, services::BulkStatus::Refused);
    EXPECT_EQ(bad.message, services::kEntitlementDaysWrong);
    // The refused days text wrote nothing, so only the two rows made above remain.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR")).toInt(), 2);

    const services::BulkResult r = services::entitleUnit(d(), m_session, 1, QStringLiteral("2026"), QStringLiteral("30"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.updated, 1);
    // unitWorkers(1) is read again after workers[2] became passive, so the expected inserts are
    // the active workers less the one updated.
    EXPECT_EQ(r.inserted, int(unitWorkers(1).size()) - 1);
    // value gives a null QVariant when no row matches, and the passive check relies on that.
    const auto gun = [this](int pk) { return value(QStringLiteral("SELECT GUN FROM IZINMIKTAR WHERE PKAYNO=? AND YIL='2026'"), { pk }); };
    EXPECT_EQ(gun(workers[0]).toInt(), 30);
    EXPECT_EQ(gun(workers[1]).toInt(), 30);
    EXPECT_TRUE(gun(workers[2]).isNull()); // passive: not listed, not written
    EXPECT_EQ(gun(other).toInt(), 7);
}

TEST_F(Leave, NewLeaveYearCarriesTheYearBefore)
{
    const std::vector<int> w = unitWorkers(1);
    ASSERT_GE(w.size(), 4u);
    entitle(w[0], "2025", 30, 5);
    ASSERT_TRUE(addLeave(w[0], 1, QDate(2025, 7, 1), QDate(2025, 7, 8), QStringLiteral("8")).ok());
    ASSERT_TRUE(addLeave(w[0], 2, QDate(2025, 12, 30), QDate(2026, 1, 2), QStringLiteral("4")).ok()); // started in 2025
    ASSERT_TRUE(addLeave(w[0], 1, QDate(2024, 12, 31), QDate(2025, 1, 3), QStringLiteral("4")).ok()); // started in 2024
    entitle(w[1], "2025", 14); // written by the bulk entry: no DEVIR
    ASSERT_TRUE(addLeave(w[1], 1, QDate(2025, 5, 1), QDate(2025, 5, 20), QStringLiteral("20")).ok());
    entitle(w[3], "2026", 26, 3); // already open: left as it is
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE BKOD=1 AND PKAYNO=?"), { w[2] });

    // New rows get GUN 30 here. DEVIR is the year before's GUN plus its DEVIR (NULL counting 0)
    // less the days of leaves started in that year, whatever their kind or end: for w[0] that is
    // 30 + 5 − (8 + 4) = 23, and the leave started in 2024 does not count.
    const services::BulkResult r = services::openLeaveYear(d(), m_session, 1, 2026);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, services::kYearOpened);
    // Active and passive workers of unit 1 are counted, less w[3], whose 2026 row already existed.
    EXPECT_EQ(r.inserted, int(unitWorkers(1).size() + unitWorkers(1, "H").size()) - 1);
    const auto row = [this](int pk, const char* y) {
        return value(QStringLiteral("SELECT GUN||'/'||COALESCE(DEVIR, -999) FROM IZINMIKTAR WHERE PKAYNO=? AND YIL=?"),
            { pk, QString::fromLatin1(y) })
            .toString();
    };
    EXPECT_EQ(row(w[0], "2026"), QStringLiteral("30/23")); // 30 + 5 - 12
    EXPECT_EQ(row(w[1], "2026"), QStringLiteral("30/-6")); // a missing DEVIR counts 0
    EXPECT_EQ(row(w[2], "2026"), QStringLiteral("30/0")); // passive workers too
    EXPECT_EQ(row(w[3], "2026"), QStringLiteral("26/3"));

    // A second run adds nothing.
    const QString before = entitlements();
    const services::BulkResult again = services::openLeaveYear(d(), m_session, 1, 2026);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.inserted, 0);
    EXPECT_EQ(entitlements(), before);

    // A later year carries the year before it, not the working year's.
    const services::BulkResult later = services::openLeaveYear(d(), m_session, 1, 2027);
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(row(w[0], "2027"), QStringLiteral("30/53")); // 30 + 23, no leave started in 2026
}

TEST_F(Leave, NewLeaveYearWantsAUnit)
{
    // Unit 0 is refused before anything is written.
    const services::BulkResult r = services::openLeaveYear(d(), m_session, 0, 2026);
    EXPECT_EQ(r.status, services::BulkStatus::Refused);
    EXPECT_EQ(r.message, services::kChooseUnit);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR")).toInt(), 0);
}

TEST_F(Leave, AFailingWorkerLeavesEveryRowOfABulkWriteAsItWas)
{
    const std::vector<int> w = unitWorkers(1);
    ASSERT_GE(w.size(), 3u);
    entitle(w[0], "2026", 10);
    entitle(w[0], "2025", 14, 2);
    // The trigger hits w.back(), the highest PKAYNO of the unit, while w[0] has a 2026 row to
    // update; the table must still equal before, so no worker's write is kept.
    failWritesOf(w.back());
    const QString before = entitlements();

    const services::BulkResult entitled = services::entitleUnit(d(), m_session, 1, QStringLiteral("2026"), QStringLiteral("30"));
    EXPECT_EQ(entitled.status, services::BulkStatus::Failed);
    // The message must start with "HATA !! ", the failing PKAYNO, two blanks and 1.
    EXPECT_TRUE(entitled.message.startsWith(QStringLiteral("HATA !! %1  1").arg(w.back()))) << entitled.message.toStdString();
    EXPECT_EQ(entitlements(), before);

    // The 2026 rows are removed so that openLeaveYear has rows to insert; the 2025 rows it reads
    // stay.
    exec(QStringLiteral("DELETE FROM IZINMIKTAR WHERE YIL='2026'"));
    const QString beforeYear = entitlements();
    const services::BulkResult opened = services::openLeaveYear(d(), m_session, 1, 2026);
    EXPECT_EQ(opened.status, services::BulkStatus::Failed);
    EXPECT_TRUE(opened.message.startsWith(QStringLiteral("HATA !! %1  1").arg(w.back()))) << opened.message.toStdString();
    EXPECT_EQ(entitlements(), beforeYear);
    // No IZLEM row with BOLUM 'İZİN' may be left after the failed runs.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İZİN'")).toInt(), 0);
}

TEST_F(Leave, TheYearListAlwaysOffersTheWorkingYear)
{
    // With no rows of other years, the list holds only the working year.
    EXPECT_EQ(services::leaveYears(d(), QStringLiteral("2026"), nullptr), std::vector<QString> { QStringLiteral("2026") });
    // ISCMAAS rows of 2024 and 2027 join the list, which comes newest first with 2026 between
    // them.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY) VALUES (1, 6, '1', '2024', 12)"));
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY) VALUES (1, 6, '1', '2027', 1)"));
    EXPECT_EQ(services::leaveYears(d(), QStringLiteral("2026"), nullptr),
        (std::vector<QString> { QStringLiteral("2027"), QStringLiteral("2026"), QStringLiteral("2024") }));
}

class LeavePay : public Leave {
protected:
    void SetUp() override
    {
        Leave::SetUp();
        // The 2026 rates for DNM '1' get known values so that the amounts below can be worked by
        // hand.
        exec(QStringLiteral("UPDATE ISCKANOR SET SHI=14, SHD=20.5, ISSIZI=1, ISSIZD=2, STAV=? WHERE YIL='2026' AND DNM='1'"), { 150018.90 });
    }
    void salary(int pk, const char* year, int month, double yevmiye, double gvor)
    {
        // SSKMATRAH is stored as 30 daily wages, with BKOD 1 and TUR '1' fixed.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE, GVOR, SSKMATRAH) VALUES (1,?,'1',?,?,?,?,?)"),
            { pk, QString::fromLatin1(year), month, yevmiye, gvor, yevmiye * 30 });
    }
    services::LeavePayResult compute(int pk, const QString& days, const QString& rate)
    {
        // Rates for 2026 and DNM "1" and the worker's salary are read afresh on each call; days
        // and rate go in as typed text.
        const services::LeavePayRates rates = services::leavePayRates(d(), QStringLiteral("2026"), QStringLiteral("1"));
        return services::computeLeavePay(services::leavePayWorker(d(), pk, nullptr), rates, days, rate);
    }
};

TEST_F(LeavePay, FromTheLastMonthlyPayrollWithStampTaxOnTheGross)
{
    // Inserted out of order: leavePayWorker must take the latest month, February 2026, giving 100
    // and 15%, not the row inserted last.
    salary(6, "2025", 12, 90, 20);
    salary(6, "2026", 2, 100, 15);
    salary(6, "2026", 1, 95, 15);
    const services::LeavePayWorker w = services::leavePayWorker(d(), 6, nullptr);
    ASSERT_TRUE(w.salary.found);
    EXPECT_EQ(w.salary.yevmiye, 100_tl);
    EXPECT_EQ(w.salary.gvor, engine::Rate::percent(15));

    // 10 days × 100 = 1000. 1000 − 850 = 150, which is 15% of 1000, matching SHI 14 plus ISSIZI 1.
    // Tax is 15% of 850 = 127.50, stamp tax 7.59 is taken on the 1000, and the net is 1000 − 150 −
    // 127.50 − 7.59 = 714.91.
    const services::LeavePayResult r = compute(6, QStringLiteral("10"), QStringLiteral("15"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.pay.tutar, 1'000_tl);
    EXPECT_EQ(r.pay.gvmat, 850_tl);
    EXPECT_EQ(r.pay.gelver, 127.50_tl);
    EXPECT_EQ(r.pay.damver, 7.59_tl); // not 6.4515 on the amount after premiums
    EXPECT_EQ(r.pay.net, 714.91_tl);
    // The rate given is the rate used.
    EXPECT_EQ(compute(6, QStringLiteral("10"), QStringLiteral("20")).pay.gelver, 170_tl);
}

TEST_F(LeavePay, PremiumsStopAtTheDaysShareOfTheCeiling)
{
    // With STAV at 20000 the base caps at 20000 × 10 / 30 = 6666.67, and SHI 14% of it is 933.33.
    // With ISSIZI's 66.67 the premiums come to 1000, so tax is 20% of 9000 = 1800, stamp tax on
    // 10000 is 75.90 and the net is 7124.10.
    exec(QStringLiteral("UPDATE ISCKANOR SET STAV=20000 WHERE YIL='2026' AND DNM='1'"));
    salary(6, "2026", 2, 1000, 20);
    const services::LeavePayResult r = compute(6, QStringLiteral("10"), QStringLiteral("20"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.pay.sskmatrah, 6'666.67_tl);
    EXPECT_EQ(r.pay.premiums.sighi, 933.33_tl);
    EXPECT_EQ(r.pay.net, 7'124.10_tl);
}

TEST_F(LeavePay, WhatIsToldInsteadOfSilentZeros)
{
    // Only worker 6 has a monthly record; worker 7 has none, and 9999 is not a worker.
    salary(6, "2026", 2, 100, 15);
    struct Case {
        const char* name;
        int pkayno;
        const char* days;
        const char* rate;
        QString message;
    };
    // Leave pay days share kLeaveDaysWrong with leave records, so "on" and 400 give the same
    // message as there.
    const Case cases[] = {
        { "no monthly record", 7, "10", "15", services::kLeavePayNoMonthlyRecord },
        { "no such worker", 9999, "10", "15", services::kLeavePayNoWorker },
        { "no days", 6, "", "15", services::kLeavePayNoDays },
        { "days not a number", 6, "on", "15", services::kLeaveDaysWrong },
        { "too many days", 6, "400", "15", services::kLeaveDaysWrong },
        { "rate above a hundred", 6, "10", "150", services::kLeavePayTaxRateWrong },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const services::LeavePayResult r = compute(c.pkayno, QString::fromLatin1(c.days), QString::fromLatin1(c.rate));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    // There are no legal rates for 1990, so the rates come back refused, with no legal value and a
    // message asking for them.
    const services::LeavePayRates none = services::leavePayRates(d(), QStringLiteral("1990"), QStringLiteral("1"));
    EXPECT_FALSE(none.legal.has_value());
    EXPECT_TRUE(none.refused);
    EXPECT_TRUE(none.message.startsWith(QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...")));
}

} // namespace
