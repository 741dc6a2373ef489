/*
 * Keeps the worker program's units in BIRIM (TUR 'I') and the rows tied to a unit code: the
 * ISCBORBIL worker records, ISCNAKBIL and ISCNAKTAN. Reads share kSelect and rowOf(), which must
 * list the same 17 columns in the same order. Writes bind editedValues(), whose 13 values follow
 * the column lists of insert() and update(). copy() repeats a unit's rows under a new code,
 * remove() deletes them only for a unit no ISCMAAS row refers to, and nextCode() gives the code a
 * new unit would take.
 */
#include "db/unit_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {

    // The columns of a worker's payroll parameters that a unit copy carries, BKOD aside: all of them, so
    // that a copied worker is paid as the original (net contract wage, short-time work included).
    QString workerCopyColumns()
    {
        // KIDEMTAR is left out of this list, because copy() adds it through its own CASE.
        QStringList c { QStringLiteral("PKAYNO"), QStringLiteral("PKOD"), QStringLiteral("MDUR"), QStringLiteral("UKOD"),
            QStringLiteral("YEVMIYE"), QStringLiteral("KIDEM"), QStringLiteral("KIDORAN"), QStringLiteral("BRUTNET"),
            QStringLiteral("DURUM"), QStringLiteral("SG"), QStringLiteral("CG"), QStringLiteral("YG"), QStringLiteral("RG"),
            QStringLiteral("IG"), QStringLiteral("EGUN"), QStringLiteral("EGUNNDN") };
        // Adds KAZS1, KAZD1, KG1 through KAZS10, KAZD10, KG10, which is 30 columns.
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("KAZS%1").arg(i) << QStringLiteral("KAZD%1").arg(i) << QStringLiteral("KG%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("KES%1").arg(i);
        c << QStringLiteral("MHALI") << QStringLiteral("ESI") << QStringLiteral("COC1") << QStringLiteral("COC2")
          << QStringLiteral("DIGCOC") << QStringLiteral("ACOCYRD") << QStringLiteral("SAKDER") << QStringLiteral("SAKOR")
          << QStringLiteral("GAZI") << QStringLiteral("ISSIG") << QStringLiteral("SENDIKA") << QStringLiteral("SENKOD")
          << QStringLiteral("BES") << QStringLiteral("BESKOD") << QStringLiteral("BESORAN") << QStringLiteral("EKTAZ")
          << QStringLiteral("OZIN") << QStringLiteral("HIZBOR") << QStringLiteral("ICRA") << QStringLiteral("KIRA")
          << QStringLiteral("FMSAAT") << QStringLiteral("FMBAYRAM") << QStringLiteral("FMCT") << QStringLiteral("FMPZ")
          << QStringLiteral("KISZAMAN") << QStringLiteral("GC");
        // The list is used twice in copy(), once as the insert column list and once as the select
        // list, so both keep the same positions.
        return c.join(u',');
    }

    // The text stops at the WHERE condition, so callers append " AND ..." or an ORDER BY.
    const QString kSelect = QStringLiteral("SELECT BKOD,BIRIM,MTUR,AKTIF,SIGDESTEK,MAS,MUN,SAS,SUN,IAS,IUN,TAS,TUN,BASLIK,"
                                           "MAASTUR,TTBA,TTSA FROM BIRIM WHERE TUR='I'");

    UnitRow rowOf(const QSqlQuery& q)
    {
        UnitRow r;
        r.bkod = q.value(0).toInt();
        QString* texts[] = { &r.birim, &r.mtur, &r.aktif, &r.sigdestek, &r.mas, &r.mun, &r.sas, &r.sun, &r.ias, &r.iun,
            &r.tas, &r.tun, &r.baslik, &r.maastur, &r.ttba, &r.ttsa };
        // Text columns 1..16 follow BKOD in kSelect's order; reordering either side shifts every
        // field.
        for (int i = 0; i < 16; ++i)
            *texts[i] = q.value(i + 1).toString().trimmed();
        return r;
    }

    // Empty texts are stored as NULL, as the screens always did.
    QVariant text(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

    // Values follow the column order BIRIM..BASLIK of insert() and update(). MAASTUR, TTBA and
    // TTSA are not among them, so insert() leaves them unset and update() keeps them.
    QVariantList editedValues(const UnitRow& r)
    {
        return { text(r.birim), text(r.mtur), text(r.aktif), text(r.sigdestek), text(r.mas), text(r.mun), text(r.sas),
            text(r.sun), text(r.ias), text(r.iun), text(r.tas), text(r.tun), text(r.baslik) };
    }

} // namespace

// Text columns with their lengths in characters; BIRIM's 40 matches the VARCHAR(40) cast in
// copy().
const std::vector<UnitColumn>& unitTextColumns()
{
    static const std::vector<UnitColumn> columns { { "BIRIM", 40 }, { "MAS", 25 }, { "MUN", 25 }, { "SAS", 25 },
        { "SUN", 25 }, { "IAS", 25 }, { "IUN", 25 }, { "TAS", 25 }, { "TUN", 25 }, { "BASLIK", 30 } };
    return columns;
}

UnitRows::UnitRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error UnitRows::all(std::vector<UnitRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, kSelect + QStringLiteral(" ORDER BY BIRIM COLLATE PXW_TURK, BKOD"));
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back(rowOf(q));
    return {};
}

Error UnitRows::find(int bkod, UnitRow& row, bool& found) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, kSelect + QStringLiteral(" AND BKOD=?"), { bkod });
    // `found` is also false when the query fails.
    found = error.ok() && q.next();
    if (found)
        row = rowOf(q);
    return error;
}

Error UnitRows::insert(const UnitRow& row)
{
    QSqlQuery q(m_db);
    // BKOD comes first, then the 13 edited values, for 14 placeholders; TUR is written as a
    // literal.
    QVariantList values { row.bkod };
    values += editedValues(row);
    return execute(q,
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF,SIGDESTEK,MAS,MUN,SAS,SUN,IAS,IUN,TAS,TUN,BASLIK) "
                       "VALUES (?,'I',?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        values);
}

Error UnitRows::update(const UnitRow& row, bool& found)
{
    QSqlQuery q(m_db);
    QVariantList values = editedValues(row);
    // BKOD goes last, because it binds the WHERE placeholder.
    values << row.bkod;
    const Error error = execute(q,
        QStringLiteral("UPDATE BIRIM SET BIRIM=?,MTUR=?,AKTIF=?,SIGDESTEK=?,MAS=?,MUN=?,SAS=?,SUN=?,IAS=?,IUN=?,TAS=?,"
                       "TUN=?,BASLIK=? WHERE BKOD=? AND TUR='I'"),
        values);
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error UnitRows::remove(int bkod, bool& used, bool& found)
{
    used = false;
    found = false;
    QSqlQuery q(m_db);
    // Any ISCMAAS row with this code, of any year or kind, blocks removal: `used` is set and
    // success is returned with nothing deleted.
    Error error = execute(q, QStringLiteral("SELECT FIRST 1 1 FROM ISCMAAS WHERE BKOD=?"), { bkod });
    if (!error.ok())
        return error;
    used = q.next();
    if (used)
        return {};
    // Dependent rows are deleted before the unit row, and the loop returns at the first statement
    // that fails.
    for (const char* sql : { "DELETE FROM ISCNAKTAN WHERE BKOD=?", "DELETE FROM ISCNAKBIL WHERE BKOD=?",
             "DELETE FROM ISCBORBIL WHERE BKOD=?", "DELETE FROM BIRIM WHERE BKOD=? AND TUR='I'" }) {
        error = execute(q, QString::fromLatin1(sql), { bkod });
        if (!error.ok())
            return error;
    }
    // q holds the last statement, the BIRIM delete, so `found` says whether the unit row existed;
    // dependent rows may already be gone when it is false.
    found = q.numRowsAffected() == 1;
    return {};
}

Error UnitRows::nextCode(int& code) const
{
    QSqlQuery q(m_db);
    // Only TUR 'I' codes count, so an empty set gives 1. `code` is left unchanged when the query
    // fails.
    const Error error = execute(q, QStringLiteral("SELECT COALESCE(MAX(BKOD), 0) + 1 FROM BIRIM WHERE TUR='I'"));
    if (error.ok() && q.next())
        code = q.value(0).toInt();
    return error;
}

Error UnitRows::copy(int from, int to, const QString& name, int& workers)
{
    workers = 0;
    QSqlQuery q(m_db);
    Error error = execute(q,
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MAS,MUN,TAS,TUN,IAS,IUN,SAS,SUN,BASLIK,MAASTUR,MTUR,AKTIF,"
                       "SIGDESTEK,TTBA,TTSA) SELECT CAST(? AS SMALLINT),'I',CAST(? AS VARCHAR(40)),MAS,MUN,TAS,TUN,IAS,"
                       "IUN,SAS,SUN,BASLIK,MAASTUR,MTUR,AKTIF,SIGDESTEK,TTBA,TTSA FROM BIRIM WHERE BKOD=? AND TUR='I'"),
        { to, name, from });
    if (!error.ok())
        return error;
    // The unit row decides whether anything else is copied; copying from unit 7, for example,
    // reports NotFound with the detail "BIRIM 7". The CASTs give the bound code and name their
    // types inside INSERT ... SELECT.
    if (q.numRowsAffected() != 1)
        return Error { Error::Kind::NotFound, headlineFor(Error::Kind::NotFound), QStringLiteral("BIRIM %1").arg(from) };
    // An empty seniority date that came in as the zero date of the old program is empty in the copy.
    const QString columns = workerCopyColumns();
    error = execute(q,
        QStringLiteral("INSERT INTO ISCBORBIL (BKOD,KIDEMTAR,%1) SELECT CAST(? AS SMALLINT),"
                       "CASE WHEN KIDEMTAR=DATE '1899-12-30' THEN NULL ELSE KIDEMTAR END,%1 FROM ISCBORBIL WHERE BKOD=?")
            .arg(columns),
        { to, from });
    if (!error.ok())
        return error;
    // `workers` is the number of records copied into the new unit.
    workers = q.numRowsAffected();
    error = execute(q,
        QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,MUHADI,BKOD1,BKOD2,BKOD3,BKOD4,BKOD0,EKLER,CKOD) "
                       "SELECT CAST(? AS SMALLINT),NAKTUR,ACIK,MUHADI,BKOD1,BKOD2,BKOD3,BKOD4,BKOD0,EKLER,CKOD "
                       "FROM ISCNAKBIL WHERE BKOD=?"),
        { to, from });
    if (!error.ok())
        return error;
    // The transfer tables are copied last; the result of this final insert is the result of the
    // whole copy.
    return execute(q,
        QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) "
                       "SELECT CAST(? AS SMALLINT),NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO "
                       "FROM ISCNAKTAN WHERE BKOD=?"),
        { to, from });
}

Error UnitRows::workerCounts(std::map<int, int>& counts) const
{
    counts.clear();
    QSqlQuery q(m_db);
    // A worker without a status is on the rolls: the payroll reads an empty DURUM as "0".
    const Error error = execute(q,
        QStringLiteral("SELECT BKOD, COUNT(*) FROM ISCBORBIL WHERE COALESCE(DURUM,'')<>'E' GROUP BY BKOD"));
    if (!error.ok())
        return error;
    // A unit without any counted worker has no entry in the map.
    while (q.next())
        counts[q.value(0).toInt()] = q.value(1).toInt();
    return {};
}

} // namespace db
