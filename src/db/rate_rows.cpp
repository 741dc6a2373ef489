/*
 * Maps the rate tables ISCKANOR (legal) and VEROR (tax) between database rows and the engine's
 * rate sets. The fixed column catalogue returned by rateColumns supplies every column name placed
 * into SQL text, while year and half-year are always bound as parameters. legal, tax and
 * severanceCeiling read one period's row into typed engine values for payroll. readPeriod and
 * writePeriod work on the same row as a map keyed by column name, and writePeriod falls back to
 * inserting the row when no existing row was found.
 */
#include "db/rate_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {

    // The DOUBLE PRECISION columns meet the exact types here.
    core::Money amount(const QSqlQuery& q, const char* column) { return core::Money::fromDouble(q.value(QLatin1String(column)).toDouble()); }
    engine::Rate percent(const QSqlQuery& q, const char* column) { return engine::Rate::percent(q.value(QLatin1String(column)).toDouble()); }
    // Gives a blank for an empty or null column, otherwise the first character as a Latin-1 byte,
    // so a stored "S" becomes 'S'.
    char code(const QSqlQuery& q, const char* column)
    {
        const QString s = q.value(QLatin1String(column)).toString();
        return s.isEmpty() ? ' ' : static_cast<char>(s.at(0).toLatin1());
    }

    // Reads the columns by name, so the column order of SELECT * does not matter, and columns of
    // the row not named here are ignored.
    engine::LegalRates legalRates(const QSqlQuery& q)
    {
        engine::LegalRates r;
        r.shi = percent(q, "SHI");
        r.shd = percent(q, "SHD");
        r.shiGazi = percent(q, "SHIGAZI");
        r.shdGazi = percent(q, "SHDGAZI");
        r.shdOran = percent(q, "SHDORAN");
        r.issizI = percent(q, "ISSIZI");
        r.issizD = percent(q, "ISSIZD");
        r.stav = amount(q, "STAV");
        r.stab = amount(q, "STAB");
        // The three SAKDER columns fill sakder in order, with SAKDER1 first.
        r.sakder = { amount(q, "SAKDER1"), amount(q, "SAKDER2"), amount(q, "SAKDER3") };
        r.indirim = amount(q, "INDIRIM");
        r.ayrdp = amount(q, "AYRDP");
        r.cyrdp1 = amount(q, "CYRDP1");
        r.cyrdp2 = amount(q, "CYRDP2");
        r.yemek = amount(q, "YEMEK");
        r.yemek1 = amount(q, "YEMEK1");
        r.sendika = percent(q, "SENDIKA");
        // TAK is read as a plain multiplier, not as a percentage or an amount.
        r.tak = core::Factor::fromDouble(q.value(QStringLiteral("TAK")).toDouble());
        r.fmHiYev = amount(q, "FMHIYEV");
        r.fmHsYev = amount(q, "FMHSYEV");
        r.fmByYev = amount(q, "FMBYYEV");
        r.fmCtYev = amount(q, "FMCTYEV");
        r.fmDur = code(q, "FMDUR");
        return r;
    }

    // Each UST bracket limit pairs by position with the OR rate of the same number, so UST2 goes
    // with OR2.
    engine::TaxRates taxRates(const QSqlQuery& q)
    {
        engine::TaxRates r;
        r.ust = { amount(q, "UST1"), amount(q, "UST2"), amount(q, "UST3"), amount(q, "UST4") };
        r.oran = { percent(q, "OR1"), percent(q, "OR2"), percent(q, "OR3"), percent(q, "OR4") };
        // DVER is stored in thousandths, unlike the percentage columns around it.
        r.dver = engine::Rate::perMille(q.value(QStringLiteral("DVER")).toDouble());
        r.asucr = amount(q, "ASUCR");
        r.bekor = percent(q, "BEKOR");
        r.ev1or = percent(q, "EV1OR");
        r.ev2or = percent(q, "EV2OR");
        r.cocOr = { percent(q, "COC1OR"), percent(q, "COC2OR"), percent(q, "COC3OR"), percent(q, "COC4OR"),
            percent(q, "COC5OR"), percent(q, "COC6OR") };
        r.agiust = amount(q, "AGIUST");
        // Only a stored 1 turns a switch on; a null reads as 0 and any other number also leaves it
        // off.
        r.sozPerVor = q.value(QStringLiteral("SOZPERVOR")).toInt() == 1;
        r.bskYrdVor = q.value(QStringLiteral("BSKYRDVOR")).toInt() == 1;
        return r;
    }

    RateColumn col(const char* name, RateUnit unit) { return { QString::fromLatin1(name), unit }; }

} // namespace

// Both lists are built on the first call and live until the program ends, so the pointers
// findRateColumn returns stay valid. Any table other than Legal gets the tax list.
const std::vector<RateColumn>& rateColumns(RateTable table)
{
    using U = RateUnit;
    static const std::vector<RateColumn> legal { col("SHI", U::Percent), col("SHD", U::Percent), col("SHIGAZI", U::Percent),
        col("SHDGAZI", U::Percent), col("SHDORAN", U::Percent), col("ISSIZI", U::Percent), col("ISSIZD", U::Percent),
        col("STAV", U::Amount), col("STAB", U::Amount), col("AYRDP", U::Amount), col("CYRDP1", U::Amount),
        col("CYRDP2", U::Amount), col("YEMEK", U::Amount), col("YEMEK1", U::Amount), col("SAKDER1", U::Amount),
        col("SAKDER2", U::Amount), col("SAKDER3", U::Amount), col("INDIRIM", U::Amount), col("SENDIKA", U::Percent),
        col("TAK", U::Factor), col("BES", U::Percent), col("FMDUR", U::Code), col("FMHIYEV", U::Factor),
        col("FMCTYEV", U::Factor), col("FMHSYEV", U::Factor), col("FMBYYEV", U::Factor), col("ISKAZ", U::Percent),
        col("ANA", U::Percent), col("HAS", U::Percent), col("HASAC", U::Percent), col("MALYAS", U::Percent),
        col("ISSIZ", U::Percent), col("ILK", U::Amount), col("ORTA", U::Amount), col("YOKUL", U::Amount),
        col("BAYRAM", U::Amount), col("KIDTAV", U::Amount) };
    static const std::vector<RateColumn> tax { col("UST1", U::Amount), col("UST2", U::Amount), col("UST3", U::Amount),
        col("UST4", U::Amount), col("OR1", U::Percent), col("OR2", U::Percent), col("OR3", U::Percent),
        col("OR4", U::Percent), col("DVER", U::PerMille), col("ASUCR", U::Amount), col("BEKOR", U::Percent),
        col("EV1OR", U::Percent), col("EV2OR", U::Percent), col("COC1OR", U::Percent), col("COC2OR", U::Percent),
        col("COC3OR", U::Percent), col("COC4OR", U::Percent), col("COC5OR", U::Percent), col("COC6OR", U::Percent),
        col("AGIUST", U::Amount), col("SOZPERVOR", U::Switch), col("BSKYRDVOR", U::Switch), col("VIDVER", U::Amount),
        col("BASKAN", U::Amount), col("MECLIS", U::Amount), col("ENCUMEN", U::Amount), col("KAZVEROR", U::Switch),
        col("ENCMECVOR", U::Switch) };
    return table == RateTable::Legal ? legal : tax;
}

// Matches the name exactly and case-sensitively, returning null when the table has no such value
// column.
const RateColumn* findRateColumn(RateTable table, const QString& name)
{
    for (const RateColumn& c : rateColumns(table))
        if (c.name == name)
            return &c;
    return nullptr;
}

// The table and its half-year key column are chosen together, so every statement built from them
// names a matching pair.
QString rateTableName(RateTable table) { return table == RateTable::Legal ? QStringLiteral("ISCKANOR") : QStringLiteral("VEROR"); }

QString halfYearColumn(RateTable table) { return table == RateTable::Legal ? QStringLiteral("DNM") : QStringLiteral("DON"); }

RateRows::RateRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

// Returns nothing both when the query fails (error is then not ok) and when no row matches (error
// is ok), so callers check error to tell the two apart. Only the first matching row is read.
std::optional<engine::LegalRates> RateRows::legal(const QString& year, const QString& halfYear, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT * FROM ISCKANOR WHERE YIL=? AND DNM=?"), { year, halfYear });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return legalRates(q);
}

std::optional<engine::TaxRates> RateRows::tax(const QString& year, const QString& halfYear, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT * FROM VEROR WHERE YIL=? AND DON=?"), { year, halfYear });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return taxRates(q);
}

// A null KIDTAV gives nothing, and so does a stored value that is not above zero: 0 gives nothing,
// and 12000 gives 12000.
std::optional<core::Money> RateRows::severanceCeiling(const QString& year, const QString& halfYear, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT KIDTAV FROM ISCKANOR WHERE YIL=? AND DNM=?"), { year, halfYear });
    if (!error.ok() || !q.next() || q.value(0).isNull())
        return std::nullopt;
    const core::Money ceiling = moneyOf(q.value(0));
    return ceiling > core::Money {} ? std::optional(ceiling) : std::nullopt;
}

Error RateRows::periods(const QString& year, Table& legal, Table& tax) const
{
    // An empty year drops the filter entirely and returns every period of both tables. Otherwise
    // the single year value is bound into both statements.
    const QString where = year.isEmpty() ? QString() : QStringLiteral(" WHERE YIL=?");
    const QVariantList values = year.isEmpty() ? QVariantList {} : QVariantList { year };
    Error error = readTable(m_db, QStringLiteral("SELECT * FROM ISCKANOR") + where + QStringLiteral(" ORDER BY YIL, DNM"), values, legal);
    // The tax table is read only when the legal one was read without error, so the first error is
    // the one returned.
    if (error.ok())
        error = readTable(m_db, QStringLiteral("SELECT * FROM VEROR") + where + QStringLiteral(" ORDER BY YIL, DON"), values, tax);
    return error;
}

// Clears both outputs before querying, so on an error or a missing row the caller gets empty
// values and found false.
Error RateRows::readPeriod(RateTable table, const QString& year, const QString& halfYear, RateValues& values, bool& found) const
{
    values.clear();
    found = false;
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT * FROM %1 WHERE YIL=? AND %2=?").arg(rateTableName(table), halfYearColumn(table)),
        { year, halfYear });
    if (!error.ok() || !q.next())
        return error;
    found = true;
    // Only catalogue columns are copied; any other column of the stored row is left out of the
    // map.
    for (const RateColumn& c : rateColumns(table)) {
        const QVariant v = q.value(c.name);
        // A null stays a null QVariant, so an unentered value can be told apart from 0.
        if (v.isNull())
            values.insert(c.name, QVariant());
        else if (c.unit == RateUnit::Code)
            values.insert(c.name, v.toString().trimmed());
        else if (c.unit == RateUnit::Switch)
            values.insert(c.name, v.toInt());
        else if (c.unit == RateUnit::Factor)
            values.insert(c.name, QVariant::fromValue(core::Factor::fromDouble(v.toDouble())));
        else
            values.insert(c.name, QVariant::fromValue(moneyOf(v)));
    }
    return {};
}

// Reuses the catalogue's order for the column list, so the SQL text never depends on the order of
// the map's keys.
Error RateRows::writePeriod(RateTable table, const QString& year, const QString& halfYear, const RateValues& values, bool& inserted)
{
    inserted = false;
    QStringList names;
    QVariantList bound;
    for (const RateColumn& c : rateColumns(table))
        if (values.contains(c.name)) {
            names << c.name;
            bound << values.value(c.name);
        }
    // A key that is not in the catalogue is not copied into names, so the counts differ and
    // nothing is written. For example, {SHI, XYZ} gives one name against two keys.
    if (names.size() != values.size())
        return Error::other(QStringLiteral("%1: bilinmeyen sütun").arg(rateTableName(table)));
    const QString half = halfYearColumn(table);
    QSqlQuery q(m_db);
    if (!names.isEmpty()) {
        Error error = execute(q,
            QStringLiteral("UPDATE %1 SET %2=? WHERE YIL=? AND %3=?").arg(rateTableName(table), names.join(QStringLiteral("=?, ")), half),
            bound + QVariantList { year, halfYear });
        // When the UPDATE touched a row, the period existed and the write is complete, with
        // inserted left false; otherwise the code goes on to insert.
        if (!error.ok() || q.numRowsAffected() > 0)
            return error;
    } else {
        // With no columns to set there is no UPDATE whose row count could show whether the row
        // exists, so readPeriod is used to check it.
        bool found = false;
        RateValues stored;
        if (Error error = readPeriod(table, year, halfYear, stored, found); !error.ok() || found)
            return error;
    }
    // Reaching here means the row was not found, so it is created. Writing only SHI for half-year
    // "1" of the legal table gives INSERT INTO ISCKANOR (YIL, DNM, SHI) VALUES (?, ?, ?), bound as
    // year, "1", then the value.
    inserted = true;
    QStringList columns { QStringLiteral("YIL"), half };
    columns << names;
    return execute(q,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(rateTableName(table), columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        QVariantList { year, halfYear } + bound);
}

} // namespace db
