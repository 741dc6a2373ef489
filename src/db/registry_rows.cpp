/*
 * Holds the column catalogue of the person table SICIL and two row classes built on it.
 * RegistryRows lists, loads, inserts, updates, deletes and locks single people, finds which tables
 * still refer to a person, and supplies the province and district lists. RegistryTransferRows
 * serves bulk transfers: it reads lookup sets of existing people, units and unit rows, reads and
 * steps the GEN_PKAYNO generator, prepares the insert and update statements once with prepare,
 * then runs them for each row, and exports people joined with their ISCBORBIL rows. Column names
 * reaching SQL text are checked against the catalogue first.
 */
#include "db/registry_rows.h"

#include "db/query.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

    using T = ColumnInfo::Type;

    // A text column is optional unless required is passed as true.
    ColumnInfo text(const char* name, int length, bool required = false) { return { QString::fromLatin1(name), T::Text, length, required }; }
    ColumnInfo integer(const char* name) { return { QString::fromLatin1(name), T::Integer, 0, false }; }
    ColumnInfo date(const char* name) { return { QString::fromLatin1(name), T::Date, 0, false }; }

    // Column names in SQL text only from the fixed list above.
    bool known(const QString& name) { return registryColumn(name) != nullptr; }

} // namespace

const std::vector<ColumnInfo>& registryColumns()
{
    // The order of this list is the order load selects and returns the columns in.
    static const std::vector<ColumnInfo> columns {
        { QStringLiteral("PKAYNO"), T::Integer, 0, true },
        text("TUR", 1),
        text("TCKNO", 11, true),
        text("ADI", 25, true),
        text("SOYADI", 25, true),
        text("OSOYAD", 15),
        text("BABA", 15),
        text("ANA", 15),
        text("DYER", 20),
        date("DTAR"),
        text("CINS", 1),
        integer("ILKOD"),
        integer("ILCEKOD"),
        integer("OGRDUR"),
        text("ADRES", 40),
        text("TEL1", 15),
        text("TEL2", 15),
        text("BHN", 26),
        text("MBKOD", 1),
        text("INO", 30),
        integer("CKOD"),
        text("SSN", 15),
        text("KSN", 15),
        text("ISN", 15),
        text("PERNO", 15),
        text("VERNO", 15),
        text("TTN", 15),
        text("EMSNO", 15),
        text("SIGTUR", 1),
        date("SIGBASTAR"),
        text("BMAHIYET", 1),
        integer("ISYERISIRA"),
        date("IGTAR"),
        date("KGT"),
        text("GKUR", 25),
        date("TERTAR"),
        date("ICTAR"),
        text("CIKSNDN", 2),
    };
    return columns;
}

// Matches the name exactly and case-sensitively, and returns null for any name outside the
// catalogue; known and the unknown-column checks rely on this.
const ColumnInfo* registryColumn(const QString& name)
{
    for (const ColumnInfo& c : registryColumns())
        if (c.name == name)
            return &c;
    return nullptr;
}

const QStringList& registryReferringTables()
{
    // The payroll and parameter tables first, as the screen always asked; then the person's own detail
    // rows, which a delete would otherwise leave behind without their person.
    static const QStringList tables { QStringLiteral("ISCMAAS"), QStringLiteral("MEMMAAS"), QStringLiteral("ISCBORBIL"),
        QStringLiteral("MEMBORBIL"), QStringLiteral("COCUK"), QStringLiteral("ICRA"), QStringLiteral("IODEME"),
        QStringLiteral("IZIN"), QStringLiteral("IZINMIKTAR"), QStringLiteral("HIZBOR"), QStringLiteral("ISCFMES") };
    return tables;
}

RegistryRows::RegistryRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

// Clears rows first. workersOnly limits the list to TUR='I'. Without bySsn the list is ordered by
// the Turkish collation of first name, then surname, with PKAYNO breaking ties.
Error RegistryRows::list(bool bySsn, std::vector<RegistryListRow>& rows, bool workersOnly) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q,
        QStringLiteral("SELECT PKAYNO,ADI||' '||SOYADI ADSOY,SSN,TCKNO,BABA FROM SICIL ")
            + (workersOnly ? QStringLiteral("WHERE TUR='I' ") : QString()) + QStringLiteral("ORDER BY ")
            + (bySsn ? QStringLiteral("SSN") : QStringLiteral("ADI COLLATE PXW_TURK, SOYADI COLLATE PXW_TURK, PKAYNO")));
    if (!e.ok())
        return e;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString() });
    return {};
}

Error RegistryRows::load(int pkayno, QVariantMap& row, bool& found) const
{
    row.clear();
    found = false;
    QStringList names;
    for (const ColumnInfo& c : registryColumns())
        names << c.name;
    QSqlQuery q(m_db);
    // Selects every catalogue column in catalogue order, so result position i belongs to
    // names.at(i).
    const Error e = execute(q, QStringLiteral("SELECT %1 FROM SICIL WHERE PKAYNO=?").arg(names.join(u',')), { pkayno });
    if (!e.ok() || !q.next())
        return e;
    found = true;
    for (int i = 0; i < names.size(); ++i) {
        QVariant v = q.value(i);
        // CHAR columns come back padded to their width.
        if (v.metaType().id() == QMetaType::QString && !v.isNull()) {
            QString text = v.toString();
            // Only trailing spaces are removed; a null text stays null.
            while (text.endsWith(u' '))
                text.chop(1);
            v = text;
        }
        row.insert(names.at(i), v);
    }
    return {};
}

Error RegistryRows::insert(QVariantMap& row)
{
    QStringList names;
    QVariantList values;
    // The map iterates in key order, so {SOYADI, ADI, PKAYNO: 0} inserts (ADI,SOYADI) with two
    // markers. Any unknown key stops the insert before SQL is run.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (!known(it.key()))
            return Error::other(QStringLiteral("SICIL: bilinmeyen sütun %1").arg(it.key()));
        // A null or zero key is left out, so the server assigns PKAYNO, and RETURNING hands the
        // new number back into row.
        if (it.key() == QLatin1String("PKAYNO") && (it.value().isNull() || it.value().toInt() == 0))
            continue;
        names << it.key();
        values << it.value();
    }
    QSqlQuery q(m_db);
    const Error e = execute(q,
        QStringLiteral("INSERT INTO SICIL (%1) VALUES (%2) RETURNING PKAYNO")
            .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
        values);
    if (e.ok() && q.next())
        row.insert(QStringLiteral("PKAYNO"), q.value(0).toInt());
    return e;
}

Error RegistryRows::update(int pkayno, const QVariantMap& columns, bool& found)
{
    found = false;
    QStringList assignments;
    QVariantList values;
    // Any unknown key rejects the whole update before SQL runs, and found stays false.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!known(it.key()))
            return Error::other(QStringLiteral("SICIL: bilinmeyen sütun %1").arg(it.key()));
        if (it.key() == QLatin1String("PKAYNO"))
            continue; // the key is never changed: payroll rows refer to it
        assignments << it.key() + QStringLiteral("=?");
        values << it.value();
    }
    // The key is bound last to match the WHERE placeholder that follows the assignments.
    values << pkayno;
    QSqlQuery q(m_db);
    const Error e = assignments.isEmpty()
        ? execute(q, QStringLiteral("SELECT PKAYNO FROM SICIL WHERE PKAYNO=?"), { pkayno })
        : execute(q, QStringLiteral("UPDATE SICIL SET %1 WHERE PKAYNO=?").arg(assignments.join(u',')), values);
    // With nothing to set, found only reports whether the person exists; otherwise it requires
    // exactly one updated row.
    found = e.ok() && (assignments.isEmpty() ? q.next() : q.numRowsAffected() == 1);
    return e;
}

// Deletes only the SICIL row and leaves the referring tables untouched; firstReference reports
// which of those still hold rows for the person.
Error RegistryRows::remove(int pkayno, bool& found)
{
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("DELETE FROM SICIL WHERE PKAYNO=?"), { pkayno });
    found = e.ok() && q.numRowsAffected() == 1;
    return e;
}

Error RegistryRows::lock(int pkayno, bool& found)
{
    QSqlQuery q(m_db);
    // WITH LOCK locks the fetched row for the rest of the current transaction; found is false when
    // no row matches.
    const Error e = execute(q, QStringLiteral("SELECT PKAYNO FROM SICIL WHERE PKAYNO=? WITH LOCK"), { pkayno });
    found = e.ok() && q.next();
    return e;
}

Error RegistryRows::firstReference(int pkayno, QString& table) const
{
    table.clear();
    QStringList present;
    {
        QSqlQuery q(m_db);
        // Lists the user tables of the database; names are trimmed because the catalogue pads
        // them.
        const Error e = execute(q, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG=0"));
        if (!e.ok())
            return e;
        while (q.next())
            present << q.value(0).toString();
    }
    // Tables missing from the database are skipped. The first table in list order that has a row
    // for the person is returned, and table stays empty when none does.
    for (const QString& t : registryReferringTables()) {
        if (!present.contains(t))
            continue;
        QSqlQuery q(m_db);
        // t comes only from the fixed list, so interpolating it here does not take text from
        // input.
        const Error e = execute(q, QStringLiteral("SELECT FIRST 1 PKAYNO FROM %1 WHERE PKAYNO=?").arg(t), { pkayno });
        if (!e.ok())
            return e;
        if (q.next()) {
            table = t;
            return {};
        }
    }
    return {};
}

Error RegistryRows::holdersOf(const QString& tckno, int except, QStringList& holders) const
{
    holders.clear();
    QSqlQuery q(m_db);
    // Finds other people with the same TCKNO, leaving out except, so an edited person does not
    // clash with itself. Each holder is given as key, name and surname with the padding trimmed.
    const Error e = execute(q, QStringLiteral("SELECT PKAYNO,ADI,SOYADI FROM SICIL WHERE TCKNO=? AND PKAYNO<>? ORDER BY PKAYNO"),
        { tckno, except });
    if (!e.ok())
        return e;
    while (q.next())
        holders << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
    return {};
}

Error RegistryRows::provinces(std::vector<std::pair<int, QString>>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT ILKOD, ILADI FROM IL ORDER BY ILKOD"));
    while (e.ok() && q.next())
        rows.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return e;
}

Error RegistryRows::districts(int ilkod, std::vector<std::pair<int, QString>>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    // Districts of one province, sorted by name in Turkish collation.
    const Error e = execute(q, QStringLiteral("SELECT ILCEKOD, ILCE FROM ILCE WHERE ILKOD=? ORDER BY ILCE COLLATE PXW_TURK"), { ilkod });
    while (e.ok() && q.next())
        rows.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return e;
}

// Rows come from ISCBORBIL, and the left joins keep a unit row whose person is missing or not
// TUR='I', with the person fields empty. A bkod of 0 drops the unit filter.
Error RegistryRows::searchWorkers(int bkod, std::vector<WorkerSearchRow>& rows) const
{
    rows.clear();
    QString sql = QStringLiteral(
        "SELECT B.BKOD,BR.BIRIM,B.PKOD,S.TCKNO,S.ADI,S.SOYADI,S.ADI||' '||S.SOYADI ADSOY,B.UKOD,S.SSN,P.POZISYON,B.PKAYNO,S.KSN "
        "FROM ISCBORBIL B LEFT JOIN SICIL S ON(S.PKAYNO=B.PKAYNO AND S.TUR='I') LEFT JOIN POZISYON P ON(P.PKOD=B.UKOD) "
        "LEFT JOIN BIRIM BR ON(BR.BKOD=B.BKOD AND BR.TUR='I') ");
    QVariantList values;
    if (bkod != 0) {
        sql += QStringLiteral("WHERE B.BKOD=? ");
        values << bkod;
    }
    sql += QStringLiteral("ORDER BY S.ADI COLLATE PXW_TURK, S.SOYADI COLLATE PXW_TURK, S.PKAYNO");
    QSqlQuery q(m_db);
    const Error e = execute(q, sql, values);
    if (!e.ok())
        return e;
    while (q.next()) {
        WorkerSearchRow r;
        r.bkod = q.value(0).toInt();
        r.birim = q.value(1).toString();
        r.pkod = q.value(2).toString();
        r.tckno = q.value(3).toString();
        r.adi = q.value(4).toString();
        r.soyadi = q.value(5).toString();
        r.adsoy = q.value(6).toString();
        r.ukod = q.value(7).toInt();
        r.ssn = q.value(8).toString();
        r.pozisyon = q.value(9).toString();
        // The key is taken from ISCBORBIL, so it is filled even when the person join found
        // nothing.
        r.pkayno = q.value(10).toInt();
        r.ksn = q.value(11).toString();
        rows.push_back(r);
    }
    return {};
}

} // namespace db

namespace db {

namespace {

    // Builds n comma-separated markers: 3 gives "?,?,?".
    QString marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); }

    // Turns {A, B} into {"A=?", "B=?"}, to be joined by the caller.
    QStringList assignments(const QStringList& columns)
    {
        QStringList out;
        for (const QString& c : columns)
            out << c + QStringLiteral("=?");
        return out;
    }

} // namespace

// The four statements share this connection and stay unprepared until prepare is called.
RegistryTransferRows::RegistryTransferRows(QSqlDatabase database)
    : m_db(std::move(database))
    , m_insertPerson(m_db)
    , m_updatePerson(m_db)
    , m_insertUnit(m_db)
    , m_updateUnit(m_db)
{
}

// Puts PKAYNO, BKOD and PKOD first, each only if the catalogue has it, then every other column in
// catalogue order.
Error RegistryTransferRows::unitColumns(std::vector<ColumnInfo>& columns) const
{
    std::vector<ColumnInfo> all;
    if (const Error e = tableColumns(m_db, QStringLiteral("ISCBORBIL"), all); !e.ok())
        return e;
    columns.clear();
    for (const char* first : { "PKAYNO", "BKOD", "PKOD" })
        for (const ColumnInfo& c : all)
            if (c.name == QLatin1String(first))
                columns.push_back(c);
    for (const ColumnInfo& c : all)
        if (c.name != QLatin1String("PKAYNO") && c.name != QLatin1String("BKOD") && c.name != QLatin1String("PKOD"))
            columns.push_back(c);
    return {};
}

Error RegistryTransferRows::people(QHash<int, QString>& tcknoByPkayno) const
{
    tcknoByPkayno.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT PKAYNO, TCKNO FROM SICIL"));
    // Maps each person's key to the trimmed TCKNO, for matching incoming rows against existing
    // people.
    while (e.ok() && q.next())
        tcknoByPkayno.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    return e;
}

Error RegistryTransferRows::workerUnits(QSet<int>& units) const
{
    units.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT BKOD FROM BIRIM WHERE TUR='I'"));
    while (e.ok() && q.next())
        units.insert(q.value(0).toInt());
    return e;
}

// Stores each existing (PKAYNO, BKOD) pair as one pairKey value, so a row's presence is a single
// set lookup.
Error RegistryTransferRows::unitRows(QSet<qint64>& pairs) const
{
    pairs.clear();
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT PKAYNO, BKOD FROM ISCBORBIL"));
    while (e.ok() && q.next())
        pairs.insert(pairKey(q.value(0).toInt(), q.value(1).toInt()));
    return e;
}

Error RegistryTransferRows::generator(qint64& value) const
{
    QSqlQuery q(m_db);
    // A step of 0 reads the current value without changing it; the value is 0 when the query
    // fails.
    const Error e = execute(q, QStringLiteral("SELECT GEN_ID(GEN_PKAYNO, 0) FROM RDB$DATABASE"));
    value = e.ok() && q.next() ? q.value(0).toLongLong() : 0;
    return e;
}

// Adds by to GEN_PKAYNO; the new value is not returned.
Error RegistryTransferRows::advanceGenerator(qint64 by)
{
    QSqlQuery q(m_db);
    const Error e = execute(q, QStringLiteral("SELECT GEN_ID(GEN_PKAYNO, CAST(? AS BIGINT)) FROM RDB$DATABASE"), { by });
    if (e.ok())
        q.next(); // the server steps the generator as the row is fetched
    return e;
}

// Must be called before the insert and update methods. Person column names are checked against the
// catalogue before any statement is prepared, and preparing stops at the first error. The insert
// for people is always prepared, while the other three only when their list is not empty.
Error RegistryTransferRows::prepare(const QStringList& person, const QStringList& personSet, const QStringList& unit,
    const QStringList& unitSet)
{
    for (const QString& c : person + personSet)
        if (!registryColumn(c))
            return Error::other(QStringLiteral("SICIL: bilinmeyen sütun %1").arg(c));
    // ISCBORBIL's names were matched against its catalogue by the caller.
    Error e = m_insertPerson.prepare(QStringLiteral("INSERT INTO SICIL (%1) VALUES (%2)").arg(person.join(u','), marks(person.size())));
    // The flags make updatePerson and updateUnitRow return an empty error without running anything
    // when no columns are to be set.
    m_updatesPerson = !personSet.isEmpty();
    if (e.ok() && m_updatesPerson)
        e = m_updatePerson.prepare(QStringLiteral("UPDATE SICIL SET %1 WHERE PKAYNO=?").arg(assignments(personSet).join(u',')));
    if (e.ok() && !unit.isEmpty())
        e = m_insertUnit.prepare(QStringLiteral("INSERT INTO ISCBORBIL (%1) VALUES (%2)").arg(unit.join(u','), marks(unit.size())));
    m_updatesUnit = !unitSet.isEmpty();
    if (e.ok() && m_updatesUnit)
        e = m_updateUnit.prepare(
            QStringLiteral("UPDATE ISCBORBIL SET %1 WHERE PKAYNO=? AND BKOD=?").arg(assignments(unitSet).join(u',')));
    return e;
}

Error RegistryTransferRows::insertPerson(const QVariantList& values) { return m_insertPerson.run(values); }
Error RegistryTransferRows::updatePerson(const QVariantList& values) { return m_updatesPerson ? m_updatePerson.run(values) : Error {}; }
Error RegistryTransferRows::insertUnitRow(const QVariantList& values) { return m_insertUnit.run(values); }
Error RegistryTransferRows::updateUnitRow(const QVariantList& values) { return m_updatesUnit ? m_updateUnit.run(values) : Error {}; }

// Person names are checked against the catalogue, and unit names are used as given. A nonzero bkod
// keeps only the people with a row in that unit. A zero bkod returns each person once per unit
// row, or once with null unit columns when they have none, ordered by person and unit.
Error RegistryTransferRows::exportRows(int bkod, const QStringList& person, const QStringList& unit, Table& table) const
{
    QStringList select;
    for (const QString& c : person) {
        if (!registryColumn(c))
            return Error::other(QStringLiteral("SICIL: bilinmeyen sütun %1").arg(c));
        select << QStringLiteral("S.") + c;
    }
    for (const QString& c : unit)
        select << QStringLiteral("B.") + c;
    const QString join = bkod != 0 ? QStringLiteral("JOIN ISCBORBIL B ON (B.PKAYNO=S.PKAYNO AND B.BKOD=?)")
                                    : QStringLiteral("LEFT JOIN ISCBORBIL B ON (B.PKAYNO=S.PKAYNO)");
    QVariantList values;
    if (bkod != 0)
        values << bkod;
    return readTable(m_db, QStringLiteral("SELECT %1 FROM SICIL S %2 ORDER BY S.PKAYNO, B.BKOD").arg(select.join(u','), join), values, table);
}

} // namespace db
