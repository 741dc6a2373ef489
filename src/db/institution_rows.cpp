/*
 * Reads the PTANIM settings row into InstitutionSettings through a table that pairs each column
 * name with a function that stores its value, so the SELECT list and the reading order come from
 * one list. It also reads the schema version from the same table, and the dotted institution code
 * from an accounting database's TANIM row. Each read returns none when the statement fails or
 * yields no row, and `error` then holds the statement's result.
 */
#include "db/institution_rows.h"

#include "db/query.h"

#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace db {

namespace {

    using Settings = InstitutionSettings;
    using Read = void (*)(Settings&, const QVariant&);
    // One settings column: its name in the SELECT list and the function that stores its value in
    // the settings.
    struct Column {
        const char* name;
        Read read;
    };

    // Switch columns keep only their first character, so a padded or longer value still gives one
    // letter, and NULL gives an empty one.
    QString letter(const QVariant& v) { return v.toString().left(1); }

    // The settings row's columns: each is named once, with what it fills.
    const std::vector<Column>& settingsColumns()
    {
        // Built once on first use. Its order is both the SELECT order and the order in which
        // values are read back, so adding a column takes one entry here and one field in
        // InstitutionSettings.
        static const std::vector<Column> columns {
            { "CYIL", [](Settings& s, const QVariant& v) { s.cyil = v.toString().left(4); } },
            { "KURUM", [](Settings& s, const QVariant& v) { s.kurum = v.toString(); } },
            { "TUR", [](Settings& s, const QVariant& v) { s.tur = letter(v); } },
            { "FMDUR", [](Settings& s, const QVariant& v) { s.fmdur = letter(v); } },
            { "IKDUR", [](Settings& s, const QVariant& v) { s.ikdur = letter(v); } },
            { "IBORTUR", [](Settings& s, const QVariant& v) { s.ibortur = letter(v); } },
            { "SDUR", [](Settings& s, const QVariant& v) { s.sdur = letter(v); } },
            { "SENGVER", [](Settings& s, const QVariant& v) { s.sengver = letter(v); } },
            { "FMSSKMAT", [](Settings& s, const QVariant& v) { s.fmsskmat = letter(v); } },
            { "ONIZ", [](Settings& s, const QVariant& v) { s.oniz = letter(v); } },
            { "UDUR", [](Settings& s, const QVariant& v) { s.udur = letter(v); } },
            { "IZL", [](Settings& s, const QVariant& v) { s.izl = letter(v); } },
            { "IKESDUR", [](Settings& s, const QVariant& v) { s.ikesdur = letter(v); } },
            { "HBORKESDUR", [](Settings& s, const QVariant& v) { s.hborkesdur = letter(v); } },
            { "ASUCISTISNA", [](Settings& s, const QVariant& v) { s.asucistisna = letter(v); } },
            { "IBKOD", [](Settings& s, const QVariant& v) { s.ibkod = v.toInt(); } },
            { "IODEMEBKOD", [](Settings& s, const QVariant& v) { s.iodemebkod = v.toInt(); } },
            { "GUNSAAT", [](Settings& s, const QVariant& v) { s.gunsaat = core::Money::fromDouble(v.toDouble()); } },
            { "MAIL", [](Settings& s, const QVariant& v) { s.mail = v.toString(); } },
            { "BMAIL", [](Settings& s, const QVariant& v) { s.bmail = v.toString(); } },
            { "NVIUSR", [](Settings& s, const QVariant& v) { s.nviusr = v.toString(); } },
            { "NVIPSWD", [](Settings& s, const QVariant& v) { s.nvipswd = v.toString(); } },
        };
        return columns;
    }

} // namespace

InstitutionRows::InstitutionRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

std::optional<InstitutionSettings> InstitutionRows::settings(Error& error) const
{
    QStringList names;
    for (const Column& c : settingsColumns())
        names << QString::fromLatin1(c.name);
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM PTANIM"));
    // Only the first row is read; any further PTANIM rows are ignored.
    if (!error.ok() || !q.next())
        return std::nullopt;
    InstitutionSettings s;
    int i = 0;
    // `i` walks the same static list that built the SELECT, so value i belongs to column i.
    for (const Column& c : settingsColumns())
        c.read(s, q.value(i++));
    return s;
}

std::optional<QString> InstitutionRows::version(Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT VER FROM PTANIM"));
    if (!error.ok() || !q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

std::optional<QString> accountingInstitutionCode(const QSqlDatabase& accounting, Error& error)
{
    QSqlQuery q(accounting);
    error = execute(q, QStringLiteral("SELECT K1,K2,K3 FROM TANIM"));
    if (!error.ok() || !q.next())
        return std::nullopt;
    // Example: K1 "12", K2 "3" and K3 "45" give "12.3.45"; the parts are joined untrimmed.
    return q.value(0).toString() + u'.' + q.value(1).toString() + u'.' + q.value(2).toString();
}

} // namespace db
