/*
 * Does the first-run assistant's database work over throw-away Probe connections of its own. A
 * chosen file is turned into a server and a folder, opened, checked for being a payroll database
 * and for its version, and optionally upgraded. A new database is created in a folder and filled,
 * and it is removed again if filling failed. useDatabase alone goes through saveDatabaseSettings
 * with the session. Failures come back as FirstRunProblem values, with the server's text split
 * from the program's line by problemOf.
 */
#include "services/shell/first_run.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/firebird.h"
#include "db/payroll_database.h"
#include "db/settings.h"
#include "services/definitions/institution.h"
#include "services/shell/database_service.h"
#include "services/shell/demo_data.h"
#include "services/shell/startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

namespace services {

namespace {

    // A connection of its own, so that checking a database never touches the program's payroll connection.
    struct Probe {
        // A UUID in the name keeps each probe's connection distinct from the others the program
        // holds, and the destructor closes it whichever way the function using it returns.
        db::Connection connection { QStringLiteral("ILKKURULUM-") + QUuid::createUuid().toString() };
        ~Probe() { connection.close(); }
    };

    FirstRunProblem openProbe(Probe& p, const QString& name)
    {
        // Remote names are not checked on disk; a local name must be an existing file before the
        // server is asked.
        if (!db::isRemoteName(name) && !QFileInfo(name).isFile())
            return { QStringLiteral("DİKKAT! Veritabanı dosyası bulunamadı:\n%1").arg(name), {} };
        // An empty open result is success, returned as an empty problem.
        if (p.connection.open({ name, QStringLiteral("SYSDBA"), db::databasePassword() }).isEmpty())
            return {};
        const db::Error& e = p.connection.openError();
        const QString headline = e.kind == db::Error::Kind::Other || e.headline.isEmpty()
            ? QStringLiteral("VERİTABANI AÇILAMADI")
            : e.headline;
        return { headline + u'\n' + name, e.detail };
    }

} // namespace

QString DatabaseLocation::name() const { return db::payrollDatabaseName(server.trimmed(), folder); }

FirstRunProblem problemOf(const QString& message)
{
    const QString detail = db::serverDetailIn(message);
    if (detail.isEmpty())
        return { message, {} };
    // The detail and the one separator before it are cut off, e.g. "LINE\nSERVER" with detail
    // "SERVER" gives the headline "LINE".
    return { message.left(message.size() - detail.size() - 1), detail };
}

FirstRunProblem locateDatabase(const QString& server, const QString& file, DatabaseLocation& location)
{
    const QString path = file.trimmed();
    if (path.isEmpty())
        return { QStringLiteral("DİKKAT! Veritabanı dosyasını seçiniz."), {} };
    const qsizetype slash = path.lastIndexOf(u'/');
    // With no '/' in the path, lastIndexOf gives -1, so the base is the whole path; the comparison
    // with PERSONEL.GDB is case-sensitive.
    const QString base = path.mid(slash + 1);
    if (base != kPayrollFileName)
        return { QStringLiteral("DİKKAT! Bordro veritabanı dosyasının adı %1 olmalı (seçilen: %2).").arg(kPayrollFileName, base),
            {} };
    location.server = server.trimmed();
    // A local file's folder is made absolute; a server path is kept as written, e.g.
    // "/data/PERSONEL.GDB" gives "/data", and a bare name gives an empty folder.
    location.folder = location.server.isEmpty() ? QFileInfo(path).absolutePath() : path.left(std::max<qsizetype>(slash, 0));
    if (location.server.isEmpty() && QFileInfo(path).isDir())
        return { QStringLiteral("DİKKAT! Bu bir klasör, veritabanı dosyası değil."), {} };
    return {};
}

FirstRunProblem createNewDatabase(const NewDatabase& request)
{
    const QString folder = request.folder.trimmed();
    if (folder.isEmpty())
        return { QStringLiteral("DİKKAT! Veritabanının klasörünü seçiniz."), {} };
    // The name is checked before anything is made on disk, so a refused name leaves no folder or
    // file behind.
    if (!request.institution.trimmed().isEmpty()) {
        const InstitutionProblem p = checkInstitution({ { QStringLiteral("KURUM"), request.institution.trimmed() } });
        if (!p.ok())
            return { QStringLiteral("Kurum Adı: ") + p.message, {} };
    }
    if (!QDir().mkpath(folder))
        return { QStringLiteral("DİKKAT! Klasör oluşturulamadı:\n%1").arg(folder), {} };
    const QString name = QDir(folder).absoluteFilePath(kPayrollFileName);
    if (QFileInfo::exists(name))
        return { QStringLiteral("DİKKAT! Bu klasörde zaten bir veritabanı var:\n%1\n\"Var olan veritabanını aç\" ile açınız.")
                     .arg(name),
            {} };
    const QString password = db::databasePassword();
    const QString created = db::createPayrollDatabase(name, password);
    if (!created.isEmpty())
        return problemOf(created);

    QString failure;
    {
        // The Probe lives only inside this block, so its connection is closed before the file may
        // be removed below.
        Probe p;
        failure = p.connection.open({ name, QStringLiteral("SYSDBA"), password });
        QSqlDatabase d = p.connection.database();
        // Each step runs only while no earlier one has failed, so failure holds the first error.
        if (failure.isEmpty() && request.demoWorkers > 0)
            failure = addDemoData(d, { request.demoWorkers, request.year, request.month });
        if (failure.isEmpty() && !request.institution.trimmed().isEmpty())
            failure = saveInstitution(d, { { QStringLiteral("KURUM"), request.institution.trimmed() } }).message;
    }
    if (!failure.isEmpty()) {
        // A database without what was asked for is not what the clerk chose: remove it, nothing else
        // was in it.
        QFile::remove(name);
        FirstRunProblem p = problemOf(failure);
        p.headline = QStringLiteral("DİKKAT! Veritabanı hazırlanamadı; oluşturulan dosya silindi.\n") + p.headline;
        return p;
    }
    return {};
}

DatabaseCheck checkDatabase(const DatabaseLocation& location)
{
    DatabaseCheck r;
    Probe p;
    r.problem = openProbe(p, location.name());
    if (!r.problem.ok())
        return r;
    // A database that opens but is not a payroll one is refused under the same two-line headline
    // as an open failure.
    if (db::Error error; !db::isPayrollDatabase(p.connection.database(), error)) {
        r.problem = { db::headlineFor(db::Error::Kind::NotPayrollDatabase) + u'\n' + location.name(), error.detail };
        return r;
    }
    const VersionCheckResult plan = planVersion(p.connection.database());
    r.version = plan.version;
    r.pending = plan.pending;
    switch (plan.outcome) {
    // Upgraded from planVersion is reported as Older, with the pending steps kept so that the
    // caller can offer upgradeDatabase; TooNew and the refusals carry the plan's messages as the
    // problem.
    case VersionOutcome::UpToDate: r.state = DatabaseCheck::State::Ready; break;
    case VersionOutcome::Upgraded: r.state = DatabaseCheck::State::Older; break;
    case VersionOutcome::TooNew:
        r.state = DatabaseCheck::State::TooNew;
        r.problem = problemOf(plan.messages.join(u'\n'));
        break;
    case VersionOutcome::Refused:
    case VersionOutcome::StepFailed:
        r.state = DatabaseCheck::State::Refused;
        r.problem = problemOf(plan.messages.join(u'\n'));
        break;
    }
    return r;
}

VersionCheckResult upgradeDatabase(const DatabaseLocation& location, const std::function<void(const QString&)>& progress)
{
    Probe p;
    const FirstRunProblem opened = openProbe(p, location.name());
    if (!opened.ok()) {
        VersionCheckResult r;
        // An open failure comes back as a result whose only message joins the headline and the
        // detail.
        r.messages << (opened.detail.isEmpty() ? opened.headline : opened.headline + u'\n' + opened.detail);
        return r;
    }
    UpgradeGuards guards;
    guards.progress = progress;
    return VERKONT(p.connection.database(), upgradeSteps(), guards);
}

FirstRunProblem useDatabase(Session& session, const DatabaseLocation& location)
{
    // A working year that is not four characters long is replaced by the current calendar year.
    QString year = db::readProgramSettings().yil;
    if (year.size() != 4)
        year = QString::number(QDate::currentDate().year());
    const QString error = saveDatabaseSettings(session, year, location.server.trimmed(), location.folder);
    return error.isEmpty() ? FirstRunProblem {} : problemOf(error);
}

} // namespace services
