// overtime and bonus as a script runs them: the files of hours and days (also through a pipe), the
// questions `--yes` answers, and the totals printed.
#include "support/test_database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// `input` goes to the command's standard input.
Result run(const QStringList& args, const QString& home, const QByteArray& input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(SpecialCli, HoursAndDaysFromFilesOrPipesAndTheQuestions)
{
    testing_support::TestDatabase t { 20 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    const int unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    const int worker = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { unit }).toInt();
    const QStringList month { "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit) };
    const QByteArray hours = QByteArray::number(worker) + "\t2\t0\t3\t0\n";
    const QByteArray badHours = QByteArray::number(worker) + "\t1000\t0\t0\t0\n";
    const QByteArray days = QByteArray::number(worker) + "\t30\t12,50\n";
    const QStringList pipe { "--file", "/dev/stdin" };

    const struct {
        const char* name;
        QStringList args;
        QByteArray input;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "hours before the month", QStringList { "overtime", "hours" } + month + pipe, hours, 2, "bu ayın mesai bilgilerinde yok" },
        { "create", QStringList { "overtime", "create" } + month, {}, 0, "ROWS\t" },
        { "create again", QStringList { "overtime", "create" } + month, {}, 3, "BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "bad hours through a pipe", QStringList { "overtime", "hours" } + month + pipe, badHours, 2, "/dev/stdin:1: DİKKAT! Saat 0 ile 999" },
        { "hours through a pipe", QStringList { "overtime", "hours" } + month + pipe, hours, 0, "ROWS\t1" },
        { "transfer", QStringList { "overtime", "transfer" } + month, {}, 0, "ROWS\t1" },
        { "compute", QStringList { "overtime", "compute" } + month, {}, 0, "ROWS\t1\nGELTOP\t" },
        { "bonus create", QStringList { "bonus", "create" } + month, {}, 0, "ROWS\t" },
        { "bonus create again", QStringList { "bonus", "create" } + month, {}, 3, "DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "days through a pipe", QStringList { "bonus", "days" } + month + pipe, days, 0, "ROWS\t1" },
        { "bonus compute", QStringList { "bonus", "compute" } + month, {}, 0, "GELTOP\t" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path(), c.input);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT FMPZ1 FROM ISCMAAS WHERE TUR='4' AND PKAYNO=?"), { worker }).toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT KES1 FROM ISCMAAS WHERE TUR='3' AND PKAYNO=?"), { worker }).toDouble(), 12.5);
}

} // namespace
