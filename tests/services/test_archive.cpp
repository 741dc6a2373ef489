// The payroll archive over stored rows: what a selection lists and sums, which month of a unit may be
// deleted and how, payment marks, and the worker's history.
#include "services/printouts/archive.h"
#include "services/printouts/history.h"
#include "support/test_database.h"

#include "services/payroll/payroll_writer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::ArchiveFilter;
using services::Outcome;
using testing_support::scalar;

Money lira(int l) { return Money::lira(l); }

// Each test starts from an emptied ISCMAAS with six rows for 2024. In unit 1 there is salary (kind
// "1") for April and May for two workers, plus a May bonus (kind "3") for the first worker. Unit 2
// has one May salary row.
class Archive : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        exec(QStringLiteral("DELETE FROM ISCMAAS"));
        // The workers come from ISCBORBIL by unit. Unit 1 needs at least two and unit 2 at least
        // one, or the indexing below would go out of range.
        m_unit1 = workersOf(1);
        m_unit2 = workersOf(2);
        ASSERT_GE(m_unit1.size(), 2u);
        ASSERT_GE(m_unit2.size(), 1u);
        // Unit 1: salary April and May for two workers, a bonus in May; unit 2: salary May.
        for (int month : { 4, 5 })
            for (int w : { m_unit1[0], m_unit1[1] })
                row(1, w, "1", month, 1000 + month, 100);
        row(1, m_unit1[0], "3", 5, 500, 50);
        row(2, m_unit2[0], "1", 5, 2000, 200);
        m_session.izl = m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
    }
    // Returns the record numbers of the unit's workers in ascending order, so index 0 is always
    // the lowest.
    std::vector<int> workersOf(int unit)
    {
        std::vector<int> out;
        QSqlQuery q(d());
        q.prepare(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=? ORDER BY PKAYNO"));
        q.addBindValue(unit);
        q.exec();
        while (q.next())
            out.push_back(q.value(0).toInt());
        return out;
    }
    // Binds the values in the column order of the INSERT. PKOD is the record number as text, NET
    // is GELTOP − KESTOP, and ODE is always '2'.
    void row(int bkod, int pkayno, const char* kind, int month, int geltop, int kestop, const QString& year = QStringLiteral("2024"))
    {
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, GELTOP, KESTOP, NET, ODE) VALUES (?,?,?,?,?,?,?,?,?,'2')"),
            { bkod, pkayno, QString::fromLatin1(kind), year, month, QString::number(pkayno), geltop, kestop, geltop - kestop });
    }
    // Binds positionally after prepare. On failure both the SQL and the server's error are
    // printed.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // The condition is pasted after WHERE, and its "?" marks take the values. The default counts
    // every row.
    int count(const QString& where = QStringLiteral("1=1"), const QVariantList& values = {})
    {
        return scalar(d(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE ") + where, values).toInt();
    }
    // Zero for unit, month or record number and an empty kind stand for "all", as the listing
    // cases show.
    ArchiveFilter filter(int unit, int month, const char* kind = "", int pkayno = 0)
    {
        ArchiveFilter f;
        f.year = QStringLiteral("2024");
        f.unit = unit;
        f.month = month;
        f.kind = QString::fromLatin1(kind);
        f.pkayno = pkayno;
        return f;
    }
    // The unit's name given here is what the audit row records after "BİRİMİ:".
    services::ArchiveDeletion deletion(int unit, int month, const char* kind = "")
    {
        return { QStringLiteral("2024"), month, unit, QStringLiteral("FEN İŞLERİ MÜDÜRLÜĞÜ"), QString::fromLatin1(kind) };
    }
    QSqlDatabase d() const { return m_db.database(); }

    testing_support::TestDatabase m_db { 12, 2024, 5 };
    services::Session m_session;
    std::vector<int> m_unit1, m_unit2;
};

TEST_F(Archive, ASelectionListsItsRowsAndSumsThemInOneGo)
{
    // This adds a seventh row, so the first case sums 2×1004 + 2×1005 + 500 + 300 + 2000 = 6818
    // over 7 rows.
    row(1, m_unit1[1], "5", 5, 300, 30); // an education aid in May
    struct Case {
        const char* name;
        ArchiveFilter filter;
        int rows;
        int geltop;
    } cases[] = {
        { "every unit, month and kind", filter(0, 0), 7, 2 * 1004 + 2 * 1005 + 500 + 300 + 2000 },
        { "one unit", filter(1, 0), 6, 2 * 1004 + 2 * 1005 + 500 + 300 },
        { "one unit and month", filter(1, 5), 4, 2 * 1005 + 500 + 300 },
        { "one kind", filter(0, 5, "1"), 3, 2 * 1005 + 2000 },
        { "bonus only", filter(0, 0, "3"), 1, 500 },
        { "education aid only", filter(0, 0, "5"), 1, 300 },
        { "one worker", filter(0, 0, "", m_unit1[1]), 3, 1004 + 1005 + 300 },
        { "a month without rows", filter(1, 7), 0, 0 },
    };
    for (const Case& c : cases) {
        const services::ArchiveListing l = services::listArchive(d(), c.filter);
        ASSERT_TRUE(l.error.isEmpty()) << c.name << l.error.toStdString();
        EXPECT_EQ(int(l.rows.size()), c.rows) << c.name;
        EXPECT_EQ(l.totals.rows, c.rows) << c.name;
        // The GELTOP total must match both the expected sum and the sum over the listed rows.
        EXPECT_EQ(l.totals.value(QStringLiteral("GELTOP")), lira(c.geltop)) << c.name;
        Money listed;
        for (const db::ArchiveRow& r : l.rows) {
            listed += r.geltop;
            EXPECT_FALSE(r.unitName.isEmpty()) << c.name;
        }
        EXPECT_EQ(listed, lira(c.geltop)) << c.name << ": totals are those of the listed rows";
        // A fixed number: the registry's name order, the rows, the totals (one worker's rows need no name order).
        EXPECT_EQ(l.statements, c.filter.pkayno != 0 ? 3 : 4) << c.name;
    }
    // "Seçiniz": nothing listed, no totals computed.
    const services::ArchiveListing none = services::listArchive(d(), ArchiveFilter {});
    // With no year in the filter, no statement runs at all.
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.statements, 0);
    EXPECT_TRUE(none.totals.values.isEmpty());
}

// The listing is ordered as the server collates Turkish names (Ç after C, I before İ, Ş after S), then by
// record number, month, kind and unit; a row whose worker has left the registry comes first.
TEST_F(Archive, RowsComeInTheServersTurkishNameOrder)
{
    const std::vector<int> all { m_unit1[0], m_unit1[1], m_unit2[0] };
    const char* names[][2] = { { "ŞULE", "ÇAKIR" }, { "İSMAİL", "IŞIK" }, { "ÇİĞDEM", "SEZER" } };
    for (size_t i = 0; i < all.size(); ++i)
        exec(QStringLiteral("UPDATE SICIL SET ADI=?, SOYADI=? WHERE PKAYNO=?"),
            { QString::fromUtf8(names[i][0]), QString::fromUtf8(names[i][1]), all[i] });
    // Namesakes: the same name twice, kept apart by the record number.
    exec(QStringLiteral("UPDATE SICIL SET ADI='SEDA', SOYADI='CAN' WHERE PKAYNO IN (?,?)"), { m_unit1[1], m_unit2[0] });
    // One past the highest record number has no SICIL row, so the reference query's LEFT JOIN
    // gives it null names.
    const int gone = scalar(d(), QStringLiteral("SELECT MAX(PKAYNO) FROM SICIL")).toInt() + 1;
    row(2, gone, "1", 5, 300, 30);

    const services::ArchiveListing l = services::listArchive(d(), filter(0, 0));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    QStringList listed, expected;
    for (const db::ArchiveRow& r : l.rows)
        listed << QStringLiteral("%1/%2/%3/%4").arg(r.pkayno).arg(r.month).arg(r.kind).arg(r.bkod);
    QSqlQuery q(d());
    // The reference order comes from the server itself with the PXW_TURK collation, so the listing
    // must match it row for row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT M.PKAYNO, M.AY, M.TUR, M.BKOD FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                                      "WHERE M.YIL='2024' ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, M.PKAYNO, M.AY, "
                                      "M.TUR, M.BKOD")));
    while (q.next())
        expected << QStringLiteral("%1/%2/%3/%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString()).arg(q.value(3).toInt());
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(l.rows.empty());
    EXPECT_EQ(l.rows.front().pkayno, gone);
    EXPECT_EQ(l.rows.back().name, QStringLiteral("ŞULE ÇAKIR"));
}

TEST_F(Archive, NamesakesAreSeparateChoicesAndListOnlyTheirOwnRows)
{
    exec(QStringLiteral("UPDATE SICIL SET ADI='AYŞE', SOYADI='KAYA' WHERE PKAYNO IN (?,?)"), { m_unit1[0], m_unit2[0] });
    const std::vector<services::WorkerPick> picks = services::archiveWorkers(d(), 0, nullptr);
    std::vector<services::WorkerPick> ayse;
    for (const services::WorkerPick& p : picks)
        if (p.caption.startsWith(QStringLiteral("AYŞE KAYA")))
            ayse.push_back(p);
    // Both namesakes must show as separate choices; differing captions and record numbers keep
    // them apart.
    ASSERT_EQ(ayse.size(), 2u);
    EXPECT_NE(ayse[0].caption, ayse[1].caption);
    EXPECT_NE(ayse[0].pkayno, ayse[1].pkayno);
    for (const services::WorkerPick& p : ayse) {
        for (const db::ArchiveRow& r : services::listArchive(d(), filter(0, 0, "", p.pkayno)).rows) {
            EXPECT_EQ(r.pkayno, p.pkayno);
        }
    }
    // One unit's choice lists only the workers with rows there.
    for (const services::WorkerPick& p : services::archiveWorkers(d(), 2, nullptr)) {
        EXPECT_EQ(p.pkayno, m_unit2[0]);
    }
}

TEST_F(Archive, OnlyTheUnitsLatestSalaryMonthIsOfferedForDeletion)
{
    struct Case {
        const char* name;
        ArchiveFilter filter;
        bool deletable;
    } cases[] = {
        { "latest month of the unit", filter(1, 5), true },
        { "an earlier month", filter(1, 4), false },
        { "every unit", filter(0, 5), false },
        { "every month", filter(1, 0), false },
        { "no year", ArchiveFilter {}, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::archiveDeletable(d(), c.filter, nullptr), c.deletable) << c.name;
}

TEST_F(Archive, DeletionIsRefusedWithoutChangingARow)
{
    // Giving unit 2's rows a journal number marks them as booked, so their month is refused with
    // that number in the message.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=77 WHERE BKOD=2"));
    struct Case {
        const char* name;
        services::ArchiveDeletion deletion;
        QString message;
    } cases[] = {
        { "no unit chosen", deletion(0, 5), QStringLiteral("DİKKAT! Silme işlemi için bir birim seçiniz..") },
        { "not the latest month", deletion(1, 4), services::kNotLatestMonth },
        { "a booked month", deletion(2, 5), services::bookedVoucherMessage(77) },
        { "a kind with nothing stored", deletion(1, 5, "2"), QStringLiteral("DİKKAT! Belirtilen aya ait silinecek bordro bilgisi bulunamadı..") },
    };
    for (const Case& c : cases) {
        const services::ArchiveResult r = services::deleteArchiveMonth(d(), m_session, c.deletion);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        // Each refusal leaves all six fixture rows, and no audit row is written.
        EXPECT_EQ(count(), 6) << c.name;
    }
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), 0);
}

TEST_F(Archive, DeletingTheLatestMonthRemovesItsSalaryRowsWithTheAuditRowAndMakesTheMonthBeforeTheLatest)
{
    // No kind chosen: the month's salary rows go, the bonus of the month stays.
    services::ArchiveResult r = services::deleteArchiveMonth(d(), m_session, deletion(1, 5));
    ASSERT_EQ(r.outcome, Outcome::Done) << r.message.toStdString();
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(count(QStringLiteral("BKOD=1 AND AY=5 AND TUR='1'")), 0);
    EXPECT_EQ(count(QStringLiteral("BKOD=1 AND AY=5 AND TUR='3'")), 1);
    EXPECT_EQ(count(QStringLiteral("BKOD=2")), 1);
    // The audit row records the section, type "S" and a text with unit, year, month name and the
    // kind's name.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT BOLUM||'|'||TUR||'|'||ACIK FROM IZLEM")).toString(),
        QStringLiteral("ARŞİV|S|BİRİMİ:FEN İŞLERİ MÜDÜRLÜĞÜ YIL:2024 AY:MAYIS TÜRÜ:MAAŞ"));
    // Once May has no salary rows, April becomes unit 1's latest salary month.
    EXPECT_TRUE(services::archiveDeletable(d(), filter(1, 4), nullptr));
    EXPECT_FALSE(services::archiveDeletable(d(), filter(1, 5), nullptr));

    // The bonus of May is no longer in the latest salary month.
    r = services::deleteArchiveMonth(d(), m_session, deletion(1, 5, "3"));
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, services::kNotLatestMonth);
}

TEST_F(Archive, AChosenKindDeletesThatKindOfTheLatestMonthOnly)
{
    row(1, m_unit1[1], "5", 5, 300, 30); // an education aid in May
    const struct {
        const char* kind;
        const char* name;
        // The cases run in order on the same rows. Deleting the bonus leaves 2 salary rows plus
        // the aid (3); deleting the aid then leaves the 2 salary rows.
        int left; // unit 1's May rows after the deletion
    } cases[] = { { "3", "İKRAMİYE", 3 }, { "5", "EĞİTİM YARDIMI", 2 } };
    for (const auto& c : cases) {
        const services::ArchiveResult r = services::deleteArchiveMonth(d(), m_session, deletion(1, 5, c.kind));
        ASSERT_EQ(r.outcome, Outcome::Done) << r.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("BKOD=1 AND AY=5")), c.left) << c.kind;
        EXPECT_EQ(count(QStringLiteral("BKOD=1 AND AY=5 AND TUR='1'")), 2) << c.kind;
        EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE ACIK LIKE ?"), { QStringLiteral("%TÜRÜ:") + QString::fromUtf8(c.name) })
                      .toInt(),
            1)
            << c.kind;
    }
    EXPECT_EQ(services::archiveTitle(QStringLiteral("5")), QStringLiteral("İŞÇİ EĞİTİM YARDIMI BORDROSU"));
}

TEST_F(Archive, AFailedAuditRowLeavesTheMonthInPlace)
{
    // With the audit table gone, the audit fails and the deletion is not kept, so all six rows
    // remain.
    exec(QStringLiteral("DROP TABLE IZLEM"));
    const services::ArchiveResult r = services::deleteArchiveMonth(d(), m_session, deletion(1, 5));
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("IZLKAY HATA"))) << r.message.toStdString();
    EXPECT_EQ(count(), 6);
}

TEST_F(Archive, PayingEveryListedRowMarksThemAllAndNoOther)
{
    const services::ArchiveResult r = services::payArchive(d(), filter(1, 5), QStringLiteral("2"), 12, QDate(2024, 3, 15));
    ASSERT_EQ(r.outcome, Outcome::Done) << r.message.toStdString();
    // Unit 1's May has two salary rows and the bonus. The other three rows (April twice and unit
    // 2's May) keep no payment number.
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(count(QStringLiteral("ODE='2' AND ODENO=12 AND ODETAR='2024-03-15'")), 3);
    EXPECT_EQ(count(QStringLiteral("ODENO IS NULL")), 3);

    // One row: paid, its key only.
    db::ArchiveRow one;
    one.bkod = 2;
    one.pkayno = m_unit2[0];
    one.kind = QStringLiteral("1");
    one.month = 5;
    EXPECT_EQ(services::payArchiveRow(d(), QStringLiteral("2024"), one, QStringLiteral("1"), 7, QDate(2024, 6, 1)).outcome, Outcome::Done);
    EXPECT_EQ(count(QStringLiteral("ODE='1' AND ODENO=7")), 1);
    one.month = 6; // gone meanwhile: said so, not reported as done
    // No month-6 row exists for this key, so nothing is updated and the result is Refused.
    EXPECT_EQ(services::payArchiveRow(d(), QStringLiteral("2024"), one, QStringLiteral("1"), 7, QDate(2024, 6, 1)).outcome, Outcome::Refused);
}

TEST_F(Archive, PaymentNumberAndDateAreCheckedAsTyped)
{
    struct Case {
        const char* text;
        bool ok;
        int number;
    } numbers[] = { { "1", true, 1 }, { "32767", true, 32767 }, { " 12 ", true, 12 }, { "0", false, 0 }, { "32768", false, 0 },
        { "-3", false, 0 }, { "12,5", false, 0 }, { "abc", false, 0 }, { "", false, 0 } };
    for (const Case& c : numbers) {
        int n = -1;
        const QString problem = services::checkPaymentNumber(QString::fromLatin1(c.text), n, true);
        EXPECT_EQ(problem.isEmpty(), c.ok) << c.text;
        EXPECT_EQ(n, c.number) << c.text;
    }
    int n = 5;
    // With the last argument false, an empty text passes and gives 0.
    EXPECT_TRUE(services::checkPaymentNumber(QString(), n, false).isEmpty());
    EXPECT_EQ(n, 0);
    QDate date;
    // The 31st of February is not a real date, so it is refused even though its format is right.
    EXPECT_EQ(services::checkPaymentDate(QStringLiteral("31.02.2024"), date, true), QStringLiteral("Dikkat!! Tarih formatı uygun değil.."));
    EXPECT_TRUE(services::checkPaymentDate(QStringLiteral("15.03.2024"), date, true).isEmpty());
    EXPECT_EQ(date, QDate(2024, 3, 15));
    // A refused number never reaches the rows.
    EXPECT_EQ(services::payArchive(d(), filter(1, 5), QStringLiteral("1"), 40000, QDate(2024, 3, 15)).outcome, Outcome::Refused);
    EXPECT_EQ(count(QStringLiteral("ODENO IS NOT NULL")), 0);
}

TEST_F(Archive, UnknownUnitsAndWorkersAreNamed)
{
    struct Case {
        int unit, pkayno;
        bool known;
    } cases[] = { { 1, 0, true }, { 0, m_unit1[0], true }, { 99, 0, false }, { 0, 30000, false } };
    for (const Case& c : cases)
        EXPECT_EQ(services::checkArchiveChoices(d(), c.unit, c.pkayno).isEmpty(), c.known) << c.unit << "/" << c.pkayno;
}

TEST_F(Archive, TheWorkersHistoryFollowsItsOwnChoices)
{
    // For this worker this adds a December 2023 salary and a May 2024 education aid. Every year
    // gives 5 rows: April and May salary, the May bonus, the May aid and December 2023.
    row(1, m_unit1[0], "1", 12, 900, 90, QStringLiteral("2023"));
    row(1, m_unit1[0], "5", 5, 300, 30);
    struct Case {
        const char* name;
        services::HistoryQuery query;
        int rows;
    } cases[] = {
        { "every year", { 1, m_unit1[0], {}, 0, {} }, 5 },
        { "2023", { 1, m_unit1[0], QStringLiteral("2023"), 0, {} }, 1 },
        { "May", { 1, m_unit1[0], {}, 5, {} }, 3 },
        { "bonus", { 1, m_unit1[0], {}, 0, QStringLiteral("3") }, 1 },
        { "education aid", { 1, m_unit1[0], {}, 0, QStringLiteral("5") }, 1 },
        { "another unit", { 2, m_unit1[0], {}, 0, {} }, 0 },
    };
    for (const Case& c : cases) {
        const services::WorkerHistory h = services::workerHistory(d(), c.query);
        EXPECT_TRUE(h.error.isEmpty()) << c.name;
        EXPECT_EQ(int(h.rows.size()), c.rows) << c.name;
        EXPECT_FALSE(h.name.isEmpty()) << c.name;
    }
    // An unknown worker returns an error, not just an empty history.
    EXPECT_FALSE(services::workerHistory(d(), { 1, 30000, {}, 0, {} }).error.isEmpty());
}

} // namespace
