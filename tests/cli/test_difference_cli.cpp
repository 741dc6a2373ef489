// difference and the allowance print as a script runs them: bad months, days and file lines named with
// exit 2 and nothing made, the replacement question, the lock, and the printouts of both forms.
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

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
    // Standard input is closed at once, so a question the program asks reads end of input instead
    // of waiting until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(DifferenceCli, MonthsAmountsPayrollAndPrintouts)
{
    testing_support::TestDatabase t { 12 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    // Unit and worker are the smallest BKOD and PKAYNO with MDUR 'E' in ISCBORBIL, so the inserted
    // rows and the file lines refer to a real worker.
    const int unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    const int worker = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { unit }).toInt();
    {
        QSqlQuery q(t.database());
        // Kind '1' rows for months 1 and 2 with YEVMIYE 100 and 200 (month * 100), VIADE 40 and
        // MHALI 'B'; these are the two months the difference is created between.
        for (int month : { 1, 2 }) {
            q.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVMIYE, GVMAT, VIADE, MHALI) "
                                     "VALUES (?, ?, '1', '2026', ?, '1', ?, 0, 40, 'B')"));
            q.addBindValue(unit);
            q.addBindValue(worker);
            q.addBindValue(month);
            q.addBindValue(month * 100.0);
            ASSERT_TRUE(q.exec());
        }
    }
    // Writes the text to a file in the home folder and returns its path; the QFile closes when it
    // goes out of scope.
    auto file = [&](const char* name, const QByteArray& text) {
        const QString path = home.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    };
    const QByteArray w = QByteArray::number(worker);
    // One line starting with '#', then one data line for the worker with amounts in comma decimals
    // ("10,00", "1,50"). The bad files each differ in one field: "dokuz" where a number belongs,
    // 45 in the second field, and PKAYNO 9999, which has no row.
    const QString good = file("good.tsv", "# PKAYNO CG YG ...\n" + w + "\t30\t20\t10,00\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1,50\n");
    const QString badAmount = file("bad.tsv", w + "\t30\t20\tdokuz\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    const QString badDays = file("days.tsv", w + "\t45\t20\t1\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    const QString stranger = file("stranger.tsv", "9999\t30\t20\t1\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    // Month 3 is the target; inUnit adds the unit chosen above.
    const QStringList month { "--db", t.path(), "--year", "2026", "--month", "3" };
    const QStringList inUnit = month + QStringList { "--unit", QString::number(unit) };
    const QString pdf = home.filePath(QStringLiteral("f.pdf"));

    // Cases run in order against the same database: "create" makes the rows that "create again"
    // finds and that "amounts" fills, and "compute" runs before the printouts. Refused values exit
    // 2, the replacement question exits 3 because standard input is closed and no --yes is given.
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "same months", QStringList { "difference", "create" } + inUnit + QStringList { "--from", "2", "--to", "2" }, 2, "aynı ay olamaz" },
        { "month 13", QStringList { "difference", "create" } + inUnit + QStringList { "--from", "1", "--to", "13" }, 2, "Maaş Ayı 2" },
        { "days 40", QStringList { "difference", "create" } + inUnit + QStringList { "--from", "1", "--to", "2", "--days", "40" }, 2, "--days" },
        { "create", QStringList { "difference", "create" } + inUnit + QStringList { "--from", "1", "--to", "2", "--days", "30" }, 0, "MISSING\t1\t" },
        { "create again", QStringList { "difference", "create" } + inUnit + QStringList { "--from", "1", "--to", "2" }, 3,
            "BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "amount not a number", QStringList { "difference", "amounts" } + inUnit + QStringList { "--file", badAmount }, 2, "bad.tsv:1: YEVMIYE" },
        { "days in the file", QStringList { "difference", "amounts" } + inUnit + QStringList { "--file", badDays }, 2, "days.tsv:1" },
        { "worker without a row", QStringList { "difference", "amounts" } + inUnit + QStringList { "--file", stranger }, 2, "PKAYNO 9999" },
        { "amounts", QStringList { "difference", "amounts" } + inUnit + QStringList { "--file", good }, 0, "ROWS\t1" },
        { "bad union", QStringList { "difference", "compute" } + month + QStringList { "--union", "belki" }, 2, "--union belki" },
        { "compute over every unit", QStringList { "difference", "compute" } + month + QStringList { "--union", "var" }, 0, "NET\t" },
        { "print", QStringList { "print", "--form", "difference", "--pdf", pdf } + month, 0, "PDF\t" },
        { "allowance", QStringList { "print", "--form", "allowance", "--yes", "--pdf", pdf } + month, 0, "PDF\t" },
        { "summary of the difference", QStringList { "print", "--form", "summary", "--kind", "2", "--yes", "--pdf", pdf } + inUnit, 0, "PDF\t" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
        // Checked right after "days 40" and before "create", so any kind '2' row would have come
        // from the refused run.
        if (QString::fromLatin1(c.name) == QLatin1String("days 40")) {
            EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2'")).toInt(), 0);
        }
    }
    // After the good file's line is applied, both YEVMIYE and SENDIKA of the worker's kind '2' row
    // are 10.
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { worker }).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT SENDIKA FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { worker }).toDouble(), 10);

    // A booked row of the month: "TÜMÜ" is refused and names the voucher.
    {
        QSqlQuery q(t.database());
        // Gives every kind '2' row the voucher number that the refusal must name.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=555 WHERE TUR='2'")));
    }
    // Without --union; the booked rows make the run refuse with exit 3.
    const Result locked = run(QStringList { "difference", "compute" } + month, home.path());
    EXPECT_EQ(locked.code, 3);
    EXPECT_TRUE(locked.err.contains(QStringLiteral("555 Numaralı Yevmiye Kaydı"))) << locked.err.toStdString();
}

} // namespace
