// The automatic voucher against an embedded payroll database and accounting databases of both layouts:
// the variables of each mode, the lines and totals, what a transfer writes and stamps, the refusals, the
// races and the work lines.
#include "db/connection.h"
#include "services/accounting/voucher.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::rowsText;
using testing_support::runAll;
using testing_support::scalar;

// Builds the expected amounts from lira values written as doubles.
Money lira(double v) { return Money::fromDouble(v); }

// Parameterised by the accounting layout text, "1" or "2", which is handed to
// makeVoucherAccounting. SetUp adds sample payroll rows, creates an accounting database of that
// layout in a temporary folder and opens it.
class Voucher : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_EQ(testing_support::addVoucherSamples(t.database()), QString());
        // The accounting file lives in the temporary folder, which QTemporaryDir removes when the
        // fixture is destroyed.
        accountingPath = folder.path() + QStringLiteral("/DFTX.GDB");
        ASSERT_EQ(testing_support::makeVoucherAccounting(accountingPath, vtsm()), QString());
        // Opened under a fixed connection name, as SYSDBA with an empty password.
        accounting = std::make_unique<db::Connection>(QStringLiteral("voucher-test-accounting"));
        ASSERT_EQ(accounting->open({ accountingPath, QStringLiteral("SYSDBA"), QString() }), QString());
    }
    QString vtsm() const { return QString::fromLatin1(GetParam()); }
    // A new service is built on each call from the payroll database and the open accounting
    // database. The empty text is the one an unreachable side carries; RefusalsWriteNothing shows
    // that text coming back in the transfer's message.
    services::VoucherService service() { return { t.database(), services::accountingSide(accounting->database(), QString()) }; }
    // Uses a fixed period (March 2026), user 7, payment unit 9 and the exemption on. A mode whose
    // info says combined gets unit 0 whatever unit is passed; an unknown mode keeps the unit
    // passed.
    services::VoucherRequest request(int mode, int unit = 1, QChar staff = u'N')
    {
        services::VoucherRequest r;
        r.mode = mode;
        r.year = QStringLiteral("2026");
        r.month = 3;
        const services::VoucherModeInfo* info = services::voucherMode(mode);
        r.unit = info && info->combined ? 0 : unit;
        r.staff = staff;
        r.usrno = 7;
        r.paymentUnit = 9;
        r.minimumWageExemption = true;
        return r;
    }
    // A failure is recorded with EXPECT, not ASSERT, so the draft is returned either way and the
    // caller's own checks still run.
    services::VoucherDraft computed(const services::VoucherRequest& r)
    {
        services::VoucherDraft d;
        auto s = service();
        const services::VoucherResult result = s.compute(r, d);
        EXPECT_EQ(result.outcome, services::Outcome::Done) << result.message.toStdString();
        return d;
    }
    // rowsText renders each row as its values joined by |, followed by a newline, as the expected
    // strings show.
    QString accountingRows(const QString& sql) { return rowsText(accounting->database(), sql); }
    // Education-aid rows (kind "5") written as the bonus's are, in units 1 and 2.
    static QStringList educationRows()
    {
        // The first two arguments match the BKOD and PKAYNO that stamps() later shows: rows 1|1
        // and 2|3. Unit 1's deductions sum to 20+4+40+60+6+8 = 138, the KESTOP expected for mode
        // 8.
        return { testing_support::payrollRow(1, 1, "5", QStringLiteral("YEVTUT,GELVER,DAMVER,SIGHI,SIGHD,ISSIZI,ISSIZD,SSKMATRAH,NET"),
                     QStringLiteral("400,20,4,40,60,6,8,380,330")),
            testing_support::payrollRow(2, 3, "5", QStringLiteral("YEVTUT,NET"), QStringLiteral("100,90")) };
    }
    // Nulls come out as "-", so an unstamped row reads as four dashes after BKOD and PKAYNO.
    QString stamps(const QString& tur)
    {
        return rowsText(t.database(),
            QStringLiteral("SELECT BKOD,PKAYNO,YEVNO,YEVKAYNO,ODE,YEVTUR FROM ISCMAAS WHERE TUR='%1' ORDER BY BKOD,PKAYNO").arg(tur));
    }
    // A snapshot of ISCMAAS and both accounting voucher tables, compared before and after a
    // refused or failed transfer.
    QString everything()
    {
        return rowsText(t.database(), QStringLiteral("SELECT BKOD,PKAYNO,TUR,YEVNO,YEVKAYNO,ODE,YEVTUR FROM ISCMAAS ORDER BY 1,2,3"))
            + accountingRows(QStringLiteral("SELECT KAYNO,YEVNO FROM YEVMIYE ORDER BY 1"))
            + accountingRows(QStringLiteral("SELECT KAYNO,HARNO,HKOD,BKAYNO,BORC,ALACAK FROM MUHHAR ORDER BY 1,2"));
    }

    testing_support::TestDatabase t { 0 };
    QTemporaryDir folder;
    QString accountingPath;
    // Members are destroyed in reverse order, so the accounting connection goes before the folder
    // that holds its file.
    std::unique_ptr<db::Connection> accounting;
};

// One definition with `formula` replaces the list the mode reads; its line's amount is the variable's sum.
TEST_P(Voucher, EachModeGivesItsVariablesTheirSums)
{
    const struct {
        int mode;
        QChar staff;
        bool exemption;
        const char* formula;
        double expected;
    } cases[] = {
        { 1, u'N', true, "GELVER", 110 }, // GELVERKES under the exemption
        { 1, u'N', false, "GELVER", 150 },
        { 1, u'N', true, "DAMVER", 6 },
        { 5, u'N', true, "GELVER", 150 }, // the combined voucher never takes the exemption's sums
        { 1, u'N', true, "COCYRD", 25 }, // COCYRD + COCYRD1
        { 1, u'N', true, "YEMEK", 100 },
        { 1, u'N', true, "SEN1", 30 },
        { 1, u'N', true, "SEN3", 0 }, // the ESENKOD 7 union is no SEN
        { 5, u'N', true, "SEN2", 10 },
        { 5, u'N', true, "YEVTUT", 2300 }, // units 1 and 2; not the passive unit, not the contracted one
        { 5, u'S', true, "YEVTUT", 300 },
        { 5, u'N', true, "NET-ICRA", 2950 - 220 },
        { 3, u'N', true, "KESTOP", 69 }, // GELVER+DAMVER+SIGHI+SIGHD+ISSIZI+ISSIZD
        { 3, u'N', true, "GVMAT", 190 }, // SSKMATRAH
        { 6, u'N', true, "YEVTUT", 300 },
        { 2, u'N', true, "OZELKES", 7 }, // KES1
        { 7, u'N', true, "YEVTUT", 150 },
        { 4, u'N', true, "YEVTUT", 60 },
        { 4, u'N', true, "GELTOP", 60 },
        { 2, u'N', true, "KIDEM", 0 }, // not a name of the difference computation
        // The education aid's rows, summed by the bonus's computation.
        { 8, u'N', true, "KESTOP", 138 },
        { 8, u'N', true, "GVMAT", 380 },
        { 8, u'N', true, "YEVTUT", 400 }, // unit 1's row only
    };
    // Added once before the loop so the mode 8 cases have rows to sum.
    ASSERT_EQ(runAll(t.database(), educationRows()), QString());
    for (const auto& c : cases) {
        auto r = request(c.mode, 1, c.staff);
        r.minimumWageExemption = c.exemption;
        const services::VoucherModeInfo* info = services::voucherMode(c.mode);
        // The combined voucher's mapping kind is the staff letter; other modes use their own kind.
        const QString kind = c.mode == 5 ? QString(c.staff) : QString(info->kind);
        // Combined vouchers read the payment unit's definitions, which is unit 9 in request().
        const int unit = info->combined ? 9 : 1;
        // The unit's definitions of that kind are replaced by a single one with the case's
        // formula. The draft then has exactly one line, whose debit is that formula's sum.
        ASSERT_EQ(runAll(t.database(),
                      { QStringLiteral("DELETE FROM ISCNAKTAN WHERE BKOD=%1 AND NAKTUR='%2'").arg(unit).arg(kind),
                          testing_support::definition(unit, kind.toLatin1().constData(), 1, "100", 0, "B", "T", QString::fromLatin1(c.formula)) }),
            QString());
        const services::VoucherDraft d = computed(r);
        ASSERT_EQ(d.lines.size(), 1u) << c.mode << " " << c.formula;
        // For example, under the exemption GELVER sums to 110 against 150 without it, while mode 5
        // gives 150 with the exemption on. Mode 8 sums unit 1's education row only, so YEVTUT is
        // 400, not 400 + 100.
        EXPECT_EQ(d.lines[0].borc, lira(c.expected)) << "mode " << c.mode << " " << c.formula;
    }
}

TEST_P(Voucher, UnitSalaryLinesTotalsAndWarnings)
{
    // Unit 1's salary voucher in mode 1.
    const services::VoucherDraft d = computed(request(1));
    // 7 total lines and worker 1's garnishment (worker 2 has none).
    ASSERT_EQ(d.lines.size(), 8u);
    // The first line books 1850 against budget record 20, with its codes joined by points.
    EXPECT_EQ(d.lines[0].borc, lira(1850));
    EXPECT_EQ(d.lines[0].bkayno, 20);
    EXPECT_EQ(services::joinedCode({ d.lines[0].k.begin(), d.lines[0].k.end() }), QStringLiteral("46.01.32.01"));
    EXPECT_EQ(services::joinedCode({ d.lines[0].f.begin(), d.lines[0].f.end() }), QStringLiteral("03.01.00.00"));
    EXPECT_EQ(services::joinedCode({ d.lines[0].e.begin(), d.lines[0].e.end() }), QStringLiteral("01.03.01"));
    // Last year's budget line is not booked; the account code stands in for the economic code.
    EXPECT_EQ(d.lines[1].bkayno, 0);
    EXPECT_EQ(d.lines[1].borc, lira(125));
    EXPECT_EQ(services::joinedCode({ d.lines[1].e.begin(), d.lines[1].e.end() }), QStringLiteral("630.01.03.03"));
    // The per-worker garnishment line with ckod 101, 150 on the credit side.
    EXPECT_EQ(d.lines[2].alacak, lira(150));
    EXPECT_EQ(d.lines[2].ckod.toInt(), 101);
    EXPECT_EQ(d.lines[5].alacak, Money()); // SEN2 of unit 1: shown, never written
    // Accrual is 1850 + 125 = 1975. Debit adds the 1800 booked on 830.01.03.01.01 in the transfer
    // test: 3775. Deductions are 150 + 110 + 30 = 290.
    EXPECT_EQ(d.totals.accrual, lira(1975));
    EXPECT_EQ(d.totals.debit, lira(3775));
    EXPECT_EQ(d.totals.credit, lira(150 + 110 + 30 + 2400));
    EXPECT_EQ(d.totals.cheques, lira(2400));
    EXPECT_EQ(d.totals.deduction, lira(290));
    // Unequal debit and credit totals give a warning, not a refusal. Warning amounts use dots for
    // thousands and a comma for decimals.
    const QString warnings = d.warnings.join(u'\n');
    EXPECT_TRUE(warnings.contains(QStringLiteral("bütçe kaydı 11"))) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("20,00 TL aidatı"))) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("Borç toplamı (3.775,00) alacak toplamına (2.690,00) eşit değil"))) << warnings.toStdString();
    // The work lines are the user's, of this attachment only.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCQRNAK WHERE USRNO=7 AND BAGNO=?"), { qlonglong(d.attachment) }).toInt(), 8);
}

TEST_P(Voucher, CombinedLinesCoverExactlyTheRowsSummed)
{
    // The combined voucher, mode 5.
    const services::VoucherDraft d = computed(request(5));
    // Per-worker garnishments of every summed unit (not only the payment unit), passive unit 4 left out.
    QStringList perWorker;
    // Collects the per-worker garnishment lines as ckod=amount, with amounts in Turkish format.
    for (const db::VoucherWorkLine& l : d.lines)
        if (l.hesno == QLatin1String("333.03.01"))
            perWorker << QStringLiteral("%1=%2").arg(l.ckod.toInt()).arg(QString::fromStdString(core::toTurkishText(l.alacak)));
    EXPECT_EQ(perWorker.join(u' '), QStringLiteral("101=150,00 103=70,00"));
    // Three payroll rows were summed for this voucher.
    EXPECT_EQ(d.payrollRows, 3);
}

TEST_P(Voucher, TransferWritesTheNonZeroLinesAndStampsTheRowsSummed)
{
    auto s = service();
    services::VoucherDraft d = computed(request(1));
    // false gives no permission to replace an existing voucher; there is none yet.
    const services::TransferResult r = s.transfer(d, false);
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    // Seven of the eight draft lines are written: unit 1's SEN2 line is zero and is left out.
    EXPECT_EQ(r.lines, 7);
    // Layout 2 adds a YIL column to MUHHAR, expected as 2026 on each line.
    const QString year = vtsm() == QLatin1String("2") ? QStringLiteral(",YIL") : QString();
    EXPECT_EQ(accountingRows(QStringLiteral("SELECT HARNO,HKOD,BKAYNO,BORC,ALACAK%1 FROM MUHHAR WHERE KAYNO=%2 ORDER BY HARNO").arg(year).arg(r.kayno)),
        vtsm() == QLatin1String("2") ? QStringLiteral("1|630.01.03.01.01|20|1850|0|2026\n2|630.01.03.03.01|0|125|0|2026\n3|333.03.01|0|0|150|2026\n"
                                                      "4|360.01.01.02|0|0|110|2026\n5|333.10.02.99|0|0|30|2026\n6|103.01|0|0|2400|2026\n"
                                                      "7|830.01.03.01.01|0|1800|0|2026\n")
                                     : QStringLiteral("1|630.01.03.01.01|20|1850|0\n2|630.01.03.03.01|0|125|0\n3|333.03.01|0|0|150\n"
                                                      "4|360.01.01.02|0|0|110\n5|333.10.02.99|0|0|30\n6|103.01|0|0|2400\n"
                                                      "7|830.01.03.01.01|0|1800|0\n"));
    // Totals from the lines written; signatories of the header's accounting unit of the year.
    EXPECT_EQ(accountingRows(QStringLiteral("SELECT FISTUR,BRMKOD,CKOD,FISNO,TAH,KES,ODE,TUT,ACIK,EKLER,MYET,MYETUNV,HADSOY,TADSOY,YEVNO,MTUR "
                                            "FROM YEVMIYE WHERE KAYNO=%1")
                                 .arg(r.kayno)),
        QStringLiteral("Ö|02|5|0|1975|290|2400|2400|MAAŞ ÖDEMESİ|Bordro, şahıs listesi|Mehmet Muhasebe|Müdür|Hazırlayan|Tasdik|%1|Ö\n").arg(r.yevno));
    // Only unit 1's two salary rows get YEVNO, YEVKAYNO and ODE 1. YEVTUR stays null for a unit
    // voucher, and the rows of units 2 to 4 are untouched. The header's TAH 1975, KES 290 and ODE
    // 2400 equal the draft's accrual, deduction and cheques totals.
    EXPECT_EQ(stamps(QStringLiteral("1")),
        QStringLiteral("1|1|%1|%2|1|-\n1|2|%1|%2|1|-\n2|3|-|-|-|-\n3|4|-|-|-|-\n4|5|-|-|-|-\n").arg(r.yevno).arg(r.kayno));
}

TEST_P(Voucher, ARepeatedTransferKeepsTheNumberAndReplacesTheVoucher)
{
    auto s = service();
    services::VoucherDraft d = computed(request(1));
    const services::TransferResult first = s.transfer(d, false);
    ASSERT_EQ(first.outcome, services::Outcome::Done) << first.message.toStdString();
    // Recomputing finds the stamp and carries the booked voucher's number.
    services::VoucherDraft again = computed(request(1));
    EXPECT_EQ(again.stamp.yevno, first.yevno);
    // Without permission, the repeat is refused with the question to put to the user.
    const services::TransferResult asked = s.transfer(again, false);
    EXPECT_EQ(asked.outcome, services::Outcome::Refused);
    EXPECT_EQ(asked.message, services::kVoucherRepeatQuestion);
    // With permission, the voucher is written again under the same YEVNO but a new KAYNO.
    const services::TransferResult second = s.transfer(again, true);
    ASSERT_EQ(second.outcome, services::Outcome::Done) << second.message.toStdString();
    EXPECT_EQ(second.yevno, first.yevno);
    EXPECT_NE(second.kayno, first.kayno);
    // One YEVMIYE row remains, and MUHHAR holds lines of the new KAYNO only, so the first voucher
    // was removed.
    EXPECT_EQ(accountingRows(QStringLiteral("SELECT KAYNO,YEVNO FROM YEVMIYE")), QStringLiteral("%1|%2\n").arg(second.kayno).arg(first.yevno));
    EXPECT_EQ(accountingRows(QStringLiteral("SELECT DISTINCT KAYNO FROM MUHHAR")), QStringLiteral("%1\n").arg(second.kayno));
}

TEST_P(Voucher, CombinedVouchersStampTheirRowsWithTheirStaffKind)
{
    auto s = service();
    // The combined voucher for staff kind 'S'.
    services::VoucherDraft contracted = computed(request(5, 0, u'S'));
    const services::TransferResult r = s.transfer(contracted, false);
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    // Only row 3|4 is stamped, and its YEVTUR is the staff letter S.
    EXPECT_EQ(stamps(QStringLiteral("1")), QStringLiteral("1|1|-|-|-|-\n1|2|-|-|-|-\n2|3|-|-|-|-\n3|4|%1|%2|1|S\n4|5|-|-|-|-\n").arg(r.yevno).arg(r.kayno));
    // Bonus and difference of every unit are stamped as well, and a repeat keeps the number.
    for (int mode : { 6, 7 }) {
        services::VoucherDraft d = computed(request(mode));
        const services::TransferResult first = s.transfer(d, false);
        ASSERT_EQ(first.outcome, services::Outcome::Done) << first.message.toStdString();
        // Mode 6 stamps TUR '3' rows and mode 7 stamps TUR '2' rows, in units 1 and 2.
        const QString tur = mode == 6 ? QStringLiteral("3") : QStringLiteral("2");
        EXPECT_EQ(stamps(tur), QStringLiteral("1|1|%1|%2|1|-\n2|3|%1|%2|1|-\n").arg(first.yevno).arg(first.kayno));
        services::VoucherDraft again = computed(request(mode));
        EXPECT_EQ(again.stamp.yevno, first.yevno);
        const services::TransferResult second = s.transfer(again, true);
        ASSERT_EQ(second.outcome, services::Outcome::Done) << second.message.toStdString();
        EXPECT_EQ(second.yevno, first.yevno);
    }
}

// The education aid's voucher (mode 8) reads its own mapping kind, stamps its own rows only, and a
// stamped month counts as booked for it as for the bonus.
TEST_P(Voucher, TheEducationAidIsBookedOnItsOwnRowsAsTheBonusIs)
{
    QStringList setup = educationRows();
    setup << QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,BKOD0,CKOD) VALUES (1,'5','EĞİTİM YARDIMI ÖDEMESİ','02',5)")
          << testing_support::definition(1, "5", 1, "630.01.03.05.01", 0, "B", "T", QStringLiteral("YEVTUT"))
          << testing_support::definition(1, "5", 2, "103.01", 0, "A", "C", QStringLiteral("NET"));
    // A header mapping and two definitions for kind '5': YEVTUT on the debit side, NET on the
    // credit side.
    ASSERT_EQ(runAll(t.database(), setup), QString());
    auto s = service();
    services::VoucherDraft d = computed(request(8));
    EXPECT_EQ(d.turu, QStringLiteral("EĞİTİM YARDIMI"));
    EXPECT_EQ(d.scope.kind, QStringLiteral("5"));
    ASSERT_EQ(d.lines.size(), 2u);
    // Unit 1's row only: YEVTUT 400 and NET 330. Unit 2's 100 and 90 are not summed.
    EXPECT_EQ(d.lines[0].borc, lira(400));
    EXPECT_EQ(d.lines[1].alacak, lira(330));
    // Kept so the test can show that the transfer leaves the bonus rows as they were.
    const QString bonusBefore = stamps(QStringLiteral("3"));
    const services::TransferResult first = s.transfer(d, false);
    ASSERT_EQ(first.outcome, services::Outcome::Done) << first.message.toStdString();
    // Unit 1's kind 5 row is stamped; unit 2's row stays null.
    EXPECT_EQ(stamps(QStringLiteral("5")), QStringLiteral("1|1|%1|%2|1|-\n2|3|-|-|-|-\n").arg(first.yevno).arg(first.kayno));
    EXPECT_EQ(stamps(QStringLiteral("3")), bonusBefore);

    // Booked: a repeat asks first and keeps the number; the bonus of the month is not booked by it.
    services::VoucherDraft again = computed(request(8));
    EXPECT_EQ(again.stamp.yevno, first.yevno);
    EXPECT_EQ(s.transfer(again, false).message, services::kVoucherRepeatQuestion);
    // A zero yevno means the bonus draft finds no booked voucher.
    EXPECT_EQ(computed(request(3)).stamp.yevno, 0);
}

TEST_P(Voucher, OverlappingScopesAreRefusedWithTheVoucherNumber)
{
    auto s = service();
    services::VoucherDraft unit = computed(request(1));
    // Unit 1 is booked on its own first.
    const services::TransferResult alone = s.transfer(unit, false);
    ASSERT_EQ(alone.outcome, services::Outcome::Done) << alone.message.toStdString();
    // A combined voucher would sum unit 1 a second time.
    services::VoucherDraft combined = computed(request(5));
    const QString before = everything();
    // Refused even with permission to replace, and the message names the voucher that already
    // holds unit 1.
    services::TransferResult r = s.transfer(combined, true);
    EXPECT_EQ(r.outcome, services::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(QString::number(alone.yevno))) << r.message.toStdString();
    // Neither database changed.
    EXPECT_EQ(everything(), before);

    // The other way: a combined voucher, then one of its units alone.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL, YEVKAYNO=NULL, ODE=NULL") }), QString());
    combined = computed(request(5));
    const services::TransferResult all = s.transfer(combined, false);
    ASSERT_EQ(all.outcome, services::Outcome::Done) << all.message.toStdString();
    unit = computed(request(1));
    // The unit's draft carries the combined voucher's number, and its transfer is refused the same
    // way.
    EXPECT_EQ(unit.stamp.yevno, all.yevno);
    r = s.transfer(unit, true);
    EXPECT_EQ(r.outcome, services::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(QString::number(all.yevno))) << r.message.toStdString();
}

TEST_P(Voucher, AStampMadeAfterComputingIsNotOverwritten)
{
    auto s = service();
    // Both drafts are computed before either transfer, so neither of them saw a stamp.
    services::VoucherDraft mine = computed(request(1));
    services::VoucherDraft theirs = computed(request(1));
    const services::TransferResult first = s.transfer(theirs, false);
    ASSERT_EQ(first.outcome, services::Outcome::Done) << first.message.toStdString();
    // Even with permission, the stamp written after this draft was computed is not replaced.
    const services::TransferResult r = s.transfer(mine, true);
    EXPECT_EQ(r.outcome, services::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(QStringLiteral("bu arada %1 numaralı").arg(first.yevno))) << r.message.toStdString();
    // Only the voucher from the first transfer exists.
    EXPECT_EQ(scalar(accounting->database(), QStringLiteral("SELECT COUNT(*) FROM YEVMIYE")).toInt(), 1);
}

TEST_P(Voucher, AFailureOnEitherSideLeavesBothDatabasesAsTheyWere)
{
    // The trigger raises E_STAMP whenever YEVKAYNO changes, so any stamp of the summed rows fails
    // with that text.
    ASSERT_EQ(runAll(t.database(),
                  { QStringLiteral("CREATE EXCEPTION E_STAMP 'damga reddedildi'"),
                      QStringLiteral("CREATE TRIGGER T_STAMP FOR ISCMAAS BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.YEVKAYNO IS DISTINCT FROM OLD.YEVKAYNO) THEN EXCEPTION E_STAMP; END") }),
        QString());
    auto s = service();
    services::VoucherDraft d = computed(request(1));
    const QString before = everything();
    // GEN_ID with an increment of 0 reads the generator without moving it.
    const qint64 generator = scalar(accounting->database(), QStringLiteral("SELECT GEN_ID(GEN_YEVKAYNO,0) FROM RDB$DATABASE")).toLongLong();
    const services::TransferResult r = s.transfer(d, false);
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("damga reddedildi"))) << r.message.toStdString();
    EXPECT_EQ(everything(), before);
    // Generator values are not undone with a transaction, so a higher value shows the transfer
    // reached the accounting side's numbering before it was undone.
    EXPECT_GT(scalar(accounting->database(), QStringLiteral("SELECT GEN_ID(GEN_YEVKAYNO,0) FROM RDB$DATABASE")).toLongLong(), generator);
}

TEST_P(Voucher, RefusalsWriteNothing)
{
    auto s = service();
    // Each case either changes the request or runs a setup statement on ISCNAKTAN, then expects a
    // refusal whose message contains the shown text.
    const struct {
        const char* name;
        std::function<void(services::VoucherRequest&)> change;
        const char* setup;
        const char* shown;
    } cases[] = {
        { "no payment unit", [](services::VoucherRequest& r) { r.paymentUnit = 0; }, "",
            "Ödeme Birimi Tanımlanmamış.. Ödeme birimi TANIMLAR > Genel Tanımlar > Genel Tanımlar sayfasında \"Ödeme Birimi\" alanında seçilir." },
        { "no definitions", [](services::VoucherRequest& r) { r.unit = 2; }, "", "Nakit Tanımları Yapılmamış.. (FEN birimi, 1 türü, 2026 yılı) Tanımlar TANIMLAR > Birim Tanımları > \"Nakit Bilgileri\" ile yapılır." },
        { "unknown column", {}, "UPDATE ISCNAKTAN SET HESAP='ICRA+MAAS' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3",
            "3. tanımın (333.03.01) Ayrı Ayrı hesabı \"ICRA+MAAS\" okunamadı: 6. karakterde" },
        { "pasted SQL", {}, "UPDATE ISCNAKTAN SET HESAP='ICRA;DELETE FROM SICIL' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3", "okunamadı: 5. karakterde" },
        { "quote", {}, "UPDATE ISCNAKTAN SET HESAP='ICRA+''1''' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3", "okunamadı: 6. karakterde" },
        { "division by zero", {}, "UPDATE ISCNAKTAN SET HESAP='ICRA/KIRA' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3", "sicil numaralı işçide hesaplanamadı" },
    };
    for (const auto& c : cases) {
        if (*c.setup) {
            ASSERT_EQ(runAll(t.database(), { QString::fromLatin1(c.setup) }), QString()) << c.name;
        }
        auto r = request(1);
        if (c.change)
            c.change(r);
        // The payment-unit refusal is exercised under mode 5, the combined mode.
        if (c.change && r.paymentUnit == 0)
            r.mode = 5;
        services::VoucherDraft d;
        const services::VoucherResult result = s.compute(r, d);
        EXPECT_EQ(result.outcome, services::Outcome::Refused) << c.name;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.shown))) << c.name << ": " << result.message.toStdString();
        // Passes when the work-line table does not exist or is empty, since a refusal must leave
        // no work lines.
        EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='ISCQRNAK'")).toInt() == 0
                || scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCQRNAK")).toInt() == 0,
            true)
            << c.name;
        // Puts definition 3's formula back to ICRA so the next case starts from the sample.
        if (*c.setup) {
            ASSERT_EQ(runAll(t.database(),
                          { QStringLiteral("UPDATE ISCNAKTAN SET HESAP='ICRA' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3") }),
                QString());
        }
    }
    // The pasted DELETE never ran: SICIL still holds its five sample rows.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt(), 5);

    // Nothing to book, and no accounting database.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='2'") }), QString());
    services::VoucherDraft empty = computed(request(2));
    EXPECT_EQ(s.transfer(empty, true).message, services::kVoucherNoPayroll);
    // An invalid QSqlDatabase, together with the text to report for it.
    services::VoucherService unreachable(t.database(), services::accountingSide(QSqlDatabase(), QStringLiteral("bağlantı yok")));
    services::VoucherDraft d;
    // Computing still succeeds, with a warning; only the transfer fails, and it carries the side's
    // text.
    ASSERT_EQ(unreachable.compute(request(1), d).outcome, services::Outcome::Done);
    EXPECT_TRUE(d.warnings.join(u' ').contains(QStringLiteral("Muhasebe veritabanına bağlanılamadı")));
    const services::TransferResult refused = unreachable.transfer(d, true);
    EXPECT_EQ(refused.outcome, services::Outcome::Failed);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("bağlantı yok")));
}

TEST_P(Voucher, WarningsNameWhatCountsAsZero)
{
    // Mode 4's second definition names SEN, which counts as zero with a warning instead of
    // stopping the compute.
    const services::VoucherDraft overtime = computed(request(4));
    EXPECT_TRUE(overtime.warnings.join(u'\n').contains(QStringLiteral("2. tanımın (333.10.02.99) hesabında bilinmeyen ad \"SEN\"")))
        << overtime.warnings.join(u'\n').toStdString();
    // Definition 3 gets TUR 'B' and definition 7's formula ends in an empty term; each must
    // produce its warning below.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("UPDATE ISCNAKTAN SET TUR='B' WHERE BKOD=1 AND NAKTUR='1' AND SNO=3"),
                                       QStringLiteral("UPDATE ISCNAKTAN SET HESAP='NET+' WHERE BKOD=1 AND NAKTUR='1' AND SNO=7") }),
        QString());
    // Both problems are warnings, and the compute still ends Done.
    const services::VoucherDraft d = computed(request(1));
    const QString w = d.warnings.join(u'\n');
    EXPECT_TRUE(w.contains(QStringLiteral("3. tanımın (333.03.01) Ayrı Ayrı hesabı yalnız alacak tarafında"))) << w.toStdString();
    EXPECT_TRUE(w.contains(QStringLiteral("7. tanımın (103.01) hesabında boş terim"))) << w.toStdString();
}

TEST_P(Voucher, WorkLinesArePerAttachmentAndReplacedByEachComputation)
{
    auto s = service();
    services::VoucherDraft d = computed(request(1));
    // A second draft that reuses the first one's attachment.
    services::VoucherDraft again;
    again.attachment = d.attachment;
    ASSERT_EQ(s.compute(request(1), again).outcome, services::Outcome::Done);
    // Still eight lines: the recomputation replaced the attachment's lines instead of adding eight
    // more.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCQRNAK")).toInt(), 8);
    // Another window of the same user keeps its own lines; a dead attachment's lines go.
    db::Connection other(QStringLiteral("voucher-other-window"));
    ASSERT_EQ(other.open({ t.path(), QStringLiteral("SYSDBA"), QString() }), QString());
    // A line of user 7 under an attachment that no window holds.
    ASSERT_EQ(runAll(t.database(), { QStringLiteral("INSERT INTO ISCQRNAK (USRNO,BAGNO,SIRA,MTUR) VALUES (7,999999,1,'1')") }), QString());
    services::VoucherService second(other.database(), services::accountingSide(accounting->database(), QString()));
    services::VoucherDraft theirs;
    ASSERT_EQ(second.compute(request(2), theirs).outcome, services::Outcome::Done);
    EXPECT_NE(theirs.attachment, d.attachment);
    // Eight MTUR '1' lines remain, this window's; the 999999 line is gone, and the other window
    // added its one MTUR '2' line.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT MTUR,COUNT(*) FROM ISCQRNAK GROUP BY MTUR ORDER BY 1")), QStringLiteral("1|8\n2|1\n"));
    // "Yeniden Hesapla" after an edit: totals by the computation's rules, the work line rewritten.
    d.lines[0].borc = lira(2000);
    ASSERT_EQ(s.recalculate(d).outcome, services::Outcome::Done);
    EXPECT_EQ(d.totals.accrual, lira(2125));
    EXPECT_EQ(d.totals.debit, lira(3925));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT BORC FROM ISCQRNAK WHERE BAGNO=? AND SIRA=1"), { qlonglong(d.attachment) }).toDouble(), 2000.0);
    // Discarding removes this draft's lines and leaves the other window's.
    s.discard(d);
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT MTUR,COUNT(*) FROM ISCQRNAK GROUP BY MTUR")), QStringLiteral("2|1\n"));
}

// Hundreds of per-worker lines (some workers without an account) are written in batches that bind a
// definition's common values once: every work line and every voucher line still carries its own place,
// amount and account, in order, across the batch boundaries.
TEST_P(Voucher, ManyPerWorkerLinesAreWrittenLineByLineAcrossBatches)
{
    QStringList rows;
    // Adds 250 unit 1 rows with PKAYNO 2001 to 2250. ICRA is 0 when p is a multiple of 9, else 1 +
    // p % 9, so 2001 gets 4 and 2007 gets 0.
    for (int p = 2001; p <= 2250; ++p)
        rows << QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,YEVTUT,NET,ICRA) VALUES (1,%1,'1','2026',3,100,90,%2)")
                    .arg(p)
                    .arg(p % 9 == 0 ? 0 : 1 + p % 9);
    ASSERT_EQ(runAll(t.database(), rows), QString());
    auto s = service();
    services::VoucherDraft d = computed(request(1));
    ASSERT_GT(d.lines.size(), 200u);
    // Formats an amount the way rowsText shows it.
    const auto amount = [](Money m) { return QVariant(m.toDouble()).toString(); };
    QString expected;
    // Builds the expected work lines from the draft, numbering SIRA from 1 and showing a null ckod
    // or an empty acik as "-".
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const db::VoucherWorkLine& l = d.lines[i];
        expected += QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                        .arg(i + 1)
                        .arg(l.hesno, amount(l.borc), amount(l.alacak), l.ckod.isNull() ? QStringLiteral("-") : l.ckod.toString(), l.e[0],
                            l.acik.isEmpty() ? QStringLiteral("-") : l.acik);
    }
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT SIRA,HESNO,BORC,ALACAK,CKOD,E1,ACIK FROM ISCQRNAK WHERE BAGNO=%1 ORDER BY SIRA").arg(d.attachment)),
        expected);

    const services::TransferResult r = s.transfer(d, false);
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    // The lines the transfer writes; HARNO must number them from 1 in draft order.
    const std::vector<db::VoucherWorkLine> written = services::writtenLines(d.lines);
    QString booked;
    for (size_t i = 0; i < written.size(); ++i)
        booked += QStringLiteral("%1|%2|%3|%4\n")
                      .arg(i + 1)
                      .arg(written[i].hesno, amount(written[i].borc), amount(written[i].alacak));
    EXPECT_EQ(r.lines, int(written.size()));
    EXPECT_EQ(accountingRows(QStringLiteral("SELECT HARNO,HKOD,BORC,ALACAK FROM MUHHAR WHERE KAYNO=%1 ORDER BY HARNO").arg(r.kayno)), booked);
}

// The screen's payee and unit names come from the accounting database; a read that fails is told
// beside whatever could still be read.
TEST_P(Voucher, HeaderNamesComeFromTheAccountingDatabaseAndAFailedReadIsTold)
{
    const services::AccountingSide side = services::accountingSide(accounting->database(), QString());
    db::MappingHeader header;
    // Payee 5 and unit code 02, a pair present in the sample accounting database.
    header.ckod = 5;
    header.bkod0 = QStringLiteral("02");
    services::VoucherHeaderNames names = services::voucherHeaderNames(side, 2026, header);
    EXPECT_EQ(names.payee, QStringLiteral("ÇALIŞANLAR HESABI"));
    EXPECT_EQ(names.unit, QStringLiteral("MALİ"));
    EXPECT_TRUE(names.error.isEmpty()) << names.error.toStdString();

    // No payee and an unknown unit: both names are empty, with no error since no read failed.
    header.ckod = QVariant();
    header.bkod0 = QStringLiteral("77");
    names = services::voucherHeaderNames(side, 2026, header);
    EXPECT_EQ(names.payee + names.unit + names.error, QString());

    header.ckod = 5;
    header.bkod0 = QStringLiteral("02");
    // Dropping CARI's YETKILI makes the payee read fail while the unit read still works.
    ASSERT_EQ(runAll(accounting->database(), { QStringLiteral("ALTER TABLE CARI DROP YETKILI") }), QString());
    names = services::voucherHeaderNames(side, 2026, header);
    EXPECT_EQ(names.payee, QString());
    EXPECT_EQ(names.unit, QStringLiteral("MALİ"));
    EXPECT_TRUE(names.error.contains(QStringLiteral("YETKILI"))) << names.error.toStdString();

    // An unreachable side gives empty names and no error.
    names = services::voucherHeaderNames(services::accountingSide(QSqlDatabase(), QStringLiteral("yok")), 2026, header);
    EXPECT_EQ(names.payee + names.unit + names.error, QString());
}

// Runs every TEST_P of Voucher once with layout "1" and once with "2".
INSTANTIATE_TEST_SUITE_P(BothLayouts, Voucher, ::testing::Values("1", "2"));

} // namespace
