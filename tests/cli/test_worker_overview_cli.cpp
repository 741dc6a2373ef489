// worker detail through the real program: the lines it prints against the rows "run" stored, the exit
// codes, and its printout.
#include "support/cli_process.h"
#include "support/test_database.h"

#include "core/decimal_text.h"
#include "db/query.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

class WorkerOverviewCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Every call in a test shares the same temporary home, through the shared process helper.
    testing_support::CliResult cli(const QStringList& args) { return testing_support::runCli(args, home.path()); }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(t.database(), sql, values); }
    // An amount as the command prints it: "." decimals, two places.
    QString stored(const QString& sql, const QVariantList& values)
    {
        // The stored value goes through Money and YUVARLA1, and the last two characters of its
        // text are cut to leave two decimals. Cutting does not round, so any rounding comes from
        // YUVARLA1.
        const QString text = QString::fromStdString(core::toDecimalText(core::YUVARLA1(db::moneyOf(value(sql, values)))));
        return text.left(text.size() - 2);
    }

    testing_support::TestDatabase t { 3, 2026, 3 };
    QTemporaryDir home;
};

TEST_F(WorkerOverviewCli, PrintsTheIdentityAndTheStoredMonths)
{
    // Uses the lowest PKAYNO and that worker's lowest unit, so the test depends on no particular
    // worker in the database.
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL")).toInt();
    const int unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { pk }).toInt();
    const QStringList detail { "worker", "detail", "--db", t.path(), "--pkayno", QString::number(pk) };

    testing_support::CliResult r = cli(detail);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Output is tab-separated lines: identity lines carrying PKAYNO and TCKNO, then the month
    // table, whose header is the last line while nothing is stored.
    QStringList lines = r.out.trimmed().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("PKAYNO\t%1").arg(pk)));
    EXPECT_TRUE(lines.contains(QStringLiteral("TCKNO\t") + value(QStringLiteral("SELECT TCKNO FROM SICIL WHERE PKAYNO=?"), { pk }).toString()));
    EXPECT_EQ(lines.last(), QStringLiteral("YIL\tAY\tTUR\tGELTOP\tKESTOP\tNET\tISVEREN_MALIYETI")); // no payroll yet

    r = cli({ "run", "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit), "--yes" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A positive SIGHD is required, so the employer-cost column checked below adds a nonzero part
    // to GELTOP rather than possibly repeating it.
    ASSERT_GT(value(QStringLiteral("SELECT SIGHD FROM ISCMAAS WHERE PKAYNO=? AND AY=3"), { pk }).toDouble(), 0.0);

    r = cli(detail);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    lines = r.out.trimmed().split(u'\n');
    const QVariantList key { pk, unit };
    const QString where = QStringLiteral(" FROM ISCMAAS WHERE PKAYNO=? AND BKOD=? AND YIL='2026' AND AY=3 AND TUR='1'");
    // The expected last line holds year, month and TUR, then GELTOP, KESTOP, NET and the employer
    // cost GELTOP + SIGHD + ISSIZD, each formatted as stored() does and joined by tabs.
    const QString expected = QStringList { "2026", "3", "1", stored(QStringLiteral("SELECT GELTOP") + where, key),
        stored(QStringLiteral("SELECT KESTOP") + where, key), stored(QStringLiteral("SELECT NET") + where, key),
        stored(QStringLiteral("SELECT GELTOP + SIGHD + ISSIZD") + where, key) }
                                 .join(u'\t');
    EXPECT_EQ(lines.last(), expected) << r.out.toStdString();
}

// An unknown worker exits 1 here. The two PDF cases share one path and must stay in this order:
// the first writes the file and exits 0, and the second finds it and, lacking --yes, exits 3.
TEST_F(WorkerOverviewCli, ExitCodes)
{
    const QString db = t.path();
    const QString pdf = home.filePath(QStringLiteral("detay.pdf"));
    const struct {
        QStringList args;
        int code;
        const char* said; // on standard error
    } cases[] = {
        { { "worker", "detail", "--db", db }, 2, "--pkayno" },
        { { "worker", "detail", "--db", db, "--pkayno", "x" }, 2, "PKAYNO" },
        { { "worker", "detail", "--db", db, "--pkayno", "1", "--months", "0" }, 2, "--months" },
        { { "worker", "detail", "--db", db, "--pkayno", "1", "--color", "red" }, 2, "--color" },
        { { "worker", "detail", "--db", db, "--pkayno", "9999" }, 1, "bulunamadı" },
        { { "worker", "detail", "--db", home.filePath(QStringLiteral("yok.gdb")), "--pkayno", "1" }, 1, "" },
        { { "worker", "detail", "--db", db, "--pkayno", "1", "--pdf", pdf }, 0, "" },
        { { "worker", "detail", "--db", db, "--pkayno", "1", "--pdf", pdf }, 3, "" }, // exists, no --yes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const testing_support::CliResult r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        // Any failing run is expected to leave standard output empty.
        if (c.code != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
    // The refused second run leaves the first PDF in place and non-empty.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
