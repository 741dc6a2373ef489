// The one way out: what may take an output, and what a failed or killed write leaves behind.
#include "db/output_file.h"
#include "support/full_disk.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a whole file for comparison; a file that cannot be opened gives an empty array, so a
// missing target and an empty one compare the same.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here returns only from this helper, so the calling test goes on but is marked
// failed.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Names in the folder other than the ones given: temporary files left behind show here.
QStringList others(const QString& folder, const QStringList& expected)
{
    // Hidden is needed because the temporary names in these tests begin with a dot; System makes
    // pipes and broken links show as well, so anything the write left behind is listed.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // removeAll drops every copy of each expected name, so an empty result means the folder holds
    // nothing beyond the files the test made.
    for (const QString& e : expected)
        names.removeAll(e);
    return names;
}

TEST(OutputFile, RefusesDatabasesDevicesFoldersAndTwoOutputsOnOneFile)
{
    // A live database gives the "open database" cases a real file to point at; an empty error()
    // means it opened.
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir dir;
    // The copy carries a database header but is not the open file, so it has to be refused for
    // what its header says.
    const QString copy = dir.filePath(QStringLiteral("KOPYA.FDB")); // never opened: known by its header only
    ASSERT_TRUE(QFile::copy(t.path(), copy));
    // Refusal has to see through links: this one reaches the open database under an
    // ordinary-looking name.
    ASSERT_TRUE(QFile::link(t.path(), dir.filePath(QStringLiteral("link.pdf"))));
    // /dev/full fails every write for lack of space; later checks confirm the link is still a link
    // afterwards.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("device.pdf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dangling.pdf"))));
    // The named pipe (owner read and write) is only asked about, never written, because opening it
    // for writing would block until a reader appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    put(dir.filePath(QStringLiteral("old.pdf")), "old");

    const struct {
        const char* name;
        QString path;
        const char* refusal; // empty: accepted
    } cases[] = {
        { "the open database", t.path(), "açık veritabanının kendisi" },
        { "a link to it", dir.filePath(QStringLiteral("link.pdf")), "açık veritabanının kendisi" },
        { "the same file through another spelling", t.folder() + QStringLiteral("/./PERSONEL.GDB"), "açık veritabanının kendisi" },
        { "a database file by its header", copy, "veritabanı dosyası" },
        { "a device", QStringLiteral("/dev/full"), "aygıt" },
        { "a link to a device", dir.filePath(QStringLiteral("device.pdf")), "aygıt" },
        { "a pipe", dir.filePath(QStringLiteral("pipe")), "aygıt" },
        { "a folder", dir.path(), "klasör" },
        { "a missing folder", dir.filePath(QStringLiteral("yok/a.pdf")), "Klasör bulunamadı" },
        { "a dangling link", dir.filePath(QStringLiteral("dangling.pdf")), "bağlantı" },
        { "no name", QString(QLatin1String("")), "boş" },
        { "a new file", dir.filePath(QStringLiteral("new.pdf")), "" },
        { "an existing file", dir.filePath(QStringLiteral("old.pdf")), "" },
    };
    for (const auto& c : cases) {
        // An empty refusal means accepted; a refusal is matched by a part of its text, so the
        // wording around that part may change.
        const QString refusal = db::outputRefusal(c.path);
        // An empty C string marks the cases that must be accepted.
        if (*c.refusal == '\0')
            EXPECT_TRUE(refusal.isEmpty()) << c.name << ": " << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << c.name << ": " << refusal.toStdString();
    }
    // a.pdf does not exist yet, so the two spellings have to be seen as one file without an
    // existing file to compare.
    const QString twice = db::outputRefusal(QStringList { dir.filePath(QStringLiteral("a.pdf")), dir.path() + QStringLiteral("/./a.pdf") });
    EXPECT_TRUE(twice.contains(QStringLiteral("aynı dosyaya"))) << twice.toStdString();
    // Only names already on disk come back, here old.pdf, while new.pdf is dropped.
    EXPECT_EQ(db::existingOutputs({ dir.filePath(QStringLiteral("old.pdf")), dir.filePath(QStringLiteral("new.pdf")) }),
        QStringList { dir.filePath(QStringLiteral("old.pdf")) });

    // A refused target is never written: the database and the device stay what they were.
    const QByteArray before = contents(copy);
    // A non-empty result is the error text; both targets were refused above, so both writes must
    // fail.
    EXPECT_FALSE(db::writeOutputBytes(copy, "x").isEmpty());
    EXPECT_FALSE(db::writeOutputBytes(dir.filePath(QStringLiteral("device.pdf")), "x").isEmpty());
    // The database copy keeps its bytes, and device.pdf has not been replaced by a regular file.
    EXPECT_EQ(contents(copy), before);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("device.pdf"))).isSymLink());
    // The refused writes left no temporary files beside the files made above.
    EXPECT_EQ(others(dir.path(), { "KOPYA.FDB", "link.pdf", "device.pdf", "dangling.pdf", "pipe", "old.pdf" }), QStringList());
}

TEST(OutputFile, AFailureLeavesTheOldFilesAndNoTemporaryOne)
{
    QTemporaryDir dir;
    // a starts with known old contents, and b does not exist, so both a replaced file and a new
    // file are checked.
    const QString a = dir.filePath(QStringLiteral("a.pdf")), b = dir.filePath(QStringLiteral("b.xlsx"));
    put(a, "old a");
    // The second file fails after the first was written: neither target changes.
    QString error = db::writeOutputs({ { a, [](const QString& p) {
                                            // Writes to whatever path it is handed and reports
                                            // success as empty text; any other text counts as
                                            // failure.
                                            QFile f(p);
                                            // write() returns the byte count, and 5 is the length
                                            // of "new a".
                                            return f.open(QIODevice::WriteOnly) && f.write("new a") == 5 ? QString() : QStringLiteral("x");
                                        } },
        { b, [](const QString&) { return QStringLiteral("yazılamadı"); } } });
    // The failing writer's own text comes back unchanged as the error.
    EXPECT_EQ(error, QStringLiteral("yazılamadı"));
    // a keeps its old contents even though its writer had already succeeded.
    EXPECT_EQ(contents(a), "old a");
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(others(dir.path(), { "a.pdf" }), QStringList());

    // The second target cannot be placed: the first gets its old contents back.
    error = db::writeOutputs({ { a, [](const QString& p) { return db::writeOutputBytes(p, "new a"); } },
                                 { b, [](const QString& p) { return db::writeOutputBytes(p, "new b"); } } },
        [&](const QString& target) { return target.endsWith(QLatin1String("b.xlsx")) ? QStringLiteral("yerleşmedi") : QString(); });
    // The third argument is called once per target to place it; a non-empty result for b.xlsx
    // stops the whole write and is returned as given.
    EXPECT_EQ(error, QStringLiteral("yerleşmedi"));
    EXPECT_EQ(contents(a), "old a");
    EXPECT_FALSE(QFile::exists(b));
    // Neither a temporary file nor a saved copy of a's old contents is left in the folder.
    EXPECT_EQ(others(dir.path(), { "a.pdf" }), QStringList());

    // After both failures a plain write still succeeds, so neither failure left anything that
    // blocks a later write to a.
    ASSERT_EQ(db::writeOutputBytes(a, "new a"), QString());
    EXPECT_EQ(contents(a), "new a");
}

TEST(OutputFile, AKilledWritersTemporaryFileIsRemovedOnTheNextWrite)
{
    QTemporaryDir dir;
    // A process that has ended: its pid is free once it has been waited for.
    QProcess gone;
    // /bin/true exits at once; after waitForFinished its process id is no longer in use.
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    // Once the process has finished, processId() may read 0; the fixed fallback id is used in that
    // case.
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    // A temporary name is a dot, the target's name, the program's tag, a writer's process id and a
    // suffix; this one names a writer that has ended.
    const QString stale = dir.filePath(QStringLiteral(".a.pdf.kevra-%1-Ab12Cd").arg(deadPid));
    // The parent of the test process is alive while the test runs, so this file counts as one
    // still in use.
    const QString live = dir.filePath(QStringLiteral(".a.pdf.kevra-%1-Ab12Cd").arg(getppid()));
    const QString foreign = dir.filePath(QStringLiteral(".a.pdf.Ab12Cd")); // not ours: kept
    for (const QString& p : { stale, live, foreign })
        put(p, "partial");
    // The write goes to b.pdf, not a.pdf, yet the stale file for a.pdf is removed, so the sweep
    // covers the whole folder.
    ASSERT_EQ(db::writeOutputBytes(dir.filePath(QStringLiteral("b.pdf")), "b"), QString());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(live)); // its writer may still be at work
    EXPECT_TRUE(QFile::exists(foreign));
}

TEST(OutputFile, AFullDiskLeavesTheOldFileAndNoTemporaryOne)
{
    // The FullDisk helper sets up a folder on a filled disk; ready() is false where that cannot be
    // done, and why() says why.
    testing_support::FullDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.folder() + QStringLiteral("/a.txt");
    // keep() places the old file on the full disk before it fills; empty text means it was placed.
    ASSERT_EQ(disk.keep(target, "old"), QString());
    // 64 KiB of 'x' cannot fit on the filled disk, so the write must fail part way.
    const QString error = db::writeOutputBytes(target, QByteArray(64 * 1024, 'x'));
    EXPECT_TRUE(error.contains(QStringLiteral("YAZILAMADI"))) << error.toStdString();
    EXPECT_EQ(contents(target), "old");
    // Besides the target, only the helper's filler file may remain, so a half-written temporary
    // file would show here.
    EXPECT_EQ(others(disk.folder(), { "a.txt", disk.fillerName() }), QStringList());
}

} // namespace
