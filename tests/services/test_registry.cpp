// The registry: saving with its checks, the delete check per referring table, moving a worker between
// units, and the import that writes all of a file or nothing.
#include "services/personnel/registry.h"
#include "services/personnel/registry_transfer.h"
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Tests the personnel registry: the checks run before saving, saving new and existing SICIL rows,
// refusing a delete while any table refers to the person, moving a worker to another unit, and
// importing tab- or semicolon-separated files. Each check either refuses outright or raises
// questions that need confirmation. An import must write the whole file or leave everything as it
// was. The fixture's lonePerson creates a person with no references by saving with key 0.
// everything() snapshots SICIL, ISCBORBIL and the current PKAYNO generator value, so a refused
// import must not even use up a number. The tests expect four people to be exported and new keys
// to be above 4.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Returns a single-value query as an int; a COUNT gives the number of rows, and any other
    // query gives the value it returns.
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(t.database(), sql, values).toInt(); }
    // A person nothing refers to.
    int lonePerson(const QString& tckno = QStringLiteral("10000000146"))
    {
        // Key 0 means a new row, and the new key comes back in pkayno. The delete test calls this
        // again and again with the same number and expects each save to succeed.
        const services::RegistrySave s = services::saveRegistryRecord(t.database(),
            { { QStringLiteral("TCKNO"), tckno }, { QStringLiteral("ADI"), QStringLiteral("AYŞE") },
                { QStringLiteral("SOYADI"), QStringLiteral("YILDIRIM") } },
            0);
        EXPECT_EQ(s.outcome, services::Outcome::Done) << s.message.toStdString();
        return s.pkayno;
    }
    QString everything()
    {
        // GEN_ID with a step of 0 reads the generator's current value without advancing it.
        return testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM SICIL ORDER BY PKAYNO"))
            + testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM ISCBORBIL ORDER BY PKAYNO, BKOD"))
            + scalar(t.database(), QStringLiteral("SELECT GEN_ID(GEN_PKAYNO, 0) FROM RDB$DATABASE")).toString();
    }

    testing_support::TestDatabase t { 4 };
};

TEST_F(Registry, NewRowsGetTheWorkerKindAndTheKeyIsNeverRewritten)
{
    const int pkayno = lonePerson();
    ASSERT_GT(pkayno, 4);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT TUR FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString(), QStringLiteral("I"));
    // A PKAYNO in the record does not move the row: payroll rows refer to it.
    const services::RegistrySave s = services::saveRegistryRecord(t.database(),
        { { QStringLiteral("PKAYNO"), 999 }, { QStringLiteral("ADI"), QStringLiteral("FATMA") }, { QStringLiteral("CINS"), QStringLiteral("K") } },
        pkayno);
    // The save is done against the key passed as the last argument. The PKAYNO in the record is
    // ignored, so no row 999 appears while the name changes.
    EXPECT_EQ(s.outcome, services::Outcome::Done) << s.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=999")), 0);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ADI FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString(), QStringLiteral("FATMA"));
}

TEST_F(Registry, ChecksBeforeSaving)
{
    // Person 1's own number, used below to trigger the question about an already registered
    // number.
    const QString registered = scalar(t.database(), QStringLiteral("SELECT TCKNO FROM SICIL WHERE PKAYNO=1")).toString();
    const services::RegistryRecord good { { QStringLiteral("TCKNO"), QStringLiteral("10000000146") },
        { QStringLiteral("ADI"), QStringLiteral("ALİ") }, { QStringLiteral("SOYADI"), QStringLiteral("KAYA") } };
    // Copies the good record and overrides one column, so each case differs from an accepted
    // record in just that column.
    auto with = [&](const char* column, const QVariant& v) {
        services::RegistryRecord r = good;
        r.insert(QString::fromLatin1(column), v);
        return r;
    };
    // An empty refusal means the record is accepted, and a non-empty question means it needs
    // confirmation. Eleven digits that fail the identity check, an IBAN that fails its check, or a
    // number already registered are asked about rather than refused.
    const struct {
        services::RegistryRecord record;
        const char* refusal;
        const char* question; // empty: none
    } cases[] = {
        { good, "", "" },
        { with("TCKNO", QString()), "DİKKAT! T.C.Kimlik No boş olamaz.", "" },
        { with("ADI", QStringLiteral("  ")), "DİKKAT! Adı boş olamaz.", "" },
        { with("SOYADI", QVariant()), "DİKKAT! Soyadı boş olamaz.", "" },
        { with("CINS", QStringLiteral("X")), "Cinsiyeti E ya da K", "" },
        { with("CIKSNDN", QStringLiteral("06")), "İşten Çıkış Nedeni kodu yok: 06", "" },
        { with("ADRES", QString(41, u'A')), "İkametgah Adresi en çok 40 karakter", "" },
        { [&] {
             services::RegistryRecord r = with("IGTAR", QDate(2020, 5, 1));
             r.insert(QStringLiteral("ICTAR"), QDate(2020, 4, 30));
             return r;
         }(),
            "İşten Çıkış Tarihi İşe Giriş Tarihinden önce olamaz", "" },
        // Not eleven digits is no identity number: refused, not asked about.
        { with("TCKNO", QStringLiteral("123")), "DİKKAT! T.C.Kimlik No için geçersiz değer: 123 (11 rakam)",
            "" },
        { with("TCKNO", QStringLiteral("1234567890A")), "T.C.Kimlik No için geçersiz değer: 1234567890A",
            "" },
        { with("TCKNO", QStringLiteral("12345678901")), "", "T.C.Kimlik No 12345678901 geçerli değil" },
        { with("INO", QStringLiteral("TR00 0000 0000")), "", "IBAN No TR0000000000 geçerli değil" },
        { with("TCKNO", registered), "", "kayıtlı: 1 " },
    };
    for (const auto& c : cases) {
        const services::RegistryCheck check = services::checkRegistryRecord(t.database(), c.record, 0);
        const QString refusal = QString::fromUtf8(c.refusal), question = QString::fromUtf8(c.question);
        // An empty expected refusal is contained in any text, so this first line checks emptiness
        // and the next one checks the content.
        EXPECT_EQ(check.refusal.isEmpty(), refusal.isEmpty()) << check.refusal.toStdString();
        EXPECT_TRUE(check.refusal.contains(refusal)) << check.refusal.toStdString();
        EXPECT_EQ(check.questions.isEmpty(), question.isEmpty()) << check.questions.join(u'|').toStdString();
        if (!question.isEmpty()) {
            EXPECT_TRUE(check.questions.join(u'|').contains(question)) << check.questions.join(u'|').toStdString();
        }
    }
    // The person's own number is no conflict with themselves.
    EXPECT_FALSE(services::checkRegistryRecord(t.database(), with("TCKNO", registered), 1).registered);
}

TEST_F(Registry, DeleteIsRefusedForEveryReferringTableAndLeavesTheRow)
{
    // One row per table that refers to a person, each inserted through a %1 placeholder for the
    // person's key.
    const struct {
        const char* table;
        const char* row; // %1 = PKAYNO
    } referring[] = {
        { "ISCMAAS", "INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY) VALUES (1,%1,'1','2026',1)" },
        { "MEMMAAS", "INSERT INTO MEMMAAS (PKAYNO,BKOD,YIL,AY) VALUES (%1,1,'2026',1)" },
        { "ISCBORBIL", "INSERT INTO ISCBORBIL (PKAYNO,BKOD,PKOD) VALUES (%1,1,'77')" },
        { "MEMBORBIL", "INSERT INTO MEMBORBIL (PKAYNO,BKOD) VALUES (%1,1)" },
        { "COCUK", "INSERT INTO COCUK (PKAYNO,HNO,ADSOY) VALUES (%1,1,'COCUK')" },
        { "ICRA", "INSERT INTO ICRA (PKAYNO,HARNO,TUTAR) VALUES (%1,900,10)" },
        { "IODEME", "INSERT INTO IODEME (PKAYNO,HARNO,AY,YIL,TUTAR) VALUES (%1,900,1,'2026',10)" },
        { "IZIN", "INSERT INTO IZIN (PKAYNO,HARNO) VALUES (%1,901)" },
        { "IZINMIKTAR", "INSERT INTO IZINMIKTAR (PKAYNO,YIL,GUN) VALUES (%1,'2026',14)" },
        { "HIZBOR", "INSERT INTO HIZBOR (PKAYNO,HARNO,TUTAR) VALUES (%1,902,10)" },
        { "ISCFMES", "INSERT INTO ISCFMES (BKOD,YIL,AY,PKAYNO) VALUES (1,'2026',1,%1)" },
    };
    // Each table gets a fresh person, so a row left over from the previous table cannot be the
    // cause of the refusal.
    for (const auto& r : referring) {
        const int pkayno = lonePerson();
        const QString inserted = testing_support::runAll(t.database(), { QString::fromLatin1(r.row).arg(pkayno) });
        ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();
        const services::RegistryDelete d = services::deleteRegistryRecord(t.database(), pkayno);
        EXPECT_EQ(d.outcome, services::Outcome::Refused) << r.table;
        EXPECT_EQ(d.message, services::kRegistryInUse);
        // The refusal names the referring table, and the person's row is still there.
        EXPECT_EQ(d.table, QLatin1String(r.table));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=?"), { pkayno }), 1) << r.table;
    }
    const int free = lonePerson();
    EXPECT_EQ(services::deleteRegistryRecord(t.database(), free).outcome, services::Outcome::Done);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=?"), { free }), 0);
    // Deleting a row that no longer exists is Failed, not Done.
    EXPECT_EQ(services::deleteRegistryRecord(t.database(), free).outcome, services::Outcome::Failed);
}

TEST_F(Registry, MissingCivilServantTablesCountAsEmpty)
{
    // With the civil-servant payroll and assignment tables dropped, the delete check treats them
    // as having no rows and the delete goes through.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("DROP TABLE MEMMAAS"), QStringLiteral("DROP TABLE MEMBORBIL") }), QString());
    const int pkayno = lonePerson();
    const services::RegistryDelete d = services::deleteRegistryRecord(t.database(), pkayno);
    EXPECT_EQ(d.outcome, services::Outcome::Done) << d.message.toStdString();
}

TEST_F(Registry, MovingAWorkerToAnotherUnit)
{
    const int bkod = scalar(t.database(), QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=1")).toInt();
    const int other = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM BIRIM WHERE TUR='I' AND BKOD<>?"), { bkod }).toInt();
    // The move date is fixed, and a working year of 2025 against a date in 2026 is refused before
    // anything else is checked.
    const QDate today(2026, 3, 5);
    services::Session session;
    session.calyil = QStringLiteral("2025");
    services::RegistrySave s = services::moveWorkerToUnit(t.database(), session, today, 1, bkod, other);
    EXPECT_EQ(s.outcome, services::Outcome::Refused);
    EXPECT_EQ(s.message, services::kWrongWorkingYear);
    // Person 1 is given a row in the target unit first, so the move is refused because the person
    // is already there, and both rows remain.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO,BKOD,PKOD) VALUES (1,%1,'5')").arg(other) }), QString());
    session.calyil = QStringLiteral("2026");
    s = services::moveWorkerToUnit(t.database(), session, today, 1, bkod, other);
    EXPECT_EQ(s.outcome, services::Outcome::Refused) << s.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=1")), 2);
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("DELETE FROM ISCBORBIL WHERE PKAYNO=1 AND BKOD=%1").arg(other) }), QString());
    s = services::moveWorkerToUnit(t.database(), session, today, 1, bkod, other);
    EXPECT_EQ(s.outcome, services::Outcome::Done);
    EXPECT_EQ(s.message, services::kMoveDone);
    // count() returns the value itself, so this reads the single remaining BKOD and expects it to
    // be the target unit.
    EXPECT_EQ(count(QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=1")), other);
}

TEST_F(Registry, ImportWritesAllOrNothing)
{
    const QString before = everything();
    const QByteArray header = "TCKNO\tADI\tSOYADI\tDTAR\tBKOD\tPKOD\tYEVMIYE\n";
    const struct {
        QByteArray body;
        bool update, yes;
        services::RegistryImport::Status status;
        const char* shown;
    } refused[] = {
        { "10000000146\tALİ\tKAYA\t01.02.1980\t1\t12\t1234,5\n\tVELİ\tKAYA\t\t\t\t\n", false, false,
            services::RegistryImport::Status::BadInput, "satır 3: DİKKAT! T.C.Kimlik No boş olamaz." },
        { "10000000146\tALİ\tKAYA\t31.02.1980\t1\t12\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "satır 2: DTAR tarih değil" },
        { "10000000146\tALİ\tKAYA\t01.02.1980\t1\t12A\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "PKOD yalnız rakam" },
        { "10000000146\tALİ\tKAYA\t01.02.1980\t1\t1234567890\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "PKOD yalnız rakam" },
        { "10000000146\tALİ\tKAYA\t01.02.1980\t99\t12\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "BKOD 99 kodlu işçi birimi yok" },
        { "10000000146\tALİ\tKAYA\t01.02.1980\t1\t12\t1.234,5\n", false, false, services::RegistryImport::Status::BadInput,
            "YEVMIYE sayı değil" },
        { "10000000146\tALİ\tKAYA\n", false, false, services::RegistryImport::Status::BadInput, "3 sütun var" },
        { "12345678901\tALİ\tKAYA\t01.02.1980\t1\t12\t1\n", false, false, services::RegistryImport::Status::NeedsConfirmation,
            "12345678901 geçerli değil" },
        // A quote that never closes took the rest of the file into one cell, and text after a closing
        // quote was glued to it: both are refused, named by their line.
        { "10000000146\t\"ALİ\tKAYA\t01.02.1980\t1\t12\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "satır 2: tırnak kapanmıyor" },
        { "10000000146\t\"ALİ\"X\tKAYA\t01.02.1980\t1\t12\t1\n", false, false, services::RegistryImport::Status::BadInput,
            "satır 2: kapanan tırnaktan sonra ayırıcı yok" },
        // A quoted cell over two lines: the next row is named by the line it is on.
        { "10000000146\t\"ALİ\nRIZA\"\tKAYA\t01.02.1980\t1\t12\t1\n10000000146\tALİ\tKAYA\t31.02.1980\t1\t12\t1\n", false,
            false, services::RegistryImport::Status::BadInput, "satır 4: DTAR tarih değil" },
    };
    for (const auto& c : refused) {
        // The two flags allow updating already registered numbers and confirming questions. Every
        // case here passes false for both, so a checksum question stops the import as
        // NeedsConfirmation.
        const services::RegistryImport r = services::importRegistry(t.database(), header + c.body, c.update, c.yes);
        EXPECT_EQ(r.status, c.status) << c.body.toStdString();
        EXPECT_TRUE((r.problems.join(u'\n') + r.message).contains(QString::fromUtf8(c.shown)))
            << r.problems.join(u'\n').toStdString() << r.message.toStdString();
        // After any refusal SICIL, ISCBORBIL and the generator are exactly as before.
        EXPECT_EQ(everything(), before) << c.body.toStdString();
    }
    // A registered number needs --update, and with it the person and their unit row are updated.
    const QString tckno = scalar(t.database(), QStringLiteral("SELECT TCKNO FROM SICIL WHERE PKAYNO=1")).toString();
    const int bkod = scalar(t.database(), QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=1")).toInt();
    const QByteArray again = header + tckno.toUtf8() + "\tMEHMET\tDEMİR\t02.03.1981\t" + QByteArray::number(bkod) + "\t55\t1500.25\n";
    // A registered number without the update flag stops at NeedsUpdate and writes nothing.
    services::RegistryImport r = services::importRegistry(t.database(), again, false, false);
    EXPECT_EQ(r.status, services::RegistryImport::Status::NeedsUpdate);
    EXPECT_EQ(everything(), before);
    r = services::importRegistry(t.database(), again, true, false);
    // With the update flag, the person and their row in the same unit are both updated. Point
    // decimals are accepted for YEVMIYE, and the day-first dotted date reads back in ISO order.
    ASSERT_EQ(r.status, services::RegistryImport::Status::Done) << r.message.toStdString() << r.problems.join(u'\n').toStdString();
    EXPECT_EQ(r.peopleUpdated, 1);
    EXPECT_EQ(r.unitRowsUpdated, 1);
    EXPECT_EQ(testing_support::rowsText(t.database(),
                  QStringLiteral("SELECT S.ADI, S.DTAR, B.PKOD, B.YEVMIYE, B.MDUR FROM SICIL S JOIN ISCBORBIL B ON B.PKAYNO=S.PKAYNO WHERE S.PKAYNO=1")),
        QStringLiteral("MEHMET|1981-03-02|55|1500.25|E\n"));

    // New people: numbers above the generator, TUR "I", MDUR "E", a second unit row on a second line;
    // the Windows-1254 file with ';' and CR LF is read as well.
    const QByteArray legacy = QByteArray("TCKNO;ADI;SOYADI;BKOD;PKOD\r\n10000000146;\xDE\xDDR\xDDN;\xC7\x41KIR;1;901\r\n"
                                         "10000000146;\xDE\xDDR\xDDN;\xC7\x41KIR;2;902\r\n");
    // The same identity number on two lines yields one new person with two unit rows.
    r = services::importRegistry(t.database(), legacy, false, false);
    ASSERT_EQ(r.status, services::RegistryImport::Status::Done) << r.problems.join(u'\n').toStdString();
    EXPECT_EQ(r.peopleAdded, 1);
    EXPECT_EQ(r.unitRowsAdded, 2);
    EXPECT_EQ(testing_support::rowsText(t.database(),
                  QStringLiteral("SELECT S.ADI, S.SOYADI, S.TUR, B.BKOD, B.MDUR FROM SICIL S JOIN ISCBORBIL B ON B.PKAYNO=S.PKAYNO "
                                 "WHERE S.TCKNO='10000000146' ORDER BY B.BKOD")),
        QStringLiteral("ŞİRİN|ÇAKIR|I|1|E\nŞİRİN|ÇAKIR|I|2|E\n"));
    // The next person saved from the screen gets a number of their own.
    const int next = lonePerson(QStringLiteral("10000000078"));
    // Exactly one row has this key, so the number imported people took is not handed out again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=?"), { next }), 1);
}

TEST_F(Registry, ExportImportExportIsByteIdentical)
{
    QByteArray first, second;
    int lines = 0;
    // Four people are exported as four lines.
    ASSERT_TRUE(services::exportRegistry(t.database(), 0, first, lines).ok());
    EXPECT_EQ(lines, 4);
    // Re-importing the export with update and confirmation updates all four people, and a second
    // export must then match the first byte for byte.
    const services::RegistryImport r = services::importRegistry(t.database(), first, true, true);
    ASSERT_EQ(r.status, services::RegistryImport::Status::Done) << r.problems.join(u'\n').toStdString() << r.message.toStdString();
    EXPECT_EQ(r.peopleUpdated, 4);
    ASSERT_TRUE(services::exportRegistry(t.database(), 0, second, lines).ok());
    EXPECT_EQ(first, second);

    // Into another database with the same units: the same people under the same numbers.
    testing_support::TestDatabase other { 0 };
    // The target database gets the same worker unit codes, with a placeholder name, so every BKOD
    // in the file exists there.
    QStringList units;
    for (const QString& bkod : testing_support::rowsText(t.database(), QStringLiteral("SELECT BKOD FROM BIRIM WHERE TUR='I'")).split(u'\n', Qt::SkipEmptyParts))
        units << QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM) VALUES (%1,'I','B')").arg(bkod);
    ASSERT_EQ(testing_support::runAll(other.database(), units), QString());
    // A fresh database needs no update flag because none of the numbers is registered there yet.
    const services::RegistryImport fresh = services::importRegistry(other.database(), first, false, true);
    ASSERT_EQ(fresh.status, services::RegistryImport::Status::Done) << fresh.problems.join(u'\n').toStdString() << fresh.message.toStdString();
    ASSERT_TRUE(services::exportRegistry(other.database(), 0, second, lines).ok());
    EXPECT_EQ(first, second);
}

} // namespace
