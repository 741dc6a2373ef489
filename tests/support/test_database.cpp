/*
 * Builds each test's database by copying a template file, made at most once per process for each
 * demo setting, and then opens the copy on a connection of its own; failures are reported through
 * error() rather than thrown.
 */
#include "support/test_database.h"

#include "db/payroll_database.h"
#include "services/shell/demo_data.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QUuid>

namespace testing_support {

namespace {

    // Creating a database and its demo data takes the server about half a second; a test binary makes
    // each kind once and every test gets a copy of the file.
    QString templateFor(int demoWorkers, int year, int month, QString& error)
    {
        // Both live until the process exits: the folder holds the templates, and the hash maps a
        // key such as T-5-2026-3.GDB (5 workers, 2026, month 3) to its file.
        static QTemporaryDir folder;
        static QHash<QString, QString> made;
        const QString key = QStringLiteral("T-%1-%2-%3.GDB").arg(demoWorkers).arg(year).arg(month);
        const auto found = made.constFind(key);
        if (found != made.cend())
            return found.value();
        const QString path = folder.path() + u'/' + key;
        error = db::createPayrollDatabase(path, QString());
        if (error.isEmpty() && demoWorkers > 0) {
            db::Connection c(QStringLiteral("template-") + QUuid::createUuid().toString());
            error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
            if (error.isEmpty()) {
                QSqlDatabase d = c.database();
                error = services::addDemoData(d, { demoWorkers, year, month });
            }
        }
        // A failed build is deleted and not cached, so the next call tries again; a cache hit
        // never touches `error`.
        if (!error.isEmpty()) {
            QFile::remove(path);
            return {};
        }
        made.insert(key, path);
        return path;
    }

} // namespace

TestDatabase::TestDatabase(int demoWorkers, int year, int month)
{
    m_path = m_dir.path() + QStringLiteral("/PERSONEL.GDB");
    const QString source = templateFor(demoWorkers, year, month, m_error);
    if (!m_error.isEmpty())
        return;
    // QFile::copy does not overwrite an existing file, and an empty source from a failed build
    // never reaches it because of the check above.
    if (!QFile::copy(source, m_path)) {
        m_error = QStringLiteral("cannot copy the template database to ") + m_path;
        return;
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    m_connection = std::make_unique<db::Connection>(QStringLiteral("test-") + QUuid::createUuid().toString());
    m_error = m_connection->open({ m_path, QStringLiteral("SYSDBA"), QString() });
}

// The connection is dropped explicitly before the temporary folder holding its file is removed.
TestDatabase::~TestDatabase() { m_connection.reset(); }

// Binds `values` by position from 0 upward. An invalid QVariant comes back when preparing or
// executing fails or no row is returned, and rows after the first are ignored.
QVariant scalar(const QSqlDatabase& database, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(database);
    if (!q.prepare(sql))
        return {};
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

} // namespace testing_support
