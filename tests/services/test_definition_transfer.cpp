// Definitions carried between databases as files: a round trip gives the same files, a dry run writes
// nothing, and a bad file or a failure half-way leaves the database as it was.
#include "services/definitions/definition_transfer.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty instead
// of failing here.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate leaves no tail of a longer old file when a short case is written. An ASSERT in a void
// helper ends only the helper, so the calling test goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every file of an export, by name.
std::map<QString, QByteArray> exported(const QSqlDatabase& d, const QString& folder)
{
    QStringList written;
    // exportDefinitions fills written with the paths of the files it wrote. EXPECT rather than
    // ASSERT lets the helper still return whatever was written.
    const db::Error e = services::exportDefinitions(d, folder, written);
    EXPECT_TRUE(e.ok()) << e.text().toStdString();
    std::map<QString, QByteArray> files;
    for (const QString& path : written)
        files[QFileInfo(path).fileName()] = read(path);
    return files;
}

// source is built with a count of 12 and target with the default, which has no BIRIM rows (as the
// demo-data test shows). Importing into target therefore has changes to make, and comparing
// exports of target shows whether anything was written.
class DefinitionTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.error().isEmpty()) << source.error().toStdString();
        ASSERT_TRUE(target.error().isEmpty()) << target.error().toStdString();
        // Text that needs escaping, a civil-servant union the transfer must leave alone.
        QSqlQuery q(source.database());
        // A tab inside a value collides with the file's column separator, so the export must
        // escape it and the import must restore it; this is checked after the import.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE BIRIM SET BASLIK='ÇİFT\tSEKME' WHERE BKOD=1")));
        // The export is expected to leave out this TUR 'M' union, so it never reaches the target.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN) VALUES (90, 'M', 'MEMUR-SEN', 1)")));
        // The "out" subfolder does not exist yet, so the export has to create it.
        folder = dir.path() + QStringLiteral("/out");
    }

    testing_support::TestDatabase source { 12 };
    testing_support::TestDatabase target;
    QTemporaryDir dir;
    QString folder;
};

TEST_F(DefinitionTransfer, ExportImportExportGivesTheSameFilesAndADryRunWritesNothing)
{
    const auto first = exported(source.database(), folder);
    // Each export writes seven files, and the header of PTANIM.tsv, split at tabs, must not list
    // VER.
    ASSERT_EQ(first.size(), 7u);
    EXPECT_FALSE(first.at(QStringLiteral("SENDIKA.tsv")).contains("MEMUR-SEN"));
    const QByteArray settings = first.at(QStringLiteral("PTANIM.tsv"));
    EXPECT_FALSE(settings.left(settings.indexOf('\n')).split('\t').contains("VER"));

    // Exporting the target before and after a run is how these tests tell that nothing was
    // written.
    const auto before = exported(target.database(), dir.path() + QStringLiteral("/before"));
    // false asks for a dry run: it reads all seven files and lists the changes, but leaves the
    // database alone.
    services::DefinitionImport dry = services::importDefinitions(target.database(), folder, false);
    ASSERT_EQ(dry.status, services::DefinitionImport::Status::NeedsConfirmation) << dry.message.toStdString();
    EXPECT_EQ(dry.filesRead.size(), 7);
    EXPECT_FALSE(dry.changes.empty());
    EXPECT_EQ(exported(target.database(), dir.path() + QStringLiteral("/after-dry")), before);

    // Confirmed, the same number of changes is applied, and the target then exports byte for byte
    // as the source did.
    const services::DefinitionImport applied = services::importDefinitions(target.database(), folder, true);
    ASSERT_EQ(applied.status, services::DefinitionImport::Status::Done) << applied.message.toStdString();
    EXPECT_EQ(applied.changes.size(), dry.changes.size());
    EXPECT_EQ(exported(target.database(), dir.path() + QStringLiteral("/again")), first);
    EXPECT_EQ(scalar(target.database(), QStringLiteral("SELECT BASLIK FROM BIRIM WHERE BKOD=1")).toString(),
        QStringLiteral("ÇİFT\tSEKME"));
    // The database keeps its own version.
    EXPECT_EQ(scalar(target.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString(),
        scalar(source.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString());

    // After the apply there is nothing left to change, so even an unconfirmed run returns Done
    // with an empty change list instead of asking.
    const services::DefinitionImport again = services::importDefinitions(target.database(), folder, false);
    EXPECT_EQ(again.status, services::DefinitionImport::Status::Done);
    EXPECT_TRUE(again.changes.empty());
}

// Each case overwrites one file, imports with confirmation, and expects BadInput with a message
// that starts with the given prefix. It then restores the file, so the next case meets only its
// own fault.
TEST_F(DefinitionTransfer, ABadFileIsNamedByLineAndColumnAndNothingIsWritten)
{
    exported(source.database(), folder);
    const auto before = exported(target.database(), dir.path() + QStringLiteral("/before"));
    const QString units = folder + QStringLiteral("/BIRIM.tsv");
    const QByteArray good = read(units);
    // The header keeps its newline, so header + "5\tI\n" is a data row with fewer cells than the
    // header names.
    const QByteArray header = good.left(good.indexOf('\n') + 1);
    struct Case {
        const char* what;
        QString file;
        QByteArray content;
        QString message;
    };
    const std::vector<Case> cases {
        { "unknown column", units, "BKOD\tTUR\tRENK\n5\tI\tMAVI\n", QStringLiteral("BIRIM.tsv satır 1: bilinmeyen sütun RENK") },
        { "key column missing", units, "TUR\tBIRIM\nI\tX\n", QStringLiteral("BIRIM.tsv satır 1: anahtar sütun BKOD yok") },
        { "cells short of the header", units, header + "5\tI\n", QStringLiteral("BIRIM.tsv satır 2:") },
        { "a name too long", units, "BKOD\tTUR\tBIRIM\n5\tI\t" + QByteArray(41, 'A') + "\n",
            QStringLiteral("BIRIM.tsv satır 2, BIRIM: en çok 40 karakter olabilir") },
        { "a character the code page lacks", units, "BKOD\tTUR\tBIRIM\n5\tI\t\xE4\xB8\xAD\n",
            QStringLiteral("BIRIM.tsv satır 2, BIRIM: Türkçe kod sayfasında olmayan") },
        { "not a number", units, "BKOD\tTUR\tBIRIM\nbeş\tI\tX\n", QStringLiteral("BIRIM.tsv satır 2, BKOD: tam sayı değil") },
        { "a unit of another program", units, "BKOD\tTUR\tBIRIM\n5\tM\tX\n", QStringLiteral("BIRIM.tsv satır 2: TUR:") },
        { "comma decimals", folder + QStringLiteral("/POZISYON.tsv"), "PKOD\tPOZISYON\tSOZUCRT\n1\tX\t20,5\n",
            QStringLiteral("POZISYON.tsv satır 2, SOZUCRT: sayı değil") },
        { "a slot line named general", folder + QStringLiteral("/ISCHESTUR.tsv"), "HNO\tKOD\tPTUR\tADI\n5\tG\tN\tX\n",
            QStringLiteral("ISCHESTUR.tsv satır 2: KOD: satır 5 için K olmalı") },
        { "a sixth deduction", folder + QStringLiteral("/ISCKES.tsv"), "HARNO\tKESADI\n6\tAİDAT\n",
            QStringLiteral("ISCKES.tsv satır 2: Dikkat!! Sıra No 5'den büyük olamaz") },
        { "a percent above a hundred", folder + QStringLiteral("/ORANLAR.tsv"), "YIL\tDNM\tSHI\n2026\t1\t150\n",
            QStringLiteral("ORANLAR.tsv satır 2: SHI: DİKKAT!") },
        { "brackets that fall", folder + QStringLiteral("/ORANLAR.tsv"), "YIL\tDNM\tUST1\tUST2\n2026\t1\t200000\t100000\n",
            QStringLiteral("ORANLAR.tsv satır 2:") },
        { "no hours in a working day", folder + QStringLiteral("/PTANIM.tsv"), "KURUM\tGUNSAAT\nX\t0\n",
            QStringLiteral("PTANIM.tsv satır 2: GUNSAAT:") },
        { "a rate period of three digits", folder + QStringLiteral("/ORANLAR.tsv"), "YIL\tDNM\tSHI\n202\t1\t14\n",
            QStringLiteral("ORANLAR.tsv satır 2: YIL: dört haneli bir yıl olmalı") },
    };
    for (const Case& c : cases) {
        // The original bytes are read before the overwrite and written back after the import.
        const QByteArray kept = read(c.file);
        write(c.file, c.content);
        const services::DefinitionImport r = services::importDefinitions(target.database(), folder, true);
        EXPECT_EQ(r.status, services::DefinitionImport::Status::BadInput) << c.what;
        EXPECT_TRUE(r.message.startsWith(c.message)) << c.what << ": " << r.message.toStdString();
        write(c.file, kept);
    }
    // After every refused case the target still exports as before, so no case wrote anything.
    EXPECT_EQ(exported(target.database(), dir.path() + QStringLiteral("/after")), before);
}

TEST_F(DefinitionTransfer, AFailureInTheLastTableLeavesTheFirstOnesAsTheyWere)
{
    exported(source.database(), folder);
    const auto before = exported(target.database(), dir.path() + QStringLiteral("/before"));
    QSqlQuery q(target.database());
    // With this trigger, any update of VEROR raises NO_RATES, so the import fails once it tries to
    // update that table.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION NO_RATES 'oranlar kilitli'")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER LOCK_RATES FOR VEROR BEFORE UPDATE AS BEGIN EXCEPTION NO_RATES; END")));
    // The source's tax rates differ from the new database's so that VEROR is written.
    QSqlQuery s(source.database());
    // Raising AGIUST on the source's 2026 rates makes its VEROR rows differ from the target's, so
    // the import must update them. The source is exported again after the change.
    ASSERT_TRUE(s.exec(QStringLiteral("UPDATE VEROR SET AGIUST=123 WHERE YIL='2026'")));
    exported(source.database(), folder);
    const services::DefinitionImport r = services::importDefinitions(target.database(), folder, true);
    EXPECT_EQ(r.status, services::DefinitionImport::Status::Failed);
    // The failure is reported against ORANLAR.tsv, the file whose rows go to VEROR.
    EXPECT_TRUE(r.message.contains(QLatin1String("ORANLAR.tsv"))) << r.message.toStdString();
    // The target exports unchanged, so any writes made before the failure were undone as well.
    EXPECT_EQ(exported(target.database(), dir.path() + QStringLiteral("/after")), before);
}

} // namespace

namespace {

// The file as a Turkish Windows program saves it: each Turkish letter one byte of Windows-1254.
QByteArray asWindows1254(QByteArray utf8)
{
    // The bytes arrive by value, so the caller's export stays untouched. Only the listed letters
    // are replaced, each by the single byte paired with it; everything else passes through.
    const struct {
        const char* from;
        char to;
    } letters[] = { { "Ç", '\xC7' }, { "İ", '\xDD' }, { "Ş", '\xDE' }, { "Ğ", '\xD0' }, { "Ü", '\xDC' }, { "Ö", '\xD6' },
        { "ç", '\xE7' }, { "ı", '\xFD' }, { "ş", '\xFE' }, { "ğ", '\xF0' }, { "ü", '\xFC' }, { "ö", '\xF6' } };
    for (const auto& l : letters)
        utf8.replace(l.from, QByteArray(1, l.to));
    return utf8;
}

} // namespace

// Such a file was refused: each of its letters read as U+FFFD, which the Turkish code page lacks.
TEST_F(DefinitionTransfer, AFileSavedInWindows1254KeepsItsTurkishLetters)
{
    const auto first = exported(source.database(), folder);
    const QString units = QDir(folder).filePath(QStringLiteral("BIRIM.tsv"));
    const QByteArray windows = asWindows1254(first.at(QStringLiteral("BIRIM.tsv")));
    // Guards against an export containing none of the listed letters, which would leave the bytes
    // equal and prove nothing; the BIRIM title set in SetUp supplies them.
    ASSERT_NE(windows, first.at(QStringLiteral("BIRIM.tsv")));
    write(units, windows);
    const services::DefinitionImport applied = services::importDefinitions(target.database(), folder, true);
    ASSERT_EQ(applied.status, services::DefinitionImport::Status::Done) << applied.message.toStdString();
    // Re-exported from target, the file matches the UTF-8 original, so the single-byte letters
    // were read as those letters and stored unchanged.
    EXPECT_EQ(exported(target.database(), dir.path() + QStringLiteral("/again")).at(QStringLiteral("BIRIM.tsv")),
        first.at(QStringLiteral("BIRIM.tsv")));
}
