#pragma once
// A fresh embedded payroll database in a temporary folder, opened on its own connection.
#include "db/connection.h"

#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class TestDatabase {
public:
    // Creates PERSONEL.GDB (with `demoWorkers` demo workers when above 0); check error() afterwards.
    explicit TestDatabase(int demoWorkers = 0, int year = 2026, int month = 3);
    ~TestDatabase();

    const QString& error() const { return m_error; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    QSqlDatabase database() const { return m_connection->database(); }
    // Detaches the fixture's own connection, for what needs to be the database's only user.
    void close() { m_connection->close(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_error;
    std::unique_ptr<db::Connection> m_connection;
};

// Runs a one-value query and returns its first column (invalid QVariant on failure).
QVariant scalar(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {});

} // namespace testing_support
