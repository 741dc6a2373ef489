/*
 * Runs the LibreOffice program found on PATH for two jobs: converting a workbook to .xls, and
 * running a Python helper that fills a bank template. Both jobs start their process through
 * runBounded. It waits within a time limit, reports progress and obeys a stop request when a
 * progress scope is open, and kills a process that runs late. Each job works in its own
 * QTemporaryDir, which holds the copied input, a private LibreOffice profile and the helper's job,
 * pid and done files; the directory is removed when the function returns. A job's success is
 * judged by its output and not by the process exit: the conversion needs an .xls that readXls can
 * read back, and the helper needs its "done" file.
 */
#include "services/files/excel_office.h"

#include "services/files/excel_read.h"
#include "services/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>

namespace services {

namespace {

    // The file name that templateHelperPath looks for, also named in the message when it is not
    // found.
    const QString kHelperName = QStringLiteral("bank_template_fill.py");

    // Runs `program` to its end or until the time limit; a late process is killed by its own id, and
    // so is the office process a helper reported in `pidFile`.
    QString runBounded(const QString& program, const QStringList& args, int timeLimit, const QString& pidFile,
        QByteArray* errors = nullptr)
    {
        QProcess p;
        p.setProgram(program);
        p.setArguments(args);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start();
        // A program that does not start within 30 s is reported with the kOfficeMissing message.
        if (!p.waitForStarted(30000))
            return kOfficeMissing;
        QElapsedTimer clock;
        clock.start();
        // Waited for under a progress scope: shown, and stopped when asked (the process killed, nothing placed).
        const Progress& shown = ProgressScope::current();
        bool finished = false;
        bool stopped = false;
        for (;;) {
            // Keeps the wait at 1 ms or more, because a negative timeout makes waitForFinished
            // wait with no limit; e.g. with a limit of 180000 and 180050 ms elapsed, it still
            // waits only 1 ms.
            const int left = std::max(1, timeLimit - int(clock.elapsed()));
            // With progress shown, the wait is cut into slices of at most 100 ms so the step and
            // the stop check below run between them; otherwise it is one wait for all the time
            // left. The NotRunning test catches a process that ended before the wait began, for
            // which waitForFinished returns false.
            if (p.waitForFinished(shown ? std::min(left, 100) : left) || p.state() == QProcess::NotRunning) {
                finished = true;
                break;
            }
            // The only exit on the time limit; finished stays false, so the process is killed
            // below.
            if (clock.elapsed() >= timeLimit)
                break;
            if (shown) {
                shown.step(QStringLiteral("Excel dosyası hazırlanıyor (LibreOffice)..."));
                if (shown.stopRequested()) {
                    stopped = true;
                    break;
                }
            }
        }
        if (!finished) {
            p.kill(); // SIGKILL to this process id
            // Reaps the killed process, waiting at most 5 s.
            p.waitForFinished(5000);
        }
        // The helper writes the office process id here; SIGKILL to the helper's own id does not
        // reach that separate process.
        if (!pidFile.isEmpty()) {
            QFile f(pidFile);
            if (f.open(QIODevice::ReadOnly)) {
                const qint64 pid = f.readAll().trimmed().toLongLong();
                // The pid must be above 1: 0 (an empty or unreadable file) would signal the whole
                // process group, and 1 is init. The office process is killed only when the run did
                // not finish.
                if (pid > 1 && !finished)
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
        // Read after the process ended or was killed, so it holds everything the process wrote to
        // stderr.
        if (errors)
            *errors = p.readAllStandardError();
        // A stop is reported before a timeout; the result is empty only when the process finished
        // within the limit.
        if (stopped)
            return stoppedMessage();
        if (!finished)
            return QStringLiteral("DİKKAT! Excel işlemi süresinde bitmedi, durduruldu.");
        return {};
    }

    // Points LibreOffice at a profile inside the job's temporary directory, so each run starts
    // with a fresh profile that is removed with the directory.
    QString profileArgument(const QTemporaryDir& dir)
    {
        return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    }

} // namespace

QString officeProgram()
{
    // "soffice" is tried first, then "libreoffice"; the first one found on PATH is used.
    for (const char* name : { "soffice", "libreoffice" }) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString convertToXls(const QString& source, const QString& target, int timeLimit)
{
    const QString office = officeProgram();
    if (office.isEmpty())
        return kOfficeMissing;
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("DİKKAT! Geçici klasör oluşturulamadı.");
    // The input is copied under the fixed name "kitap" with its own suffix, because LibreOffice
    // names its output after the input's base name; e.g. maas.xlsx becomes kitap.xlsx, and the
    // output is then out/kitap.xls.
    const QString input = dir.filePath(QStringLiteral("kitap.") + QFileInfo(source).suffix());
    if (!QFile::copy(source, input))
        return QStringLiteral("DİKKAT! %1 okunamadı.").arg(source);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    const QString ran = runBounded(office,
        { QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"), profileArgument(dir),
            QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--outdir"), outDir, input },
        timeLimit, {});
    if (!ran.isEmpty())
        return ran;
    const QString output = outDir + QStringLiteral("/kitap.xls");
    SheetCells cells;
    // LibreOffice's exit does not prove that a file was written, so the output must exist and read
    // back as an Excel 97-2003 workbook.
    if (!QFileInfo::exists(output) || !readXls(output, cells).isEmpty())
        return QStringLiteral("DİKKAT! Excel dosyası oluşturulamadı (dönüştürme sonuç vermedi).");
    // QFile::copy does not overwrite an existing file, so any old target is removed first.
    QFile::remove(target);
    if (!QFile::copy(output, target))
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(target);
    return {};
}

QString templateHelperPath()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // The helper beside the executable wins over the one in the shared data directory.
    for (const QString& candidate : { dir + QLatin1Char('/') + kHelperName,
             dir + QStringLiteral("/../share/kevra-bordro/") + kHelperName })
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    return {};
}

QString runTemplateHelper(const QByteArray& job, int timeLimit)
{
    const QString office = officeProgram();
    if (office.isEmpty())
        return kOfficeMissing;
    const QString helper = templateHelperPath();
    if (helper.isEmpty())
        return QStringLiteral("DİKKAT! Şablon yardımcısı (%1) programın yanında bulunamadı.").arg(kHelperName);
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("DİKKAT! Geçici klasör oluşturulamadı.");
    const QString jobFile = dir.filePath(QStringLiteral("job.json"));
    QFile f(jobFile);
    // A short write counts as a failure, just as a failed open does.
    if (!f.open(QIODevice::WriteOnly) || f.write(job) != job.size())
        return QStringLiteral("DİKKAT! Geçici dosya yazılamadı.");
    // Closed so the job is on disk before the helper opens it.
    f.close();
    const QString pidFile = dir.filePath(QStringLiteral("office.pid"));
    QByteArray errors;
    // The system interpreter: python3-uno belongs to it, whatever python3 comes first on PATH.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                : QStringLiteral("python3");
    // The helper gets, in order, the job file, the office program, the profile URL and the file in
    // which it must write the office process id.
    const QString ran = runBounded(python,
        { helper, jobFile, office, QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(), pidFile },
        timeLimit, pidFile, &errors);
    if (!ran.isEmpty())
        return ran;
    // The helper reports success only by creating "done" in the temporary directory; a normal exit
    // without that file still fails.
    const QString done = dir.filePath(QStringLiteral("done"));
    if (!QFileInfo::exists(done)) {
        // A missing LibreOffice Python module is recognised by the interpreter's error text and
        // gets its own message naming the package.
        if (errors.contains("No module named 'uno'"))
            return QStringLiteral("DİKKAT! Bankanın şablonunu doldurmak için LibreOffice'in Python köprüsü gerekir; bu "
                                  "bilgisayarda kurulu değil (paket: python3-uno).");
        const QString reason = QString::fromUtf8(errors).trimmed();
        // Otherwise the helper's stderr is the reason, with a generic message when it wrote
        // nothing.
        return reason.isEmpty() ? QStringLiteral("DİKKAT! Şablon doldurulamadı.") : reason;
    }
    return {};
}

} // namespace services
