// HAKBUL over the loaded rights and RIGHTSAKTAR from the user's rows.
#include "services/shell/rights.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

TEST(Rights, LookupFindsTheFirstRowAndAMissingCodeAllowsBoth)
{
    // Code "35" appears twice with different first flags, so the expected "E"/"H" for case 35
    // shows that the first matching row wins over the later "H"/"H" row.
    const std::vector<services::RightRow> rights { { "6", "H", "E" }, { "35", "E", "H" }, { "35", "H", "H" },
        { "7", "", "" } };
    // Each case gives the code looked up, the flags expected back and what allows should make of
    // them. In these cases "H" gives false, while "E" and the empty string give true.
    struct Case {
        const char* code;
        const char* g;
        const char* k;
        bool entry;
        bool change;
    } cases[] = {
        { "6", "H", "E", false, true },
        { "35", "E", "H", true, false }, // the first equal row
        { "7", "", "", true, true }, // empty allows
        { "32", "", "", true, true }, // no row: both allowed
        { "3", "", "", true, true }, // text comparison: "3" is not "35"
    };
    // Every case checks the raw strings as well as allows, so a lookup that returned the wrong row
    // but the same verdict would still fail.
    for (const Case& c : cases) {
        const services::RightsLookup r = services::HAKBUL(rights, QString::fromLatin1(c.code));
        EXPECT_EQ(r.g.toStdString(), c.g) << c.code;
        EXPECT_EQ(r.k.toStdString(), c.k) << c.code;
        EXPECT_EQ(services::allows(r.g), c.entry) << c.code;
        EXPECT_EQ(services::allows(r.k), c.change) << c.code;
    }
}

TEST(Rights, LookupLeavesTheResultInTheSession)
{
    services::Session s;
    s.rights = { { "35", "E", "H" } };
    // lookupRight stores the found flags in the session's g and k. The second lookup, of a code
    // with no row, shows that the earlier "E"/"H" values are overwritten with empty strings rather
    // than kept.
    services::lookupRight(s, QStringLiteral("35"));
    EXPECT_EQ(s.g, QStringLiteral("E"));
    EXPECT_EQ(s.k, QStringLiteral("H"));
    services::lookupRight(s, QStringLiteral("12"));
    EXPECT_TRUE(s.g.isEmpty());
    EXPECT_TRUE(s.k.isEmpty());
}

TEST(Rights, LoadsOnlyTheGivenUsersRows)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlDatabase d = t.database();
    QSqlQuery q(d);
    // A row for user 7 sits next to the database's built-in rows, so each load can be checked for
    // leaving out the other user's rows.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO RIGHTS (HNO, KOD, G, K) VALUES (7, 35, 'H', 'H')")));

    // User 1's rows come from the test database itself: 22 of them, each with both flags "E".
    const auto builtIn = services::RIGHTSAKTAR(d, 1);
    ASSERT_EQ(builtIn.size(), 22u);
    for (const services::RightRow& r : builtIn) {
        EXPECT_EQ(r.g, QStringLiteral("E"));
        EXPECT_EQ(r.k, QStringLiteral("E"));
    }
    const auto other = services::RIGHTSAKTAR(d, 7);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].code, QStringLiteral("35"));
    EXPECT_EQ(other[0].g, QStringLiteral("H"));
    // A user with no rows gets an empty list.
    EXPECT_TRUE(services::RIGHTSAKTAR(d, 99).empty());
}

} // namespace
