// Units on a demo database: copy and delete with everything that goes with a unit, all or nothing; the
// picker's head counts; the roll-over of the accounting mapping against accounting databases of both
// layouts, without one, and failing half-way.
#include "db/connection.h"
#include "services/definitions/units.h"
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::scalar;
using testing_support::unitTables;

class Units : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        const QString failed = testing_support::addUnitSamples(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(t.database(), sql, values).toInt(); }
    QString ddl(const QString& sql)
    {
        QSqlQuery q(t.database());
        return q.exec(sql) ? QString() : q.lastError().text();
    }

    testing_support::TestDatabase t { 40 };
    services::Session session;
};

// Copies unit 1 under a new name and checks that the unit row, every worker and the whole mapping
// arrive under the new code unchanged, apart from the unit name, the unit code and the zero
// seniority date.
TEST_F(Units, CopyCarriesTheUnitItsWorkersAndItsMapping)
{
    // The worker count is taken before the copy, and more than one worker is required, so the
    // copy's own count proves that every row was carried and not just the first.
    const int workers = count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1"));
    ASSERT_GT(workers, 1);
    const services::UnitResult r = services::copyUnit(t.database(), 1, QStringLiteral("FEN İŞLERİ (KOPYA)"));
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    EXPECT_EQ(r.message, services::kUnitCopied);
    EXPECT_EQ(r.bkod, 7); // the largest code plus one
    EXPECT_EQ(r.workers, workers);
    // The section call drops the first column, BIRIM, so the rest of the unit row must match
    // between the two codes; the new name is checked on its own on the next line.
    const QString unit = QStringLiteral("SELECT BIRIM,MTUR,AKTIF,SIGDESTEK,MAS,MUN,SAS,SUN,IAS,IUN,TAS,TUN,BASLIK,TTBA,TTSA FROM BIRIM "
                                        "WHERE TUR='I' AND BKOD=%1");
    EXPECT_EQ(rowsText(t.database(), unit.arg(7)).section(u'|', 1), rowsText(t.database(), unit.arg(1)).section(u'|', 1));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT BIRIM FROM BIRIM WHERE BKOD=7")).toString(), QStringLiteral("FEN İŞLERİ (KOPYA)"));

    // Every worker column but the unit is the same; the zero seniority date is empty in the copy only.
    const QString workersSql = QStringLiteral("SELECT * FROM ISCBORBIL WHERE BKOD=%1 ORDER BY PKAYNO");
    // This is not const because the zero dates in it are rewritten further down before the
    // line-by-line compare.
    QString original = rowsText(t.database(), workersSql.arg(1));
    const QString copied = rowsText(t.database(), workersSql.arg(7));
    // The copy's NULL seniority dates must be as many as the original's NULLs and zero dates
    // together, so each zero date became NULL and no other date did.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=7 AND KIDEMTAR IS NULL")),
        count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND (KIDEMTAR IS NULL OR KIDEMTAR=DATE '1899-12-30')")));
    // The samples hold exactly one zero seniority date in unit 1 and one in unit 2, so the
    // conversion above really runs in this test.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND KIDEMTAR=DATE '1899-12-30'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=2 AND KIDEMTAR=DATE '1899-12-30'")), 1);
    // One sample worker's combination of KG10, BRUTNET, KISZAMAN and GC must still be found under
    // the new code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=7 AND KG10=7 AND BRUTNET='E' AND KISZAMAN='E' AND GC=3")), 1);
    // The original's zero date is turned into the text the copy's NULL is expected to print as, so
    // the row compare below sees them as equal.
    original.replace(QStringLiteral("1899-12-30"), QStringLiteral("-"));
    // The row texts end in a newline, so both lists end in one empty element; the size guard in
    // the loop lets that element through.
    QStringList a = original.split(u'\n'), b = copied.split(u'\n');
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QStringList ca = a[i].split(u'|'), cb = b[i].split(u'|');
        if (ca.size() > 1) {
            // Only column 1 is overwritten, so column 0 (PKAYNO) must be the same in both lists:
            // the copied workers keep their record numbers.
            ca[1] = cb[1] = QStringLiteral("BKOD"); // PKAYNO, BKOD, ... as the table orders them
        }
        EXPECT_EQ(ca, cb) << "line " << i;
    }

    // The mapping: headers and lines of every year, with their list order.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT NAKTUR,ACIK,MUHADI,BKOD1,BKOD0,CKOD,EKLER FROM ISCNAKBIL WHERE BKOD=7 ORDER BY NAKTUR")),
        rowsText(t.database(), QStringLiteral("SELECT NAKTUR,ACIK,MUHADI,BKOD1,BKOD0,CKOD,EKLER FROM ISCNAKBIL WHERE BKOD=1 ORDER BY NAKTUR")));
    // The lines are ordered by year and list number, so this compare also proves that each line
    // keeps its year and its place in the list.
    const QString lines = QStringLiteral("SELECT NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO FROM ISCNAKTAN WHERE BKOD=%1 ORDER BY YIL,SNO");
    EXPECT_EQ(rowsText(t.database(), lines.arg(7)), rowsText(t.database(), lines.arg(1)));
    // Four of the copied lines carry a list number; the copy keeps these numbers and does not
    // leave them empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=7 AND SNO IS NOT NULL")), 4);
}

// Makes the copy fail on its mapping lines and checks that every table holding unit data is
// exactly as it was before the copy.
TEST_F(Units, CopyFailingHalfWayLeavesNothing)
{
    // The last statement of the copy fails: the unit and the workers written before it must go too.
    ASSERT_EQ(ddl(QStringLiteral("CREATE EXCEPTION E_TEST 'injected'")), QString());
    // The trigger keys on BKOD 7 because that is the code the copy will take (largest plus one),
    // so only the copy's own mapping inserts are refused.
    ASSERT_EQ(ddl(QStringLiteral("CREATE TRIGGER T_FAIL FOR ISCNAKTAN BEFORE INSERT AS BEGIN IF (NEW.BKOD = 7) THEN EXCEPTION E_TEST; END")),
        QString());
    // A text snapshot of all unit tables; comparing it afterwards proves that the unit and worker
    // rows written earlier were rolled back.
    const QString before = unitTables(t.database());
    const services::UnitResult r = services::copyUnit(t.database(), 1, QStringLiteral("KOPYA"));
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    // The message must begin with the service's copy-failure text and must also carry the
    // database's own error text from the exception.
    EXPECT_TRUE(r.message.startsWith(services::kUnitCopyFailed)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("injected"))) << r.message.toStdString();
    EXPECT_EQ(unitTables(t.database()), before);
}

TEST_F(Units, CopyRefusesNamesTheColumnCannotHoldAndUnknownUnits)
{
    const QString before = unitTables(t.database());
    // Each case pairs a name with a fragment of the expected refusal; the fragment is printed if
    // the outcome does not match.
    const struct {
        QString name;
        const char* message;
    } cases[] = {
        { QStringLiteral("   "), "DİKKAT! Birim Adı Boş Olamaz.." },
        { QString(41, u'A'), "DİKKAT! Birim Adı En Çok 40 Karakter Olabilir.." },
        { QStringLiteral("BİRİM ∑"), "WIN1254" },
    };
    for (const auto& c : cases) {
        const services::UnitResult r = services::copyUnit(t.database(), 1, c.name);
        EXPECT_EQ(r.outcome, services::Outcome::Refused) << c.message;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
    }
    // No unit has code 99, so this is refused with a message that quotes the code.
    const services::UnitResult missing = services::copyUnit(t.database(), 99, QStringLiteral("X"));
    EXPECT_EQ(missing.outcome, services::Outcome::Refused);
    EXPECT_EQ(missing.message, QStringLiteral("DİKKAT! 99 Kodlu Birim Bulunamadı.."));
    // None of the refused copies may have written anything.
    EXPECT_EQ(unitTables(t.database()), before);
}

// Deleting removes a unit with its workers and mapping; a unit with a stored payroll row is
// refused, both through the service and through the screen's source.
TEST_F(Units, DeleteRemovesWorkersAndMappingButNeverStoredPayrolls)
{
    // Unit 1 must have workers, otherwise the empty counts after the delete would prove nothing.
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1")), 0);
    const services::UnitResult r = services::deleteUnit(t.database(), 1);
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    for (const char* table : { "BIRIM", "ISCBORBIL", "ISCNAKBIL", "ISCNAKTAN" })
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BKOD=1").arg(QLatin1String(table))), 0) << table;
    // The other units' workers and their single mapping line must survive the delete of unit 1.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=2")), 1);

    // A unit with a stored payroll row stays whole, and so does the payroll.
    ASSERT_EQ(ddl(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY) VALUES (2,1,'M','2026',3)")), QString());
    const QString before = unitTables(t.database());
    const services::UnitResult used = services::deleteUnit(t.database(), 2);
    EXPECT_EQ(used.outcome, services::Outcome::Refused);
    EXPECT_EQ(used.message, QStringLiteral("Dikkat!! TEMİZLİK İŞLERİ MÜDÜRLÜĞÜ Kullanılmıştır, Silemezsiniz"));
    EXPECT_EQ(unitTables(t.database()), before);

    // The screen's source takes the same way: the refusal as its failure text, nothing deleted.
    services::UnitSource source(t.database(), session);
    std::vector<services::Record> rows;
    // The source loads every unit row; unit 2's record is picked out of these rows and offered as
    // the only removal.
    ASSERT_TRUE(source.load(rows).ok());
    services::RecordChanges changes;
    for (const services::Record& row : rows)
        if (row.value(QStringLiteral("BKOD")).toInt() == 2)
            changes.removed.push_back(row);
    ASSERT_EQ(changes.removed.size(), 1u);
    // The save reports the same text that the direct delete call returned above.
    EXPECT_EQ(source.save(changes).text(), used.message);
    EXPECT_EQ(unitTables(t.database()), before);
}

// The screen source rejects bad codes, empty names, an over-long title and a code already in use,
// and stores a valid new unit with its defaults.
TEST_F(Units, SourceChecksCodesNamesAndWidths)
{
    services::UnitSource source(t.database(), session);
    // Rows start from the source's blank record, so every column not set here keeps the default
    // that the final insert check relies on.
    auto row = [&](int code, const QString& name, const QString& title = {}) {
        services::Record r = source.blank();
        r.setValue(QStringLiteral("BKOD"), code);
        r.setValue(QStringLiteral("BIRIM"), name);
        r.setValue(QStringLiteral("MUN"), title);
        return r;
    };
    const struct {
        services::Record row;
        const char* message;
    } cases[] = {
        { row(0, QStringLiteral("YENİ")), "DİKKAT! Birim Kodu 1 ile 32767 Arasında Olmalı.." },
        { row(40000, QStringLiteral("YENİ")), "DİKKAT! Birim Kodu 1 ile 32767 Arasında Olmalı.." },
        { row(8, QString()), "DİKKAT! Birim Adı Boş Olamaz.." },
        { row(8, QStringLiteral("YENİ"), QString(26, u'x')), "DİKKAT! Mutemet Ünvanı En Çok 25 Karakter Olabilir.." },
        { row(3, QStringLiteral("YENİ")), "DİKKAT! 3 Kodlu Birim Zaten Var (PARK VE BAHÇELER MÜDÜRLÜĞÜ).." },
    };
    const QString before = unitTables(t.database());
    // Each bad row is saved in its own change set, and the returned text must match the expected
    // message exactly.
    for (const auto& c : cases) {
        services::RecordChanges changes;
        changes.added.push_back(c.row);
        EXPECT_EQ(source.save(changes).text(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(unitTables(t.database()), before);

    services::RecordChanges add;
    add.added.push_back(row(8, QStringLiteral("YENİ BİRİM")));
    ASSERT_TRUE(source.save(add).ok());
    // The stored row shows the blank record's defaults for TUR, MTUR, AKTIF and SIGDESTEK.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT BKOD,TUR,BIRIM,MTUR,AKTIF,SIGDESTEK FROM BIRIM WHERE BKOD=8")),
        QStringLiteral("8|I|YENİ BİRİM|N|A|H\n"));
}

TEST_F(Units, HeadCountsComeFromOneGroupedQueryAndCountWorkersWithoutStatus)
{
    // Unit 3's workers all get status E and must count as zero; unit 4's workers get a NULL status
    // and must still be counted.
    ASSERT_EQ(ddl(QStringLiteral("UPDATE ISCBORBIL SET DURUM='E' WHERE BKOD=3")), QString());
    ASSERT_EQ(ddl(QStringLiteral("UPDATE ISCBORBIL SET DURUM=NULL WHERE BKOD=4")), QString());
    std::vector<services::UnitCount> units;
    ASSERT_TRUE(services::unitCounts(t.database(), units).ok());
    // The samples hold six units, so exactly six counts come back.
    ASSERT_EQ(units.size(), 6u);
    for (const services::UnitCount& u : units) {
        const int expected = u.bkod == 3 ? 0 : count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=?"), { u.bkod });
        EXPECT_EQ(u.workers, expected) << u.bkod;
    }
    // FEN İŞLERİ MÜDÜRLÜĞÜ must be the first entry in the list that comes back.
    EXPECT_EQ(units.front().name, QStringLiteral("FEN İŞLERİ MÜDÜRLÜĞÜ"));
}

// The roll-over against an accounting database of each layout.
class Rollover : public Units, public ::testing::WithParamInterface<const char*> {
protected:
    // The unit samples are added first; then an accounting database of the parameter's layout is
    // built in a temporary folder and opened under its own connection name.
    void SetUp() override
    {
        Units::SetUp();
        accountingPath = folder.path() + QStringLiteral("/DFTX.GDB");
        const QString failed = testing_support::makeAccountingDatabase(accountingPath, QString::fromLatin1(GetParam()));
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        accounting = std::make_unique<db::Connection>(QStringLiteral("rollover-accounting"));
        ASSERT_EQ(accounting->open({ accountingPath, QStringLiteral("SYSDBA"), QString() }), QString());
    }
    // This returns a year's mapping lines as text without the year column, ordered by unit and
    // list number, so two years can be compared line by line.
    QString year(const QString& y)
    {
        return rowsText(t.database(),
            QStringLiteral("SELECT BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,SNO FROM ISCNAKTAN WHERE YIL='%1' "
                           "ORDER BY BKOD,SNO")
                .arg(y));
    }
    // Members are destroyed in reverse order, so the accounting connection is closed before the
    // temporary folder is removed.
    QTemporaryDir folder;
    QString accountingPath;
    std::unique_ptr<db::Connection> accounting;
};

TEST_P(Rollover, CarriesLastYearsLinesToTheYearsBudgetLines)
{
    const QString last = year(QStringLiteral("2025"));
    const services::RolloverResult r = services::rolloverMapping(t.database(), accounting->database(), QStringLiteral("2026"));
    ASSERT_EQ(r.outcome, services::Outcome::Done) << r.message.toStdString();
    // Four lines are carried from 2025 into 2026.
    EXPECT_EQ(r.carried, 4);
    EXPECT_EQ(r.withoutBudget, 1); // line 11 has no twin in 2026
    EXPECT_EQ(r.replaced, 1);
    EXPECT_TRUE(r.message.startsWith(services::kRolloverDone));
    // Unit 1 gets three lines numbered 1 to 3, and unit 2 gets one.
    EXPECT_EQ(year(QStringLiteral("2026")),
        QStringLiteral("1|1|630.01|20|B|T|ÜCRET|YEVTUT+KIDTUT|A|1\n"
                       "1|1|630.02|0|B|T|YEMEK|YEMEK|T|2\n"
                       "1|1|360.01|0|A|K|GELİR VERGİSİ|GELVER|T|3\n"
                       "2|1|630.01|20|B|T|ÜCRET|YEVTUT|A|1\n"));
    // The roll-over only writes the new year, so 2025's lines must read exactly as before.
    EXPECT_EQ(year(QStringLiteral("2025")), last);
}

TEST_P(Rollover, FailingHalfWayLeavesTheYearAsItWas)
{
    ASSERT_EQ(ddl(QStringLiteral("CREATE EXCEPTION E_TEST 'injected'")), QString());
    // The third line of 2026 is refused after the first two are written, so the failure comes
    // half-way through the year.
    ASSERT_EQ(ddl(QStringLiteral("CREATE TRIGGER T_FAIL FOR ISCNAKTAN BEFORE INSERT AS BEGIN "
                                 "IF (NEW.YIL = '2026' AND NEW.SNO = 3) THEN EXCEPTION E_TEST; END")),
        QString());
    const QString before = unitTables(t.database());
    const services::RolloverResult r = services::rolloverMapping(t.database(), accounting->database(), QStringLiteral("2026"));
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("injected"))) << r.message.toStdString();
    // The snapshot includes any 2026 lines that existed before, so they must be back as they were.
    EXPECT_EQ(unitTables(t.database()), before);
}

TEST_P(Rollover, RefusesWithoutLastYearsLinesAndBefore2021)
{
    const QString before = unitTables(t.database());
    // For 2028 the source year is 2027, which has no lines; the refusal names 2027 and nothing is
    // changed.
    const services::RolloverResult empty = services::rolloverMapping(t.database(), accounting->database(), QStringLiteral("2028"));
    EXPECT_EQ(empty.outcome, services::Outcome::Refused);
    EXPECT_EQ(empty.message, QStringLiteral("DİKKAT! 2027 yılına ait nakit tanımı yok. Mevcut tanımlar değişmedi."));
    // A target year before 2021 is refused as well.
    const services::RolloverResult early = services::rolloverMapping(t.database(), accounting->database(), QStringLiteral("2020"));
    EXPECT_EQ(early.outcome, services::Outcome::Refused);
    EXPECT_EQ(unitTables(t.database()), before);
}

// Every Rollover test runs once for each accounting layout, passed as "1" and "2" to
// makeAccountingDatabase.
INSTANTIATE_TEST_SUITE_P(Layouts, Rollover, ::testing::Values("1", "2"));

TEST_F(Units, RolloverWithoutAnAccountingDatabaseDeletesNothing)
{
    const QString before = unitTables(t.database());
    // Opening a path that does not exist returns a non-empty error text; that text is passed to
    // the roll-over as the reason the accounting side is missing.
    db::Connection missing(QStringLiteral("rollover-missing"));
    const QString problem = missing.open({ QStringLiteral("/nonexistent/DFTX2026.GDB"), QStringLiteral("SYSDBA"), QString() });
    ASSERT_FALSE(problem.isEmpty());
    const services::RolloverResult r = services::rolloverMapping(t.database(), missing.database(), QStringLiteral("2026"), problem);
    EXPECT_EQ(r.outcome, services::Outcome::Failed);
    // The message must begin with the fixed refusal text; nothing may be deleted.
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("DİKKAT! Muhasebe veritabanı açılamadı. Mevcut tanımlar değişmedi.")))
        << r.message.toStdString();
    EXPECT_EQ(unitTables(t.database()), before);
}

} // namespace
