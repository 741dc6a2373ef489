// A new payroll database: computed dates, Turkish texts, auto-numbering, reference rows, creation refusals
// and all-or-nothing units of work.
#include "db/payroll_database.h"
#include "db/query.h"
#include "db/reference_data.h"
#include "support/test_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Shares one TestDatabase across every test in the suite: it is created in SetUpTestSuite and
// deleted in TearDownTestSuite. Committed rows stay for later tests, so a test either rolls back,
// uses keys no other test checks, or drops what it created.
class NewDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = new testing_support::TestDatabase(); }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // Checked in each test because SetUpTestSuite cannot fail a test; a failed creation then stops
    // each test before it touches the database.
    void SetUp() override { ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString(); }
    QSqlDatabase d() const { return s_db->database(); }

    static testing_support::TestDatabase* s_db;
};
testing_support::TestDatabase* NewDatabase::s_db = nullptr;

TEST_F(NewDatabase, PayrollRowDateIsTheFifteenthOfItsMonth)
{
    // The unit of work is rolled back at the end, so the rows inserted here never reach the shared
    // database.
    db::UnitOfWork work(d());
    QSqlQuery q(d());
    // The same prepared insert reruns with new bindings. BKOD, PKAYNO and TUR are fixed at 1, 1
    // and '1', so each case needs a different YIL and AY to avoid breaking the key.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY) VALUES (1, 1, '1', ?, ?)")));
    const struct {
        const char* year;
        int month;
        QDate expected;
    } cases[] = { { "2024", 3, QDate(2024, 3, 15) }, { "2024", 12, QDate(2024, 12, 15) }, { "2025", 1, QDate(2025, 1, 15) } };
    for (const auto& c : cases) {
        q.bindValue(0, QString::fromLatin1(c.year));
        q.bindValue(1, c.month);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_EQ(scalar(d(), QStringLiteral("SELECT TAR FROM ISCMAAS WHERE YIL = ? AND AY = ?"),
                      { QString::fromLatin1(c.year), c.month })
                      .toDate(),
            c.expected);
    }
    // Rollback removes the three rows so later tests see ISCMAAS as it was.
    work.rollback();
}

TEST_F(NewDatabase, TurkishTextRoundTripsAndForeignCharactersAreRefused)
{
    const QString turkish = QStringLiteral("İŞÇİ ŞÜĞÖÇ ıi");
    {
        db::UnitOfWork work(d());
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO SICIL (TCKNO, ADI, SOYADI, TUR) VALUES ('12345678950', ?, ?, 'I')")));
        q.bindValue(0, turkish);
        q.bindValue(1, QStringLiteral("ĞÜŞİÖÇ ğüşıöç"));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // commit returns an empty text on success; this row stays in the shared database and is
        // read back below.
        ASSERT_TRUE(work.commit().isEmpty());
    }
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT ADI FROM SICIL WHERE TCKNO = '12345678950'")).toString(), turkish);
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT SOYADI FROM SICIL WHERE TCKNO = '12345678950'")).toString(),
        QStringLiteral("ĞÜŞİÖÇ ğüşıöç"));
    // Turkish upper-casing needs the Turkish collation.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT UPPER(SOYADI COLLATE PXW_TURK) FROM SICIL WHERE TCKNO = '12345678950'"))
                  .toString(),
        QStringLiteral("ĞÜŞİÖÇ ĞÜŞIÖÇ"));

    // Polish "ł" and a Chinese character have no place in WIN1254: the row is refused, not mangled.
    for (const QString& foreign : { QStringLiteral("Łukasz łódź"), QStringLiteral("王") }) {
        // Each foreign text gets its own unit of work, ended without commit, so a refused insert
        // leaves nothing open for the next one.
        db::UnitOfWork work(d());
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO SICIL (TCKNO, ADI, SOYADI) VALUES ('99999999990', ?, 'X')")));
        q.bindValue(0, foreign);
        EXPECT_FALSE(q.exec());
        // describeError turns the driver error into the program's message, which must name
        // WIN1254.
        const QString message = db::describeError(q.lastError());
        EXPECT_TRUE(message.contains(QStringLiteral("WIN1254"))) << message.toStdString();
    }
    // Neither refused row may have been stored.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE TCKNO = '99999999990'")).toInt(), 0);
}

TEST_F(NewDatabase, KeysLeftEmptyTakeTheGeneratorsNextValue)
{
    db::UnitOfWork work(d());
    QSqlQuery q(d());
    // GEN_ID with step 0 reads the generator's current value without advancing it, so the next key
    // must be exactly one higher.
    const int before = scalar(d(), QStringLiteral("SELECT GEN_ID(GEN_PKAYNO, 0) FROM RDB$DATABASE")).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SICIL (TCKNO, ADI, SOYADI) VALUES ('10000000000', 'A', 'B') "
                                      "RETURNING PKAYNO")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), before + 1);

    // One generator numbers the garnishment orders, service debts and leave records alike.
    const int harno = scalar(d(), QStringLiteral("SELECT GEN_ID(GEN_HARNO, 0) FROM RDB$DATABASE")).toInt();
    // Consecutive inserts across the three tables must take harno+1, harno+2 and harno+3, which
    // holds only while nothing else draws on the generator in between.
    const char* inserts[] = {
        "INSERT INTO ICRA (PKAYNO, TUTAR) VALUES (1, 100) RETURNING HARNO",
        "INSERT INTO HIZBOR (PKAYNO, TUTAR) VALUES (1, 100) RETURNING HARNO",
        "INSERT INTO IZIN (PKAYNO, MIKTAR) VALUES (1, 2) RETURNING HARNO",
    };
    int expected = harno;
    for (const char* sql : inserts) {
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), ++expected) << sql;
    }
    // An explicit key is kept.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO) VALUES (1, 900) RETURNING HARNO")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 900);
    // The new service-debt item defaults to state "0".
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT DUR FROM HIZBOR WHERE HARNO = ?"), { harno + 2 }).toString(),
        QStringLiteral("0"));
    // finish releases the RETURNING result before the unit of work rolls back.
    q.finish();
    work.rollback();
}

TEST_F(NewDatabase, ReferenceRows)
{
    const struct {
        const char* sql;
        int expected;
    } counts[] = {
        { "SELECT COUNT(*) FROM IL", 81 },
        { "SELECT COUNT(*) FROM ILCE", 975 },
        { "SELECT COUNT(*) FROM ILCE C LEFT JOIN IL I ON I.ILKOD = C.ILKOD WHERE I.ILKOD IS NULL", 0 },
        { "SELECT COUNT(*) FROM TNM WHERE TUR = 7", 11 },
        { "SELECT COUNT(*) FROM TNM WHERE TUR = 8", 3 },
        { "SELECT COUNT(*) FROM PTANIM", 1 },
        { "SELECT COUNT(*) FROM ISCKANOR", 10 },
        { "SELECT COUNT(*) FROM VEROR", 10 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE PTUR = 'N'", 14 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE PTUR = 'S'", 14 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE DUR = 'V' AND HNO <= 4 AND KOD = 'G'", 8 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE DUR = 'Y' AND HNO > 4 AND KOD = 'K'", 20 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE GV = 'E' AND SIG = 'E' AND DV = 'E' AND HNO <= 4", 8 },
        { "SELECT COUNT(*) FROM ISCHESTUR WHERE (GV = 'E' OR SIG = 'E' OR IND = 'E') AND HNO > 4", 0 },
        { "SELECT COUNT(*) FROM ISCKES", 5 },
        { "SELECT COUNT(*) FROM USERS WHERE USR = 'KEVRA' AND HNO = 1", 1 },
        { "SELECT COUNT(*) FROM RIGHTS WHERE HNO = 1 AND G = 'E' AND K = 'E'", 22 },
        { "SELECT COUNT(*) FROM BIRIM", 0 },
    };
    // The counts are of rows seeded into every new database; BIRIM starts empty.
    for (const auto& c : counts)
        EXPECT_EQ(scalar(d(), QString::fromLatin1(c.sql)).toInt(), c.expected) << c.sql;

    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT ILADI FROM IL WHERE ILKOD = 34")).toString(), QStringLiteral("İstanbul"));
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT ADI FROM ISCHESTUR WHERE HNO = 4 AND PTUR = 'S'")).toString(),
        QStringLiteral("Çocuk Yardımı "));

    // The settings row as a current database leaves it.
    QSqlQuery q(d());
    // Reads the seeded settings values; CYIL is expected to equal the calendar year at test time.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT VER, ASUCISTISNA, HBORKESDUR, GUNSAAT, UDUR, CYIL FROM PTANIM")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("23.002"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("E"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("M"));
    EXPECT_EQ(q.value(3).toDouble(), 8.0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("H"));
    EXPECT_EQ(q.value(5).toString(), QString::number(QDate::currentDate().year()));

    // Rates of 2026 first half as the data file gives them.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT K.SHI, K.SHD, K.STAB, K.STAV, V.ASUCR, V.UST1, V.OR4, V.DVER FROM ISCKANOR K "
                                      "JOIN VEROR V ON V.YIL = K.YIL AND V.DON = K.DNM WHERE K.YIL = '2026' AND K.DNM = '1'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 14.0);
    EXPECT_EQ(q.value(1).toDouble(), 21.75);
    EXPECT_EQ(q.value(2).toDouble(), 33030.0);
    EXPECT_EQ(q.value(3).toDouble(), 297270.0);
    EXPECT_EQ(q.value(4).toDouble(), 33030.0);
    EXPECT_EQ(q.value(5).toDouble(), 190000.0);
    EXPECT_EQ(q.value(6).toDouble(), 35.0);
    EXPECT_EQ(q.value(7).toDouble(), 7.59);
}

TEST_F(NewDatabase, UnitOfWorkIsAllOrNothing)
{
    const int before = scalar(d(), QStringLiteral("SELECT COUNT(*) FROM POZISYON")).toInt();
    {
        db::UnitOfWork work(d());
        QSqlQuery q(d());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO POZISYON (PKOD, POZISYON) VALUES (500, 'Bekçi')")));
        // The second insert breaks the key: the unit is left without commit and rolls back.
        EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO POZISYON (PKOD, POZISYON) VALUES (500, 'Bekçi')")));
        // A key violation is described with the program's fixed warning prefix rather than the
        // driver's text.
        EXPECT_TRUE(db::describeError(q.lastError()).startsWith(QStringLiteral("DİKKAT! Bu anahtarla")));
    }
    // Leaving the block without commit must roll back the first, successful insert too, restoring
    // the count read before.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM POZISYON")).toInt(), before);
}

// Rows written with a statement that rebinds only changed values come back exactly as given: a value that
// turns empty, comes back, changes type or repeats after a refused row.
TEST_F(NewDatabase, ARowStatementStoresEveryRowAsGiven)
{
    // The scratch table is created and dropped inside the test, so the shared database ends
    // without it.
    QSqlQuery ddl(d());
    ASSERT_TRUE(ddl.exec(QStringLiteral("CREATE TABLE T_ROWS (K INTEGER NOT NULL PRIMARY KEY, A NUMERIC(15,4), B VARCHAR(10))")));
    // A default QVariant binds SQL NULL; the readback shows it as '-'.
    const QVariant none;
    const QVariantList rows[] = {
        { 1, 1.5, QStringLiteral("x") },
        { 2, 1.5, none },
        { 3, none, none },
        { 4, 1.5, QStringLiteral("x") },
        { 5, 2, QStringLiteral("x") }, // an integer where a double stood
        { 5, 2.25, QStringLiteral("refused") }, // the same key again: refused, nothing kept of it
        { 6, 2.25, QStringLiteral("y") },
        { 7, 2.25, QStringLiteral("y") },
    };
    {
        db::UnitOfWork work(d());
        db::RowStatement insert(d());
        ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO T_ROWS (K, A, B) VALUES (?, ?, ?)")).ok());
        // run must fail only for the repeated key 5. Keys 6 and 7 then prove that the refused row
        // leaves nothing behind in the statement's bindings.
        for (const QVariantList& row : rows)
            EXPECT_EQ(insert.run(row).ok(), row.at(2) != QStringLiteral("refused")) << row.at(0).toInt();
        // The refused row did not spoil the unit of work: the remaining rows commit together.
        ASSERT_TRUE(work.commit().isEmpty());
    }
    // LIST joins the rows in key order. NUMERIC(15,4) prints four decimals, so the integer 2 comes
    // back as 2.0000.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT LIST(R, '|') FROM (SELECT K||'/'||COALESCE(A, '-')||'/'||COALESCE(B, '-') R "
                                         "FROM T_ROWS ORDER BY K)"))
                  .toString(),
        QStringLiteral("1/1.5000/x|2/1.5000/-|3/-/-|4/1.5000/x|5/2.0000/x|6/2.2500/y|7/2.2500/y"));
    // Dropping the table returns the shared database to its earlier schema.
    ASSERT_TRUE(ddl.exec(QStringLiteral("DROP TABLE T_ROWS")));
}

TEST(CreateDatabase, RefusesExistingFilesAndUnwritableFolders)
{
    QTemporaryDir dir;
    const QString existing = dir.path() + QStringLiteral("/PERSONEL.GDB");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    // createPayrollDatabase returns an error text that is empty on success; an existing file must
    // be refused with a message saying it already exists.
    QString error = db::createPayrollDatabase(existing, QString());
    EXPECT_TRUE(error.contains(QStringLiteral("zaten var"))) << error.toStdString();
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database")); // never overwritten

    // /proc does not accept new folders, so creation there must fail and leave no file.
    error = db::createPayrollDatabase(QStringLiteral("/proc/kevra-test/PERSONEL.GDB"), QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/kevra-test/PERSONEL.GDB")));

    // A missing folder that can be made is made.
    const QString nested = dir.path() + QStringLiteral("/a/b/PERSONEL.GDB");
    // Missing parent folders are created before the database file is written.
    EXPECT_TRUE(db::createPayrollDatabase(nested, QString()).isEmpty());
    EXPECT_TRUE(QFile::exists(nested));
}

} // namespace

namespace {

// A statement over a connection that is not open fails with the program's line; the driver gives no
// error of its own there, which once read as success and returned an empty list.
TEST(ClosedConnection, AStatementOverAClosedConnectionFails)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    QSqlDatabase d = t.database();
    d.close();
    ASSERT_FALSE(d.isOpen());
    QSqlQuery q(d);
    // Closing the connection must not let execute report success; its text must carry the
    // program's own message.
    const db::Error e = db::execute(q, QStringLiteral("SELECT BKOD FROM BIRIM"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.text().contains(QStringLiteral("açık değil"))) << e.text().toStdString();
    db::Table rows;
    // readTable over the same closed connection must also fail instead of returning an empty
    // table.
    EXPECT_FALSE(db::readTable(d, QStringLiteral("SELECT BKOD FROM BIRIM"), {}, rows).ok());
}

} // namespace
