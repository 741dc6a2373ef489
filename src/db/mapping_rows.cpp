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
    lines.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,SNO FROM ISCNAKTAN WHERE YIL=? "
                       "ORDER BY BKOD,NAKTUR,SNO"),
        { year });
    if (!error.ok())
        return error;
    while (q.next())
        lines.push_back({ q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
            q.value(8), q.value(9), year });
    return {};
}

Error MappingRows::countOfYear(const QString& year, int& count) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE YIL=?"), { year });
    count = error.ok() && q.next() ? q.value(0).toInt() : 0;
    return error;
}

Error MappingRows::removeYear(const QString& year)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("DELETE FROM ISCNAKTAN WHERE YIL=?"), { year });
}

Error MappingRows::insert(const std::vector<MappingLine>& lines)
{
    RowStatement insert(m_db);
    Error error = insert.prepare(QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,"
                                                "YIL,SNO) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    for (const MappingLine& l : lines) {
        if (!error.ok())
            break;
        error = insert.run({ l.bkod, l.naktur, l.hkod, l.bkayno, l.tur, l.dur, l.acik, l.hesap, l.hesapdur, l.yil, l.sno });
    }
    return error;
}

BudgetLines::BudgetLines(const QSqlDatabase& accounting)
    : m_codes(accounting)
    , m_twin(accounting)
{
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
    error = executePrepared(m_codes, { kayno, year });
    if (!error.ok() || !m_codes.next())
        return std::nullopt;
    BudgetCodes c { m_codes.value(0).toString(), m_codes.value(1).toString(), m_codes.value(2).toString() };
    m_codes.finish();
    return c;
}

std::optional<qint64> BudgetLines::twin(const BudgetCodes& codes, int year, Error& error)
{
    if (!m_prepareError.ok()) {
        error = m_prepareError;
        return std::nullopt;
    }
    error = executePrepared(m_twin, { codes.kkod, codes.ekod, codes.fkod, year });
    if (!error.ok() || !m_twin.next())
        return std::nullopt;
    const qint64 kayno = m_twin.value(0).toLongLong();
    m_twin.finish();
    return kayno;
}

} // namespace db
