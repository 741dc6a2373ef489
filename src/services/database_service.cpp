/*
 * Opens the payroll and accounting databases on the program's shared connections and reports each
 * attempt as a result value. Both log in as SYSDBA with the program's database password. Opening
 * the accounting database also reads the institution's account code from its TANIM table.
 */
#include "services/database_service.h"

#include "db/connection.h"

#include <QSqlQuery>

namespace services {

// Success is judged by open's error text: empty means connected, otherwise the message names the
// database and the error.
PayrollOpenResult openPayrollDatabase(const QString& databaseName)
{
    PayrollOpenResult r;
    r.databaseName = databaseName;
    const QString error = db::payrollConnection().open({ databaseName, QStringLiteral("SYSDBA"), db::databasePassword() });
    r.ok = error.isEmpty();
    if (!r.ok)
        r.message = QStringLiteral("VERİTABANI BULUNAMADI\n%1\n%2").arg(databaseName, error);
    return r;
}

// The settings come back in the result even when the open fails.
PayrollOpenResult DATABASEAC()
{
    const db::ProgramSettings settings = db::loadProgramSettings();
    PayrollOpenResult r = openPayrollDatabase(db::payrollDatabaseName(settings.srv, settings.yol));
    r.settings = settings;
    return r;
}

AccountingOpenResult MUHIBASEAC(const QString& nviyol, const QString& calyil)
{
    const db::AccountingSettings s = db::loadAccountingSettings(nviyol);
    AccountingOpenResult r;
    r.muhyol = s.yol;
    r.vtsm = s.vtsm;
    r.nviyol = s.nyol;
    // The accounting database name depends on the working year passed as calyil as well as on the
    // stored settings.
    r.databaseName = db::accountingDatabaseName(s.srv, s.yol, s.vtsm, calyil);
    db::Connection& c = db::accountingConnection();
    const QString error = c.open({ r.databaseName, QStringLiteral("SYSDBA"), db::databasePassword() });
    if (!error.isEmpty()) {
        r.message = error;
        return r;
    }
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("SELECT K1,K2,K3,K4,FISOH FROM TANIM")) || !q.next()) {
        r.message = db::describeError(q.lastError());
        r.ok = true; // connected; the institution code stays empty
        return r;
    }
    // The code is K1, K2 and K3 of the first TANIM row joined by dots: 120, 01 and 005 give
    // 120.01.005.
    r.muhkod = q.value(0).toString() + QLatin1Char('.') + q.value(1).toString() + QLatin1Char('.') + q.value(2).toString();
    r.ok = true;
    return r;
}

} // namespace services
