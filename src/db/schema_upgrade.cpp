/*
 * Brings an existing payroll database up to the current schema through numbered steps. Each step
 * first applies its changes (a column, table, generator, trigger or primary key). Each change is
 * checked against the Firebird catalogue and created by committed DDL only when absent, and the
 * step records "TABLE.NAME" of what it added. The step's data work then runs in one transaction
 * together with writing the step's version to PTANIM.VER, so data and version commit or roll back
 * as one. A step whose data work fails keeps its DDL; run again, it skips those changes and
 * retries the data.
 */
#include "db/schema_upgrade.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"

#include <QSet>
#include <QSqlQuery>
#include <functional>

namespace db {

namespace {

    // One addition to the schema, made only when the catalogue lacks it.
    struct Change {
        // Decides how apply tests presence: catalogue column or relation, RDB$GENERATORS,
        // RDB$TRIGGERS, or the key's ordered column list.
        enum class Kind { Column, Table, Generator, Trigger, PrimaryKey };
        Kind kind;
        const char* table;
        // Also forms the "TABLE.NAME" key that apply records in Added once the change is made.
        const char* name; // column, generator or trigger; for a primary key its columns "HNO,KOD,PTUR"
        const char* sql; // for a primary key: the ADD statement (the old key is dropped first)
    };
    using Added = QSet<QString>; // "TABLE.NAME" of what this run added
    using DataWork = std::function<Error(QSqlDatabase&, const Added&)>;

    Change column(const char* table, const char* name, const char* sql) { return { Change::Kind::Column, table, name, sql }; }

    // True only when the query ran and returned a row; a failed query also gives false, so callers
    // read `error` before trusting a false.
    bool exists(const QSqlDatabase& d, const QString& sql, const QVariantList& values, Error& error)
    {
        QSqlQuery q(d);
        error = execute(q, sql, values);
        return error.ok() && q.next();
    }

    // Doubles inner quotes and wraps the name, e.g. a"b becomes "a""b", so a server-made
    // constraint name is used exactly as stored.
    QString quotedIdentifier(QString name)
    {
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + name + QLatin1Char('"');
    }

    // One statement through executeDdl, hence committed on its own when it succeeds.
    Error ddl(QSqlDatabase& d, const QString& sql)
    {
        const QString failure = executeDdl(d, { sql });
        return failure.isEmpty() ? Error {} : Error::other(failure);
    }

    // Does nothing when the check fails or finds the change present; otherwise runs the change's
    // DDL and records it. Each change is committed separately, so a failure part way keeps the
    // earlier ones.
    Error apply(QSqlDatabase& d, const Change& c, Added& added)
    {
        const QString table = QString::fromLatin1(c.table);
        const QString name = QString::fromLatin1(c.name);
        Error e;
        bool present = false;
        switch (c.kind) {
        case Change::Kind::Column: present = hasColumn(d, table, name, e); break;
        case Change::Kind::Table: present = hasTable(d, table, e); break;
        case Change::Kind::Generator:
            present = exists(d, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME=?"), { name }, e);
            break;
        case Change::Kind::Trigger:
            present = exists(d, QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME=?"), { name }, e);
            break;
        case Change::Kind::PrimaryKey: {
            // The key counts as present only when its columns, in position order, join to exactly
            // `name`. For example, an existing key on HNO,KOD does not match "HNO,KOD,PTUR", so it
            // is dropped and the new one added. A table with no key gets only the ADD.
            present = primaryKeyColumns(d, table, e).join(QLatin1Char(',')) == name;
            if (!e.ok() || present)
                break;
            // The old key goes first; its name is whatever the server gave it.
            const QString old = primaryKeyName(d, table, e);
            if (e.ok() && !old.isEmpty())
                e = ddl(d, QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, quotedIdentifier(old)));
            break;
        }
        }
        // A failed check, or a failed drop of the old key, stops before the ADD statement.
        if (!e.ok() || present)
            return e;
        e = ddl(d, QString::fromLatin1(c.sql));
        // Only a successful DDL is recorded. For a primary key the entry is the table plus its
        // column list, e.g. "ISCHESTUR.HNO,KOD,PTUR".
        if (e.ok())
            added.insert(table + QLatin1Char('.') + name);
        return e;
    }

    // Fixed statements of a step's data work, in order.
    DataWork statements(QStringList sql)
    {
        // Captures the list by value and runs each statement in a fresh query, stopping at the
        // first failure. It runs inside runSchemaStep's transaction, so a failure there undoes the
        // statements already run.
        return [sql](QSqlDatabase& d, const Added&) {
            for (const QString& s : sql) {
                QSqlQuery q(d);
                const Error e = execute(q, s);
                if (!e.ok())
                    return e;
            }
            return Error {};
        };
    }

    // The legal union-dues rate of the latest period becomes the rate of the institution's unions; with
    // no period or no rate the unions keep theirs.
    Error unionDuesRate(QSqlDatabase& d, const Added&)
    {
        QSqlQuery q(d);
        // Latest period means the highest YIL, then the highest DNM within it.
        Error e = execute(q, QStringLiteral("SELECT FIRST 1 SENDIKA FROM ISCKANOR ORDER BY YIL DESC, DNM DESC"));
        // No period row, or a NULL rate, returns the query's (successful) result with nothing
        // updated.
        if (!e.ok() || !q.next() || q.value(0).isNull())
            return e;
        const core::Money rate = moneyOf(q.value(0));
        // The first query is finished before the update runs on the same connection.
        q.finish();
        QSqlQuery u(d);
        // Only unions of kind TUR 'I' are updated, every one of them to the same rate.
        return execute(u, QStringLiteral("UPDATE SENDIKA SET ORN=? WHERE TUR='I'"), { QVariant::fromValue(rate) });
    }

    // The income-tax exemption switch is set on only where this step made the column: an existing one
    // holds the institution's own choice.
    Error exemptionSwitch(QSqlDatabase& d, const Added& added)
    {
        // The presence of this key in Added tells that the column was created in this run rather
        // than found.
        if (!added.contains(QStringLiteral("PTANIM.ASUCISTISNA")))
            return {};
        QSqlQuery q(d);
        return execute(q, QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='E'"));
    }

} // namespace

// One numbered upgrade: its catalogue changes, then optional data work that receives what the
// changes added. `number` becomes the version text written to PTANIM.VER.
struct SchemaStep {
    int number;
    std::vector<Change> changes;
    DataWork data;
};

namespace {

    // Built once and kept for the program's life, so schemaSteps can hold pointers into it.
    // Numbers rise through the list. Within a step the order of changes matters: in 23002 the PTUR
    // column exists before the key that names it. Worked case for 20001: YEMEK 300 with YG 20 ends
    // as YEMTUT 300 and YEMEK 15; with YG 0 the row keeps YEMTUT 300 and YEMEK 0.
    const std::vector<SchemaStep>& allSteps()
    {
        using K = Change::Kind;
        // Fills of added columns touch NULLs only: a column that already existed keeps its values.
        static const std::vector<SchemaStep> steps {
            { 18009, {}, unionDuesRate },
            { 18010,
                { column("ISCBORBIL", "EGUN", "ALTER TABLE ISCBORBIL ADD EGUN DOUBLE PRECISION"),
                    column("ISCMAAS", "EGUN", "ALTER TABLE ISCMAAS ADD EGUN DOUBLE PRECISION"),
                    column("ISCMAAS", "EGUNNDN", "ALTER TABLE ISCMAAS ADD EGUNNDN VARCHAR(2)") },
                {} },
            { 18011,
                { column("BIRIM", "SIGDESTEK", "ALTER TABLE BIRIM ADD SIGDESTEK VARCHAR(1) DEFAULT 'H'"),
                    column("ISCKANOR", "SHDORAN", "ALTER TABLE ISCKANOR ADD SHDORAN DOUBLE PRECISION"),
                    column("ISCMAAS", "SIGDESTEK", "ALTER TABLE ISCMAAS ADD SIGDESTEK VARCHAR(1)"),
                    column("ISCMAAS", "SIGHD1", "ALTER TABLE ISCMAAS ADD SIGHD1 DOUBLE PRECISION") },
                statements({ QStringLiteral("UPDATE BIRIM SET SIGDESTEK='H' WHERE TUR='I' AND SIGDESTEK IS NULL"),
                    QStringLiteral("UPDATE ISCMAAS SET SIGHD1=SIGHD WHERE SIGHD1 IS NULL") }) },
            { 18012, { column("ISCMAAS", "YEVKAYNO", "ALTER TABLE ISCMAAS ADD YEVKAYNO INTEGER") }, {} },
            // A nullable column added with a default is NULL on the rows already there.
            { 19001, { column("SENDIKA", "HESAP", "ALTER TABLE SENDIKA ADD HESAP VARCHAR(1) DEFAULT 'A'") },
                statements({ QStringLiteral("UPDATE SENDIKA SET HESAP='A' WHERE HESAP IS NULL") }) },
            { 19002,
                { column("IODEME", "YIL", "ALTER TABLE IODEME ADD YIL VARCHAR(4)"),
                    column("VEROR", "YIL", "ALTER TABLE VEROR ADD YIL VARCHAR(4)"),
                    column("VEROR", "DON", "ALTER TABLE VEROR ADD DON VARCHAR(1)") },
                {} },
            // The meal amount moves to YEMTUT and YEMEK becomes the daily rate; without meal days there is
            // no rate, and the amount stays in YEMTUT.
            { 20001, { column("ISCMAAS", "YEMTUT", "ALTER TABLE ISCMAAS ADD YEMTUT DOUBLE PRECISION DEFAULT 0") },
                statements({ QStringLiteral("UPDATE ISCMAAS SET YEMTUT=YEMEK WHERE YEMEK>0"),
                    QStringLiteral("UPDATE ISCMAAS SET YEMEK=0"),
                    QStringLiteral("UPDATE ISCMAAS SET YEMEK=YEMTUT/YG WHERE YEMTUT>0 AND YG>0") }) },
            { 20002, { column("PTANIM", "GUNSAAT", "ALTER TABLE PTANIM ADD GUNSAAT DOUBLE PRECISION DEFAULT 8") },
                statements({ QStringLiteral("UPDATE PTANIM SET GUNSAAT=8 WHERE GUNSAAT IS NULL") }) },
            { 20003,
                { column("SICIL", "BMAHIYET", "ALTER TABLE SICIL ADD BMAHIYET VARCHAR(1)"),
                    column("SICIL", "ISYERISIRA", "ALTER TABLE SICIL ADD ISYERISIRA INTEGER"),
                    column("PTANIM", "BMAHIYET", "ALTER TABLE PTANIM ADD BMAHIYET VARCHAR(1)"),
                    column("PTANIM", "UNITEKOD", "ALTER TABLE PTANIM ADD UNITEKOD VARCHAR(2)"),
                    column("PTANIM", "EUNITEKOD", "ALTER TABLE PTANIM ADD EUNITEKOD VARCHAR(2)") },
                statements({ QStringLiteral("UPDATE SICIL SET BMAHIYET='A' WHERE BMAHIYET IS NULL") }) },
            // Insurance-base status from letters to digits; no letter becomes "4", other letters stay.
            { 20004, {},
                statements({ QStringLiteral("UPDATE ISCBORBIL SET DURUM='0' WHERE DURUM='N'"),
                    QStringLiteral("UPDATE ISCBORBIL SET DURUM='1' WHERE DURUM='A'"),
                    QStringLiteral("UPDATE ISCBORBIL SET DURUM='2' WHERE DURUM='F'"),
                    QStringLiteral("UPDATE ISCBORBIL SET DURUM='3' WHERE DURUM='T'"),
                    QStringLiteral("UPDATE ISCBORBIL SET DURUM='5' WHERE DURUM='Y'") }) },
            { 20005,
                { column("ISCMAAS", "TAR",
                    "ALTER TABLE ISCMAAS ADD TAR COMPUTED BY "
                    "(CAST('15.'||CAST(AY AS INTEGER)||'.'||CAST(YIL AS INTEGER) AS DATE))") },
                {} },
            { 20006,
                { column("ISCBORBIL", "SAKOR", "ALTER TABLE ISCBORBIL ADD SAKOR DOUBLE PRECISION"),
                    column("ISCMAAS", "SAKOR", "ALTER TABLE ISCMAAS ADD SAKOR DOUBLE PRECISION") },
                {} },
            { 21001, { column("ISCNAKTAN", "YIL", "ALTER TABLE ISCNAKTAN ADD YIL VARCHAR(4)") },
                statements({ QStringLiteral("UPDATE ISCNAKTAN SET YIL='2020' WHERE BKOD IS NOT NULL AND YIL IS NULL") }) },
            { 21002, { column("PTANIM", "IODEMEBKOD", "ALTER TABLE PTANIM ADD IODEMEBKOD SMALLINT") }, {} },
            // The switch comes last, so that a failure in the payroll columns leaves it to the next run.
            { 22001,
                { column("ISCMAAS", "TOPMAT1", "ALTER TABLE ISCMAAS ADD TOPMAT1 DOUBLE PRECISION"),
                    column("ISCMAAS", "GVMAT1", "ALTER TABLE ISCMAAS ADD GVMAT1 DOUBLE PRECISION"),
                    column("ISCMAAS", "GVOR1", "ALTER TABLE ISCMAAS ADD GVOR1 DOUBLE PRECISION"),
                    column("ISCMAAS", "GELVER1", "ALTER TABLE ISCMAAS ADD GELVER1 DOUBLE PRECISION"),
                    column("ISCMAAS", "DAMVER1", "ALTER TABLE ISCMAAS ADD DAMVER1 DOUBLE PRECISION"),
                    column("ISCMAAS", "DVMAT1", "ALTER TABLE ISCMAAS ADD DVMAT1 DOUBLE PRECISION"),
                    column("PTANIM", "ASUCISTISNA", "ALTER TABLE PTANIM ADD ASUCISTISNA VARCHAR(1)") },
                exemptionSwitch },
            { 22002,
                { column("ISCMAAS", "GELVERKES", "ALTER TABLE ISCMAAS ADD GELVERKES DOUBLE PRECISION"),
                    column("ISCMAAS", "DAMVERKES", "ALTER TABLE ISCMAAS ADD DAMVERKES DOUBLE PRECISION") },
                {} },
            { 22003, { column("ISCBORBIL", "KISZAMAN", "ALTER TABLE ISCBORBIL ADD KISZAMAN VARCHAR(1) DEFAULT 'H'") },
                statements({ QStringLiteral("UPDATE ISCBORBIL SET KISZAMAN='H' WHERE KISZAMAN IS NULL") }) },
            // The service-debt table as a new database has it, numbered from the same generator as the
            // garnishments.
            { 22004,
                { { K::Table, "HIZBOR", "HIZBOR",
                      "CREATE TABLE HIZBOR (PKAYNO SMALLINT NOT NULL, HARNO SMALLINT NOT NULL, BASTAR DATE, "
                      "ACIK VARCHAR(60), TUTAR DOUBLE PRECISION, KESTUT DOUBLE PRECISION, DUR VARCHAR(1) DEFAULT '0', "
                      "PRIMARY KEY (PKAYNO, HARNO))" },
                    { K::Generator, "HIZBOR", "GEN_HARNO", "CREATE GENERATOR GEN_HARNO" },
                    { K::Trigger, "HIZBOR", "HIZBOR_BI",
                        "CREATE TRIGGER HIZBOR_BI FOR HIZBOR ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
                        "  IF (NEW.HARNO IS NULL) THEN NEW.HARNO = GEN_ID(GEN_HARNO, 1);\nEND" },
                    column("PTANIM", "HBORKESDUR", "ALTER TABLE PTANIM ADD HBORKESDUR VARCHAR(1)") },
                statements({ QStringLiteral("UPDATE PTANIM SET HBORKESDUR='M' WHERE HBORKESDUR IS NULL") }) },
            { 22005,
                { column("POZISYON", "SOZUCRT", "ALTER TABLE POZISYON ADD SOZUCRT DOUBLE PRECISION"),
                    column("ISCBORBIL", "BRUTNET", "ALTER TABLE ISCBORBIL ADD BRUTNET VARCHAR(1)") },
                {} },
            { 22006, { column("ISCKANOR", "YEMEK1", "ALTER TABLE ISCKANOR ADD YEMEK1 DOUBLE PRECISION") }, {} },
            { 22007, { column("ISCNAKTAN", "SNO", "ALTER TABLE ISCNAKTAN ADD SNO SMALLINT") }, {} },
            { 22008,
                { column("ISCMAAS", "ICRANO", "ALTER TABLE ISCMAAS ADD ICRANO SMALLINT"),
                    column("SENDIKA", "ESENKOD", "ALTER TABLE SENDIKA ADD ESENKOD SMALLINT") },
                {} },
            // Earning and deduction types per staff kind: every existing row is for normal workers ("N"),
            // and each gets a twin for contract workers ("S") unless it has one.
            { 23002,
                { column("ISCHESTUR", "PTUR",
                      "ALTER TABLE ISCHESTUR ADD PTUR VARCHAR(1) DEFAULT 'N' NOT NULL, ALTER PTUR POSITION 2"),
                    { K::PrimaryKey, "ISCHESTUR", "HNO,KOD,PTUR", "ALTER TABLE ISCHESTUR ADD PRIMARY KEY (HNO, KOD, PTUR)" },
                    { K::Table, "ISCQRNAK", "ISCQRNAK", kVoucherWorkTableDdl } },
                statements({ QStringLiteral(
                    "INSERT INTO ISCHESTUR (HNO, KOD, PTUR, ADI, GV, DV, SIG, IND, TUR, AG, GT, DUR, KAZ1) "
                    "SELECT N.HNO, N.KOD, 'S', N.ADI, N.GV, N.DV, N.SIG, N.IND, N.TUR, N.AG, N.GT, N.DUR, N.KAZ1 "
                    "FROM ISCHESTUR N WHERE N.PTUR='N' AND NOT EXISTS "
                    "(SELECT 1 FROM ISCHESTUR S WHERE S.HNO=N.HNO AND S.KOD=N.KOD AND S.PTUR='S')") }) },
        };
        return steps;
    }

    // Pads to five digits and puts a dot after two. For example, 18009 gives "18.009", and the
    // last step, 23002, gives "23.002", equal to kSchemaVersion.
    QString versionText(int number)
    {
        const QString digits = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
        return digits.left(2) + QLatin1Char('.') + digits.mid(2);
    }

} // namespace

// A table exists when RDB$RELATIONS has a row with this name; a failed query reads as absent with
// `error` set.
bool hasTable(const QSqlDatabase& database, const QString& table, Error& error)
{
    return exists(database, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=?"), { table }, error);
}

bool hasColumn(const QSqlDatabase& database, const QString& table, const QString& column, Error& error)
{
    return exists(database,
        QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=? AND RDB$FIELD_NAME=?"),
        { table, column }, error);
}

// Empty when the table has no primary key or the query fails. The name is trimmed of the padding
// the catalogue's fixed-width field returns.
QString primaryKeyName(const QSqlDatabase& database, const QString& table, Error& error)
{
    QSqlQuery q(database);
    error = execute(q,
        QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                       "WHERE RDB$CONSTRAINT_TYPE='PRIMARY KEY' AND RDB$RELATION_NAME=?"),
        { table });
    return error.ok() && q.next() ? q.value(0).toString().trimmed() : QString();
}

// Columns come in key-position order, which apply compares as a joined string. The list is empty
// when there is no key or on error.
QStringList primaryKeyColumns(const QSqlDatabase& database, const QString& table, Error& error)
{
    QSqlQuery q(database);
    error = execute(q,
        QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME=C.RDB$INDEX_NAME "
                       "WHERE C.RDB$CONSTRAINT_TYPE='PRIMARY KEY' AND C.RDB$RELATION_NAME=? "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        { table });
    QStringList columns;
    while (error.ok() && q.next())
        columns << q.value(0).toString().trimmed();
    return columns;
}

// Counts connections other than this one, leaving out system attachments (a NULL flag counts as a
// user attachment). The result is 0 on error too, so `error` tells an empty server from a failed
// query.
int otherAttachments(const QSqlDatabase& database, Error& error)
{
    QSqlQuery q(database);
    error = execute(q,
        QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                       "WHERE MON$ATTACHMENT_ID<>CURRENT_CONNECTION AND COALESCE(MON$SYSTEM_FLAG, 0)=0"));
    return error.ok() && q.next() ? q.value(0).toInt() : 0;
}

// Applies changes that belong to no numbered step: no data work and no version write, so the
// catalogue checks alone keep repeated calls from adding anything twice. It stops at the first
// failure; changes before it stay committed.
Error addLateColumns(QSqlDatabase& database)
{
    // The severance ceiling of the half-year (law 1475, art. 14).
    // The support address "Bize Yazın" mails to.
    static const Change late[] = { column("ISCKANOR", "KIDTAV", "ALTER TABLE ISCKANOR ADD KIDTAV DOUBLE PRECISION"),
        column("PTANIM", "DMAIL", "ALTER TABLE PTANIM ADD DMAIL VARCHAR(100)"),
        // The pension and health insurance rates together that a military service debt is bought at.
        column("PTANIM", "ABORAN", "ALTER TABLE PTANIM ADD ABORAN DOUBLE PRECISION DEFAULT 32"),
        // The education aid's amounts and counts.
        { Change::Kind::Table, "EGTTUTAR", "EGTTUTAR", kEducationAmountsDdl },
        { Change::Kind::Table, "ISCEGITIM", "ISCEGITIM", kEducationEntriesDdl } };
    Added added;
    for (const Change& c : late)
        if (const Error e = apply(database, c, added); !e.ok())
            return e;
    return {};
}

const std::vector<const SchemaStep*>& schemaSteps()
{
    // The pointers refer to allSteps' static vector and follow its order; the list is built on the
    // first call only.
    static const std::vector<const SchemaStep*> steps = [] {
        std::vector<const SchemaStep*> list;
        for (const SchemaStep& s : allSteps())
            list.push_back(&s);
        return list;
    }();
    return steps;
}

int schemaStepNumber(const SchemaStep& step) { return step.number; }

// Runs one step: changes, then data work and the version write in a single transaction.
Error runSchemaStep(QSqlDatabase& database, const SchemaStep& step)
{
    Added added;
    // These changes commit before the transaction opens, so a later failure leaves them in place
    // and the next run skips them.
    for (const Change& c : step.changes) {
        const Error e = apply(database, c, added);
        if (!e.ok())
            return e;
    }
    UnitOfWork work(database);
    if (!work.started())
        return work.failure();
    // A step without data work goes straight to the version write; `added` lets the work act only
    // on columns this run created.
    Error e = step.data ? step.data(database, added) : Error {};
    if (e.ok()) {
        QSqlQuery q(database);
        // Every PTANIM row gets the step's version, and only after the data work succeeded.
        e = execute(q, QStringLiteral("UPDATE PTANIM SET VER=?"), { versionText(step.number) });
    }
    // Rolling back undoes the data work and the version together; the DDL from the changes stays.
    if (!e.ok()) {
        work.rollback();
        return e;
    }
    // An empty text from commit means success; any other result reports the unit of work's
    // failure.
    const QString committed = work.commit();
    return committed.isEmpty() ? Error {} : work.failure();
}

} // namespace db
