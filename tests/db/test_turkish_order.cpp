// Lists of names read in Turkish alphabetical order (Ç after C, İ after I, Ö after O, Ş after S, Ü after
// U), not in the code page's, which puts every such letter after Z.
#include "db/query.h"
#include "db/registry_rows.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

void exec(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql, values);
    ASSERT_TRUE(e.ok()) << e.text().toStdString();
    ASSERT_EQ(work.commit(), QString());
}

TEST(TurkishOrder, TheRegistryTheWorkerSearchAndTheDistrictsReadInTurkishOrder)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    const QSqlDatabase d = t.database();
    ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (5, 'I', 'FEN', 'N', 'A')")));
    const char* names[] = { "ZEKİ", "ÇETİN", "AHMET", "ŞULE", "ÜMİT", "İSMAİL", "ILGAZ", "OĞUZ", "ÖZLEM", "CEM", "SEDA", "UFUK" };
    int pkayno = 0;
    for (const char* name : names) {
        ++pkayno;
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI) VALUES (?, 'I', ?, ?, 'KAYA')"),
            { pkayno, QStringLiteral("2%1").arg(pkayno, 10, 10, QLatin1Char('0')), QString::fromUtf8(name) }));
        ASSERT_NO_FATAL_FAILURE(exec(d, QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (?, 5, ?)"),
            { pkayno, QString::number(pkayno) }));
    }
    const QStringList expected { "AHMET", "CEM", "ÇETİN", "ILGAZ", "İSMAİL", "OĞUZ", "ÖZLEM", "SEDA", "ŞULE", "UFUK", "ÜMİT", "ZEKİ" };

    db::RegistryRows rows(d);
    std::vector<db::RegistryListRow> registry;
    ASSERT_TRUE(rows.list(false, registry).ok());
    QStringList listed;
    for (const db::RegistryListRow& r : registry)
        listed << r.adsoy.section(u' ', 0, 0);
    EXPECT_EQ(listed, expected);

    std::vector<db::WorkerSearchRow> found;
    ASSERT_TRUE(rows.searchWorkers(5, found).ok());
    QStringList searched;
    for (const db::WorkerSearchRow& r : found)
        searched << r.adi.trimmed();
    EXPECT_EQ(searched, expected);

    // Çanakkale's districts: Çan after Bozcaada, not at the end.
    std::vector<std::pair<int, QString>> districts;
    ASSERT_TRUE(rows.districts(17, districts).ok());
    QStringList towns;
    for (const auto& [code, name] : districts)
        towns << name.trimmed();
    qsizetype can = towns.indexOf(QStringLiteral("Çan"));
    if (can < 0)
        can = towns.indexOf(QStringLiteral("ÇAN"));
    ASSERT_GE(can, 1) << towns.join(u',').toStdString();
    EXPECT_EQ(towns.at(can - 1).toUpper(), QStringLiteral("BOZCAADA")) << towns.join(u',').toStdString();
    EXPECT_NE(can, towns.size() - 1);
}

} // namespace
