// Recovery of a transfer left in limbo reports only what the server confirms afterwards: a transaction
// the repair left in limbo is a failure, and an ended one is told by what the database then holds.
#include "services/accounting/voucher.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

TEST(VoucherRecover, OnlyEndsTheServerConfirmsAreReported)
{
    // The description carries YEVNO=3 and KAYNO=9, the same pair that the stamped cases write into
    // ISCMAAS. The expected committed flag is true only in the case where those rows exist.
    const QString description = QStringLiteral("KEVRA ISCI BORDROSU YEVMIYE YEVNO=3 KAYNO=9 TUR=1 YIL=2026 AY=3 BKOD=1 MTUR=1");
    // DoesNothing reports success but leaves the transaction listed. Fails returns an error. Ends
    // clears inLimbo, so the next listing comes back empty.
    enum class Repair { DoesNothing, Fails, Ends };
    const struct {
        const char* name;
        Repair repair;
        // With rereadFails, every listing after the first returns a network error. The first
        // listing, which finds transaction 41, still succeeds.
        bool rereadFails;
        bool stamped; // the payroll holds rows of record 9
        services::Outcome outcome;
        const char* says;
        // The number of entries expected in r.ended, which is 0 for every failing case.
        int ended;
        bool committed;
    } cases[] = {
        { "the repair says done but the transaction stays", Repair::DoesNothing, false, true, services::Outcome::Failed, "hâlâ yarım duruyor", 0, false },
        { "the repair fails and the transaction stays", Repair::Fails, false, true, services::Outcome::Failed, "onarım reddedildi", 0, false },
        { "the state cannot be read again", Repair::Ends, true, true, services::Outcome::Failed, "yanıtı okunamadı", 0, false },
        { "ended and the part kept", Repair::Ends, false, true, services::Outcome::Done, "1 yarım kalmış işlem çözüldü", 1, true },
        { "ended but nothing kept", Repair::Ends, false, false, services::Outcome::Done, "1 yarım kalmış işlem çözüldü", 1, false },
    };
    // Each case builds a fresh test database, so one case's stamping update cannot leak into the
    // next.
    for (const auto& c : cases) {
        testing_support::TestDatabase t;
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_EQ(testing_support::addVoucherSamples(t.database()), QString());
        if (c.stamped) {
            // Marks the type 1 payroll rows of unit 1 with the voucher numbers named in the
            // description.
            ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=3, YEVKAYNO=9 WHERE TUR='1' AND BKOD=1")));
        }
        // Both lambdas capture these by reference: resolve flips inLimbo, and list counts its own
        // calls in lists.
        bool inLimbo = true;
        int lists = 0;
        services::LimboServer server;
        server.list = [&](const db::DatabaseAddress&, std::vector<db::LimboTransaction>& limbo) {
            limbo.clear();
            // The counter is bumped before the check, so the first call (lists == 1) always lists
            // normally; only the second and later calls fail.
            if (++lists > 1 && c.rereadFails)
                return db::Error::fromServerText(QStringLiteral("Unable to complete network request to host \"srv\"."));
            if (inLimbo)
                limbo.push_back({ 41, db::LimboTransaction::Advice::Commit, description });
            return db::Error {};
        };
        server.resolve = [&](const db::DatabaseAddress&, qint64, bool) {
            if (c.repair == Repair::Fails)
                return db::Error::other(QStringLiteral("onarım reddedildi"));
            if (c.repair == Repair::Ends)
                inLimbo = false;
            return db::Error {};
        };
        // Only the payroll database is real here; the accounting side is built from a default
        // QSqlDatabase.
        services::VoucherService service(t.database(), services::accountingSide(QSqlDatabase(), QStringLiteral("yok")));
        const services::RecoverResult r = service.recover(server);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.message.toStdString();
        // Only a fragment of the message is checked; both ended cases expect the fragment
        // reporting one resolved transaction.
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.message.toStdString();
        ASSERT_EQ(static_cast<int>(r.ended.size()), c.ended) << c.name;
        // front() is read only when entries are expected. The ASSERT_EQ above leaves the test on a
        // size mismatch, so an empty vector is never read.
        if (c.ended > 0) {
            EXPECT_EQ(r.ended.front().id, 41);
            EXPECT_EQ(r.ended.front().committed, c.committed) << c.name;
        }
    }
}

} // namespace
