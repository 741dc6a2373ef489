// The manual pages, the bash completion and the README's command table are made from the command table;
// their checked-in copies must be what the program makes now (scripts/generate-docs writes them anew).
#include "support/cli_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every call shares one temporary HOME, a static local created on the first call and removed at
// program exit, so the generated text never depends on the user's own settings; the third argument
// is handed to runCli as given.
testing_support::CliResult cli(const QStringList& args)
{
    static const QTemporaryDir home;
    return testing_support::runCli(args, home.path(), 60000);
}

// Reads a file of the source tree as UTF-8. A file that cannot be opened yields an empty string,
// which fails the equality checks below instead of stopping the test, so every stale or missing
// document is reported in one run.
QString sourceFile(const QString& relative)
{
    QFile f(QStringLiteral(BORDRO_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The README's generated table sits between these two marker lines. The start marker includes its
// newline, so the extracted text begins on the table's first line. The end marker has none, so the
// newline before it stays part of the compared text.
const QString kTableStart = QStringLiteral("<!-- bordro-cli help --markdown: başı -->\n");
const QString kTableEnd = QStringLiteral("<!-- bordro-cli help --markdown: sonu -->");

// Each generated document (both manual pages and the bash completion) must equal its checked-in
// copy byte for byte, and so must the README's command table.
TEST(GeneratedDocs, CheckedInCopiesMatchTheCommandTable)
{
    struct Case {
        QStringList args;
        const char* file;
    };
    const Case cases[] = {
        { { "help", "--man", "bordro-cli" }, "packaging/man/bordro-cli.1" },
        { { "help", "--man", "bordro" }, "packaging/man/bordro.1" },
        { { "help", "--completion", "bash" }, "packaging/completion/bordro-cli" },
    };
    for (const Case& c : cases) {
        const testing_support::CliResult r = cli(c.args);
        // Exit 0 and a non-empty output are required first, so an empty output can never match a
        // missing, and therefore empty, checked-in file.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
        EXPECT_EQ(sourceFile(QString::fromLatin1(c.file)), r.out) << c.file << " eskimiş: scripts/generate-docs çalıştırın";
    }

    const testing_support::CliResult table = cli({ QStringLiteral("help"), QStringLiteral("--markdown") });
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    const QString readme = sourceFile(QStringLiteral("README.md"));
    const qsizetype start = readme.indexOf(kTableStart);
    const qsizetype end = readme.indexOf(kTableEnd);
    // These assertions stop the test when a marker is missing or the end comes first, because mid
    // with a negative length would return the rest of the README instead of failing.
    ASSERT_GE(start, 0) << "README.md: komut tablosunun başı yok";
    ASSERT_GT(end, start) << "README.md: komut tablosunun sonu yok";
    // from is the first character after the start marker. For example, a marker found at 100 that
    // is 40 characters long gives from 140, and the compared text is end - 140 characters long.
    const qsizetype from = start + kTableStart.size();
    EXPECT_EQ(readme.mid(from, end - from), table.out) << "README.md'nin komut tablosu eskimiş: scripts/generate-docs çalıştırın";
}

// The part of one command: its every usage alternative and summary, nothing of the other commands.
TEST(GeneratedDocs, CommandHelpPrintsThatCommandsPart)
{
    // Both spellings must print the rates part: every usage line of its sub-commands and its
    // summary. Neither may contain "init --db", which belongs to another command's part.
    const QStringList forms[] = { { "rates", "--help" }, { "help", "rates" } };
    for (const QStringList& args : forms) {
        const testing_support::CliResult r = cli(args);
        ASSERT_EQ(r.code, 0) << args.join(u' ').toStdString() << r.err.toStdString();
        for (const char* part : { "bordro-cli rates list --db PATH", "bordro-cli rates set --db PATH",
                 "bordro-cli rates fetch --db PATH", "kanuni ve vergi oranlarını" })
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(part))) << part << "\n" << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("init --db"))) << r.out.toStdString();
    }
    // The printout names belong to print's part.
    const testing_support::CliResult print = cli({ QStringLiteral("print"), QStringLiteral("--help") });
    // The printout name "short" appears as an indented, tab-separated entry only when the list of
    // printouts is printed within print's part.
    EXPECT_TRUE(print.out.contains(QStringLiteral("\n  short\t"))) << print.out.toStdString();

    // Each wrong use of help must exit 2 and show help's usage on standard error: an unknown
    // command, a manual page that is not made, a shell other than bash, or an extra argument after
    // --markdown.
    const QStringList wrong[] = { { "help", "nosuch" }, { "help", "--man", "other" }, { "help", "--completion", "zsh" },
        { "help", "--markdown", "x" } };
    for (const QStringList& args : wrong) {
        const testing_support::CliResult r = cli(args);
        EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Kullanım: bordro-cli help"))) << r.err.toStdString();
    }
}

// The completion as bash runs it: commands, sub-commands, options, their listed values and printouts.
TEST(GeneratedDocs, CompletionCompletesInBash)
{
    // The generated script is saved as a file named bordro-cli in a fresh directory. That file is
    // then the only name that file-name completion can find there, which is what the last case
    // expects.
    const testing_support::CliResult script = cli({ QStringLiteral("help"), QStringLiteral("--completion"), QStringLiteral("bash") });
    ASSERT_EQ(script.code, 0);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("bordro-cli")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.out.toUtf8());
    f.close();
    struct Case {
        const char* words; // the line typed so far; the last word is the one completed
        const char* expected;
    };
    const Case cases[] = {
        { "bordro-cli ra", "rates rate-server" }, // in the table's order
        { "bordro-cli rates ", "list set fetch" },
        { "bordro-cli run --st", "--staff" },
        { "bordro-cli run --staff ", "all normal contract" },
        { "bordro-cli rates set --db x --half ", "1 2 3" },
        { "bordro-cli print --form overtime-", "overtime-list overtime-slips overtime-year" },
        { "bordro-cli help --man ", "bordro bordro-cli" },
        { "bordro-cli backup --out bor", "bordro-cli" }, // a file option completes file names
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.words);
        // Splitting on single spaces keeps a trailing empty word. "bordro-cli rates " gives three
        // words with the last one empty, which is how bash presents a new word that is about to be
        // completed.
        const QStringList words = line.split(u' ');
        QString array;
        // Every word is single-quoted, so an empty last word still becomes an element of the bash
        // array instead of vanishing.
        for (const QString& w : words)
            array += QStringLiteral("'%1' ").arg(w);
        // The script is sourced and COMP_WORDS and COMP_CWORD are set as bash would set them for
        // the typed line. The completion function is then called directly and COMPREPLY is echoed,
        // joined by spaces. COMP_CWORD is the index of the last word, for example 2 for
        // "bordro-cli rates ".
        const QString program = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _bordro_cli; echo \"${COMPREPLY[*]}\"")
                                    .arg(f.fileName(), array)
                                    .arg(words.size() - 1);
        QProcess bash;
        bash.setWorkingDirectory(dir.path()); // file names complete from here: only the script itself
        bash.start(QStringLiteral("bash"), { QStringLiteral("-c"), program });
        ASSERT_TRUE(bash.waitForFinished(10000));
        // trimmed drops the newline added by echo, so the reply compares as a plain
        // space-separated list in the order the script produced it.
        const QString got = QString::fromUtf8(bash.readAllStandardOutput()).trimmed();
        EXPECT_EQ(got.toStdString(), c.expected) << c.words << "\n" << bash.readAllStandardError().toStdString();
    }
}

} // namespace
