// The audit trail: when a row is written, what it holds, the change list, and the viewer's query.
#include "db/connection.h"
#include "services/shell/audit.h"
#include "services/shell/audit_viewer.h"
#include "support/test_database.h"

#include <QSqlField>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Builds a session with the two switches given and fixed user and audit data. The audit
// aggregate's five values reappear as ACIK, BOLUM, TUR, KAYNO1 and KAYNO2 in the row checked
// below.
services::Session auditingSession(const char* izl, const char* udur)
{
    services::Session s;
    s.izl = QString::fromLatin1(izl);
    s.udur = QString::fromLatin1(udur);
    s.usr = QStringLiteral("AYŞE");
    s.usracik = QStringLiteral("AYŞE KAYA");
    s.audit = { QStringLiteral("KULLANICI TANIMLARI  USER :AYŞE"), QStringLiteral("TANIMLAR"), QStringLiteral("Y"), 0, 0 };
    return s;
}

// IZLKAYIT writes a row only when izl and udur are both E. E with H either way round, or both
// empty, writes nothing and still returns an empty message.
TEST(Audit, WritesOnlyWhenBothSwitchesAreOn)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlDatabase d = t.database();
    struct Case {
        const char* izl;
        const char* udur;
        int rows;
    } cases[] = { { "E", "H", 0 }, { "H", "E", 0 }, { "", "", 0 }, { "E", "E", 1 } };
    for (const Case& c : cases) {
        // Emptying IZLEM first makes the count belong to this case alone.
        QSqlQuery(d).exec(QStringLiteral("DELETE FROM IZLEM"));
        const services::Session s = auditingSession(c.izl, c.udur);
        EXPECT_TRUE(services::IZLKAYIT(d, s).isEmpty());
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), c.rows) << c.izl << c.udur;
    }
}

// The description is 140 A's, twelve Turkish letters and KESİLEN, 159 characters in all. It is cut
// to 150, so the stored text ends after the six capitals and the first four lowercase letters. The
// length is counted in characters, not bytes.
TEST(Audit, RowCarriesTheProgramTheUserAndACutDescription)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlDatabase d = t.database();
    services::Session s = auditingSession("E", "E");
    s.audit.acik = QString(140, QLatin1Char('A')) + QStringLiteral("ÇĞİÖŞÜçğıöşü") + QStringLiteral("KESİLEN");
    // A fixed moment, so TARIH and SAAT can be compared exactly.
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 30, 15));
    {
        // The write runs inside a UnitOfWork that is committed before the row is read back.
        db::UnitOfWork work(d);
        ASSERT_TRUE(services::IZLKAYIT(d, s, at).isEmpty());
        ASSERT_TRUE(work.commit().isEmpty());
    }
    QSqlQuery q(d);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT PRG, TARIH, SAAT, USR, ADSOY, ACIK, BOLUM, TUR, KAYNO1, KAYNO2 FROM IZLEM")));
    ASSERT_TRUE(q.next());
    // No field set in auditingSession supplies PRG, yet the row reads 2.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(q.value(1).toDate(), at.date());
    // SAAT keeps the seconds.
    EXPECT_EQ(q.value(2).toTime(), at.time());
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("AYŞE"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("AYŞE KAYA"));
    EXPECT_EQ(q.value(5).toString(), s.audit.acik.left(150));
    EXPECT_EQ(q.value(5).toString().size(), 150);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("TANIMLAR"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("Y"));
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_EQ(q.value(9).toInt(), 0);
}

// DEGALAN lists each field whose value differs as NAME:new value followed by a dash, in record
// order. Two identical records give an empty string.
TEST(Audit, ChangeListNamesTheChangedFieldsInOrder)
{
    QSqlRecord before;
    for (const char* name : { "PKAYNO", "ADI", "SOYADI", "DTARIH" })
        before.append(QSqlField(QString::fromLatin1(name)));
    before.setValue(0, 12);
    before.setValue(1, QStringLiteral("ALİ"));
    before.setValue(2, QStringLiteral("YILMAZ"));
    // A null date to start from.
    before.setValue(3, QVariant(QMetaType::fromType<QDate>()));

    EXPECT_TRUE(services::DEGALAN(before, before).isEmpty());

    QSqlRecord after = before;
    after.setValue(1, QStringLiteral("DENEME"));
    EXPECT_EQ(services::DEGALAN(before, after), QStringLiteral("ADI:DENEME-"));

    after.setValue(3, QDate(1980, 2, 1));
    // The date prints as day.month.year with a two-digit day and month. DTARIH follows ADI because
    // of its place in the record.
    EXPECT_EQ(services::DEGALAN(before, after), QStringLiteral("ADI:DENEME-DTARIH:01.02.1980-"));

    after = before;
    after.setValue(2, QVariant(QMetaType::fromType<QString>()));
    // A null new value prints as nothing after the colon.
    EXPECT_EQ(services::DEGALAN(before, after), QStringLiteral("SOYADI:-"));
}

// Seeds seven IZLEM rows whose KAYNO1 identifies each one, so a query's result can be read as a
// list of numbers. Six rows belong to program 2 and one to program 1.
class AuditViewerQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        QSqlDatabase d = t.database();
        struct Row {
            const char* prg;
            QDate date;
            const char* time;
            const char* usr;
            const char* acik;
            const char* bolum;
            const char* tur;
            int kayno;
        } rows[] = {
            { "2", QDate(2026, 3, 4), "10:00:00", "AYŞE", "BİRİMİ:TEMİZLİK YIL:2026 AY:3 TÜRÜ:MAAŞ", "ARŞİV", "S", 3 },
            { "2", QDate(2026, 3, 2), "16:00:00", "MEHMET", "BİRİMİ:PARK YIL:2026 AY:2 TÜRÜ:FARK", "ARŞİV", "S", 1 },
            { "2", QDate(2026, 3, 2), "09:00:00", "AYŞE", "P.KODU-ADI: 5-ALİ BİRİM:PARK", "İSC-BORBİL", "S", 2 },
            { "2", QDate(2026, 3, 1), "09:00:00", "AYŞE", "YIL:2026 AY:3 Birimi: PARK", "İSCİ-MAAŞ", "Y", 4 },
            { "2", QDate(2026, 3, 3), "09:00:00", "AYŞE", "BİRİMİ:PARK SİLİNMEDİ", "ARŞİV", "D", 5 },
            { "2", QDate(2026, 3, 3), "11:00:00", "AYŞE", "VERGİ ORANLARI ORAN:15-", "TANIMLAR", "S", 6 },
            { "1", QDate(2026, 3, 1), "08:00:00", "MEMUR", "BİRİMİ:PARK MEMUR SİLME", "MEMUR", "S", 7 },
        };
        QSqlQuery q(d);
        // ADSOY is always empty and KAYNO2 is always 0; the other columns are bound per row.
        q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG,TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1,KAYNO2) "
                                 "VALUES (?,?,?,?,'',?,?,?,?,0)"));
        for (const Row& r : rows) {
            q.bindValue(0, QString::fromLatin1(r.prg));
            q.bindValue(1, r.date);
            q.bindValue(2, QTime::fromString(QString::fromLatin1(r.time)));
            q.bindValue(3, QString::fromUtf8(r.usr));
            q.bindValue(4, QString::fromUtf8(r.acik));
            q.bindValue(5, QString::fromUtf8(r.bolum));
            q.bindValue(6, QString::fromLatin1(r.tur));
            q.bindValue(7, r.kayno);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }

    // Returns the KAYNO1 of each row in the order auditRows gives them, and fails the test if an
    // error came back.
    std::vector<int> numbers(const services::AuditFilter& f)
    {
        QString error;
        std::vector<int> out;
        for (const services::AuditRow& r : services::auditRows(t.database(), f, &error))
            out.push_back(r.kayno1);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }

    testing_support::TestDatabase t;
};

// Silme selects TUR S, and the text must contain BİRİM. Rows 1, 2 and 3 qualify: row 7 is in the
// other program, rows 4 and 5 have other kinds, and row 6 lacks the text. Oldest first puts 2 at
// 09:00 before 1 at 16:00 on the same day, then 3.
TEST_F(AuditViewerQuery, DeletionsOfThisProgramWithTheTextOldestFirst)
{
    services::AuditFilter f;
    f.user = services::kAllChoice;
    f.kind = QStringLiteral("Silme");
    f.section = services::kAllChoice;
    f.text = QStringLiteral("BİRİM");
    EXPECT_EQ(numbers(f), (std::vector<int> { 2, 1, 3 }));
}

TEST_F(AuditViewerQuery, FiltersAndOrders)
{
    struct Case {
        const char* what;
        services::AuditFilter filter;
        std::vector<int> expected;
    };
    // Starts from a default filter and applies the given change to it.
    auto filter = [](auto change) {
        services::AuditFilter f;
        change(f);
        return f;
    };
    // The default filter shows the six program-2 rows by date and then time: 4, then 2 and 1, then
    // 5 and 6, then 3. By user, AYŞE's rows keep that order and come before MEHMET's. The quoted
    // text matches no row, so it is compared as plain text.
    const Case cases[] = {
        { "everything, by date", filter([](auto&) {}), { 4, 2, 1, 5, 6, 3 } },
        { "that day only", filter([](auto& f) { f.date = QDate(2026, 3, 2); }), { 2, 1 } },
        { "from that day on", filter([](auto& f) {
              f.date = QDate(2026, 3, 3);
              f.devam = true;
          }),
            { 5, 6, 3 } },
        { "one user", filter([](auto& f) { f.user = QStringLiteral("MEHMET"); }), { 1 } },
        { "one section", filter([](auto& f) { f.section = QStringLiteral("ARŞİV"); }), { 1, 5, 3 } },
        { "new records", filter([](auto& f) { f.kind = QStringLiteral("Yeni kayıt"); }), { 4 } },
        { "by user", filter([](auto& f) { f.sort = services::AuditSort::Kullanici; }), { 4, 2, 5, 6, 3, 1 } },
        { "by record number", filter([](auto& f) { f.sort = services::AuditSort::KayitNo; }), { 1, 2, 3, 4, 5, 6 } },
        { "a quote in the text is only text", filter([](auto& f) { f.text = QStringLiteral("' OR 1=1 --"); }), {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.expected) << c.what;
}

// The user list starts with TÜMÜ and includes MEMUR, who has rows only under program 1. A kind
// other than S, Y or D has no text.
TEST_F(AuditViewerQuery, ChoiceListsShowEveryProgramsUsersAndSections)
{
    EXPECT_EQ(services::auditUsers(t.database()),
        (QStringList { QStringLiteral("TÜMÜ"), QStringLiteral("AYŞE"), QStringLiteral("MEHMET"), QStringLiteral("MEMUR") }));
    EXPECT_TRUE(services::auditSections(t.database()).contains(QStringLiteral("MEMUR")));
    EXPECT_EQ(services::auditKindText(QStringLiteral("S")), QStringLiteral("Silme"));
    EXPECT_EQ(services::auditKindText(QStringLiteral("Y")), QStringLiteral("Yeni Kayıt"));
    EXPECT_EQ(services::auditKindText(QStringLiteral("D")), QStringLiteral("Değişiklik"));
    EXPECT_TRUE(services::auditKindText(QStringLiteral("X")).isEmpty());
}

// With IZLEM dropped, each reader falls back to an empty result, or to a list holding only
// kAllChoice. Each reports an error that starts with the NotPayrollDatabase headline.
TEST(AuditViewerReads, AFailedReadReachesTheCallerAsAnError)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("DROP TABLE IZLEM")));
    const QString headline = db::headlineFor(db::Error::Kind::NotPayrollDatabase);
    QString users, sections, rows;
    EXPECT_EQ(services::auditUsers(t.database(), &users), QStringList { services::kAllChoice });
    EXPECT_EQ(services::auditSections(t.database(), &sections), QStringList { services::kAllChoice });
    EXPECT_TRUE(services::auditRows(t.database(), {}, &rows).empty());
    for (const QString& error : { users, sections, rows })
        EXPECT_TRUE(error.startsWith(headline)) << error.toStdString();
}

} // namespace
