/*
 * Describes the PTANIM columns that the institution settings screen may edit, each with its kind
 * and, for text, its width, and reads or writes them as a map keyed by column name. Reading
 * selects every listed column from one row. Writing changes only the keys that are present, and
 * inserts the row when the table is empty. Small lookups fill the screen's province, district and
 * worker-unit choices as code and trimmed name pairs.
 */
#include "db/institution_settings_rows.h"

#include "core/windows1254.h"

#include "db/query.h"

#include <QSqlQuery>
#include <QStringList>

namespace db {

namespace {
    using K = SettingsColumn::Kind;
}

const std::vector<SettingsColumn>& institutionSettingsColumns()
{
    // Built once on first use; this order fixes the SELECT list in read and the order of bound
    // values in write. Only text columns give a width; the other kinds keep 0.
    static const std::vector<SettingsColumn> columns {
        { "KURUM", K::Text, 50 }, { "KKOD", K::Integer }, { "ILKOD", K::SmallInt }, { "ILCEKOD", K::SmallInt },
        { "ADRES", K::Text, 100 }, { "VERNO", K::Text, 20 }, { "CYIL", K::Text, 4 }, { "SADI", K::Text, 50 },
        { "SKOD", K::Integer }, { "BADI", K::Text, 50 }, { "BKOD", K::Integer }, { "IBKOD", K::SmallInt },
        { "IODEMEBKOD", K::SmallInt }, { "FMDUR", K::Text, 1 }, { "IKDUR", K::Text, 1 }, { "FRDUR", K::Text, 1 },
        { "IKESDUR", K::Text, 1 }, { "HBORKESDUR", K::Text, 1 }, { "IBORTUR", K::Text, 1 }, { "ONIZ", K::Text, 1 },
        { "UDUR", K::Text, 1 }, { "IZL", K::Text, 1 }, { "MHOST", K::Text, 50 }, { "MAIL", K::Text, 50 },
        { "ISSN", K::Text, 26 }, { "KONTNO", K::SmallInt }, { "ARACINO", K::Text, 3 }, { "BLGTUR", K::Text, 2 },
        { "BLGMAH", K::Text, 1 }, { "KANUN", K::Text, 5 }, { "TEHSNF", K::Text, 1 }, { "TEHDER", K::Text, 1 },
        { "UNITEKOD", K::Text, 2 }, { "EUNITEKOD", K::Text, 2 }, { "SICM", K::Text, 1 }, { "SICIK", K::Text, 5 },
        { "SBKOD", K::Text, 15 }, { "SICSN", K::Text, 7 }, { "CD", K::Text, 2 }, { "SDUR", K::Text, 1 },
        { "NVIUSR", K::Text, 25 }, { "NVIPSWD", K::Text, 25 }, { "FMSSKMAT", K::Text, 1 }, { "FARKSSKMAT", K::Text, 1 },
        { "IKRSSKMAT", K::Text, 1 }, { "SENGVER", K::Text, 1 }, { "ASUCISTISNA", K::Text, 1 },
        { "GUNSAAT", K::Number }, { "TTBA", K::Text, 25 }, { "BMAIL", K::Text, 100 }, { "DMAIL", K::Text, 100 }, { "ABORAN", K::Number },
        { "KMUSNO", K::Text, 15 },
        { "KHESNO", K::Text, 15 }, { "BDTUR", K::Text, 1 },
    };
    return columns;
}

// A linear search by exact, case-sensitive name; returns nullptr for a column not edited here.
const SettingsColumn* institutionSettingsColumn(const QString& name)
{
    for (const SettingsColumn& c : institutionSettingsColumns())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Converts to UTF-32 so that each code point, including those outside the basic plane, is checked
// on its own.
bool fitsWin1254(const QString& text) { return core::fitsWindows1254(text.toStdU32String()); }

InstitutionSettingsRows::InstitutionSettingsRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error InstitutionSettingsRows::read(QVariantMap& values, bool& found) const
{
    values.clear();
    found = false;
    QStringList names;
    for (const SettingsColumn& c : institutionSettingsColumns())
        names << QString::fromLatin1(c.name);
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT FIRST 1 %1 FROM PTANIM").arg(names.join(u',')));
    if (!error.ok())
        return error;
    // With no row, every column still gets a key holding an invalid QVariant, so the map always
    // lists every edited column.
    found = q.next();
    for (int i = 0; i < names.size(); ++i) {
        QVariant v = found ? q.value(i) : QVariant();
        // A NULL arrives as a typed null; it becomes an invalid QVariant, so callers test for one
        // kind of empty.
        if (v.isNull())
            v = QVariant();
        else if (institutionSettingsColumns()[size_t(i)].kind == K::Text)
            v = v.toString().trimmed();
        values.insert(names.at(i), v);
    }
    return {};
}

Error InstitutionSettingsRows::write(const QVariantMap& values)
{
    QStringList names;
    QVariantList bound;
    for (const SettingsColumn& c : institutionSettingsColumns()) {
        const QString name = QString::fromLatin1(c.name);
        if (!values.contains(name))
            continue;
        names << name;
        const QVariant v = values.value(name);
        // An invalid value stands for NULL and is bound as a typed null: a string for text
        // columns, and a double for every numeric kind, SmallInt and Integer included.
        bound << (v.isValid() ? v : QVariant(QMetaType(c.kind == K::Text ? QMetaType::QString : QMetaType::Double)));
    }
    // A map that names no edited column writes nothing and returns success.
    if (names.isEmpty())
        return {};
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM PTANIM"));
    if (!error.ok())
        return error;
    const int rows = q.next() ? q.value(0).toInt() : 0;
    // With no row yet, only the named columns are inserted; the others get whatever the table
    // gives unnamed columns.
    if (rows == 0) {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        return execute(q, QStringLiteral("INSERT INTO PTANIM (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), bound);
    }
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral("=?");
    // The UPDATE has no WHERE clause, so it changes every PTANIM row. `bound` is in the same order
    // as `names`.
    return execute(q, QStringLiteral("UPDATE PTANIM SET %1").arg(sets.join(u',')), bound);
}

std::vector<CodeName> InstitutionSettingsRows::list(const QString& sql, const QVariantList& values, Error& error) const
{
    std::vector<CodeName> out;
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    if (!error.ok())
        return out;
    while (q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), {} });
    return out;
}

std::vector<CodeName> InstitutionSettingsRows::provinces(Error& error) const
{
    // Sorted by name with the PXW_TURK collation, so Turkish letters fall in Turkish alphabetical
    // order.
    return list(QStringLiteral("SELECT ILKOD, ILADI FROM IL ORDER BY ILADI COLLATE PXW_TURK"), {}, error);
}

std::vector<CodeName> InstitutionSettingsRows::districts(int province, Error& error) const
{
    return list(QStringLiteral("SELECT ILCEKOD, ILCE FROM ILCE WHERE ILKOD=? ORDER BY ILCE COLLATE PXW_TURK"), { province }, error);
}

std::vector<CodeName> InstitutionSettingsRows::workerUnits(Error& error) const
{
    return list(QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I' ORDER BY BIRIM COLLATE PXW_TURK"), {}, error);
}

} // namespace db
