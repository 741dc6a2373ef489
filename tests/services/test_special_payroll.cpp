// The overtime and bonus payrolls over a demo database: what they read of the worker's other rows,
// what they refuse, and that every change is all or nothing.
#include "services/special/special_entries.h"
#include "support/test_database.h"


#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::SpecialKind;
using services::SpecialOutcome;
using Status = services::SpecialOutcome::Status;
using testing_support::scalar;
using namespace core::money_literals;

// The year of every request and of the ISCKANOR rows the fixture edits.
const QString kYear = QStringLiteral("2026");

// Picks two units that have active workers and the two lowest active workers of the first unit.
// Every audit text is also kept in m_auditTexts, so tests can check its count, order and wording.
class SpecialPayroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        // m_other is the lowest other unit with an active worker. Tests that use it need the demo
        // data to have at least two such units.
        m_other = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E' AND BKOD<>?"), { m_unit }).toInt();
        m_worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { m_unit }).toInt();
        m_second = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=? AND PKAYNO<>?"),
            { m_unit, m_worker }).toInt();
        // Overtime on the daily wage for Sundays: 1.5 x the wage per hour.
        exec(QStringLiteral("UPDATE ISCKANOR SET FMDUR='D', FMHSYEV=1.5 WHERE YIL='2026'"));
        // Both workers get a daily wage of 1000, ISSIG 'E' and KISZAMAN 'H'. Every amount expected
        // below is traced from this wage.
        exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=1000, ISSIG='E', KISZAMAN='H' WHERE PKAYNO IN (?, ?)"), { m_worker, m_second });
    }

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

    // Options for the entry steps: the fixture's audit hook, unit text "BİRİM", and confirmed,
    // which defaults to true so that replacing a month is not asked about.
    services::EntryOptions entry(bool confirmed = true)
    {
        services::EntryOptions o;
        o.audit = m_audit;
        o.unitText = QStringLiteral("BİRİM");
        o.confirmed = confirmed;
        return o;
    }
    // A stored row of another payroll of the worker: its insured base, tax base and taxes.
    void otherRow(int bkod, int pkayno, const char* tur, int month, Money ssk, Money gvmat, Money gelver = {}, Money gelverkes = {},
        Money gelver1 = {}, Money damver = {}, Money damverkes = {}, Money damver1 = {})
    {
        // GVMAT1 is written as 0 on every such row. Money is passed as doubles, and the tax
        // arguments not given are zero.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, SSKMATRAH, GVMAT, GVMAT1, GELVER, GELVERKES, GELVER1, "
                            "DAMVER, DAMVERKES, DAMVER1) VALUES (?, ?, ?, '2026', ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
            { bkod, pkayno, QString::fromLatin1(tur), month, ssk.toDouble(), gvmat.toDouble(), gelver.toDouble(), gelverkes.toDouble(),
                gelver1.toDouble(), damver.toDouble(), damverkes.toDouble(), damver1.toDouble() });
    }
    // The month's overtime rows of the unit: hours rows, `m_worker` 2 Sunday hours, transferred.
    void overtimeMonth(int month = 3, int bkod = 0, int pkayno = 0)
    {
        // A zero argument means the fixture's unit or worker.
        bkod = bkod ? bkod : m_unit;
        pkayno = pkayno ? pkayno : m_worker;
        // A worker placed in another unit needs an ISCBORBIL row there. UPDATE OR INSERT ...
        // MATCHING adds it, or updates the existing one, with wage 1000, PKOD '99' and MDUR 'E'.
        if (bkod != m_unit)
            exec(QStringLiteral("UPDATE OR INSERT INTO ISCBORBIL (BKOD, PKAYNO, PKOD, YEVMIYE, MDUR, ISSIG) VALUES (?, ?, '99', 1000, 'E', 'E') "
                                "MATCHING (BKOD, PKAYNO)"),
                { bkod, pkayno });
        // The three steps must run in this order: Yenile renews the month's hour rows, the grid
        // saves the 2 Sunday hours, and Aktar transfers them. Exactly one row is expected to carry
        // hours.
        ASSERT_EQ(services::renewOvertimeHours(d(), bkod, kYear, month, entry()).status, Status::Done);
        ASSERT_EQ(services::saveOvertimeHours(d(), bkod, kYear, month, { { pkayno, 0, 0, 2, 0 } }).status, Status::Done);
        const SpecialOutcome t = services::transferOvertimeHours(d(), bkod, kYear, month, entry());
        ASSERT_EQ(t.status, Status::Done) << t.message.toStdString();
        ASSERT_EQ(t.rows, 1);
    }
    // A unit of -1 means the fixture's unit, while 0 is passed through; the tests use 0 to ask for
    // every unit at once.
    services::SpecialPayroll compute(SpecialKind kind, int month = 3, int unit = -1)
    {
        services::SpecialRequest r;
        r.kind = kind;
        r.year = kYear;
        r.month = month;
        r.unit = unit < 0 ? m_unit : unit;
        services::SpecialPayroll p = services::computeSpecial(d(), r);
        EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        return p;
    }
    // Returns the worker's first row, in any unit when bkod is 0. The pointer points into p.rows
    // and stays valid only while p lives unchanged.
    const services::SpecialRow* rowOf(const services::SpecialPayroll& p, int pkayno, int bkod = 0)
    {
        for (const services::SpecialRow& r : p.rows)
            if (r.pkayno == pkayno && (bkod == 0 || r.bkod == bkod))
                return &r;
        return nullptr;
    }
    // Uses the fixture's audit hook unless the caller set one.
    SpecialOutcome write(const services::SpecialPayroll& p, services::SpecialWriteOptions o = {})
    {
        if (!o.audit)
            o.audit = m_audit;
        return services::writeSpecial(d(), p, o);
    }
    // Joins key columns of every ISCMAAS row of one TUR into one string, with nulls as -1 and
    // YEVNO as 0. The ordering makes two reads equal only when no row of that type changed,
    // appeared or vanished in those columns.
    QString fingerprint(const char* tur)
    {
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||AY||'/'||COALESCE(GELTOP,-1)||'/'||"
                                    "COALESCE(NET,-1)||'/'||COALESCE(CG,-1)||'/'||COALESCE(FMPZ1,-1)||'/'||COALESCE(YEVNO,0) R "
                                    "FROM ISCMAAS WHERE TUR=? ORDER BY BKOD, PKAYNO, AY)"),
            { QString::fromLatin1(tur) })
            .toString();
    }
    QString hoursFingerprint()
    {
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||AY||'/'||COALESCE(FMPZ,-1) R "
                                    "FROM ISCFMES ORDER BY BKOD, PKAYNO, AY)"))
            .toString();
    }

    testing_support::TestDatabase m_db { 30, 2026, 3 };
    int m_unit = 0, m_other = 0, m_worker = 0, m_second = 0;
    QStringList m_auditTexts;
    // Records kind plus text in memory, then inserts an IZLEM row on the connection it is given
    // and returns the driver's error or an empty string. The failing-write test expects this row
    // to be undone together with the payroll.
    services::SpecialAuditHook m_audit = [this](QSqlDatabase& database, const QString& kind, const QString& text) {
        m_auditTexts << kind + text;
        QSqlQuery q(database);
        q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG, TUR, ACIK, BOLUM) VALUES ('2', ?, ?, 'TEST')"));
        q.bindValue(0, kind);
        q.bindValue(1, text);
        return q.exec() ? QString() : q.lastError().text();
    };
};

TEST_F(SpecialPayroll, OvertimeFromHoursToTheStoredPayroll)
{
    overtimeMonth();
    // Only the row with hours became an overtime row, with the payroll's slot names.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCFMES WHERE BKOD=? AND AY=3"), { m_unit }).toInt(),
        value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"), { m_unit }).toInt());
    EXPECT_EQ(value(QStringLiteral("SELECT KAZA1 FROM ISCMAAS WHERE TUR='4'")).toString(), QStringLiteral("Yemek Ücreti"));

    const services::SpecialPayroll p = compute(SpecialKind::Overtime);
    const services::SpecialRow* r = rowOf(p, m_worker);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->amounts.fmpz, 3'000_tl); // 2 h x 1000 x 1.5 on the daily wage
    const SpecialOutcome w = write(p);
    ASSERT_EQ(w.status, Status::Done) << w.message.toStdString();
    // Only the worker with hours is written.
    EXPECT_EQ(w.totals.rows, 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT FMPZ FROM ISCMAAS WHERE TUR='4' AND PKAYNO=?"), { m_worker }).toDouble(), 3000.0);
    // Special rows carry the deducted taxes and no exemption base of their own.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='4' AND (GELVERKES IS NULL OR DAMVERKES IS NULL "
                                   "OR GVMAT1<>0 OR ABS(NET-(GELTOP-KESTOP))>0.00005)")).toInt(),
        0);
    // Yenile, Aktar, the payroll: one audit row each.
    ASSERT_EQ(m_auditTexts.size(), 3);
    EXPECT_EQ(m_auditTexts[0], QStringLiteral("Y BİRİMİ:BİRİM YIL:2026 AY:MART TÜRÜ:MESAİ OLUŞTURMA"));
    EXPECT_EQ(m_auditTexts[1], QStringLiteral("Y BİRİMİ:BİRİM YIL:2026 AY:MART İŞLEM:MESAİ AKTARMA"));
    // The write gets no unit text, and the payroll's own entry shows the unit empty.
    EXPECT_EQ(m_auditTexts[2], QStringLiteral("D BİRİMİ: YIL:2026 AY:MART TÜRÜ:MESAİ BORDROSU"));
}

TEST_F(SpecialPayroll, TaxBaseCountsEveryUnitAndNoLaterSalary)
{
    overtimeMonth();
    // The computed payroll's rates give the brackets: ust[0] is the top of the first bracket, and
    // oran[1] is the rate of the second.
    const engine::TaxRates tax = compute(SpecialKind::Overtime).rates.tax;
    struct Case {
        const char* name;
        int bkod;
        const char* tur;
        int month;
        Money gvmat;
        Money expected; // the cumulative base before the overtime row
    };
    // The cases build on each other: each adds a row and keeps the earlier ones, so expected grows
    // only when the new row counts. The first row fills the first bracket exactly, which puts the
    // overtime in the second bracket. For example, the month's bonus adds 300 to 1,500, giving
    // 1,800.
    const Case cases[] = {
        { "the salary of another unit, earlier month", m_other, "1", 2, tax.ust[0], tax.ust[0] },
        { "the month's salary counts", m_other, "1", 3, 1'000_tl, tax.ust[0] + 1'000_tl },
        { "a later salary never", m_unit, "1", 4, 50'000_tl, tax.ust[0] + 1'000_tl },
        { "an earlier overtime row counts", m_other, "4", 2, 500_tl, tax.ust[0] + 1'500_tl },
        { "another unit's overtime of the month not", m_other, "4", 3, 700_tl, tax.ust[0] + 1'500_tl },
        { "the month's bonus counts", m_other, "3", 3, 300_tl, tax.ust[0] + 1'800_tl },
        { "the month's education aid counts as the bonus does", m_other, "5", 3, 200_tl, tax.ust[0] + 2'000_tl },
        { "an earlier education aid too", m_other, "5", 1, 100_tl, tax.ust[0] + 2'100_tl },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        otherRow(c.bkod, m_worker, c.tur, c.month, {}, c.gvmat);
        const services::SpecialPayroll p = compute(SpecialKind::Overtime);
        const services::SpecialRow* r = rowOf(p, m_worker);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->line.gvor, tax.oran[1]); // the second bracket: the other unit's base counted
        // The expected tax is the bracket tax on the row's own base, given the cumulative base
        // before it, rounded with YUVARLA1.
        const engine::BracketTax expected = engine::GELIRVERGISI(r->line.gvmat, c.expected, 'N', tax);
        EXPECT_EQ(r->line.gelver, core::YUVARLA1(expected.tax));
    }
}

TEST_F(SpecialPayroll, PremiumRoomAndExemptionFromTheMonthsOtherRows)
{
    // STAV 10,000 is the limit the premium room is measured against. With 9,700 already insured in
    // March, only 300 of the 600 overtime is insured.
    exec(QStringLiteral("UPDATE ISCKANOR SET STAV=10000 WHERE YIL='2026'"));
    exec(QStringLiteral("UPDATE ISCKANOR SET FMHSYEV=0.3 WHERE YIL='2026'")); // 2 h x 1000 x 0.3 = 600
    overtimeMonth();
    // Salary of the month insured for 9,700.00 with 400.00 of its 1,000.00 exemption left unused.
    otherRow(m_unit, m_worker, "1", 3, 9'700_tl, 9'000_tl, 600_tl, 0_tl, 1'000_tl, 10_tl, 0_tl, 50_tl);
    services::SpecialPayroll p = compute(SpecialKind::Overtime);
    const services::SpecialRow* r = rowOf(p, m_worker);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->line.sskmatrah, 300_tl);
    // The salary used 600 of its 1,000 income-tax exemption, leaving 400. Of its 50 stamp-tax
    // exemption it used 10, leaving 40.
    EXPECT_EQ(r->line.exemption.gelver1, 400_tl);
    // The tax the remaining 400 does not cover stays deducted, and never goes below zero.
    EXPECT_EQ(r->line.exemption.gelverkes, core::max(Money {}, r->line.gelver - 400_tl));
    EXPECT_EQ(r->line.exemption.damver1, 40_tl);
    EXPECT_TRUE(p.warnings.isEmpty());

    // A bonus of the month written first uses the rest; the overtime then gets none and no room.
    ASSERT_EQ(services::createBonusMonth(d(), m_other, kYear, 3, entry()).status, Status::Done);
    // Makes sure the worker has a bonus row in m_other whatever createBonusMonth put there. With
    // CG 10 and wage 1000, that bonus takes the remaining room and exemption.
    exec(QStringLiteral("UPDATE OR INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVMIYE, CG) VALUES (?, ?, '3', '2026', 3, '1', 1000, 10) "
                        "MATCHING (BKOD, PKAYNO, TUR, YIL, AY)"),
        { m_other, m_worker });
    ASSERT_EQ(write(compute(SpecialKind::Bonus, 3, m_other)).status, Status::Done);
    p = compute(SpecialKind::Overtime);
    r = rowOf(p, m_worker);
    EXPECT_EQ(r->line.sskmatrah, 0_tl);
    EXPECT_EQ(r->line.exemption.gelver1, 0_tl);
    EXPECT_EQ(r->line.exemption.gelverkes, r->line.gelver);

    // Without the month's salary row the exemption is the monthly rule's, with a warning.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR<>'4'"));
    p = compute(SpecialKind::Overtime);
    r = rowOf(p, m_worker);
    EXPECT_GT(r->line.exemption.gelver1, Money {});
    EXPECT_EQ(p.warnings.size(), 1);
    // A part-time worker and the setting "H" get none.
    exec(QStringLiteral("UPDATE ISCBORBIL SET KISZAMAN='E' WHERE PKAYNO=?"), { m_worker });
    EXPECT_EQ(rowOf(compute(SpecialKind::Overtime), m_worker)->line.exemption.gelver1, Money {});
    exec(QStringLiteral("UPDATE ISCBORBIL SET KISZAMAN='H' WHERE PKAYNO=?"), { m_worker });
    exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'"));
    EXPECT_EQ(rowOf(compute(SpecialKind::Overtime), m_worker)->line.exemption.gelver1, Money {});
}

TEST_F(SpecialPayroll, InsuranceMonthAndSwitches)
{
    overtimeMonth();
    // Counted as the insurance month, this February salary leaves no room for the overtime.
    otherRow(m_unit, m_worker, "1", 2, 297'270_tl, 0_tl); // February at the ceiling
    services::SpecialRequest r;
    r.kind = SpecialKind::Overtime;
    r.year = kYear;
    r.month = 3;
    r.unit = m_unit;
    // By default the room is taken from March, which has no salary row, so all 3,000 is insured.
    EXPECT_EQ(rowOf(services::computeSpecial(d(), r), m_worker)->line.sskmatrah, 3'000_tl);
    r.insuranceMonth = 2;
    EXPECT_EQ(rowOf(services::computeSpecial(d(), r), m_worker)->line.sskmatrah, 0_tl);
    // With insurance switched off nothing is insured, but the full 3,000 is still taxed.
    r.insuranceMonth = 0;
    r.insurance = false;
    const services::SpecialRow* none = rowOf(services::computeSpecial(d(), r), m_worker);
    EXPECT_EQ(none->line.sskmatrah, 0_tl);
    EXPECT_EQ(none->line.gvmat, 3'000_tl);
    // The unemployment premium follows the worker's ISSIG; the switch only turns it off.
    r.insurance = true;
    exec(QStringLiteral("UPDATE ISCBORBIL SET ISSIG='H' WHERE PKAYNO=?"), { m_worker });
    EXPECT_EQ(rowOf(services::computeSpecial(d(), r), m_worker)->line.premiums.issiz, Money {});
}

TEST_F(SpecialPayroll, BookedVoucherRefusesEveryChange)
{
    overtimeMonth();
    overtimeMonth(3, m_other, m_second);
    ASSERT_EQ(services::createBonusMonth(d(), m_unit, kYear, 3, entry()).status, Status::Done);
    // YEVNO marks a booked voucher: 77 on m_other's rows of the second worker, 78 on m_unit's
    // bonus rows.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE TUR IN ('3','4') AND BKOD=? AND PKAYNO=?"), { m_other, m_second });
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=78 WHERE TUR='3' AND BKOD=?"), { m_unit });
    // Fingerprints of all three tables are taken before any attempt, and each case must leave them
    // identical.
    const QString overtime = fingerprint("4"), bonus = fingerprint("3"), hours = hoursFingerprint();

    struct Case {
        const char* name;
        std::function<SpecialOutcome()> change;
        const char* number;
    };
    // Each case pairs a change with the voucher number its refusal must name.
    const Case cases[] = {
        { "Yenile", [&] { return services::renewOvertimeHours(d(), m_other, kYear, 3, entry()); }, "77" },
        { "hours grid", [&] { return services::saveOvertimeHours(d(), m_other, kYear, 3, { { m_second, 1, 1, 1, 1 } }); }, "77" },
        { "overtime Aktar", [&] { return services::transferOvertimeHours(d(), m_other, kYear, 3, entry()); }, "77" },
        // every unit: the other unit's voucher refuses the whole month
        { "overtime write, every unit", [&] { return write(compute(SpecialKind::Overtime, 3, 0)); }, "77" },
        { "bonus Aktar", [&] { return services::createBonusMonth(d(), m_unit, kYear, 3, entry()); }, "78" },
        { "bonus days", [&] { return services::saveBonusDays(d(), m_unit, kYear, 3, { { m_worker, 5_tl, 0_tl } }); }, "78" },
        { "bonus write", [&] { return write(compute(SpecialKind::Bonus)); }, "78" },
    };
    // The cases run one after another on the same data. Because each one is refused, none changes
    // what the next one sees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpecialOutcome o = c.change();
        EXPECT_EQ(o.status, Status::Refused);
        EXPECT_EQ(o.message, QStringLiteral("DİKKAT.. %1 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. ")
                                 .arg(QLatin1String(c.number)));
        EXPECT_EQ(fingerprint("4"), overtime);
        EXPECT_EQ(fingerprint("3"), bonus);
        EXPECT_EQ(hoursFingerprint(), hours);
    }
    // The unit without a voucher is still written.
    EXPECT_EQ(write(compute(SpecialKind::Overtime)).status, Status::Done);
}

TEST_F(SpecialPayroll, FailureMidWriteLeavesTheMonthAsItWas)
{
    overtimeMonth();
    // The second worker gets 3 hours as well, so the transfer carries two rows and the first write
    // stores both.
    ASSERT_EQ(services::saveOvertimeHours(d(), m_unit, kYear, 3, { { m_second, 3, 0, 0, 0 } }).status, Status::Done);
    ASSERT_EQ(services::transferOvertimeHours(d(), m_unit, kYear, 3, entry()).rows, 2);
    ASSERT_EQ(write(compute(SpecialKind::Overtime)).status, Status::Done);
    // Raising the rate means the next write would change the stored rows, so an unchanged
    // fingerprint shows an undo, not a write that had nothing to do.
    exec(QStringLiteral("UPDATE ISCKANOR SET FMHSYEV=3 WHERE YIL='2026'"));
    const QString before = fingerprint("4");
    const int audits = value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt();
    services::SpecialWriteOptions o;
    // afterRow is called per row. Returning text for row 1 makes the write fail partway through
    // the rows.
    o.afterRow = [](int row) { return row == 1 ? QStringLiteral("injected") : QString(); };
    const SpecialOutcome w = write(compute(SpecialKind::Overtime), o);
    EXPECT_EQ(w.status, Status::Failed);
    EXPECT_TRUE(w.message.contains(QStringLiteral("injected")));
    EXPECT_EQ(fingerprint("4"), before);
    // The audit row written during the failed write is undone as well.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), audits);
}

TEST_F(SpecialPayroll, RefusalsWriteNothing)
{
    overtimeMonth();
    const QString before = fingerprint("4");
    // Overtime paid with the salary: no transfer, no overtime payroll.
    services::EntryOptions merged = entry();
    merged.overtimeMerged = true;
    // With overtime paid together with the salary, both Aktar and writing the overtime payroll are
    // refused.
    EXPECT_EQ(services::transferOvertimeHours(d(), m_unit, kYear, 3, merged).status, Status::Refused);
    services::SpecialWriteOptions mergedWrite;
    mergedWrite.overtimeMerged = true;
    EXPECT_EQ(write(compute(SpecialKind::Overtime), mergedWrite).message, services::overtimeMergedMessage());
    // The operation right "H": computed, shown, not written.
    services::SpecialWriteOptions readOnly;
    readOnly.mayWrite = false;
    const SpecialOutcome h = write(compute(SpecialKind::Overtime), readOnly);
    EXPECT_EQ(h.status, Status::Done);
    EXPECT_EQ(h.totals.rows, 1);
    EXPECT_EQ(fingerprint("4"), before);
    EXPECT_EQ(m_auditTexts.size(), 2); // Yenile and Aktar only
    // An hourly method without hours a day, and a half-year without rates.
    exec(QStringLiteral("UPDATE ISCKANOR SET FMDUR='S' WHERE YIL='2026'"));
    // FMDUR 'S' with GUNSAAT 0 leaves no hours per day. The request, with its kind left at the
    // default, comes back refused, and writing it is refused too.
    exec(QStringLiteral("UPDATE PTANIM SET GUNSAAT=0"));
    services::SpecialRequest r;
    r.year = kYear;
    r.month = 3;
    r.unit = m_unit;
    services::SpecialPayroll p = services::computeSpecial(d(), r);
    EXPECT_TRUE(p.refused);
    EXPECT_EQ(write(p).status, Status::Refused);
    // Without the first half-year's rates the result is an error rather than a refusal, and its
    // text begins with the rates prompt.
    exec(QStringLiteral("DELETE FROM ISCKANOR WHERE YIL='2026' AND DNM='1'"));
    p = services::computeSpecial(d(), r);
    EXPECT_TRUE(p.error.startsWith(QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...")));
    EXPECT_EQ(fingerprint("4"), before);
    // Bad entries never reach the database.
    EXPECT_EQ(services::saveOvertimeHours(d(), m_unit, kYear, 3, { { m_worker, 1000, 0, 0, 0 } }).status, Status::Failed);
    // Each check returns an empty string on success and accepts a null pointer when only the
    // verdict is needed. Here "1.5" hours, 366 bonus days and a negative deduction are refused.
    EXPECT_FALSE(services::checkHours(QStringLiteral("1.5"), nullptr).isEmpty());
    EXPECT_FALSE(services::checkBonusDays(QStringLiteral("366"), nullptr).isEmpty());
    EXPECT_FALSE(services::checkDeduction(QStringLiteral("-1"), nullptr).isEmpty());
    // Points only between groups of three when a comma is there: "1.2.3,4" was read as 123,4.
    EXPECT_FALSE(services::checkDeduction(QStringLiteral("1.2.3,4"), nullptr).isEmpty());
    Money deduction;
    // Both the grouped "1.234,5" and the plain "1234.5" read as 1,234.50.
    EXPECT_TRUE(services::checkDeduction(QStringLiteral("1.234,5"), &deduction).isEmpty());
    EXPECT_EQ(deduction, 1'234.5_tl);
    EXPECT_TRUE(services::checkDeduction(QStringLiteral("1234.5"), &deduction).isEmpty());
    EXPECT_EQ(deduction, 1'234.5_tl);
    Money days;
    // A comma is the decimal mark, so "12,5" is 12.5 days.
    EXPECT_TRUE(services::checkBonusDays(QStringLiteral("12,5"), &days).isEmpty());
    EXPECT_EQ(days, 12.5_tl);
}

TEST_F(SpecialPayroll, BonusMonthAskedForAUnitAndConfirmation)
{
    // Unit 0 is refused with the choose-unit message before anything is created.
    EXPECT_EQ(services::createBonusMonth(d(), 0, kYear, 3, entry()).message, services::chooseUnitMessage());
    // The first creation needs no confirmation, because the month is still empty.
    ASSERT_EQ(services::createBonusMonth(d(), m_unit, kYear, 3, entry(false)).status, Status::Done);
    ASSERT_EQ(services::saveBonusDays(d(), m_unit, kYear, 3, { { m_worker, 30_tl, 100_tl } }).status, Status::Done);
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVMIYE=500.25 WHERE TUR='3' AND PKAYNO=?"), { m_worker });
    const QString before = fingerprint("3");
    // "No" to the question leaves the month untouched.
    const SpecialOutcome asked = services::createBonusMonth(d(), m_unit, kYear, 3, entry(false));
    EXPECT_EQ(asked.status, Status::NeedsConfirmation);
    EXPECT_EQ(asked.message, services::bonusReplaceQuestion());
    EXPECT_EQ(fingerprint("3"), before);

    services::SpecialRequest r;
    r.kind = SpecialKind::Bonus;
    r.year = kYear;
    r.month = 3;
    r.unit = m_unit;
    r.disability = true;
    // With disability on and SAKDER 0, the disability amount comes out as zero.
    exec(QStringLiteral("UPDATE ISCBORBIL SET SAKDER=0 WHERE PKAYNO=?"), { m_worker });
    const services::SpecialPayroll p = services::computeSpecial(d(), r);
    const services::SpecialRow* row = rowOf(p, m_worker);
    // The wage of 500.25 over the 30 saved days gives 15,007.50.
    EXPECT_EQ(row->line.yevtut, 15'007.50_tl);
    EXPECT_EQ(row->line.saktut, Money {});
    ASSERT_EQ(write(p).status, Status::Done);
    // The 100 saved with the days lands in KES1.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KES1 FROM ISCMAAS WHERE TUR='3' AND PKAYNO=?"), { m_worker }).toDouble(), 100.0);

}

// Counts computeSpecial's queries for one unit, then for every unit with a second unit filled.
// More rows must not mean more queries.
TEST_F(SpecialPayroll, QueriesDoNotGrowWithTheRows)
{
    ASSERT_EQ(services::createBonusMonth(d(), m_unit, kYear, 3, entry()).status, Status::Done);
    const int one = compute(SpecialKind::Bonus).queries;
    for (int bkod : { m_other })
        ASSERT_EQ(services::createBonusMonth(d(), bkod, kYear, 3, entry()).status, Status::Done);
    const services::SpecialPayroll all = compute(SpecialKind::Bonus, 3, 0);
    EXPECT_GT(all.rows.size(), compute(SpecialKind::Bonus).rows.size());
    EXPECT_EQ(all.queries, one);
}

} // namespace
