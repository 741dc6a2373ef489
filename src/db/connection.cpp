#include "db/connection.h"

#include "db/firebird.h"

#include <QSqlDriver>

namespace db {

Connection::Connection(QString name)
    : m_name(std::move(name))
{
}

Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Connection::open(const ConnectionParams& params)
{
    prepareFirebirdEnvironment();
    close();
    QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                      : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    if (!d.isValid())
        return QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi.");
    d.setDatabaseName(params.database);
    d.setUserName(params.user);
    d.setPassword(params.password);
    // Texts travel as UTF8; the server keeps WIN1254 and refuses what it cannot hold.
    d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    m_params = params;
    if (!d.open())
        return describeError(d.lastError());
    return {};
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

// Created once and never destroyed: QtSql's own globals may be gone by the time statics are torn down.
// releaseConnections() closes them while the application still exists.
Connection& payrollConnection()
{
    static Connection* c = new Connection(QStringLiteral("IBDATABASE"));
    return *c;
}

Connection& accountingConnection()
{
    static Connection* c = new Connection(QStringLiteral("MUHDATABASE"));
    return *c;
}

void releaseConnections()
{
    for (Connection* c : { &payrollConnection(), &accountingConnection() }) {
        c->close();
        if (QSqlDatabase::contains(c->name()))
            QSqlDatabase::removeDatabase(c->name());
    }
}

UnitOfWork::UnitOfWork(QSqlDatabase database)
    : m_db(std::move(database))
{
    m_started = m_db.transaction();
    if (!m_started)
        m_error = describeError(m_db.lastError());
}

UnitOfWork::~UnitOfWork()
{
    if (!m_done)
        rollback();
}

QString UnitOfWork::commit()
{
    if (!m_started)
        return m_error.isEmpty() ? QStringLiteral("İşlem başlatılamadı.") : m_error;
    if (m_done)
        return {};
    if (!m_db.commit()) {
        m_error = describeError(m_db.lastError());
        rollback();
        return m_error;
    }
    m_done = true;
    return {};
}

void UnitOfWork::rollback()
{
    if (m_started && !m_done)
        m_db.rollback();
    m_done = true;
}

QString describeError(const QSqlError& error)
{
    const QString text = error.text();
    if (text.contains(QLatin1String("transliterate"), Qt::CaseInsensitive))
        return QStringLiteral("DİKKAT! Metinde veritabanının karakter kümesinin (WIN1254) tutamadığı bir karakter var. "
                              "Kayıt yapılmadı. (%1)")
            .arg(text);
    if (text.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive))
        return QStringLiteral("DİKKAT! Bu anahtarla bir kayıt zaten var. (%1)").arg(text);
    if (text.contains(QLatin1String("string right truncation"), Qt::CaseInsensitive))
        return QStringLiteral("DİKKAT! Metin alanın uzunluğunu aşıyor. (%1)").arg(text);
    return text;
}

} // namespace db
