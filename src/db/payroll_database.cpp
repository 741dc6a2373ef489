/*
 * Creates the databases of a new installation and tells a payroll database apart from other
 * Firebird files. Both public creators go through createDatabase: it checks the name, creates the
 * file as SYSDBA, opens a private connection and hands it to a filler. The payroll filler runs the
 * schema and then writes the reference rows in one unit of work; the accounting filler runs only
 * its schema. When a local file cannot be completed it is deleted, while a "host:path" name is
 * left to the server. isPayrollDatabase looks for the PTANIM table in the system relations.
 */
#include "db/payroll_database.h"

#include "db/connection.h"
#include "db/firebird.h"
#include "db/query.h"
#include "db/reference_data.h"
#include "db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

namespace db {

namespace {

    using Filler = QString (*)(QSqlDatabase&, const QString&);

    // Creates the file, then lets `fill` build it on a private connection; removes a local file that
    // could not be completed.
    QString createDatabase(const QString& name, const QString& password, Filler fill, const QString& arg)
    {
        // The name is checked before anything is created, so an existing local file is refused
        // before createFirebirdDatabase is called.
        const QString check = checkNewDatabaseFile(name);
        if (!check.isEmpty())
            return check;
        prepareFirebirdEnvironment();
        const QString user = QStringLiteral("SYSDBA");
        QString error = createFirebirdDatabase(name, user, password);
        if (!error.isEmpty())
            return QStringLiteral("Veritabanı oluşturulamadı: %1").arg(error);
        {
            // The unique name keeps this connection apart from any other open one, and the block
            // ends the Connection's life before the file may be removed below.
            Connection c(QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
            error = c.open({ name, user, password });
            if (error.isEmpty()) {
                QSqlDatabase d = c.database();
                error = fill(d, arg);
            }
        }
        // A "host:path" name is not a local path, so only a local file is deleted after a failed
        // fill.
        if (!error.isEmpty() && !isRemoteName(name))
            QFile::remove(name);
        return error;
    }

    QString fillPayroll(QSqlDatabase& d, const QString&)
    {
        QString error = executeDdl(d, payrollSchemaStatements());
        if (!error.isEmpty())
            return QStringLiteral("Tablolar oluşturulamadı: %1").arg(error);
        UnitOfWork work(d);
        error = insertReferenceRows(d);
        if (error.isEmpty())
            error = work.commit();
        return error.isEmpty() ? QString() : QStringLiteral("Başlangıç kayıtları yazılamadı: %1").arg(error);
    }

    QString fillAccounting(QSqlDatabase& d, const QString& vtsm)
    {
        // Any vtsm other than exactly "2", empty included, passes false.
        const QString error = executeDdl(d, accountingSchemaStatements(vtsm == QLatin1String("2")));
        return error.isEmpty() ? QString() : QStringLiteral("Tablolar oluşturulamadı: %1").arg(error);
    }

} // namespace

QString checkNewDatabaseFile(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("DİKKAT! Veritabanı dosyasının adı boş.");
    if (isRemoteName(name))
        return {}; // the server refuses an existing file itself
    const QFileInfo file(name);
    if (file.exists())
        return QStringLiteral("DİKKAT! %1 zaten var; mevcut veritabanının üzerine yazılmaz.").arg(name);
    const QString folder = file.absolutePath();
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("DİKKAT! %1 klasörü oluşturulamıyor.").arg(folder);
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable())
        return QStringLiteral("DİKKAT! %1 klasörüne yazılamıyor.").arg(folder);
    return {};
}

bool isPayrollDatabase(const QSqlDatabase& database, Error& error)
{
    QSqlQuery q(database);
    error = execute(q, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='PTANIM'"));
    // False both when the query fails (error then holds why) and when the table is missing; true
    // only for a positive count.
    return error.ok() && q.next() && q.value(0).toInt() > 0;
}

QString createPayrollDatabase(const QString& name, const QString& password)
{
    return createDatabase(name, password, fillPayroll, QString());
}

QString createAccountingDatabase(const QString& name, const QString& password, const QString& vtsm)
{
    return createDatabase(name, password, fillAccounting, vtsm);
}

} // namespace db
