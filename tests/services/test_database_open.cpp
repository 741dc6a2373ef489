// Opening a file that is not a usable payroll database: the clerk reads what is wrong, in Turkish, before
// the server's detail.
#include "db/payroll_database.h"
#include "services/shell/database_service.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseOpen, EachKindOfBadFileGetsItsOwnTurkishLine)
{
    // A good database is made first: its file is the source for the cut-short and read-only
    // copies.
    testing_support::TestDatabase good(0);
    ASSERT_TRUE(good.error().isEmpty());
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/KLASOR.GDB");
    QDir().mkpath(folder);
    const QString text = dir.path() + QStringLiteral("/METIN.GDB");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bu bir veritabanı değil\n");
    }
    // The first pages of a real database: cut short by a failed copy.
    const QString damaged = dir.path() + QStringLiteral("/BOZUK.GDB");
    {
        QFile in(good.path()), out(damaged);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        // Only the first 100000 bytes of a good database, so the file starts like a real one but
        // cannot be opened.
        out.write(in.read(100000));
    }
    const QString readOnly = dir.path() + QStringLiteral("/SALTOKUNUR.GDB");
    ASSERT_TRUE(QFile::copy(good.path(), readOnly));
    // The copy is made read-only through file permissions, which should give the message about
    // missing write permission.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString accounting = dir.path() + QStringLiteral("/DFTX2026.GDB");
    // An empty string from createAccountingDatabase means it was made; the file opens but lacks
    // the payroll tables.
    ASSERT_EQ(db::createAccountingDatabase(accounting, QString(), QStringLiteral("1")), QString());

    const struct {
        QString path;
        QString headline;
    } cases[] = {
        { dir.path() + QStringLiteral("/YOK.GDB"), QStringLiteral("VERİTABANI BULUNAMADI") },
        { folder, QStringLiteral("DİKKAT! Bu bir klasör, veritabanı dosyası değil.") },
        { text, QStringLiteral("DİKKAT! Veritabanı dosyası bozuk ya da okunamıyor.") },
        { damaged, QStringLiteral("DİKKAT! Veritabanı dosyası bozuk ya da okunamıyor.") },
        { readOnly, QStringLiteral("DİKKAT! Veritabanı dosyası salt okunur; yazma izni yok.") },
        { accounting, QStringLiteral("DİKKAT! Bu dosya bir işçi bordrosu veritabanı değil (beklenen tablo yok).") },
    };
    // Each message must begin with its own headline, a newline and the path, before any detail
    // from the server.
    for (const auto& c : cases) {
        const services::PayrollOpenResult r = services::openPayrollDatabase(c.path);
        EXPECT_FALSE(r.ok) << c.path.toStdString();
        EXPECT_TRUE(r.message.startsWith(c.headline + u'\n' + c.path)) << r.message.toStdString();
        // A failed open must leave the shared payroll connection closed, so no later query runs on
        // a bad file.
        EXPECT_FALSE(db::payrollConnection().isOpen()) << c.path.toStdString();
    }
    const services::PayrollOpenResult r = services::openPayrollDatabase(good.path());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    // Closes the connection after the good open, so tests that follow do not start with it open.
    db::payrollConnection().close();
}

} // namespace
