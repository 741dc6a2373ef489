// archive, archive-delete, archive-pay, history, tax-base, tax-base-add, tax-base-set, deductions and
// insured as a script runs them: exit codes, the lines printed, and that a refusal changes nothing.
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// One run of the command-line program: its exit code (-1 when it did not exit normally) and all it
// printed, decoded as UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// HOME and XDG_CONFIG_HOME point into the test's temporary folder, so any settings the program
// reads or writes stay there; the offscreen platform lets its Qt GUI parts run without a display.
Result run(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    // A crash gives -1, which no case expects, so it cannot pass as any expected code.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

class ArchiveCli : public ::testing::Test {
protected:
    // Fails the whole fixture when the test database could not be built.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // The lowest and highest record numbers in unit 1; the tests expect these two workers to
        // be different, giving two rows a month.
        m_worker = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        m_second = scalar(t.database(), QStringLiteral("SELECT MAX(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        QSqlQuery q(t.database());
        // Seeds four ISCMAAS rows, months 4 and 5 of 2024 for both workers, each with NET 900,
        // GVMAT 800 and ODE '2'; so month 5 nets 1.800,00 and rows() starts at 4.
        for (int month : { 4, 5 })
            for (int w : { m_worker, m_second }) {
                q.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, GELTOP, KESTOP, NET, GVMAT, ODE) "
                                         "VALUES (1, ?, '1', '2024', ?, ?, 1000, 100, 900, 800, '2')"));
                q.addBindValue(w);
                q.addBindValue(month);
                // PKOD gets the worker's record number as text.
                q.addBindValue(QString::number(w));
                ASSERT_TRUE(q.exec());
            }
        // The fixture's connection is closed before any command runs; rows() opens its own
        // connection for every check.
        t.close();
    }
    // Puts --db and the path right after the command name, e.g. {"archive", "--year", "2024"}
    // becomes {"archive", "--db", path, "--year", "2024"}.
    Result cli(QStringList args)
    {
        args.insert(1, QStringLiteral("--db"));
        args.insert(2, t.path());
        return run(args, home.path());
    }
    // Counts ISCMAAS rows matching a raw SQL condition, pasted into the query text, through a
    // connection opened after the command ran.
    int rows(const QString& where = QStringLiteral("1=1"))
    {
        db::Connection c(QStringLiteral("cli-archive-check"));
        EXPECT_EQ(c.open({ t.path(), QStringLiteral("SYSDBA"), QString() }), QString());
        return scalar(c.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE ") + where).toInt();
    }
    QString w(int pkayno) const { return QString::number(pkayno); }

    // The insured listing later reports 12 staff for this database.
    testing_support::TestDatabase t { 12, 2024, 5 };
    QTemporaryDir home;
    int m_worker = 0, m_second = 0;
};

TEST_F(ArchiveCli, RefusalsAndBadValuesChangeNothing)
{
    // One refused command: its arguments, the expected exit code and a part of standard error; an
    // empty message is contained in any output, so those cases check the code alone.
    struct Case {
        const char* name;
        QStringList args;
        int code;
        const char* message; // part of standard error
    } cases[] = {
        { "month outside 1-12", { "archive", "--year", "2024", "--month", "13" }, 2, "" },
        { "kind 6", { "archive", "--year", "2024", "--kind", "6" }, 2, "" },
        { "unknown unit", { "archive", "--year", "2024", "--unit", "99" }, 2, "99 kodlu işçi birimi bulunamadı" },
        { "unknown worker", { "archive", "--year", "2024", "--worker", "30000" }, 2, "30000 kayıt numaralı personel bulunamadı" },
        { "delete without --yes", { "archive-delete", "--year", "2024", "--month", "5", "--unit", "1" }, 3,
            "DİKKAT! Belirtilen aya ait Bordro bilgilerinin tamamı silinecektir Onaylıyormusunuz" },
        { "delete an earlier month", { "archive-delete", "--year", "2024", "--month", "4", "--unit", "1", "--yes" }, 3,
            "DİKKAT! Yalnızca birimin son bordro ayı silinebilir.." },
        { "delete without a unit", { "archive-delete", "--year", "2024", "--month", "5", "--yes" }, 2, "" },
        { "payment number 0", { "archive-pay", "--year", "2024", "--state", "1", "--number", "0", "--date", "15.03.2024" }, 2, "32767" },
        { "payment number 32768", { "archive-pay", "--year", "2024", "--state", "1", "--number", "32768", "--date", "15.03.2024" }, 2, "" },
        { "payment date 31.02", { "archive-pay", "--year", "2024", "--state", "1", "--number", "5", "--date", "31.02.2024" }, 2,
            "Dikkat!! Tarih formatı uygun değil.." },
        { "payment state 3", { "archive-pay", "--year", "2024", "--state", "3", "--number", "5", "--date", "15.03.2024" }, 2, "" },
        { "base that is no amount", { "tax-base-add", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "1", "--month", "6", "--base", "12a" }, 2, "" },
        { "base of a computed month", { "tax-base-add", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "1", "--month", "5", "--base", "100" }, 3,
            "Dikkat! Bu bilgi mevcuttur, mükerrer kayıt yapamazsınız.." },
        { "worker without a record in the unit", { "tax-base-add", "--year", "2024", "--unit", "2", "--worker", w(m_worker), "--kind", "1", "--month", "6", "--base", "100" }, 3,
            "aktif bordro kaydı yok" },
        { "correction without a row", { "tax-base-set", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "3", "--month", "5", "--base", "100" }, 3,
            "düzeltme yapılmadı" },
        { "kind 6", { "tax-base-set", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "6", "--month", "5", "--base", "100" }, 2, "" },
    };
    // Each case must also keep the word SQL out of standard error, so no database error text
    // reaches the script.
    for (const Case& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("SQL"))) << c.name << ": " << r.err.toStdString();
    }
    // The four seeded rows remain, none has a payment number and every GVMAT is still 800, so none
    // of the refused commands wrote.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(rows(QStringLiteral("ODENO IS NOT NULL OR GVMAT<>800")), 0);
}

TEST_F(ArchiveCli, TheArchivesJobsDoWhatTheScreenDoes)
{
    // Month 5 of unit 1 holds the two seeded rows of NET 900, so 2 lines and a net of 1.800,00 in
    // Turkish number format.
    Result r = cli({ "archive", "--year", "2024", "--unit", "1", "--month", "5" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("SATIR\t2\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("NET\t1.800,00")));

    const QString pdf = home.filePath(QStringLiteral("a.pdf")), xlsx = home.filePath(QStringLiteral("a.xlsx"));
    // Both exports in one run with the short form; only the files' existence is checked.
    r = cli({ "archive", "--year", "2024", "--unit", "1", "--pdf", pdf, "--form", "short", "--xlsx", xlsx });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(xlsx));

    // Marks month 4's two rows as paid under number 12; the dd.mm.yyyy date comes back in ISO form
    // in ODETAR.
    r = cli({ "archive-pay", "--year", "2024", "--month", "4", "--state", "2", "--number", "12", "--date", "15.03.2024" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("ISARETLENEN\t2"));
    EXPECT_EQ(rows(QStringLiteral("ODE='2' AND ODENO=12 AND ODETAR='2024-03-15'")), 2);

    // Month 5 is the unit's last month, so with --yes its two rows go and month 4's two remain.
    r = cli({ "archive-delete", "--year", "2024", "--month", "5", "--unit", "1", "--yes" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("SILINDI\t2"));
    EXPECT_EQ(rows(), 2);
}

TEST_F(ArchiveCli, TaxBasesHistoryDeductionsAndInsuredStaff)
{
    // The base is written with a comma as decimal separator; the listing shows it as 1234.50.
    Result r = cli({ "tax-base-add", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "1", "--month", "6", "--base", "1234,5" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({ "tax-base", "--year", "2024", "--worker", w(m_worker) });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("HAZİRAN\tMAAŞ\t1234.50\t0.00")));
    // The seeded 800 of months 4 and 5 plus 1234,50 gives 2.834,50.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Toplam Matrah\t2.834,50")));
    // Corrects month 4's existing row; --exemption lands in GVMAT1.
    r = cli({ "tax-base-set", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "1", "--month", "4", "--base", "900", "--exemption", "10" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("AY=4 AND GVMAT=900 AND GVMAT1=10")), 1);

    r = cli({ "history", "--unit", "1", "--worker", w(m_worker), "--pdf", home.filePath(QStringLiteral("h.pdf")) });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Months 4 and 5 from the seed and month 6 from the addition above.
    EXPECT_EQ(r.out.trimmed().split(u'\n').size(), 4); // header and three months
    r = cli({ "deductions", "--year", "2024", "--unit", "1", "--worker", w(m_worker) });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.trimmed().split(u'\n').last().startsWith(QStringLiteral("TOPLAM\t")));
    r = cli({ "insured", "--pdf", home.filePath(QStringLiteral("i.pdf")) });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The insured listing starts with the staff count.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Sigortalı Sayısı\t12")));

    // The education aid's base (kind 5) is entered and shown under its own name, and counts in the total.
    r = cli({ "tax-base-add", "--year", "2024", "--unit", "1", "--worker", w(m_worker), "--kind", "5", "--month", "7", "--base", "500" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({ "tax-base", "--year", "2024", "--worker", w(m_worker) });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // With month 4 now at 900, the total is 900 + 800 + 1234,50 + 500 = 3.434,50, so kind 5 counts
    // in it.
    EXPECT_TRUE(r.out.contains(QStringLiteral("TEMMUZ\tEĞİTİM YARDIMI\t500.00\t0.00"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Toplam Matrah\t3.434,50"))) << r.out.toStdString();
    // The worker's history of that kind alone: its one month.
    r = cli({ "history", "--unit", "1", "--worker", w(m_worker), "--kind", "5" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed().split(u'\n').size(), 2) << r.out.toStdString(); // header and July
    // Kind 6 is refused with exit code 2, as in the refusal cases.
    EXPECT_EQ(cli({ "history", "--unit", "1", "--worker", w(m_worker), "--kind", "6" }).code, 2);
}

} // namespace
