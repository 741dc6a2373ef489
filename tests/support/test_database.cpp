#include "support/test_database.h"

#include "db/payroll_database.h"
#include "services/demo_data.h"

#include <QSqlQuery>
#include <QUuid>

namespace testing_support {

TestDatabase::TestDatabase(int demoWorkers, int year, int month)
{
    m_path = m_dir.path() + QStringLiteral("/PERSONEL.GDB");
    m_error = db::createPayrollDatabase(m_path, QString());
    if (!m_error.isEmpty())
        return;
    m_connection = std::make_unique<db::Connection>(QStringLiteral("test-") + QUuid::createUuid().toString());
    m_error = m_connection->open({ m_path, QStringLiteral("SYSDBA"), QString() });
    if (m_error.isEmpty() && demoWorkers > 0) {
        QSqlDatabase d = m_connection->database();
        m_error = services::addDemoData(d, { demoWorkers, year, month });
    }
}

TestDatabase::~TestDatabase() { m_connection.reset(); }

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
