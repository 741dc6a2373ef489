// The attendance sheet, its bulk transfer and the import of day counts: what each writes, and that a
// failure leaves every row as it was.
#include "services/personnel/attendance.h"
#include "support/test_database.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Each test gets its own fixture object, so m_db and m_session are built anew per test. The
// helpers run SQL on that database and read it back. days() gives a snapshot that a test compares
// before and after a call, to show that nothing was written.
class Attendance : public ::testing::Test {
protected:
    // Stops the test at once if the test database reported an error, so no helper runs against a
    // database that failed to build.
    void SetUp() override { ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString(); }
    // Prepares and runs one statement. An ASSERT in this helper ends only the helper, so a failed
    // statement is reported with its SQL text while the calling test goes on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        // Values bind by position, the first to the first '?'.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // Reads a single value through the shared scalar helper, with the same positional binding as
    // exec.
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // Every day column of every unit row, in key order.
    QString days()
    {
        // Each unit row becomes BKOD/PKAYNO/MDUR/SG/CG/YG/EGUNNDN/KG1/KG2/KG7, with nulls shown as
        // -1, or as '-' for EGUNNDN, and LIST joins the rows with '|'. Two equal snapshots mean
        // none of these columns changed on any row.
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||MDUR||'/'||COALESCE(SG,-1)||'/'||"
                                    "COALESCE(CG,-1)||'/'||COALESCE(YG,-1)||'/'||COALESCE(EGUNNDN,'-')||'/'||COALESCE(KG1,-1)||'/'||"
                                    "COALESCE(KG2,-1)||'/'||COALESCE(KG7,-1) R FROM ISCBORBIL ORDER BY BKOD, PKAYNO)"))
            .toString();
    }
    // The worker `pk` also gets a row in unit 2, and one row of each unit is passive.
    void secondUnitRow(int pk)
    {
        // Copies each of pk's rows outside unit 2 into unit 2 as MDUR 'E', with SG, CG and YG 11
        // and EGUNNDN '01'. For a worker with a single row in unit 1, this adds exactly one row.
        exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR, SG, CG, YG, EGUNNDN) SELECT PKAYNO, 2, PKOD, 'E', 11, 11, 11, '01' "
                            "FROM ISCBORBIL WHERE PKAYNO=? AND BKOD<>2"),
            { pk });
    }
    // The condition is pasted into the SQL as it stands, so callers pass fixed fragments only.
    int count(const QString& where) { return value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE ") + where).toInt(); }

    // Built with the fixture, so each test has its own instance; SetUp checks its error before
    // anything else runs.
    testing_support::TestDatabase m_db { 24, 2026, 3 };
    // A default session, handed to AttendanceSource as it is.
    services::Session m_session;
};

// parseDayCount returns an empty message on success and then writes the value into days. On
// failure the message is DİKKAT! followed by the label, which is passed with its own leading
// space. A comma is the decimal mark, and "15,5" must equal Money::fromUnits(155000) while 30
// equals Money::lira(30), so one whole day is 10000 units.
TEST(AttendanceDays, DayCountsAreZeroToThirtyOneAndNamedWhenWrong)
{
    // whole asks for whole numbers only. ok says whether parsing should succeed; days is then the
    // expected value, and message is the exact text expected otherwise.
    const struct {
        const char* text;
        bool whole;
        bool ok;
        Money days;
        const char* message;
    } cases[] = {
        { "30", false, true, Money::lira(30), "" },
        { "0", false, true, Money {}, "" },
        { "31", true, true, Money::lira(31), "" },
        { "15,5", false, true, Money::fromUnits(155000), "" },
        { "32", false, false, {}, "DİKKAT! Sigorta Günü 0 ile 31 arasında olmalıdır." },
        { "15,5", true, false, {}, "DİKKAT! Sigorta Günü için \"15,5\" geçerli bir gün sayısı değil." },
        { "otuz", false, false, {}, "DİKKAT! Sigorta Günü için \"otuz\" geçerli bir gün sayısı değil." },
        { "-1", false, false, {}, "DİKKAT! Sigorta Günü için \"-1\" geçerli bir gün sayısı değil." },
        { " ", false, false, {}, "DİKKAT! Sigorta Günü boş bırakılamaz." },
    };
    for (const auto& c : cases) {
        Money days;
        const QString message = services::parseDayCount(QStringLiteral(" Sigorta Günü"), QString::fromUtf8(c.text), days, c.whole);
        EXPECT_EQ(message.isEmpty(), c.ok) << c.text << " " << message.toStdString();
        // days is compared only for accepted input; a refused case checks the message alone. "32"
        // gets the range message, while "-1" and "otuz" get the invalid-text message and a blank
        // counts as empty.
        if (c.ok)
            EXPECT_EQ(days, c.days) << c.text;
        else
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.text;
    }
}

// attendanceSlots picks ISCHESTUR rows with DUR 'V', AG 'G' and GT 'D'. HNO 6 fails on GT, HNO 7
// on DUR and every other HNO on AG, which leaves HNO 5 and 11 and exactly two slots.
TEST_F(Attendance, TheExtraColumnsAreTheDailySlotsCountedByOwnDaysEachWithItsOwnKg)
{
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', AG='G', GT='D' WHERE HNO IN (5, 11)"));
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', AG='G', GT='S' WHERE HNO=6")); // fixed amount: no column
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='P', AG='G', GT='D' WHERE HNO=7")); // not present
    // Only the row with PTUR 'N' is renamed, yet the slot reads GECE, so the slot's name comes
    // from that row.
    exec(QStringLiteral("UPDATE ISCHESTUR SET ADI='GECE' WHERE HNO=11 AND PTUR='N'"));
    exec(QStringLiteral("UPDATE ISCHESTUR SET AG='A' WHERE HNO NOT IN (5, 6, 7, 11)"));
    QString error;
    const auto found = services::attendanceSlots(d(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(found.size(), 2u);
    // Slots come back with kg 1 and then 7, so kg is each slot's own number and not its position
    // in the list.
    EXPECT_EQ(found[0].kg(), 1);
    EXPECT_EQ(found[1].kg(), 7); // beyond the sixth column the old sheet could show
    EXPECT_EQ(found[1].name, QStringLiteral("GECE"));
}

// With unit 0 the source loads the non-passive rows of every unit. A save writes each changed row
// to the unit in its own BKOD, and a save holding one invalid row leaves every row unchanged.
TEST_F(Attendance, TheSheetWritesEachChangedRowToItsOwnUnitInOneUnitOfWork)
{
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    secondUnitRow(pk);
    services::AttendanceSource source(d(), m_session);
    source.setUnit(0);
    std::vector<services::Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    // Passive rows, those with MDUR 'H', are left out of the load.
    EXPECT_EQ(static_cast<int>(rows.size()), count(QStringLiteral("MDUR<>'H'")));
    services::RecordChanges changes;
    // Only the unit-2 copy made by secondUnitRow is changed. The save has to reach unit 2 through
    // the row's own BKOD, while pk's row in unit 1 must stay as it was.
    for (const services::Record& r : rows)
        if (r.value(QStringLiteral("PKAYNO")).toInt() == pk && r.value(QStringLiteral("BKOD")).toInt() == 2) {
            services::Record after = r;
            // A day count goes in as Money through moneyValue, a KG slot as a plain integer and
            // the missing-day reason as text.
            after.setValue(QStringLiteral("SG"), services::moneyValue(Money::lira(25)));
            after.setValue(QStringLiteral("KG2"), 4);
            after.setValue(QStringLiteral("EGUNNDN"), QStringLiteral("15"));
            // Each change pairs the row as loaded with the row as edited.
            changes.changed.push_back({ r, after });
        }
    ASSERT_EQ(changes.changed.size(), 1u);
    // Snapshot of pk's row in the other unit, compared after the save.
    const QString before = value(QStringLiteral("SELECT SG||'/'||EGUNNDN FROM ISCBORBIL WHERE PKAYNO=? AND BKOD<>2"), { pk }).toString();
    const db::Error e = source.save(changes);
    ASSERT_TRUE(e.ok()) << e.text().toStdString();
    // SG is cast to INTEGER so that 25 prints as 25 and the whole text is exactly 25/4/15.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SG AS INTEGER)||'/'||KG2||'/'||EGUNNDN FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=2"), { pk })
                  .toString(),
        QStringLiteral("25/4/15"));
    // The worker's row in his other unit is his own.
    EXPECT_EQ(value(QStringLiteral("SELECT SG||'/'||EGUNNDN FROM ISCBORBIL WHERE PKAYNO=? AND BKOD<>2"), { pk }).toString(), before);

    // A day count outside the month is refused before anything is written.
    services::RecordChanges wrong;
    // CG 20 is valid and YG 40 is not. The refusal names YG by its label Yem.G., and days()
    // staying the same shows that the valid CG 20 was not written either.
    services::Record a = rows.front(), b = rows.back();
    a.setValue(QStringLiteral("CG"), services::moneyValue(Money::lira(20)));
    b.setValue(QStringLiteral("YG"), services::moneyValue(Money::lira(40)));
    wrong.changed.push_back({ rows.front(), a });
    wrong.changed.push_back({ rows.back(), b });
    const QString all = days();
    EXPECT_EQ(source.save(wrong).text(), QStringLiteral("DİKKAT! Yem.G. 0 ile 31 arasında olmalıdır."));
    EXPECT_EQ(days(), all);
}

// transferAttendance writes the same day counts to every row of one unit, or of every unit for 0.
// It skips MDUR 'H', clears EGUNNDN and touches only the KG slots it is given. TransferReport
// counts the rows and the statements.
TEST_F(Attendance, TransferToEveryUnitWritesEveryNonPassiveRowAndClearsTheReason)
{
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    secondUnitRow(pk);
    // Known values in EGUNNDN and in slots 1, 2 and 7 make any change to a slot visible.
    exec(QStringLiteral("UPDATE ISCBORBIL SET EGUNNDN='01', KG1=9, KG2=8, KG7=7"));
    // The worker with the highest PKAYNO becomes passive in every unit he has rows in, with SG 3
    // as a marker.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H', SG=3 WHERE PKAYNO=(SELECT MAX(PKAYNO) FROM ISCBORBIL)"));
    const QString passive = value(QStringLiteral("SELECT LIST(BKOD||'/'||SG||'/'||EGUNNDN) FROM ISCBORBIL WHERE MDUR='H'")).toString();
    // Active rows outside unit 1 must exist, or the all-units transfer could not be told apart
    // from a transfer to unit 1.
    ASSERT_GT(count(QStringLiteral("BKOD<>1 AND MDUR<>'H'")), 0);

    db::AttendanceValues v;
    // transferValues checks the texts, parses them into v and returns an empty message on success.
    // "22,5" is accepted for YG. The slot triple is kg, label and text, so here KG2 is set to 5.
    ASSERT_EQ(services::transferValues(QStringLiteral("30"), QStringLiteral("28"), QStringLiteral("22,5"),
                  { { 2, QStringLiteral("GECE"), QStringLiteral("5") } }, v),
        QString());
    services::TransferReport report;
    ASSERT_EQ(services::transferAttendance(d(), 0, v, &report), QString());
    const int active = count(QStringLiteral("MDUR<>'H'"));
    // report.rows equals the number of non-passive rows exactly.
    EXPECT_EQ(report.rows, active);
    // EGUNNDN may end up null or empty, so COALESCE treats both alike.
    EXPECT_EQ(count(QStringLiteral("MDUR<>'H' AND SG=30 AND CG=28 AND YG=22.5 AND COALESCE(EGUNNDN,'')='' AND KG2=5")), active);
    // Only the transferred slot changes.
    EXPECT_EQ(count(QStringLiteral("MDUR<>'H' AND KG1=9 AND KG7=7")), active);
    // Passive rows keep SG 3 and EGUNNDN '01'.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(BKOD||'/'||SG||'/'||EGUNNDN) FROM ISCBORBIL WHERE MDUR='H'")).toString(), passive);

    // One unit reaches only its own rows.
    ASSERT_EQ(services::transferValues(QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"), {}, v), QString());
    // This time only unit 2 is written. SG 20 appears on exactly the rows written, because every
    // other row still holds 30 or the passive marker 3. The unit is reported as one statement.
    ASSERT_EQ(services::transferAttendance(d(), 2, v, &report), QString());
    EXPECT_EQ(report.rows, count(QStringLiteral("BKOD=2 AND MDUR<>'H'")));
    EXPECT_EQ(count(QStringLiteral("SG=20")), report.rows);
    EXPECT_EQ(report.statements, 1);
}

// transferValues returns the first problem as a message naming the field. CG is labelled Çalışma
// Günü, YG Yemek Günü and the slot by its own label GECE. A slot takes whole numbers only, so
// "2,5" is refused there though "22,5" passes for YG.
TEST_F(Attendance, AnEmptyOrWrongTransferFieldIsRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char *sg, *cg, *yg, *extra, *message;
    } cases[] = {
        { "30", "", "22", "1", "DİKKAT! Çalışma Günü boş bırakılamaz." },
        { "30", "30", "22", "", "DİKKAT! GECE boş bırakılamaz." },
        { "30", "45", "22", "1", "DİKKAT! Çalışma Günü 0 ile 31 arasında olmalıdır." },
        { "30", "30", "x", "1", "DİKKAT! Yemek Günü için \"x\" geçerli bir gün sayısı değil." },
        { "30", "30", "22", "2,5", "DİKKAT! GECE için \"2,5\" geçerli bir gün sayısı değil." },
    };
    for (const auto& c : cases) {
        db::AttendanceValues v;
        EXPECT_EQ(services::transferValues(QString::fromUtf8(c.sg), QString::fromUtf8(c.cg), QString::fromUtf8(c.yg),
                      { { 1, QStringLiteral("GECE"), QString::fromUtf8(c.extra) } }, v),
            QString::fromUtf8(c.message));
    }
}

// transferAttendance and importAttendance each run as one unit of work. A trigger that raises for
// one worker undoes what was written for the others. The returned message starts with HATA !!,
// then the worker's PKAYNO, two spaces and his unit.
TEST_F(Attendance, ATriggerRaisingOnOneWorkerLeavesEveryRowAsItWasAndNamesTheWorker)
{
    const int victim = value(QStringLiteral("SELECT FIRST 1 B.PKAYNO FROM ISCBORBIL B JOIN SICIL S ON S.PKAYNO=B.PKAYNO "
                                            "WHERE B.MDUR<>'H' ORDER BY S.ADI DESC"))
                           .toInt();
    const int unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { victim }).toInt();
    // A Firebird exception and a BEFORE UPDATE trigger that raises it for the victim's rows only.
    exec(QStringLiteral("CREATE EXCEPTION E_PUANTAJ 'puantaj kilitli'"));
    exec(QStringLiteral("CREATE TRIGGER T_PUANTAJ FOR ISCBORBIL BEFORE UPDATE AS BEGIN IF (NEW.PKAYNO=%1) THEN EXCEPTION E_PUANTAJ; END")
             .arg(victim));
    const QString before = days();
    db::AttendanceValues v;
    // The values are set directly, without transferValues, and the report argument is left out.
    v.sg = v.cg = v.yg = Money::lira(30);
    const QString message = services::transferAttendance(d(), 0, v);
    EXPECT_TRUE(message.startsWith(QStringLiteral("HATA !! %1  %2\n").arg(victim).arg(unit))) << message.toStdString();
    EXPECT_EQ(days(), before);

    // The import is one unit of work as well.
    std::vector<services::AttendanceImportLine> lines;
    // A second active worker, whose import line is listed before the victim's.
    const int other = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE PKAYNO<>? AND MDUR<>'H'"), { victim }).toInt();
    const int otherUnit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { other }).toInt();
    lines.push_back({ 2, other, otherUnit, { { QStringLiteral("SG"), QVariant::fromValue(Money::lira(12)) } } });
    lines.push_back({ 3, victim, unit, { { QStringLiteral("SG"), QVariant::fromValue(Money::lira(12)) } } });
    // The message names the victim even though the other worker's line comes first, and days()
    // shows that line's SG 12 was not kept.
    EXPECT_TRUE(services::importAttendance(d(), lines).startsWith(QStringLiteral("HATA !! %1  %2").arg(victim).arg(unit)));
    EXPECT_EQ(days(), before);
}

// readAttendanceFile parses a tab-separated file whose header names PKAYNO, BKOD and the columns
// to write. importAttendance then writes those columns to the matching rows.
TEST_F(Attendance, ImportWritesTheNamedColumnsAndRefusesARowThatIsNotThere)
{
    QTemporaryDir dir;
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    // Each call rewrites the same p.tsv, since WriteOnly truncates, and returns its path.
    const auto write = [&](const QByteArray& text) {
        QFile f(dir.filePath(QStringLiteral("p.tsv")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    // Values use a comma decimal mark, so CG 24,5 is stored as 24.5, and EGUNNDN 15 is stored as
    // the text '15'.
    const QByteArray row = QByteArray::number(pk) + "\t1\t26\t24,5\t20\t15\t3\n";
    std::vector<services::AttendanceImportLine> lines;
    ASSERT_EQ(services::readAttendanceFile(write("PKAYNO\tBKOD\tSG\tCG\tYG\tEGUNNDN\tKG3\n" + row), lines), QString());
    const QString before = days();
    ASSERT_EQ(services::importAttendance(d(), lines), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=1 AND SG=26 AND CG=24.5 AND YG=20 "
                                   "AND EGUNNDN='15' AND KG3=3"),
                  { pk })
                  .toInt(),
        1);

    const struct {
        QByteArray text;
        const char* message;
    } bad[] = {
        { "PKAYNO\tSG\n1\t3\n", "başlıkta PKAYNO ve BKOD olmalı" },
        { "PKAYNO\tBKOD\tYEVMIYE\n1\t1\t3\n", "bilinmeyen sütun YEVMIYE" },
        { "PKAYNO\tBKOD\tSG\n1\t1\t32\n", "DİKKAT! SG 0 ile 31 arasında olmalıdır." },
        { "PKAYNO\tBKOD\tEGUNNDN\n1\t1\t02\n", "eksik gün nedeni \"02\" listede yok" },
        { "PKAYNO\tBKOD\tKG1\n1\t1\n", "3 sütun beklenirken 2 var" },
        { "PKAYNO\tBKOD\tKG1\n1\t1\t32\n", "DİKKAT! KG1 0 ile 31 arasında olmalıdır." },
        { "PKAYNO\tBKOD\tSG\n1\t1\t30\n\n1\t1\t20\n",
            ":4: PKAYNO 1 BKOD 1 dosyada iki kez var (satır 2 ve satır 4)" },
    };
    for (const auto& b : bad) {
        const QString message = services::readAttendanceFile(write(b.text), lines);
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(b.message))) << message.toStdString();
    }

    // A row that does not exist fails the whole file.
    const QString after = days();
    // Reading succeeds because the file is well formed; only the import finds that pk has no row
    // in unit 77.
    ASSERT_EQ(services::readAttendanceFile(write("PKAYNO\tBKOD\tSG\n" + QByteArray::number(pk) + "\t1\t1\n" + QByteArray::number(pk)
                                               + "\t77\t1\n"),
                  lines),
        QString());
    bool refused = false;
    EXPECT_EQ(services::importAttendance(d(), lines, &refused),
        QStringLiteral("DİKKAT! 3. satır: %1 numaralı personelin 77 biriminde puantaj kaydı yok.").arg(pk));
    EXPECT_TRUE(refused);
    // The unit-1 row's SG 1 was not kept either.
    EXPECT_EQ(days(), after);
    // The first import did change rows, so the comparison above is not true by default.
    EXPECT_NE(after, before);
}

} // namespace
