// The education aid over a demo database: the counts proposed from the children's ages, the gross from
// the year's amounts or the hand amount, taxes and premiums as a bonus of the same gross, and what it
// refuses without writing anything.
#include "services/special/education.h"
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

// kYear and kMonth are the period every computation, write and query in this file uses.
const QString kYear = QStringLiteral("2026");
constexpr int kMonth = 9;

// The fixture works on the demo data. It picks the lowest unit that has a worker with MDUR 'E',
// the lowest such worker there, and a second one in the same unit. Both get the same daily wage of
// 1000, so their bonus gross is simply days times 1000.
class EducationPayroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        m_worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { m_unit }).toInt();
        m_second = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=? AND PKAYNO<>?"),
            { m_unit, m_worker }).toInt();
        // YEVMIYE 1000 makes the bonus gross below easy to check: 4.0005 days give 4000.50, and 3
        // days give 3000.
        exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=1000, ISSIG='E', KISZAMAN='H' WHERE PKAYNO IN (?, ?)"), { m_worker, m_second });
    }

    // Binds the values by position, in the order given. A failed ASSERT here only returns from the
    // helper, so the calling test keeps running with the failure recorded.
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

    // confirmed answers the question asked before an existing month is replaced. Passing false is
    // how the NeedsConfirmation case is reached.
    services::EntryOptions entry(bool confirmed = true)
    {
        services::EntryOptions o;
        o.audit = m_audit;
        o.unitText = QStringLiteral("BİRİM");
        o.confirmed = confirmed;
        return o;
    }
    // Builds a request for the fixture's unit and period. Only the kind changes between the
    // education aid and the bonus.
    services::SpecialPayroll compute(SpecialKind kind)
    {
        services::SpecialRequest r;
        r.kind = kind;
        r.year = kYear;
        r.month = kMonth;
        r.unit = m_unit;
        return services::computeSpecial(d(), r);
    }
    // Returns a pointer into p.rows, or null when the worker has no row. The pointer is only valid
    // while p lives. In a call like rowOf(compute(...)), the temporary lasts to the end of the
    // full expression.
    const services::SpecialRow* rowOf(const services::SpecialPayroll& p, int pkayno)
    {
        for (const services::SpecialRow& r : p.rows)
            if (r.pkayno == pkayno)
                return &r;
        return nullptr;
    }
    SpecialOutcome write(const services::SpecialPayroll& p)
    {
        services::SpecialWriteOptions o;
        o.audit = m_audit;
        return services::writeSpecial(d(), p, o);
    }
    // Saves the year's four amounts in the order primary, middle, high school, university. The
    // test stops if the save is not Done.
    void amounts(Money primary, Money middle, Money high, Money university)
    {
        ASSERT_EQ(services::saveEducationAmounts(d(), kYear, { primary, middle, high, university }, session()).status,
            Status::Done);
    }
    // A session whose changes are audited.
    static services::Session session()
    {
        // With IZL and UDUR set to 'E', the amounts saves are audited, which
        // AmountsOfAYearStoredAndChecked reads back from IZLEM.
        services::Session s;
        s.izl = QStringLiteral("E");
        s.udur = QStringLiteral("E");
        s.usr = QStringLiteral("AYŞE");
        return s;
    }
    QString fingerprint()
    {
        // One string over every TUR '5' row of ISCMAAS, each joined to its ISCEGITIM counts.
        // COALESCE turns NULLs into −1, so a missing value differs from zero and one NULL does not
        // blank the whole line. Refusals must leave this string unchanged.
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT M.PKAYNO||'/'||COALESCE(M.GELTOP,-1)||'/'||COALESCE(M.NET,-1)||'/'||"
                                    "COALESCE(E.ILKOKUL,-1)||'/'||COALESCE(E.TUTAR,-1) R FROM ISCMAAS M LEFT JOIN ISCEGITIM E ON "
                                    "E.BKOD=M.BKOD AND E.PKAYNO=M.PKAYNO AND E.YIL=M.YIL AND E.AY=M.AY WHERE M.TUR='5' "
                                    "ORDER BY M.PKAYNO)"))
            .toString();
    }

    testing_support::TestDatabase m_db { 30, 2026, 8 };
    int m_unit = 0, m_worker = 0, m_second = 0;
    // Collects kind and text of each audit call, so a test can read the last message.
    QStringList m_auditTexts;
    // Writes each audit line into IZLEM on the connection it is handed. It returns an empty string
    // on success and the driver's error text otherwise.
    services::SpecialAuditHook m_audit = [this](QSqlDatabase& database, const QString& kind, const QString& text) {
        m_auditTexts << kind + text;
        QSqlQuery q(database);
        q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG, TUR, ACIK, BOLUM) VALUES ('2', ?, ?, 'TEST')"));
        q.bindValue(0, kind);
        q.bindValue(1, text);
        return q.exec() ? QString() : q.lastError().text();
    };
};

TEST_F(EducationPayroll, CountsProposedFromTheChildrensAgesOnTheDate)
{
    // Removes the demo children of both workers, so only the rows inserted below are counted.
    exec(QStringLiteral("DELETE FROM COCUK WHERE PKAYNO IN (?, ?)"), { m_worker, m_second });
    // On 15.09.2026: each pair is the last day of one level and the first of the next.
    const char* const births[] = {
        "2020-09-16", // 5: too young
        "2020-09-15", "2016-09-16", // 6 and 9: primary
        "2016-09-15", "2012-09-16", // 10 and 13: middle
        "2012-09-15", "2008-09-16", // 14 and 17: high school
        "2008-09-15", "2000-09-16", // 18 and 25: university
        "2000-09-15", // 26: too old
    };
    // hno is incremented before each use, so the children get HNO 9001 and up without clashing.
    int hno = 9000;
    for (const char* b : births)
        exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (?, ?, 'ÇOCUK', ?)"),
            { m_worker, ++hno, QDate::fromString(QLatin1String(b), Qt::ISODate) });
    // A child with no birth date gives the second worker no count at all.
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (?, ?, 'TARİHSİZ', NULL)"), { m_second, ++hno });

    // With the reference date 15 September 2026, each pair of births falls on the two ends of one
    // level. The first worker should therefore get two children per level, while the ages 5 and 26
    // count nowhere.
    const SpecialOutcome created
        = services::createEducationMonth(d(), m_unit, kYear, kMonth, QDate(2026, 9, 15), entry());
    ASSERT_EQ(created.status, Status::Done) << created.message.toStdString();
    QString error;
    const std::vector<db::EducationEntry> entries = services::educationEntries(d(), m_unit, kYear, kMonth, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The month gets one entry for every MDUR 'E' worker of the unit. Workers other than the two
    // set up here are only checked for having no hand amount.
    EXPECT_EQ(int(entries.size()), value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"), { m_unit }).toInt());
    for (const db::EducationEntry& e : entries) {
        if (e.pkayno == m_worker) {
            EXPECT_EQ(e.counts, (engine::EducationCounts { 2, 2, 2, 2 }));
        } else if (e.pkayno == m_second) {
            EXPECT_EQ(e.counts, (engine::EducationCounts { 0, 0, 0, 0 }));
        }
        EXPECT_FALSE(e.hand);
    }
    // Without a date nothing is proposed.
    ASSERT_EQ(services::createEducationMonth(d(), m_unit, kYear, kMonth, std::nullopt, entry()).status, Status::Done);
    // The second create replaces the month because entry() confirms. With no date, every entry's
    // counts are zero.
    for (const db::EducationEntry& e : services::educationEntries(d(), m_unit, kYear, kMonth, &error))
        EXPECT_EQ(e.counts, (engine::EducationCounts { 0, 0, 0, 0 }));
}

TEST_F(EducationPayroll, TaxedAndInsuredAsABonusOfTheSameGross)
{
    // With these amounts, 1 primary plus 1 high school is 1500 + 2500.50 = 4000.50.
    amounts(1500_tl, 1750_tl, 2500.50_tl, 4000_tl);
    ASSERT_EQ(services::createEducationMonth(d(), m_unit, kYear, kMonth, std::nullopt, entry()).status, Status::Done);
    // 1 primary + 1 high school = 4000.50; the second worker's hand amount wins over his counts.
    const SpecialOutcome saved = services::saveEducationCounts(d(), m_unit, kYear, kMonth,
        { { m_unit, m_worker, { 1, 0, 1, 0 }, std::nullopt }, { m_unit, m_second, { 2, 0, 0, 0 }, 3000_tl } }, entry());
    ASSERT_EQ(saved.status, Status::Done) << saved.message.toStdString();
    // The same grosses as bonus rows of the same month: days x 1000.
    ASSERT_EQ(services::createBonusMonth(d(), m_unit, kYear, kMonth, entry()).status, Status::Done);
    // The bonus days give the same grosses as the aid: 4.0005 × 1000 = 4000.50 and 3 × 1000 =
    // 3000.
    ASSERT_EQ(services::saveBonusDays(d(), m_unit, kYear, kMonth, { { m_worker, 4.0005_tl, 0_tl }, { m_second, 3_tl, 0_tl } }).status,
        Status::Done);

    const services::SpecialPayroll education = compute(SpecialKind::Education);
    const services::SpecialPayroll bonus = compute(SpecialKind::Bonus);
    ASSERT_TRUE(education.error.isEmpty()) << education.error.toStdString();
    ASSERT_TRUE(bonus.error.isEmpty()) << bonus.error.toStdString();
    // The gross each worker's row must show, in both the aid and the bonus.
    const struct {
        int pkayno;
        Money gross;
    } cases[] = { { m_worker, 4000.50_tl }, { m_second, 3000_tl } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pkayno);
        const services::SpecialRow* e = rowOf(education, c.pkayno);
        const services::SpecialRow* b = rowOf(bonus, c.pkayno);
        ASSERT_TRUE(e && b);
        EXPECT_EQ(e->line.yevtut, c.gross);
        EXPECT_EQ(b->line.yevtut, c.gross);
        // Pointers to members let one loop compare each Money field of the two lines, and the
        // field name is printed on a mismatch.
        for (const auto& [name, of] : std::initializer_list<std::pair<const char*, Money engine::SpecialLine::*>> {
                 { "SSKMATRAH", &engine::SpecialLine::sskmatrah }, { "GELTOP", &engine::SpecialLine::geltop },
                 { "GVMAT", &engine::SpecialLine::gvmat }, { "GELVER", &engine::SpecialLine::gelver },
                 { "DAMVER", &engine::SpecialLine::damver }, { "KESTOP", &engine::SpecialLine::kestop },
                 { "NET", &engine::SpecialLine::net } })
            EXPECT_EQ(e->line.*of, b->line.*of) << name;
        EXPECT_EQ(e->line.exemption.gelverkes, b->line.exemption.gelverkes);
        EXPECT_EQ(e->line.exemption.damverkes, b->line.exemption.damverkes);
        EXPECT_EQ(e->line.premiums.sighi, b->line.premiums.sighi);
        EXPECT_EQ(e->line.premiums.issizi, b->line.premiums.issizi);
    }

    // Written: the stored rows are the computed ones and the audit names the payroll.
    const SpecialOutcome written = write(education);
    // The sum of GELTOP over the stored TUR '5' rows of the period must equal the payroll's
    // totals. The worker's NET must match his computed line.
    ASSERT_EQ(written.status, Status::Done) << written.message.toStdString();
    EXPECT_EQ(db::moneyOf(value(QStringLiteral("SELECT SUM(GELTOP) FROM ISCMAAS WHERE TUR='5' AND YIL='2026' AND AY=?"), { kMonth })),
        education.totals().geltop);
    EXPECT_EQ(db::moneyOf(value(QStringLiteral("SELECT NET FROM ISCMAAS WHERE TUR='5' AND PKAYNO=?"), { m_worker })),
        rowOf(education, m_worker)->line.net);
    EXPECT_TRUE(m_auditTexts.last().contains(QStringLiteral("TÜRÜ:EĞİTİM YARDIMI BORDROSU")));

    // A bonus of the same month computed after it sees the aid as the worker's other row: a salary row
    // 5000 below the insurance ceiling leaves the aid 4000.50 of the room, the bonus the rest.
    const Money stav = db::moneyOf(value(QStringLiteral("SELECT STAV FROM ISCKANOR WHERE YIL='2026' AND DNM='2'")));
    ASSERT_GT(stav, 5000_tl);
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, SSKMATRAH, GVMAT) VALUES (?, ?, '1', '2026', ?, ?, 0)"),
        { m_unit, m_worker, kMonth, (stav - 5000_tl).toDouble() });
    ASSERT_EQ(write(compute(SpecialKind::Education)).status, Status::Done);
    EXPECT_EQ(rowOf(compute(SpecialKind::Education), m_worker)->line.sskmatrah, 4000.50_tl);
    EXPECT_EQ(rowOf(compute(SpecialKind::Bonus), m_worker)->line.sskmatrah, 999.50_tl);
}

TEST_F(EducationPayroll, RefusalsWriteNothing)
{
    ASSERT_EQ(services::createEducationMonth(d(), m_unit, kYear, kMonth, std::nullopt, entry()).status, Status::Done);
    const QString empty = fingerprint();

    // Counts without the year's amounts: the payroll is refused, nothing computed or written.
    ASSERT_EQ(services::saveEducationCounts(d(), m_unit, kYear, kMonth, { { m_unit, m_worker, { 1, 0, 0, 0 }, std::nullopt } }).status,
        Status::Done);
    // Saving counts succeeds without amounts. The refusal comes only when the payroll is computed,
    // and a refused payroll cannot be written.
    const services::SpecialPayroll noAmounts = compute(SpecialKind::Education);
    EXPECT_TRUE(noAmounts.refused);
    EXPECT_EQ(noAmounts.error, QStringLiteral("LÜTFEN 2026 YILI EĞİTİM YARDIMI TUTARLARINI GİRİNİZ..."));
    EXPECT_TRUE(noAmounts.rows.empty());
    EXPECT_EQ(write(noAmounts).status, Status::Refused);

    amounts(1000_tl, 0_tl, 0_tl, 0_tl);
    // This snapshot must differ from the one taken right after the month was created. Otherwise an
    // unchanged fingerprint below would prove nothing.
    const QString counted = fingerprint();
    EXPECT_NE(counted, empty);
    struct Case {
        const char* name;
        std::function<SpecialOutcome()> change;
        Status status;
        const char* message;
    };
    // Each case must fail with the expected status and a message containing the fragment, and the
    // fingerprint must stay as it was. In the first and third cases, a valid entry comes before
    // the bad one. The unchanged fingerprint shows that none of the batch is stored, such as the 3
    // for the second worker.
    const Case cases[] = {
        { "a count beyond the rule", [&] {
             return services::saveEducationCounts(d(), m_unit, kYear, kMonth, { { m_unit, m_second, { 0, 0, 0, 0 }, std::nullopt },
                                                                                  { m_unit, m_worker, { 21, 0, 0, 0 }, std::nullopt } });
         },
            Status::Failed, "Çocuk sayısı 0 ile 20" },
        { "a negative hand amount", [&] {
             return services::saveEducationCounts(d(), m_unit, kYear, kMonth, { { m_unit, m_worker, { 0, 0, 0, 0 }, -1_tl } });
         },
            Status::Failed, "sıfır ya da pozitif" },
        { "a worker without a row of the month", [&] {
             return services::saveEducationCounts(d(), m_unit, kYear, kMonth, { { m_unit, m_second, { 3, 0, 0, 0 }, std::nullopt },
                                                                                  { m_unit, 30000, { 1, 0, 0, 0 }, std::nullopt } });
         },
            Status::Failed, "satırı yok" },
        { "a stored month without the answer",
            [&] { return services::createEducationMonth(d(), m_unit, kYear, kMonth, std::nullopt, entry(false)); },
            Status::NeedsConfirmation, "DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "no unit chosen", [&] { return services::createEducationMonth(d(), 0, kYear, kMonth, std::nullopt, entry()); },
            Status::Refused, "BİRİM SEÇİNİZ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpecialOutcome o = c.change();
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(o.message.contains(QString::fromUtf8(c.message))) << o.message.toStdString();
        EXPECT_EQ(fingerprint(), counted);
    }

    // A booked voucher refuses every change of the month.
    ASSERT_EQ(write(compute(SpecialKind::Education)).status, Status::Done);
    // Setting a voucher number on the unit's stored aid rows makes every later change refuse with
    // that number and write nothing.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=79 WHERE TUR='5' AND BKOD=?"), { m_unit });
    const QString booked = fingerprint();
    const std::function<SpecialOutcome()> changes[] = {
        [&] { return services::createEducationMonth(d(), m_unit, kYear, kMonth, std::nullopt, entry()); },
        [&] { return services::saveEducationCounts(d(), m_unit, kYear, kMonth, { { m_unit, m_worker, { 2, 0, 0, 0 }, std::nullopt } }); },
        [&] { return write(compute(SpecialKind::Education)); },
    };
    for (const auto& change : changes) {
        const SpecialOutcome o = change();
        EXPECT_EQ(o.status, Status::Refused);
        EXPECT_TRUE(o.message.contains(QStringLiteral("79 Numaralı Yevmiye Kaydı"))) << o.message.toStdString();
        EXPECT_EQ(fingerprint(), booked);
    }
}

TEST_F(EducationPayroll, AmountsOfAYearStoredAndChecked)
{
    // The second save of the same year replaces the first, so only 1600 is read back for primary.
    amounts(1500_tl, 1750.25_tl, 2500_tl, 4000_tl);
    amounts(1600_tl, 1750.25_tl, 2500_tl, 4000_tl);
    QString error;
    const auto stored = services::educationAmounts(d(), kYear, &error);
    ASSERT_TRUE(stored) << error.toStdString();
    EXPECT_EQ(*stored, (engine::EducationAmounts { 1600_tl, 1750.25_tl, 2500_tl, 4000_tl }));
    EXPECT_FALSE(services::educationAmounts(d(), QStringLiteral("2025"), &error));
    EXPECT_EQ(services::educationAmountYears(d(), &error), QStringList { kYear });
    // The audit text shows the amount with a dot for thousands and a comma for decimals. Exactly
    // one saved line carries 1.600,00.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='EĞİTİM' AND ACIK LIKE '%İLKOKUL:1.600,00%'")).toInt(), 1);

    // A comma or a dot alone is read as the decimal mark, and an empty text reads as zero. "1.500"
    // reads as 1500, while "1500.75" reads as 1500.75. A comma before a dot, a negative amount,
    // letters and 100000000 are refused.
    const struct {
        const char* text;
        bool ok;
        Money value;
    } texts[] = { { "1500", true, 1500_tl }, { "1500,75", true, 1500.75_tl }, { "1500.75", true, 1500.75_tl }, { "", true, 0_tl },
        { "1.500,75", true, 1500.75_tl }, { "1.500", true, 1500_tl },
        { "-1", false, {} }, { "abc", false, {} }, { "1,500.75", false, {} }, { "100000000", false, {} } };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        Money m;
        EXPECT_EQ(services::checkEducationAmount(QString::fromUtf8(t.text), &m).isEmpty(), t.ok);
        if (t.ok) {
            EXPECT_EQ(m, t.value);
        }
    }
    // A two-digit year and a negative amount are both refused. The next line shows the stored
    // amounts are unchanged after them.
    EXPECT_EQ(services::saveEducationAmounts(d(), QStringLiteral("26"), { 1_tl, 1_tl, 1_tl, 1_tl }, session()).status,
        Status::Failed);
    EXPECT_EQ(services::saveEducationAmounts(d(), kYear, { -1_tl, 1_tl, 1_tl, 1_tl }, session()).status, Status::Failed);
    EXPECT_EQ(*services::educationAmounts(d(), kYear, &error), (engine::EducationAmounts { 1600_tl, 1750.25_tl, 2500_tl, 4000_tl }));
}

} // namespace
