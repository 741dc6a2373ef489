/*
 * Reads and writes the payroll database's ISCNAKTAN mapping lines and ISCNAKBIL headers, and looks
 * up GIDBUT budget lines in the accounting database. MappingRows works on a whole year: ofYear
 * reads it, and removeYear followed by insert writes it back. MappingListRows narrows the work to
 * one unit, kind and year, and its replaceList deletes that list and reuses MappingRows::insert
 * for the new lines. BudgetLines prepares its two lookups once in the constructor and reruns them
 * on each call, so a prepare failure is stored and returned by every later lookup. None of the
 * writers commit; they rely on the caller's unit of work.
 */
#include "db/mapping_rows.h"

#include "db/query.h"

#include <QSqlError>

namespace db {

MappingRows::MappingRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error MappingRows::ofYear(const QString& year, std::vector<MappingLine>& lines) const
{
    // Cleared before the query runs, so a failed read returns with an empty vector rather than
    // stale lines.
    lines.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,SNO FROM ISCNAKTAN WHERE YIL=? "
                       "ORDER BY BKOD,NAKTUR,SNO"),
        { year });
    if (!error.ok())
        return error;
    // YIL is not selected, so each line's year is taken from the argument.
    while (q.next())
        lines.push_back({ q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
            q.value(8), q.value(9), year });
    return {};
}

Error MappingRows::countOfYear(const QString& year, int& count) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE YIL=?"), { year });
    // The count falls back to 0 when the query fails or yields no row, and the error is still
    // passed back.
    count = error.ok() && q.next() ? q.value(0).toInt() : 0;
    return error;
}

Error MappingRows::removeYear(const QString& year)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("DELETE FROM ISCNAKTAN WHERE YIL=?"), { year });
}

// The statement is prepared once and run once per line. An empty vector runs nothing and returns
// the prepare result. On a failure the earlier inserts stay until the caller's unit of work ends.
Error MappingRows::insert(const std::vector<MappingLine>& lines)
{
    RowStatement insert(m_db);
    Error error = insert.prepare(QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,"
                                                "YIL,SNO) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    for (const MappingLine& l : lines) {
        // Checked before each run, so a prepare failure skips every line.
        if (!error.ok())
            break;
        error = insert.run({ l.bkod, l.naktur, l.hkod, l.bkayno, l.tur, l.dur, l.acik, l.hesap, l.hesapdur, l.yil, l.sno });
    }
    return error;
}

MappingListRows::MappingListRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error MappingListRows::list(int bkod, const QString& naktur, const QString& year, std::vector<MappingLine>& lines) const
{
    // Cleared first, so a failed read leaves no lines.
    lines.clear();
    QSqlQuery q(m_db);
    // Rows without a place in the list come last, in the order they were written.
    const Error error = execute(q,
        QStringLiteral("SELECT BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,SNO FROM ISCNAKTAN "
                       "WHERE BKOD=? AND NAKTUR=? AND YIL=? ORDER BY SNO NULLS LAST, RDB$DB_KEY"),
        { bkod, naktur, year });
    if (!error.ok())
        return error;
    while (q.next())
        lines.push_back({ q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
            q.value(8), q.value(9), year });
    return {};
}

// The lines are taken by value because unit, kind and year are overwritten on the copy. The old
// list is deleted before the new one is inserted, so a failed insert leaves a partial list until
// the caller rolls back.
Error MappingListRows::replaceList(int bkod, const QString& naktur, const QString& year, std::vector<MappingLine> lines)
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("DELETE FROM ISCNAKTAN WHERE BKOD=? AND NAKTUR=? AND YIL=?"), { bkod, naktur, year });
    if (!error.ok())
        return error;
    for (MappingLine& l : lines) {
        l.bkod = bkod;
        l.naktur = naktur;
        l.yil = year;
    }
    // The temporary MappingRows uses the same connection, so the inserts join the same unit of
    // work as the delete.
    return MappingRows(m_db).insert(lines);
}

Error MappingListRows::header(int bkod, const QString& naktur, MappingHeader& h, bool& found) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT ACIK,MUHADI,BKOD0,BKOD1,BKOD2,BKOD3,BKOD4,CKOD,EKLER FROM ISCNAKBIL WHERE BKOD=? AND NAKTUR=?"),
        { bkod, naktur });
    // The header is reset and its keys are set before the found check, so a missing header still
    // carries bkod and naktur.
    h = MappingHeader {};
    h.bkod = bkod;
    h.naktur = naktur;
    found = error.ok() && q.next();
    if (!found)
        return error;
    // Text columns are trimmed. CKOD stays a QVariant so that a null payee remains null, and EKLER
    // is kept untrimmed.
    const auto text = [&](int i) { return q.value(i).toString().trimmed(); };
    h.acik = text(0);
    h.muhadi = text(1);
    h.bkod0 = text(2);
    h.bkod1 = text(3);
    h.bkod2 = text(4);
    h.bkod3 = text(5);
    h.bkod4 = text(6);
    h.ckod = q.value(7);
    h.ekler = q.value(8).toString();
    return {};
}

Error MappingListRows::saveHeader(const MappingHeader& h)
{
    // Empty strings are stored as NULL.
    const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    QSqlQuery q(m_db);
    Error error = execute(q,
        QStringLiteral("UPDATE ISCNAKBIL SET ACIK=?,BKOD0=?,BKOD1=?,BKOD2=?,BKOD3=?,BKOD4=?,CKOD=?,EKLER=? WHERE BKOD=? AND NAKTUR=?"),
        { orNull(h.acik), orNull(h.bkod0), orNull(h.bkod1), orNull(h.bkod2), orNull(h.bkod3), orNull(h.bkod4), h.ckod,
            orNull(h.ekler), h.bkod, h.naktur });
    // The update runs first, and the insert only runs when the update touched no row. MUHADI is
    // written by neither statement.
    if (!error.ok() || q.numRowsAffected() > 0)
        return error;
    QSqlQuery insert(m_db);
    return execute(insert,
        QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,BKOD0,BKOD1,BKOD2,BKOD3,BKOD4,CKOD,EKLER) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        { h.bkod, h.naktur, orNull(h.acik), orNull(h.bkod0), orNull(h.bkod1), orNull(h.bkod2), orNull(h.bkod3), orNull(h.bkod4),
            h.ckod, orNull(h.ekler) });
}

BudgetLines::BudgetLines(const QSqlDatabase& accounting)
    : m_codes(accounting)
    , m_twin(accounting)
{
    // The queries are forward-only and prepared once. The second is not prepared when the first
    // fails, and only the first failure is kept.
    m_codes.setForwardOnly(true);
    m_twin.setForwardOnly(true);
    if (!m_codes.prepare(QStringLiteral("SELECT KKOD,EKOD,FKOD FROM GIDBUT WHERE KAYNO=? AND YIL=?")))
        m_prepareError = Error::fromSql(m_codes.lastError());
    else if (!m_twin.prepare(QStringLiteral("SELECT FIRST 1 KAYNO FROM GIDBUT WHERE KKOD=? AND EKOD=? AND FKOD=? AND YIL=? "
                                            "ORDER BY KAYNO")))
        m_prepareError = Error::fromSql(m_twin.lastError());
}

std::optional<BudgetCodes> BudgetLines::codes(qint64 kayno, int year, Error& error)
{
    if (!m_prepareError.ok()) {
        error = m_prepareError;
        return std::nullopt;
    }
    // Returns nothing on an error or when no row matches; error tells the two cases apart.
    error = executePrepared(m_codes, { kayno, year });
    if (!error.ok() || !m_codes.next())
        return std::nullopt;
    BudgetCodes c { m_codes.value(0).toString(), m_codes.value(1).toString(), m_codes.value(2).toString() };
    // Releases the result so the prepared statement can run again on the next call.
    m_codes.finish();
    return c;
}

std::optional<qint64> BudgetLines::twin(const BudgetCodes& codes, int year, Error& error)
{
    if (!m_prepareError.ok()) {
        error = m_prepareError;
        return std::nullopt;
    }
    // FIRST 1 with ORDER BY KAYNO returns the lowest KAYNO when several lines of the year share
    // the codes.
    error = executePrepared(m_twin, { codes.kkod, codes.ekod, codes.fkod, year });
    if (!error.ok() || !m_twin.next())
        return std::nullopt;
    const qint64 kayno = m_twin.value(0).toLongLong();
    m_twin.finish();
    return kayno;
}

} // namespace db
