// leave as a script runs it: records and their bad values, the balance, the bulk entitlement and its
// question, the new leave year, the form and leave pay.
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// code stays -1 unless the process exited normally, so a crash cannot pass as any expected exit
// code.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// HOME and XDG_CONFIG_HOME point into the temporary home, which is also the working directory, so
// no user settings apply. Both streams are read after the wait of up to two minutes.
Result run(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(LeaveCli, RecordsEntitlementsYearsFormAndPay)
{
    testing_support::TestDatabase t { 12, 2026, 3 };
    ASSERT_TRUE(t.error().isEmpty());
    QSqlQuery q(t.database());
    // Leave records and entitlements are cleared, so counts and balances start from zero. After
    // the cases, only the "add" case may have left a record in IZIN.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM IZIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM IZINMIKTAR")));
    // These rates fix the pay figures. On a 1.000,00 amount, SHI 14 gives SSK İşçi 140,00, ISSIZI
    // 1 gives 10,00, SHD 20.5 gives SSK İşveren 205,00 and ISSIZD 2 gives 20,00. So Gelirler
    // Toplamı is 1.000,00 + 205,00 + 20,00 = 1.225,00 and GV.Matrah is 1.000,00 - 140,00 - 10,00 =
    // 850,00.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCKANOR SET SHI=14, SHD=20.5, ISSIZI=1, ISSIZD=2 WHERE YIL='2026'")));
    // Worker 6 gets a February monthly row with YEVMIYE 100 and GVOR 15. Leave pay for 10 days is
    // 10 × 100 = 1.000,00, and its tax is 15% of 850,00 = 127,50, or 20% = 170,00 with --tax-rate
    // 20. Worker 7 has no such row, which gives the refusal in "pay without a monthly record".
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE, GVOR, SSKMATRAH) VALUES (1, 6, '1', '2026', 2, 100, 15, 3000)")));
    QTemporaryDir home;
    const QString pdf = home.filePath(QStringLiteral("izin.pdf"));
    const QString payPdf = home.filePath(QStringLiteral("ucret.pdf"));
    const QStringList db { "--db", t.path() };
    const QStringList leave { "--pkayno", "6", "--kind", "1", "--from", "02.03.2026", "--to", "06.03.2026" };

    // The cases run in order and build on each other. "add" records 5 days, "entitle" gives 20
    // days to two workers, and "balance" then shows 20 - 5 = 15 left. Year 2027 carries those 15
    // forward, which DEVIR confirms after the loop, and running year again inserts nothing.
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "no verb", QStringList { "leave" } + db, 2, "leave: işlem eksik" },
        { "days not a number", QStringList { "leave", "add" } + db + leave + QStringList { "--days", "beş" }, 2, "DİKKAT! İzin miktarı" },
        { "days above a year", QStringList { "leave", "add" } + db + leave + QStringList { "--days", "367" }, 2, "DİKKAT! İzin miktarı" },
        { "unknown kind", QStringList { "leave", "add" } + db + QStringList { "--pkayno", "6", "--kind", "5", "--from", "02.03.2026", "--to", "06.03.2026", "--days", "5" }, 2, "--kind 5" },
        { "ends before it starts", QStringList { "leave", "add" } + db + QStringList { "--pkayno", "6", "--kind", "1", "--from", "06.03.2026", "--to", "02.03.2026", "--days", "5" }, 2, "DİKKAT! İzin bitiş tarihi" },
        { "bad date", QStringList { "leave", "add" } + db + QStringList { "--pkayno", "6", "--kind", "1", "--from", "31.02.2026", "--to", "02.03.2026", "--days", "5" }, 2, "--from 31.02.2026" },
        { "no such worker", QStringList { "leave", "add" } + db + QStringList { "--pkayno", "9999", "--kind", "1", "--from", "02.03.2026", "--to", "06.03.2026", "--days", "5" }, 3, "sicilde yok" },
        { "add", QStringList { "leave", "add" } + db + leave + QStringList { "--days", "5", "--approval", "27.02.2026", "--number", "2026/14", "--note", "Uygundur" }, 0, "HARNO\t" },
        { "entitle without --yes", QStringList { "leave", "entitle" } + db + QStringList { "--unit", "1", "--days", "20" }, 3, "DİKKAT! Girdiğiniz miktar bütün personele aktarılacaktır" },
        { "entitle with bad days", QStringList { "leave", "entitle" } + db + QStringList { "--unit", "1", "--days", "400", "--yes" }, 2, "DİKKAT! İzin günü 0 ile 365" },
        { "entitle", QStringList { "leave", "entitle" } + db + QStringList { "--unit", "1", "--days", "20", "--yes" }, 0, "INSERTED\t2\nUPDATED\t0" },
        { "balance", QStringList { "leave", "balance" } + db + QStringList { "--pkayno", "6" }, 0, "Yıl\t2026\nDevreden İzin Günü\t0\nMevcut Yıl İzin Günü\t20\nKullandığı İzin Günü\t5\nKalan İzin Günü\t15" },
        { "year without a unit", QStringList { "leave", "year" } + db + QStringList { "--year", "2027" }, 2, "--unit" },
        { "year", QStringList { "leave", "year" } + db + QStringList { "--unit", "1", "--year", "2027" }, 0, "INSERTED\t2" },
        { "year again", QStringList { "leave", "year" } + db + QStringList { "--unit", "1", "--year", "2027" }, 0, "INSERTED\t0" },
        { "form of no record", QStringList { "leave", "form" } + db + QStringList { "--harno", "30000", "--pdf", pdf }, 3, "izin kaydı yok" },
        { "pay", QStringList { "leave", "pay" } + db + QStringList { "--pkayno", "6", "--days", "10", "--year", "2026", "--month", "3", "--pdf", payPdf }, 0,
            "Tutar\t1.000,00\nSSK MATRAH\t1.000,00\nSSK İşçi\t140,00\nİşsizlik İşçi\t10,00\nSSK İşveren\t205,00\n"
            "İşsizlik İşveren\t20,00\nGelirler Toplamı\t1.225,00\nGV.Matrah\t850,00\nGelir Vergisi\t127,50\nDamga Vergisi\t7,59\n"
            "Kesintiler Toplamı\t510,09\nNet Tutar\t714,91" },
        { "pay at another rate", QStringList { "leave", "pay" } + db + QStringList { "--pkayno", "6", "--days", "10", "--tax-rate", "20", "--year", "2026", "--month", "3" }, 0, "Gelir Vergisi\t170,00" },
        { "pay without a monthly record", QStringList { "leave", "pay" } + db + QStringList { "--pkayno", "7", "--days", "10" }, 3, "aylık maaş bordrosu kaydı bulunamadı" },
        { "pay with a bad rate", QStringList { "leave", "pay" } + db + QStringList { "--pkayno", "6", "--days", "10", "--tax-rate", "yüzde" }, 2, "DİKKAT! Vergi oranı" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << r.out.toStdString() << r.err.toStdString();
        // A successful case is checked on standard output and a refusal on standard error, as the
        // shown comment of the struct says.
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
    }
    // Only the "add" case may have written a leave record; every refused add must have left IZIN
    // untouched.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZIN")).toInt(), 1);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT DEVIR FROM IZINMIKTAR WHERE PKAYNO=6 AND YIL='2027'")).toInt(), 15);
    // The HARNO of the one record is read from the database. The form for it must then succeed,
    // unlike the earlier case that asked for a HARNO with no record.
    const int harno = scalar(t.database(), QStringLiteral("SELECT HARNO FROM IZIN")).toInt();
    const Result form = run(QStringList { "leave", "form" } + db + QStringList { "--harno", QString::number(harno), "--pdf", pdf }, home.path());
    EXPECT_EQ(form.code, 0) << form.err.toStdString();
    // Both PDFs must exist: the leave form from the step above and the pay slip from the "pay"
    // case.
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(payPdf));
}

} // namespace
