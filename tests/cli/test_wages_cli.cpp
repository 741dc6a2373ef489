// wages list / simulate / apply as a script runs them: the lines printed, the exit codes, that a simulation
// changes nothing and that the month run after an applied raise stores what the simulation showed.
#include "support/cli_process.h"
#include "support/test_database.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::runCli;
using testing_support::scalar;

class WagesCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Wraps every call as "wages <args> --db <path>", run with the temporary home.
    testing_support::CliResult wages(const QStringList& args)
    {
        return runCli(QStringList { QStringLiteral("wages") } + args + QStringList { QStringLiteral("--db"), t.path() }, home.path());
    }
    // The options of March 2026 with `more`; a leading sub-command stays first.
    static QStringList march(QStringList more)
    {
        // For example, march({"simulate","--rate","5"}) gives "simulate --year 2026 --month 3
        // --rate 5", while march({"--rate","5"}) gives "--year 2026 --month 3 --rate 5". `more` is
        // taken by value, so takeFirst changes only the copy.
        const QStringList month { QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3") };
        if (!more.isEmpty() && !more.front().startsWith(QStringLiteral("--")))
            return QStringList { more.takeFirst() } + month + more;
        return month + more;
    }
    QString state()
    {
        // A fingerprint of the payroll: every PKAYNO/BKOD/YEVMIYE joined by '|', then '#', the
        // ISCMAAS row count, '#', and the IZLEM row count. A changed wage, a stored month or a new
        // IZLEM row each alters the string.
        return scalar(t.database(), QStringLiteral("SELECT LIST(PKAYNO||'/'||BKOD||'/'||YEVMIYE, '|') FROM ISCBORBIL")).toString()
            + QLatin1Char('#') + scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toString() + QLatin1Char('#')
            + scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toString();
    }
    // NAME<TAB>value lines of the totals.
    static QHash<QString, QString> totals(const QString& out)
    {
        // Only lines with exactly two tab-separated fields are kept, so the 9-field table rows and
        // the header are skipped. A repeated name keeps its last value.
        QHash<QString, QString> v;
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (f.size() == 2)
                v.insert(f[0], f[1]);
        }
        return v;
    }
    static qint64 cents(const QString& text)
    {
        // Splits on '.' and pads the fraction to two digits. "12.5" gives 1250, "-3.25" gives -300
        // - 25 = -325, and "7" gives 700. It expects at most two decimals.
        const QStringList parts = text.split(u'.');
        const qint64 whole = parts[0].toLongLong();
        const qint64 frac = parts.value(1).leftJustified(2, u'0').toLongLong();
        return text.startsWith(u'-') ? whole * 100 - frac : whole * 100 + frac;
    }

    // The temporary home is built before the fixture, whose argument is 8.
    QTemporaryDir home;
    testing_support::TestDatabase t { 8 };
};

TEST_F(WagesCli, ListsEveryWorkerOrOneUnit)
{
    // The lowest unit code present is used for the filtered pass.
    const int unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL")).toInt();
    // Two passes: the whole list compared with every ISCBORBIL row, then --unit compared with that
    // unit's rows.
    for (const auto& [args, expected] : { std::pair { QStringList {}, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL") },
             std::pair { QStringList { QStringLiteral("--unit"), QString::number(unit) },
                 QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=%1").arg(unit) } }) {
        const auto r = wages(QStringList { QStringLiteral("list") } + args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("BKOD\tBIRIM\tPKAYNO"))) << lines.front().toStdString();
        EXPECT_EQ(lines.size() - 1, scalar(t.database(), expected).toInt());
        for (const QString& line : lines.mid(1)) {
            const QStringList f = line.split(u'\t');
            ASSERT_EQ(f.size(), 10) << line.toStdString();
            // The tenth column must be exactly 30 times the ninth, compared in cents. For example,
            // 100.05 gives 3001.50.
            EXPECT_EQ(cents(f[9]), cents(f[8]) * 30) << line.toStdString();
        }
    }
}

TEST_F(WagesCli, RefusesWrongUse)
{
    struct Case {
        QStringList args;
        int code;
    };
    const Case cases[] = {
        { { QStringLiteral("simulate") }, 2 }, // no month
        { march({ QStringLiteral("simulate") }), 2 }, // neither a rate nor an amount
        { march({ QStringLiteral("simulate"), QStringLiteral("--rate"), QStringLiteral("x") }), 2 },
        { march({ QStringLiteral("simulate"), QStringLiteral("--amount"), QStringLiteral("-5") }), 2 },
        { march({ QStringLiteral("simulate"), QStringLiteral("--rate"), QStringLiteral("5"), QStringLiteral("--unit"), QStringLiteral("1,x") }), 2 },
        // A unit the database does not know: named, not an empty raise.
        { march({ QStringLiteral("simulate"), QStringLiteral("--rate"), QStringLiteral("5"), QStringLiteral("--unit"), QStringLiteral("999") }), 2 },
        { march({ QStringLiteral("apply"), QStringLiteral("--rate"), QStringLiteral("5"), QStringLiteral("--unit"), QStringLiteral("999"),
                QStringLiteral("--yes") }),
            2 },
        { { QStringLiteral("simulate"), QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("13"),
              QStringLiteral("--rate"), QStringLiteral("5") },
            2 },
        { march({ QStringLiteral("apply"), QStringLiteral("--rate"), QStringLiteral("5") }), 3 }, // the question --yes answers
        { march({ QStringLiteral("apply"), QStringLiteral("--rate"), QStringLiteral("100000000"), QStringLiteral("--yes") }), 3 },
        { { QStringLiteral("bogus") }, 2 },
    };
    // Taken once, so the comparison after the loop covers every case together.
    const QString before = state();
    for (const Case& c : cases) {
        const auto r = wages(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        // Each refusal must explain itself on standard error.
        EXPECT_FALSE(r.err.isEmpty()) << c.args.join(u' ').toStdString();
    }
    EXPECT_EQ(state(), before);
}

TEST_F(WagesCli, SimulatedMonthIsWhatTheRunStoresAfterApply)
{
    // Comma decimals ("7,5", "3,33") are given on purpose. The same terms are reused unchanged by
    // apply.
    const QStringList terms = march({ QStringLiteral("--rate"), QStringLiteral("7,5"), QStringLiteral("--amount"), QStringLiteral("3,33"),
        QStringLiteral("--floor"), QStringLiteral("1300") });
    const QString before = state();
    const QString pdf = home.path() + QStringLiteral("/zam.pdf");
    const auto simulated = wages(QStringList { QStringLiteral("simulate"), QStringLiteral("--pdf"), pdf } + terms);
    ASSERT_EQ(simulated.code, 0) << simulated.err.toStdString();
    // The simulation wrote its PDF but left the payroll fingerprint as it was.
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(QFile::exists(pdf));

    const QStringList lines = simulated.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.front(),
        QStringLiteral("PKAYNO\tESKI_YEVMIYE\tYENI_YEVMIYE\tESKI_GELTOP\tYENI_GELTOP\tESKI_NET\tYENI_NET\tESKI_MALIYET\tYENI_MALIYET"));
    const QHash<QString, QString> sums = totals(simulated.out);
    qint64 oldCost = 0, newCost = 0;
    QHash<int, QStringList> byWorker;
    // Skips the header and the last four lines, which are the four totals read below.
    for (const QString& line : lines.mid(1, lines.size() - 5)) {
        const QStringList f = line.split(u'\t');
        ASSERT_EQ(f.size(), 9) << line.toStdString();
        oldCost += cents(f[7]);
        newCost += cents(f[8]);
        // Keyed by PKAYNO, so the count below also shows there is one row per worker.
        byWorker.insert(f[0].toInt(), f);
    }
    EXPECT_EQ(byWorker.size(), scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL")).toInt());
    EXPECT_EQ(cents(sums.value(QStringLiteral("ESKI_TOPLAM_MALIYET"))), oldCost);
    EXPECT_EQ(cents(sums.value(QStringLiteral("YENI_TOPLAM_MALIYET"))), newCost);
    EXPECT_EQ(cents(sums.value(QStringLiteral("AYLIK_FARK"))), newCost - oldCost);
    // The yearly difference is exactly twelve monthly differences, in cents.
    EXPECT_EQ(cents(sums.value(QStringLiteral("YILLIK_FARK"))), (newCost - oldCost) * 12);

    const auto applied = wages(QStringList { QStringLiteral("apply"), QStringLiteral("--yes") } + terms);
    ASSERT_EQ(applied.code, 0) << applied.err.toStdString();
    // apply reports one changed row for each simulated worker.
    EXPECT_EQ(totals(applied.out).value(QStringLiteral("DEGISEN")).toInt(), byWorker.size());
    // The month run needs --yes as well. It must store the amounts the simulation predicted.
    const auto run = runCli({ QStringLiteral("run"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"), QStringLiteral("2026"),
                                QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--yes") },
        home.path());
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    for (auto w = byWorker.cbegin(); w != byWorker.cend(); ++w) {
        // Casting to NUMERIC(18,2) prints two decimals, like the simulation. The fourth value,
        // GELTOP+SIGHD+ISSIZD, is compared with YENI_MALIYET.
        const QString stored = scalar(t.database(),
            QStringLiteral("SELECT CAST(B.YEVMIYE AS NUMERIC(18,2))||'/'||CAST(M.GELTOP AS NUMERIC(18,2))||'/'||CAST(M.NET AS NUMERIC(18,2))||'/'||"
                           "CAST(M.GELTOP+M.SIGHD+M.ISSIZD AS NUMERIC(18,2)) FROM ISCMAAS M JOIN ISCBORBIL B ON B.PKAYNO=M.PKAYNO AND "
                           "B.BKOD=M.BKOD WHERE M.TUR='1' AND M.YIL='2026' AND M.AY=3 AND M.PKAYNO=?"),
            { w.key() })
                                   .toString();
        const QStringList f = w.value();
        // Columns 2, 4, 6 and 8 are the simulation's YENI_ values for wage, gross, net and cost.
        EXPECT_EQ(stored, QStringList({ f[2], f[4], f[6], f[8] }).join(u'/')) << w.key();
    }
}

} // namespace
