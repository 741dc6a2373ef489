// The code lists of the payroll screens: which rows they offer, and a list that cannot be read.
#include "db/error.h"
#include "services/definitions/pick_lists.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Checks loadPickLists. Of four BIRIM rows inserted, only active ('A') worker units (TUR 'I') are
// offered, sorted by name, so FEN İŞLERİ (code 2) comes before ZABITA, and KAPANAN and the officer
// unit are left out. SENDIKA is dropped so one list cannot be read. The units still come back, the
// unions and pension companies come back empty, and the error starts with the
// not-a-payroll-database headline.
TEST(PickLists, OfferActiveWorkerUnitsByNameAndStopAtAListThatCannotBeRead)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlQuery q(t.database());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (?, ?, ?, ?, ?)")));
    const struct {
        int code;
        const char* tur;
        const char* name;
        const char* kind;
        const char* active;
    } units[] = {
        { 1, "I", "ZABITA", "S", "A" },
        { 2, "I", "FEN İŞLERİ", "N", "A" },
        { 3, "I", "KAPANAN", "N", "P" }, // no longer active
        { 4, "M", "MEMUR BİRİMİ", "N", "A" }, // not a worker unit
    };
    // One prepared insert is reused. addBindValue appends the five values in column order before
    // each exec.
    for (const auto& u : units) {
        for (const QVariant& v : QVariantList { u.code, QString::fromLatin1(u.tur), QString::fromUtf8(u.name),
                 QString::fromLatin1(u.kind), QString::fromLatin1(u.active) })
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE SENDIKA")));

    QString error;
    const services::PickLists lists = services::loadPickLists(t.database(), &error);
    ASSERT_EQ(lists.units.size(), 2u);
    EXPECT_EQ(lists.units[0].code, 2);
    EXPECT_EQ(lists.units[0].kind, QStringLiteral("N"));
    EXPECT_EQ(lists.units[1].name, QStringLiteral("ZABITA"));
    EXPECT_TRUE(lists.unions.empty());
    EXPECT_TRUE(lists.pensionCompanies.empty());
    EXPECT_TRUE(error.startsWith(db::headlineFor(db::Error::Kind::NotPayrollDatabase))) << error.toStdString();
}

} // namespace
