/*
 * Builds the accounting database's DDL and runs DDL lists against a connection.
 * accountingSchemaStatements returns two generators and then the tables in a fixed order, with
 * HPLAN's index right after HPLAN. executeDdl runs each statement in its own transaction and
 * commits it before starting the next, so every later statement sees the earlier ones' metadata.
 */
#include "db/schema.h"

#include "db/error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

QStringList accountingSchemaStatements(bool yearColumns)
{
    // Tables marked yearly carry YIL only when one database holds every year.
    const QString year = yearColumns ? QStringLiteral(",\n  YIL INTEGER") : QString();
    QStringList s;
    s << QStringLiteral("CREATE GENERATOR GEN_YEVKAYNO");
    s << QStringLiteral("CREATE GENERATOR GEN_YEVNO");
    s << QStringLiteral(R"(CREATE TABLE TANIM (
  K1 VARCHAR(2),
  K2 VARCHAR(2),
  K3 VARCHAR(2),
  K4 VARCHAR(2),
  FISOH VARCHAR(1),
  KURUM VARCHAR(60),
  SAY VARCHAR(30),
  SUNV VARCHAR(30)
))");
    s << QStringLiteral(R"(CREATE TABLE BIRIM (
  BKOD VARCHAR(2) NOT NULL,
  BIRIM VARCHAR(50),
  HADSOY VARCHAR(30),
  HGOR VARCHAR(30),
  TADSOY VARCHAR(30),
  TGOR VARCHAR(30)%1
))")
             .arg(year);
    s << QStringLiteral(R"(CREATE TABLE HPLAN (
  HKOD VARCHAR(15) NOT NULL,
  ACIK VARCHAR(75)%1
))")
             .arg(year);
    // HPLAN is created without a primary key, so this index is what serves lookups by HKOD.
    s << QStringLiteral("CREATE INDEX IX_HPLAN_HKOD ON HPLAN (HKOD)");
    s << QStringLiteral(R"(CREATE TABLE GIDBUT (
  KAYNO INTEGER NOT NULL,
  KKOD VARCHAR(11),
  FKOD VARCHAR(11),
  FTIP VARCHAR(1),
  EKOD VARCHAR(9),
  ODENEK DOUBLE PRECISION,
  YIL INTEGER,
  CONSTRAINT PK_GIDBUT PRIMARY KEY (KAYNO)
))");
    s << QStringLiteral(R"(CREATE TABLE EKNKOD (
  EKOD VARCHAR(9) NOT NULL,
  ACIK VARCHAR(75),
  CONSTRAINT PK_EKNKOD PRIMARY KEY (EKOD)
))");
    s << QStringLiteral(R"(CREATE TABLE CARI (
  CKOD INTEGER NOT NULL,
  CARI VARCHAR(50),
  YETKILI VARCHAR(30),
  VERDA VARCHAR(10),
  VERNO VARCHAR(12),
  TCKNO VARCHAR(15),
  CONSTRAINT PK_CARI PRIMARY KEY (CKOD)
))");
    s << QStringLiteral(R"(CREATE TABLE CBANKA (
  CKOD INTEGER NOT NULL,
  BANKA VARCHAR(27),
  SUBE VARCHAR(27),
  BANHES VARCHAR(35)
))");
    s << QStringLiteral(R"(CREATE TABLE YEVMIYE (
  YEVTAR DATE,
  FISTUR VARCHAR(1),
  BRMKOD VARCHAR(2),
  CKOD INTEGER,
  FISNO INTEGER,
  TAH DOUBLE PRECISION,
  KES DOUBLE PRECISION,
  ODE DOUBLE PRECISION,
  ACIK VARCHAR(50),
  EKLER BLOB SUB_TYPE TEXT,
  TUT DOUBLE PRECISION,
  MYET VARCHAR(30),
  MYETUNV VARCHAR(30),
  HADSOY VARCHAR(30),
  HGOR VARCHAR(30),
  TADSOY VARCHAR(30),
  TGOR VARCHAR(30),
  YEVNO INTEGER,
  KAYNO INTEGER NOT NULL,
  MTUR VARCHAR(1)%1,
  CONSTRAINT PK_YEVMIYE PRIMARY KEY (KAYNO)
))")
             .arg(year);
    s << QStringLiteral(R"(CREATE TABLE MUHHAR (
  KAYNO INTEGER NOT NULL,
  HARNO INTEGER NOT NULL,
  HKOD VARCHAR(15),
  BKAYNO INTEGER,
  BORC DOUBLE PRECISION,
  ALACAK DOUBLE PRECISION%1,
  CONSTRAINT PK_MUHHAR PRIMARY KEY (KAYNO, HARNO)
))")
             .arg(year);
    return s;
}

QString executeDdl(QSqlDatabase& database, const QStringList& statements)
{
    for (const QString& sql : statements) {
        // A fresh transaction for each statement; if it cannot start, nothing more runs and the
        // server's text is returned.
        if (!database.transaction())
            return Error::fromSql(database.lastError()).text();
        QSqlQuery q(database);
        if (!q.exec(sql)) {
            const QString err = Error::fromSql(q.lastError()).text();
            q.finish();
            database.rollback();
            // The error is followed by the statement's first line only, e.g. "CREATE TABLE TANIM
            // (", enough to tell which statement failed.
            return QStringLiteral("%1\n%2").arg(err, sql.section(QLatin1Char('\n'), 0, 0));
        }
        q.finish();
        // A failed commit returns the error without the statement text.
        if (!database.commit())
            return Error::fromSql(database.lastError()).text();
    }
    // Statements committed before a failure stay in the database; an empty result means every
    // statement ran.
    return {};
}

} // namespace db
