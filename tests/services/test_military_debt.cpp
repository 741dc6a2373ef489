// The military service debt: computed from the half-year's floor and ceiling, refused outside them, and
// written as one service-debt item that the monthly run deducts month by month as the plan says.
#include "db/rate_rows.h"
#include "services/payroll/monthly_run.h"
#include "services/personnel/military_debt.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Takes an amount in kuruş: kr(100000) is 1.000,00 and kr(395059) is 3.950,59, as the case
// comments below read them, so one kuruş is 100 units of Money.
Money kr(std::int64_t kurus) { return Money::fromUnits(kurus * 100); }

class MilitaryDebt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test database must have been built without error; otherwise every later step would
        // fail for a reason that has nothing to do with the debt.
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // Every test uses the same worker: the lowest PKAYNO among the active workers (MDUR 'E')
        // of unit 1, which is the unit that run() computes.
        m_pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E'")).toInt();
        // Service-debt items, payroll rows and audit rows start empty, so written() and the
        // per-month deduction checks count only what each test itself writes.
        exec(QStringLiteral("DELETE FROM HIZBOR"));
        exec(QStringLiteral("DELETE FROM ISCMAAS"));
        exec(QStringLiteral("DELETE FROM IZLEM"));
        // 30.000,00 and 225.000,00 a month: 1.000,00 and 7.500,00 a day.
        exec(QStringLiteral("UPDATE ISCKANOR SET STAB=30000, STAV=225000 WHERE YIL='2026'"));
        // This session goes into every Workspace that workspace() builds, and both
        // computeMilitaryDebt and saveMilitaryDebt take that Workspace.
        m_session.izl = QStringLiteral("E");
        m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("AYŞE");
    }
    // Binds the values by position. A failed prepare or exec stops the current test and prints the
    // driver's text together with the SQL.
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
    services::Workspace workspace() { return services::Workspace(d(), m_session); }
    // Counts the service-debt items and the audit rows together, so a refused save must leave both
    // tables empty for the result to be 0.
    int written() { return value(QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt() + value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(); }
    // The rates of 2026 again for 2027, so that the run can go on into the next year.
    void copyRatesToNextYear()
    {
        // For each rate table, every 2026 row is copied as a 2027 row with its half-year column
        // and all its rate columns, so both half-years exist for 2027.
        for (const db::RateTable table : { db::RateTable::Legal, db::RateTable::Tax }) {
            QStringList columns;
            for (const db::RateColumn& c : db::rateColumns(table))
                columns << c.name;
            const QString half = db::halfYearColumn(table), name = db::rateTableName(table);
            exec(QStringLiteral("INSERT INTO %1 (YIL, %2, %3) SELECT '2027', %2, %3 FROM %1 WHERE YIL='2026'")
                     .arg(name, half, columns.join(u',')));
        }
    }
    // Runs the stored payroll of unit 1 for one month and replaces an existing month without
    // asking. A failed load is reported, but the run still goes ahead.
    services::RunOutcome run(const QString& year, int month)
    {
        services::Selection s;
        s.year = year;
        s.month = month;
        s.unit = 1;
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        EXPECT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        o.unitText = QStringLiteral("Tümü");
        // This audit hook writes nothing, so the single IZLEM row expected after a save can only
        // come from saveMilitaryDebt and never from these runs.
        o.audit = [](QSqlDatabase&, const QString&, const QString&) { return QString(); };
        return services::YAZHAZIRLA(d(), in, o);
    }

    // 12 workers; the query-count test shows that the first argument is the number of workers.
    testing_support::TestDatabase m_db { 12, 2026, 3 };
    services::Session m_session;
    int m_pk = 0;
};

TEST_F(MilitaryDebt, TheHalfYearOfTheApplicationGivesTheLimitsAndTheDailyEarningMustLieBetween)
{
    // The second half-year's limits become 1.200,00 and 9.000,00 a day (36.000 and 270.000 divided
    // by 30), which the "second half-year" and "above" cases expect.
    exec(QStringLiteral("UPDATE ISCKANOR SET STAB=36000, STAV=270000 WHERE YIL='2026' AND DNM='2'"));
    // Refused cases still report the day count and, where the year has rates, the limits that were
    // found. The 2020 dates span a leap year, 1 January to 31 December inclusive, which is 366
    // days. A daily of 1.200,00 equals the second half's floor and is accepted, so the limits are
    // inclusive: 10 × 1.200 × %32 gives 3.840,00.
    const struct {
        const char* name;
        int days;
        QDate from, to, applied;
        std::optional<Money> daily;
        QString refusal; // empty: computed
        int expectDays;
        Money floor, ceiling, debt;
    } cases[] = {
        { "floor when no daily earning", 0, QDate(2020, 1, 1), QDate(2020, 12, 31), QDate(2026, 3, 5), std::nullopt, {}, 366,
            kr(100000), kr(750000), kr(11712000) }, // 366 × 1.000 × %32
        { "days entered", 10, {}, {}, QDate(2026, 6, 30), kr(123456), {}, 10, kr(100000), kr(750000), kr(395059) }, // 3.950,592
        { "second half-year", 10, {}, {}, QDate(2026, 7, 1), kr(120000), {}, 10, kr(120000), kr(900000), kr(384000) },
        { "below the floor", 10, {}, {}, QDate(2026, 3, 5), kr(99999),
            QStringLiteral("DİKKAT! Günlük kazanç 1.000,00 ile 7.500,00 arasında olmalı."), 10, kr(100000), kr(750000), {} },
        { "above the second half's ceiling", 10, {}, {}, QDate(2026, 9, 1), kr(900001),
            QStringLiteral("DİKKAT! Günlük kazanç 1.200,00 ile 9.000,00 arasında olmalı."), 10, kr(120000), kr(900000), {} },
        { "no rates that year", 10, {}, {}, QDate(2031, 3, 5), std::nullopt,
            QStringLiteral("DİKKAT! 2031 yılı 1. dönem için sigorta prime esas kazanç alt ve üst sınırı girilmemiş."), 10, {}, {}, {} },
        { "service ends before it starts", 0, QDate(2020, 2, 1), QDate(2020, 1, 1), QDate(2026, 3, 5), std::nullopt,
            QStringLiteral("DİKKAT! Askerlik başlangıç ve bitiş tarihlerini (bitiş başlangıçtan önce olmamalı) ya da gün sayısını giriniz."),
            0, {}, {}, {} },
    };
    // The application date alone picks the half-year: 30 June uses the first half's limits and 1
    // July the second's. An application year with no rates is refused before any limit is known.
    for (const auto& c : cases) {
        services::MilitaryDebtRequest r;
        r.pkayno = m_pk;
        r.days = c.days;
        r.from = c.from;
        r.to = c.to;
        r.applied = c.applied;
        r.daily = c.daily;
        const services::MilitaryDebtOutcome o = services::computeMilitaryDebt(workspace(), r);
        // A refusal is not an error. The error stays ok in every case, and the refusal text names
        // the rule that was broken.
        EXPECT_TRUE(o.error.ok()) << c.name;
        EXPECT_EQ(o.refusal.toStdString(), c.refusal.toStdString()) << c.name;
        EXPECT_EQ(o.figures.days, c.expectDays) << c.name;
        EXPECT_EQ(o.figures.floor, c.floor) << c.name;
        EXPECT_EQ(o.figures.ceiling, c.ceiling) << c.name;
        EXPECT_EQ(o.figures.debt, c.debt) << c.name;
        // The rate is checked only on success, because a refused outcome makes no promise about
        // it.
        if (o.ok()) {
            EXPECT_EQ(o.figures.rate, Money::lira(32)) << c.name;
        }
    }
    // The institution's rate is the one used.
    exec(QStringLiteral("UPDATE PTANIM SET ABORAN=30"));
    // One day at 1.000,05, just above the floor, at the institution's %30 gives 300,015, which is
    // stored as 300,02: the half kuruş rounds up.
    services::MilitaryDebtRequest r { m_pk, 1, {}, {}, QDate(2026, 1, 2), kr(100005) };
    EXPECT_EQ(services::computeMilitaryDebt(workspace(), r).figures.debt, kr(30002)); // 300,015
}

TEST_F(MilitaryDebt, RefusedPlansWriteNothing)
{
    // Only the worker and the debt are set; the refusals below come from the debt, the instalment
    // count and the plan alone.
    services::MilitaryDebtFigures f;
    f.pkayno = m_pk;
    f.debt = kr(5);
    const struct {
        const char* name;
        Money debt;
        int count;
    } cases[] = { { "no instalments", kr(100000), 0 }, { "the run would finish early", kr(5), 4 }, { "no debt computed", {}, 3 } };
    for (const auto& c : cases) {
        f.debt = c.debt;
        // Every plan starts in March 2026. No instalments are refused, 0,05 spread over 4 is
        // refused, and an empty debt is refused; none may leave an item or an audit row behind.
        const services::MilitaryDebtSave s = services::saveMilitaryDebt(workspace(), f, c.count, *core::Period::of(2026, 3));
        EXPECT_FALSE(s.refusal.isEmpty()) << c.name;
        EXPECT_EQ(written(), 0) << c.name;
    }
}

TEST_F(MilitaryDebt, TheItemIsWrittenWithItsAuditRowAndTheRunDeductsThePlanIntoTheNextYear)
{
    // With HBORKESDUR 'O', the save must come back without a note; under 'M' the last test expects
    // a note containing "elle".
    exec(QStringLiteral("UPDATE PTANIM SET HBORKESDUR='O'"));
    // The plan reaches January 2027 and the final run is February 2027, so the run needs rates for
    // that year.
    copyRatesToNextYear();
    // Days are 0, so the dates give the count: 1 to 10 January inclusive is 10 days at 1.041,67 a
    // day.
    services::MilitaryDebtRequest r { m_pk, 0, QDate(2020, 1, 1), QDate(2020, 1, 10), QDate(2026, 3, 5), kr(104167) };
    const services::MilitaryDebtOutcome o = services::computeMilitaryDebt(workspace(), r);
    ASSERT_TRUE(o.ok()) << o.refusal.toStdString();
    ASSERT_EQ(o.figures.debt, kr(333334)); // 10 × 1.041,67 × %32 = 3.333,344
    // Three instalments starting in November 2026 fall in November, December and January 2027, and
    // BASTAR must be the first day of November.
    const services::MilitaryDebtSave s = services::saveMilitaryDebt(workspace(), o.figures, 3, *core::Period::of(2026, 11));
    ASSERT_TRUE(s.ok()) << s.refusal.toStdString() << s.error.text().toStdString();
    EXPECT_TRUE(s.note.isEmpty());
    QSqlQuery q(d());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR FROM HIZBOR")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), m_pk);
    EXPECT_EQ(q.value(1).toInt(), s.harno);
    EXPECT_EQ(q.value(2).toDate(), QDate(2026, 11, 1));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ASKERLİK BORÇLANMASI"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 3333.34);
    // 3.333,34 / 3 = 1.111,113…, which is rounded up to the kuruş.
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 1111.12); // 1.111,11 would leave a fourth month of 0,01
    EXPECT_EQ(q.value(6).toString().trimmed(), QStringLiteral("D"));
    EXPECT_FALSE(q.next());
    // This single audit row is the save's own, because the runs in this fixture audit nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), 1);

    ASSERT_EQ(s.plan.months.size(), 3u);
    // For each month of the plan, the run of unit 1 must store exactly the plan's amount in that
    // worker's HIZBOR column.
    for (const engine::Instalment& m : s.plan.months) {
        const QString year = QString::number(m.year);
        ASSERT_EQ(run(year, m.month).status, services::RunOutcome::Status::Written) << m.year << "/" << m.month;
        EXPECT_EQ(db::moneyOf(value(QStringLiteral("SELECT HIZBOR FROM ISCMAAS WHERE PKAYNO=? AND YIL=? AND AY=? AND TUR='1'"),
                      { m_pk, year, m.month })),
            m.amount)
            << m.year << "/" << m.month;
    }
    // The month after the plan deducts nothing more.
    ASSERT_EQ(run(QStringLiteral("2027"), 2).status, services::RunOutcome::Status::Written);
    // COALESCE makes the check pass whether the month after the plan stores NULL or 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(HIZBOR, 0) FROM ISCMAAS WHERE PKAYNO=? AND YIL='2027' AND AY=2 AND TUR='1'"), { m_pk }).toDouble(), 0.0);
}

TEST_F(MilitaryDebt, TheClerkIsToldWhenTheRunWillNotDeductThePlanAsPrinted)
{
    // Under 'M', the first item's note must contain "elle" and must not contain "başka".
    exec(QStringLiteral("UPDATE PTANIM SET HBORKESDUR='M'"));
    services::MilitaryDebtFigures f;
    f.pkayno = m_pk;
    f.debt = kr(100000);
    const services::MilitaryDebtSave s = services::saveMilitaryDebt(workspace(), f, 4, *core::Period::of(2026, 3));
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.note.contains(QStringLiteral("elle"))) << s.note.toStdString();
    EXPECT_FALSE(s.note.contains(QStringLiteral("başka"))) << s.note.toStdString();
    // A second item while the first runs: the run deducts both together, and the clerk is told.
    exec(QStringLiteral("UPDATE PTANIM SET HBORKESDUR='O'"));
    // The same figures are saved again under 'O' while the first item is still in force, so the
    // note switches from "elle" to "başka".
    const services::MilitaryDebtSave second = services::saveMilitaryDebt(workspace(), f, 4, *core::Period::of(2026, 3));
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.note.contains(QStringLiteral("elle"))) << second.note.toStdString();
    EXPECT_TRUE(second.note.contains(QStringLiteral("başka"))) << second.note.toStdString();
}

} // namespace
