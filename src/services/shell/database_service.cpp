/*
 * Opens the program's two shared connections and reports the outcome as a result value. The
 * payroll side checks that a local name is not a folder, opens the connection as SYSDBA with the
 * configured password and confirms that the schema is a payroll database. The accounting side
 * composes its name from the accounting settings and the working year, then reads the institution
 * code. The remaining helpers close the connections, create empty databases and fill a new one
 * with demo workers over a separate connection.
 */
#include "services/shell/database_service.h"

#include "db/connection.h"
#include "db/firebird.h"
#include "db/institution_rows.h"
#include "db/payroll_database.h"
#include "services/shell/accounting_settings.h"
#include "services/shell/demo_data.h"

#include <QFileInfo>

namespace services {

PayrollOpenResult openPayrollDatabase(const QString& databaseName)
{
    PayrollOpenResult r;
    r.databaseName = databaseName;
    // Every failure message puts the headline, the database name and, when given, the server's
    // detail on separate lines, e.g. "VERİTABANI AÇILAMADI\nsrv:/x/PERSONEL.GDB\n<detail>".
    auto failed = [&](const QString& headline, const QString& detail) {
        r.ok = false;
        r.message = QStringLiteral("%1\n%2").arg(headline, databaseName);
        if (!detail.isEmpty())
            r.message += u'\n' + detail;
        return r;
    };
    // A folder would reach the server as an I/O error; say what it is.
    if (!db::isRemoteName(databaseName) && QFileInfo(databaseName).isDir())
        return failed(QStringLiteral("DİKKAT! Bu bir klasör, veritabanı dosyası değil."), {});
    db::Connection& c = db::payrollConnection();
    if (!c.open({ databaseName, QStringLiteral("SYSDBA"), db::databasePassword() }).isEmpty()) {
        const db::Error& e = c.openError();
        // An unclassified open error gets the program's own headline instead of the server's.
        return failed(e.kind == db::Error::Kind::Other ? QStringLiteral("VERİTABANI AÇILAMADI") : e.headline, e.detail);
    }
    db::Error error;
    if (!db::isPayrollDatabase(c.database(), error)) {
        // The connection is closed so that the shared payroll connection is not left open on a
        // database that is not a payroll one.
        c.close();
        return failed(db::headlineFor(db::Error::Kind::NotPayrollDatabase), error.detail);
    }
    r.ok = true;
    return r;
}

PayrollOpenResult DATABASEAC()
{
    const db::ProgramSettings settings = db::loadProgramSettings();
    PayrollOpenResult r = openPayrollDatabase(db::payrollDatabaseName(settings.srv, settings.yol));
    // The settings are attached even when opening failed, so the caller still has the values that
    // were read.
    r.settings = settings;
    return r;
}

QString AccountingOpenResult::problem() const
{
    if (!ok)
        return accountingOpenProblem(databaseName, openError);
    // When the database opened but has no institution code, the missing-row text is shown under
    // the database name; an empty message means there is no problem.
    return message.isEmpty() ? QString() : QStringLiteral("Veritabanı: %1\n%2").arg(databaseName, message);
}

void closeDatabases()
{
    db::payrollConnection().close();
    db::accountingConnection().close();
}

AccountingOpenResult MUHIBASEAC(const QString& nviyol, const QString& calyil)
{
    const db::AccountingSettings s = db::loadAccountingSettings(nviyol);
    AccountingOpenResult r;
    // The folder fields are copied before opening, so a failed result still carries them.
    r.muhyol = s.yol;
    r.vtsm = s.vtsm;
    r.nviyol = s.nyol;
    r.databaseName = db::accountingDatabaseName(s.srv, s.yol, s.vtsm, calyil);
    db::Connection& c = db::accountingConnection();
    const QString error = c.open({ r.databaseName, QStringLiteral("SYSDBA"), db::databasePassword() });
    if (!error.isEmpty()) {
        r.message = error;
        r.openError = c.openError();
        return r;
    }
    db::Error failure;
    const std::optional<QString> code = db::accountingInstitutionCode(c.database(), failure);
    r.ok = true; // connected; without the row the institution code stays empty
    if (!code) {
        r.message = failure.text();
        return r;
    }
    r.muhkod = *code;
    return r;
}

} // namespace services

namespace services {

void closePayrollDatabase() { db::payrollConnection().close(); }

bool isRemoteDatabase(const QString& databaseName) { return db::isRemoteName(databaseName); }

QString createPayrollDatabase(const QString& path) { return db::createPayrollDatabase(path, db::databasePassword()); }

QString createAccountingDatabase(const QString& path, const QString& vtsm)
{
    return db::createAccountingDatabase(path, db::databasePassword(), vtsm);
}

QString addDemoWorkers(const QString& path, int workers, const QDate& today)
{
    db::Connection c(QStringLiteral("cli-demo"));
    QString error = c.open({ path, QStringLiteral("SYSDBA"), db::databasePassword() });
    if (error.isEmpty()) {
        QSqlDatabase d = c.database();
        error = addDemoData(d, { workers, today.year(), today.month() });
    }
    return error;
}

} // namespace services
