// The education-aid printouts as a script prints them: "print --form education-list|education-slips" with
// the bonus list's options writes the PDF and the workbook, and a month without rows is refused as the
// bonus list refuses it.
#include "support/cli_process.h"
#include "support/test_database.h"
#include "services/special/education.h"
#include "services/special/special_payroll.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using Result = testing_support::CliResult;
using core::Money;
using Status = services::SpecialOutcome::Status;

// Thin wrapper over runCli so the tests read as cli(args, home).
Result cli(const QStringList& args, const QString& home) { return testing_support::runCli(args, home); }

// Runs pdftotext with -layout, writing the text to standard output ("-"); any failure, timeout or
// missing program gives an empty string, which callers take as "no text to check".
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One database and one home folder are shared by the whole suite; SetUpTestSuite builds them once
// and stores the ids the tests compare against.
class EducationPrintCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new testing_support::TestDatabase(12, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        s_home = new QTemporaryDir;
        // Payroll run for March 2026, so the month has stored rows for the education month to
        // build on.
        const Result run = cli({ "run", "--db", s_db->path(), "--year", "2026", "--month", "3", "--yes" }, s_home->path());
        ASSERT_EQ(run.code, 0) << run.err.toStdString();

        const QSqlDatabase d = s_db->database();
        // The unit is the smallest BKOD with rows in March 2026.
        s_unit = scalar(d, QStringLiteral("SELECT MIN(BKOD) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toInt();
        const engine::EducationAmounts amounts { Money::fromDouble(900), Money::fromDouble(1100), Money::fromDouble(1300),
            Money::fromDouble(1750.75) };
        ASSERT_EQ(services::saveEducationAmounts(d, QStringLiteral("2026"), amounts, services::Session {}).status, Status::Done);
        services::EntryOptions o;
        o.confirmed = true;
        // confirmed is set so that creating the month is not stopped by a confirmation question.
        ASSERT_EQ(services::createEducationMonth(d, s_unit, QStringLiteral("2026"), 3, std::nullopt, o).status, Status::Done);
        // s_counted and s_hand are the smallest and largest PKAYNO among the unit's kind '5' rows;
        // they must differ so the two entries below cover two workers.
        s_counted = scalar(d, QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE TUR='5' AND AY=3 AND BKOD=?"), { s_unit }).toInt();
        s_hand = scalar(d, QStringLiteral("SELECT MAX(PKAYNO) FROM ISCMAAS WHERE TUR='5' AND AY=3 AND BKOD=?"), { s_unit }).toInt();
        ASSERT_NE(s_counted, s_hand);
        // s_counted is given counts {1, 0, 2, 1} and no amount of its own; s_hand has zero counts
        // and the amount 2222.22, which the printouts must show as "2.222,22".
        const std::vector<db::EducationEntry> entries { { s_unit, s_counted, { 1, 0, 2, 1 }, std::nullopt },
            { s_unit, s_hand, { 0, 0, 0, 0 }, Money::fromDouble(2222.22) } };
        ASSERT_EQ(services::saveEducationCounts(d, s_unit, QStringLiteral("2026"), 3, entries).status, Status::Done);
    }
    static void TearDownTestSuite()
    {
        // The home folder is deleted first, then the database.
        delete s_home;
        delete s_db;
    }
    static QStringList month(int m) { return { "--db", s_db->path(), "--year", "2026", "--month", QString::number(m) }; }
    // Computes the education payroll through the service, so the printed results can be compared
    // with the rows it returns.
    static services::SpecialPayroll computed()
    {
        services::SpecialRequest r;
        r.kind = services::SpecialKind::Education;
        r.year = QStringLiteral("2026");
        r.month = 3;
        r.unit = s_unit;
        return services::computeSpecial(s_db->database(), r);
    }
    static QString name(int pkayno)
    {
        return scalar(s_db->database(), QStringLiteral("SELECT TRIM(ADI)||' '||TRIM(SOYADI) FROM SICIL WHERE PKAYNO=?"), { pkayno })
            .toString();
    }

    static inline testing_support::TestDatabase* s_db = nullptr;
    static inline QTemporaryDir* s_home = nullptr;
    static inline int s_unit = 0, s_counted = 0, s_hand = 0;
};

TEST_F(EducationPrintCli, ListAndSlipsPrintToPdfAndWorkbook)
{
    QTemporaryDir folder;
    const QString unit = QString::number(s_unit);
    const services::SpecialPayroll p = computed();
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    struct Case {
        const char* form;
        QStringList options;
        const char* title;
        int nets; // "Net Tutar" captions: the list's one, a slip each
    } cases[] = {
        { "education-list", month(3) + QStringList { "--unit", unit }, "EĞİTİM YARDIMI BORDROSU", 1 },
        { "education-list", month(3) + QStringList { "--unit", unit, "--title", "2026 YILI EĞİTİM YARDIMI" },
            "2026 YILI EĞİTİM YARDIMI", 1 },
        { "education-slips", month(3) + QStringList { "--unit", unit }, "EĞİTİM YARDIMI", int(p.rows.size()) },
        { "education-slips", month(3) + QStringList { "--unit", unit, "--worker", QString::number(s_hand) }, "EĞİTİM YARDIMI", 1 },
    };
    // Numbers the output files per case, so 1.pdf is the first case's list without --title.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(++n));
        const QString xlsx = folder.filePath(QStringLiteral("%1.xlsx").arg(n));
        // Each form gets both a PDF and a workbook; success is reported by "PDF\t" and "XLSX\t"
        // lines carrying the paths.
        const Result printed = cli(QStringList { "print", "--form", c.form, "--pdf", pdf, "--xlsx", xlsx } + c.options, s_home->path());
        ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
        EXPECT_TRUE(printed.out.contains(QStringLiteral("PDF\t") + pdf)) << printed.out.toStdString();
        EXPECT_TRUE(printed.out.contains(QStringLiteral("XLSX\t") + xlsx)) << printed.out.toStdString();
        EXPECT_GT(QFile(pdf).size(), 0);
        EXPECT_GT(QFile(xlsx).size(), 0);
        const QString text = pdfText(pdf).simplified();
        // Text checks are skipped only when pdftotext gave nothing; the size checks above still
        // ran.
        if (text.isEmpty())
            continue; // pdftotext is not available
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        EXPECT_TRUE(text.contains(name(s_hand))) << name(s_hand).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2.222,22"))) << "the hand amount";
        // One "Net Tutar" in a list; on slips one per worker, which is every computed row unless
        // --worker picks one.
        EXPECT_EQ(text.count(QStringLiteral("Net Tutar")), c.nets);
    }
    // The list's grand total is the sum of the rows the service computes.
    const QString list = pdfText(folder.filePath(QStringLiteral("1.pdf"))).simplified();
    if (!list.isEmpty()) {
        // Net total summed from the service's rows and formatted with toTurkishText, the same
        // style as "2.222,22".
        Money net;
        for (const services::SpecialRow& r : p.rows)
            net += r.line.net;
        EXPECT_TRUE(list.contains(QString::fromStdString(core::toTurkishText(net)))) << list.toStdString();
        EXPECT_TRUE(list.contains(name(s_counted)));
    }
}

TEST_F(EducationPrintCli, MonthWithoutRowsIsRefusedAsTheBonusListRefusesIt)
{
    QTemporaryDir folder;
    // Keeps the bonus list's exit code so the education list is checked against the same value.
    std::optional<int> bonusCode;
    for (const char* form : { "bonus-list", "education-list" }) {
        SCOPED_TRACE(form);
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(form)));
        const QString xlsx = folder.filePath(QStringLiteral("%1.xlsx").arg(QLatin1String(form)));
        // Month 4 has no stored payroll, so both forms must refuse with the same message and
        // create neither file.
        const Result r = cli(QStringList { "print", "--form", form, "--pdf", pdf, "--xlsx", xlsx } + month(4), s_home->path());
        EXPECT_EQ(r.code, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("NİSAN 2026 AYINA AİT KAYITLI BORDRO BULUNAMADI"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(QFile::exists(xlsx));
        if (!bonusCode)
            bonusCode = r.code;
        else
            EXPECT_EQ(r.code, *bonusCode);
    }
    // The form is named with the others when mistyped.
    const Result wrong = cli(QStringList { "print", "--form", "education", "--pdf", folder.filePath("x.pdf") } + month(3), s_home->path());
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("education-list"))) << wrong.err.toStdString();
}

} // namespace
