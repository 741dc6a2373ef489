// A worker's unit rows on a demo database: added, changed, removed and moved with their audit rows in one
// unit of work; the personnel code rule; the garnishment the worker screen shows in each mode; the raise
// and the slot transfer on the unit grid; the screen's rights.
#include "services/personnel/worker_grid.h"
#include "services/personnel/worker_info.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Builds amounts through the rate parser, so an amount is accepted only in a form a rate would be.
// A refused text fails the EXPECT and returns a default Money.
Money lira(const char* text)
{
    Money m;
    EXPECT_TRUE(services::parseRaiseRate(QString::fromLatin1(text), m).isEmpty()) << text;
    return m;
}

TEST(WorkerRaise, RoundsToTheKurusHalvesAwayFromZero)
{
    struct Case {
        const char* amount;
        const char* rate;
        const char* expected;
    };
    // Worked cases: 1,25 plus 10% is 1,375, and the half rounds up to 1,38. 1,25 minus 10% is
    // 1,125, which rounds to 1,13. A rate of -100 takes 1500 to 0. A rate of 0 still rounds 1,005
    // to 1,01.
    const Case cases[] = {
        { "100", "10", "110" },
        { "1,25", "10", "1,38" }, // 1,375
        { "12,35", "10", "13,59" }, // 13,585
        { "1,25", "-10", "1,13" }, // 1,125
        { "1,005", "0", "1,01" }, // a half that binary floating point would round down
        { "1234,5678", "3", "1271,6" }, // 1271,604834
        { "0", "25", "0" },
        { "1500", "-100", "0" },
        { "999,99", "7,5", "1074,99" }, // 1074,989250
    };
    // The expected value passes through the same parser, so the comparison is Money against Money,
    // not text.
    for (const Case& c : cases)
        EXPECT_EQ(services::raised(lira(c.amount), lira(c.rate)), lira(c.expected)) << c.amount << " + %" << c.rate;
}

TEST(WorkerRaise, RefusesRatesThatAreNoNumberOrBelowMinusHundred)
{
    // Comma and point are both accepted as the decimal mark, and -100 is the lowest accepted rate.
    // A grouped thousands form, a percent sign, letters and the empty string are refused.
    const std::pair<const char*, bool> cases[] = { { "10", true }, { "7,5", true }, { "-3.25", true }, { "-100", true },
        { "-100,01", false }, { "abc", false }, { "", false }, { "1.000,5", false }, { "10%", false } };
    for (const auto& [text, ok] : cases) {
        Money rate;
        EXPECT_EQ(services::parseRaiseRate(QString::fromLatin1(text), rate).isEmpty(), ok) << text;
    }
}

TEST(WorkerCode, DigitsOnlyAtMostNine)
{
    // Codes are trimmed first: " 12 " passes, and blanks count as missing and get the full
    // message. Nine digits is the limit; a tenth digit, a letter, a sign or a decimal point is
    // refused with a message containing "rakam".
    const std::pair<const char*, const char*> cases[] = { { "", "DİKKAT!  Personel Kodunu Giriniz.." }, { "  ", "DİKKAT!  Personel Kodunu Giriniz.." },
        { "7", "" }, { " 12 ", "" }, { "123456789", "" }, { "1234567890", "rakam" }, { "12A", "rakam" }, { "-5", "rakam" }, { "1.5", "rakam" } };
    for (const auto& [code, message] : cases) {
        const QString m = services::checkWorkerCode(QString::fromUtf8(code));
        // An empty expected message marks a code that must pass with no message.
        if (*message == 0)
            EXPECT_TRUE(m.isEmpty()) << code;
        else
            EXPECT_TRUE(m.contains(QString::fromUtf8(message))) << code << ": " << m.toStdString();
    }
}

TEST(WorkerRights, EntriesThreeFourFiveAndTheOperationRightOfEntryOne)
{
    using R = services::RightRow;
    struct Case {
        std::vector<R> rights;
        bool deductions, bases, attendance, write;
    };
    // The rows read as entry, then two E/H flags. For entries 3, 4 and 5, an H in the first flag
    // refuses that area. For entry 1, an H in the second flag refuses writing. Entry 11 changes
    // nothing.
    const Case cases[] = {
        { {}, true, true, true, true }, // no rows: nothing refused
        { { R { "3", "H", "E" } }, false, true, true, true },
        { { R { "4", "H", "E" }, R { "5", "H", "H" } }, true, false, false, true },
        { { R { "1", "E", "H" } }, true, true, true, false },
        // Entry 1's entry flag does not govern writing, its operation flag does.
        { { R { "1", "H", "E" }, R { "3", "E", "H" } }, true, true, true, true },
        { { R { "11", "H", "H" } }, true, true, true, true },
    };
    // The index is streamed so that a failure names the case.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const services::WorkerScreenRights r = services::workerScreenRights(cases[i].rights);
        EXPECT_EQ(r.deductions, cases[i].deductions) << i;
        EXPECT_EQ(r.bases, cases[i].bases) << i;
        EXPECT_EQ(r.attendance, cases[i].attendance) << i;
        EXPECT_EQ(r.write, cases[i].write) << i;
    }
}

class WorkerInfo : public ::testing::Test {
protected:
    // Every test starts in month 3 of 2026. The garnishment test changes the month and mode per
    // case.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("AYŞE");
        session.calyil = QStringLiteral("2026");
        session.ay = 3;
    }
    // A NULL result converts to 0, so an empty MIN reads as 0, which the callers' ASSERT_GT checks
    // catch.
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(t.database(), sql, values).toInt(); }
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(t.database());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    // The unit rows and the trail, to compare before and after.
    QString snapshot()
    {
        QString out;
        QSqlQuery q(t.database());
        // Ordered by unit and person, so two snapshots compare as plain text. Only eight columns
        // are covered, and the trail enters only as a row count: an added or deleted trail row
        // shows, an edited one does not.
        q.exec(QStringLiteral("SELECT BKOD, PKAYNO, PKOD, MDUR, YEVMIYE, KAZD1, KAZS2, ICRA FROM ISCBORBIL ORDER BY BKOD, PKAYNO"));
        while (q.next())
            for (int i = 0; i < 8; ++i)
                out += q.value(i).toString() + (i == 7 ? u'\n' : u'|');
        return out + QStringLiteral("IZLEM:") + scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toString();
    }
    // A registry person without a row in unit 1.
    int outsider()
    {
        // A person without a unit 1 row, so that addWorker can insert one for them.
        return count(QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL WHERE PKAYNO NOT IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1)"));
    }

    testing_support::TestDatabase t { 24 };
    services::Session session;
};

TEST_F(WorkerInfo, AddChangeRemoveWriteTheRowAndItsAuditEntry)
{
    // A result of 0 means every registry person already has a unit 1 row.
    const int pkayno = outsider();
    ASSERT_GT(pkayno, 0);
    services::WorkerResult r = services::addWorker(t.database(), session, 1, pkayno,
        { { QStringLiteral("PKOD"), QStringLiteral("77") }, { QStringLiteral("YEVMIYE"), QVariant::fromValue(Money::lira(900)) } });
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=? AND PKOD='77' AND MDUR='E' AND YEVMIYE=900"), { pkayno }), 1);
    const QString name = scalar(t.database(), QStringLiteral("SELECT ADI||' '||SOYADI FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString();
    const QString unit = scalar(t.database(), QStringLiteral("SELECT BIRIM FROM BIRIM WHERE BKOD=1")).toString();
    // The trail text starts with the code, the person's name and the unit. Add and remove entries
    // are matched by this prefix; the change entry is matched in full.
    const QString who = QStringLiteral("P.KODU-ADI: 77-%1 BİRİM:%2-").arg(name, unit);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL' AND TUR='Y' AND ACIK STARTING WITH ?"), { who }), 1);

    // The same person again in the same unit.
    const QString before = snapshot();
    // A second add with a different code is refused as a duplicate, and the snapshot shows nothing
    // was written.
    r = services::addWorker(t.database(), session, 1, pkayno, { { QStringLiteral("PKOD"), QStringLiteral("78") } });
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Refused);
    EXPECT_EQ(r.message, services::kDuplicateWorker);
    EXPECT_EQ(snapshot(), before);

    r = services::changeWorker(t.database(), session, 1, pkayno, { { QStringLiteral("YEVMIYE"), QVariant::fromValue(Money::lira(950)) } });
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The change entry lists the changed field with two decimals: 950 is written as
    // "YEVMIYE:950,00-".
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE TUR='D' AND ACIK = ?"), { who + QStringLiteral("YEVMIYE:950,00-") }), 1);

    r = services::removeWorker(t.database(), session, 1, pkayno);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }), 0);
    // Removal deletes only the unit row; the registry row stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=?"), { pkayno }), 1); // the person stays
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE TUR='S' AND ACIK STARTING WITH ?"), { who }), 1);
}

TEST_F(WorkerInfo, RefusedValuesWriteNothing)
{
    const int pkayno = outsider();
    const QString before = snapshot();
    // The first map lacks PKOD. Each of the others gives a valid code plus one refused value, so
    // that value alone causes the refusal.
    const std::vector<QVariantMap> refused {
        { { QStringLiteral("YEVMIYE"), QVariant::fromValue(Money::lira(900)) } }, // no code
        { { QStringLiteral("PKOD"), QStringLiteral("12A") } },
        { { QStringLiteral("PKOD"), QStringLiteral("1234567890") } },
        { { QStringLiteral("PKOD"), QStringLiteral("5") }, { QStringLiteral("SG"), QVariant::fromValue(Money::lira(32)) } },
        { { QStringLiteral("PKOD"), QStringLiteral("5") }, { QStringLiteral("YEVMIYE"), QVariant::fromValue(-Money::lira(1)) } },
        { { QStringLiteral("PKOD"), QStringLiteral("5") }, { QStringLiteral("MHALI"), QStringLiteral("X") } },
        { { QStringLiteral("PKOD"), QStringLiteral("5") }, { QStringLiteral("EGUNNDN"), QStringLiteral("02") } },
        { { QStringLiteral("PKOD"), QStringLiteral("5") }, { QStringLiteral("COC1"), -1 } },
    };
    // The same person is used for every attempt; this works only because none of them writes a
    // row.
    for (const QVariantMap& values : refused) {
        const services::WorkerResult r = services::addWorker(t.database(), session, 1, pkayno, values);
        EXPECT_EQ(r.outcome, services::WorkerOutcome::Refused) << values.keys().join(u',').toStdString();
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("DİKKAT"))) << r.message.toStdString();
    }
    // An empty map gets exactly the missing-code constant, not just the DİKKAT prefix.
    EXPECT_EQ(services::addWorker(t.database(), session, 1, pkayno, {}).message, services::kWorkerCodeMissing);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WorkerInfo, AFailedAuditRowLeavesNoChange)
{
    // A name the stored character set cannot hold fails the trail's row: the change goes with it.
    session.usracik = QStringLiteral("用户");
    const int pkayno = outsider();
    // An existing unit 1 worker for the change, remove and move calls; pkayno is used for the add.
    const int worker = count(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    const QString before = snapshot();
    services::WorkerResult r = services::addWorker(t.database(), session, 1, pkayno, { { QStringLiteral("PKOD"), QStringLiteral("77") } });
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Failed);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("IZLKAY HATA"))) << r.message.toStdString();
    r = services::changeWorker(t.database(), session, 1, worker, { { QStringLiteral("YEVMIYE"), QVariant::fromValue(Money::lira(1)) } });
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Failed);
    r = services::removeWorker(t.database(), session, 1, worker);
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Failed);
    // The move fails the same way, and the single snapshot afterwards shows that none of the four
    // calls left a row or a trail entry.
    r = services::moveWorker(t.database(), session, 1, worker, 6);
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Failed);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WorkerInfo, MovingIntoAUnitWhereTheWorkerHasARowIsRefused)
{
    // A worker of unit 1 with a second row in unit 2.
    exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR) SELECT FIRST 1 PKAYNO, 2, '99', 'E' FROM ISCBORBIL WHERE BKOD=1 "
                        "AND PKAYNO NOT IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=2) ORDER BY PKAYNO"));
    // After the insert, this person has rows in both unit 1 and unit 2.
    const int pkayno = count(QStringLiteral("SELECT MIN(A.PKAYNO) FROM ISCBORBIL A JOIN ISCBORBIL B ON B.PKAYNO=A.PKAYNO AND B.BKOD=2 WHERE A.BKOD=1"));
    ASSERT_GT(pkayno, 0);
    const QString before = snapshot();
    services::WorkerResult r = services::moveWorker(t.database(), session, 1, pkayno, 2);
    EXPECT_EQ(r.outcome, services::WorkerOutcome::Refused);
    EXPECT_TRUE(r.message.contains(QStringLiteral("kaydı var"))) << r.message.toStdString();
    // Moves into the worker's own unit and into unit 99 are refused as well.
    EXPECT_EQ(services::moveWorker(t.database(), session, 1, pkayno, 1).outcome, services::WorkerOutcome::Refused);
    EXPECT_EQ(services::moveWorker(t.database(), session, 1, pkayno, 99).outcome, services::WorkerOutcome::Refused);
    EXPECT_EQ(snapshot(), before);

    // Into a unit without his row: the whole row goes, with the trail's entry.
    exec(QStringLiteral("DELETE FROM ISCBORBIL WHERE BKOD=6 AND PKAYNO=?"), { pkayno });
    // The wage is read before the move and compared afterwards, showing that the row's values
    // travel with it.
    const double wage = scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }).toDouble();
    r = services::moveWorker(t.database(), session, 1, pkayno, 6);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }), 0);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=6 AND PKAYNO=?"), { pkayno }).toDouble(), wage);
    // The move is logged as one change entry ('D') in the worker trail section.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL' AND TUR='D'")), 1);
}

TEST_F(WorkerInfo, GarnishmentShownByTheModeWithoutWriting)
{
    const int pkayno = count(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    // Sets 33 on every row this person has in any unit, so the final check can compare all rows
    // against the rows that still hold 33.
    exec(QStringLiteral("UPDATE ISCBORBIL SET ICRA=33 WHERE PKAYNO=?"), { pkayno });
    // Order 1 spans New Year: 120 in all, 100 a month, 100 deducted in December and 20 in January. Order 2
    // waits behind it; order 3 is closed.
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 1, 120, 100, 'D')"), { pkayno });
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 2, 500, 50, 'D')"), { pkayno });
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 3, 900, 70, 'K')"), { pkayno });
    // The December 2025 payroll row deducted 100 toward order 1, which leaves 20 of its 120.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, ICRA, ICRANO) VALUES (1, ?, '1', '2025', 12, 100, 1)"), { pkayno });
    struct Case {
        const char* mode;
        int month;
        Money shown;
    };
    // Mode S and the empty mode add the open orders' instalments, 100 + 50 = 150; order 3 is
    // closed ('K') and left out. Mode O shows 20 in both January and March because no 2026
    // deduction exists yet.
    const Case cases[] = {
        { "D", 3, Money::lira(33) }, // kept by hand: the stored value
        { "S", 3, Money::lira(150) }, // the open orders' instalments
        { "", 3, Money::lira(150) },
        { "O", 1, Money::lira(20) }, // what the run deducts in January: the rest of order 1
        { "O", 3, Money::lira(20) },
    };
    for (const Case& c : cases) {
        session.ikesdur = QString::fromLatin1(c.mode);
        session.ay = c.month;
        QString error;
        // Passing an error pointer lets each case also check that no error was reported.
        EXPECT_EQ(services::shownGarnishment(t.database(), session, pkayno, Money::lira(33), &error), c.shown) << c.mode << c.month;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // Order 1 paid off in January: February shows order 2.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, ICRA, ICRANO) VALUES (1, ?, '1', '2026', 1, 20, 1)"), { pkayno });
    session.ikesdur = QStringLiteral("O");
    session.ay = 2;
    // A null error pointer is passed here, and the expected value is an empty Money.
    EXPECT_EQ(services::shownGarnishment(t.database(), session, pkayno, Money::lira(33), nullptr), Money()) << "order 1 paid, still open";
    // After the orders screen every mode recomputes, also "D".
    session.ikesdur = QStringLiteral("D");
    // The recompute ignores mode D and sums the open instalments: 100 + 50 = 150.
    EXPECT_EQ(services::recomputedGarnishment(t.database(), session, pkayno, nullptr), Money::lira(150));
    // Neither function writes: every row of the person still holds the 33 set above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=? AND ICRA=33"), { pkayno }),
        count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }));
}

// Reuses the worker fixture and rewrites the slot setup in ISCHESTUR before each test.
class WorkerGrid : public WorkerInfo {
protected:
    void SetUp() override
    {
        WorkerInfo::SetUp();
        // Slot 1 variable, slot 2 fixed, slot 3 off, for normal staff; slot 1 fixed for contract staff.
        exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='D', ADI='PRİM' WHERE HNO=5 AND PTUR='N'"));
        exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='S', ADI='ÖDÜL' WHERE HNO=6 AND PTUR='N'"));
        exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='S', ADI='SÖZ' WHERE HNO=5 AND PTUR='S'"));
    }
};

TEST_F(WorkerGrid, SlotTypesFollowTheUnitsStaffKind)
{
    auto names = [&](int unit) {
        QStringList out;
        for (const services::SlotType& s : services::unitSlotTypes(t.database(), unit, nullptr))
            out << QStringLiteral("%1:%2:%3").arg(s.slot).arg(s.name).arg(s.fixed ? 'S' : 'D');
        return out.join(u' ');
    };
    // Unit 1 lists only the two active normal-staff slots, so slot 3 is absent. Unit 5 gets the
    // contract-staff slot instead.
    EXPECT_EQ(names(1), QStringLiteral("1:PRİM:D 2:ÖDÜL:S"));
    EXPECT_EQ(names(5), QStringLiteral("1:SÖZ:S"));
}

TEST_F(WorkerGrid, SlotTransferSetsTheChosenCodesAndPosition)
{
    services::WorkerGridSource source(t.database(), session, 1);
    std::vector<services::Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    ASSERT_GE(rows.size(), 3u);
    services::SlotTransfer transfer;
    // Slot 1 (variable) gets the amount 75 into KAZD1. Slot 2 (fixed) is switched to "E" in KAZS2.
    // Slot 3 takes the row's wage.
    transfer.lines = { { 1, services::SlotLine::Action::Amount, {}, Money::lira(75) }, { 2, services::SlotLine::Action::Switch, QStringLiteral("E"), {} },
        { 3, services::SlotLine::Action::Wage, {}, {} } };
    // The transfer is limited to the code range from rows[1] to rows[2]; the empty result for
    // rows[0] shows that it falls outside that range.
    transfer.pkodFrom = rows[1].value(QStringLiteral("PKOD")).toLongLong();
    transfer.pkodTo = rows[2].value(QStringLiteral("PKOD")).toLongLong();
    EXPECT_TRUE(services::slotValues(rows[0], transfer).empty());
    const auto values = services::slotValues(rows[1], transfer);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].first, QStringLiteral("KAZD1"));
    EXPECT_EQ(services::moneyOf(values[0].second), Money::lira(75));
    EXPECT_EQ(values[1], (std::pair { QStringLiteral("KAZS2"), QVariant(QStringLiteral("E")) }));
    // The Wage line copies the row's own YEVMIYE; the two are compared as integers.
    EXPECT_EQ(values[2].second.toLongLong(), rows[1].value(QStringLiteral("YEVMIYE")).toLongLong());
    // A position 1000 above the row's UKOD leaves the row out, so no values are produced.
    transfer.position = rows[1].value(QStringLiteral("UKOD")).toInt() + 1000;
    EXPECT_TRUE(services::slotValues(rows[1], transfer).empty());
}

TEST_F(WorkerGrid, ChangesOfManyRowsAreOneUnitOfWork)
{
    services::WorkerGridSource source(t.database(), session, 1);
    std::vector<services::Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    const QString before = snapshot();
    services::RecordChanges changes;
    for (const services::Record& r : rows) {
        services::Record after = r;
        // Each row gets a 10% raise through raised, converted to and from the record's variant by
        // moneyValue and moneyOf.
        after.setValue(QStringLiteral("YEVMIYE"), services::moneyValue(services::raised(services::moneyOf(r.value(QStringLiteral("YEVMIYE"))), Money::lira(10))));
        changes.changed.push_back({ r, after });
    }
    // The last row breaks a rule: nothing is written.
    changes.changed.back().after.setValue(QStringLiteral("KAZS2"), QStringLiteral("X"));
    // Each attempt gets a copy, so changes stays intact for the next attempt.
    services::RecordChanges refused = changes;
    EXPECT_FALSE(source.save(refused).ok());
    EXPECT_EQ(snapshot(), before);
    // The last row's key gone meanwhile: the rows written before it are rolled back.
    changes.changed.back().after.setValue(QStringLiteral("KAZS2"), QStringLiteral("E"));
    // Deleting the last row's key between load and save makes the last update fail after the
    // earlier ones have run. A snapshot equal to the post-delete state shows that they were rolled
    // back.
    exec(QStringLiteral("DELETE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { rows.back().value(QStringLiteral("PKAYNO")) });
    const QString gone = snapshot();
    services::RecordChanges failing = changes;
    EXPECT_FALSE(source.save(failing).ok());
    EXPECT_EQ(snapshot(), gone);
    // All of them: one audit row per worker.
    changes.changed.pop_back();
    ASSERT_TRUE(source.save(changes).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL' AND TUR='D' AND ACIK CONTAINING 'YEVMIYE:'")),
        static_cast<int>(changes.changed.size()));
}

} // namespace
