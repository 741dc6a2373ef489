/*
 * Reads one worker's overview from the payroll database through three independent functions. Each
 * runs one parameterised statement keyed by PKAYNO and copies the result into plain structs,
 * trimming text columns. The identity read reports a missing record through `found`. The two list
 * reads clear their output first, so a failed statement leaves the list empty. None depends on
 * another's result, so they can be called in any order.
 */
#include "db/worker_overview_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

Error workerIdentity(const QSqlDatabase& database, int pkayno, WorkerIdentity& identity, bool& found)
{
    QSqlQuery q(database);
    const Error error = execute(q,
        QStringLiteral("SELECT PKAYNO, TCKNO, ADI, SOYADI, BABA, ANA, DYER, CINS, SSN, DTAR, IGTAR, ICTAR FROM SICIL WHERE PKAYNO=?"),
        { pkayno });
    // `found` is false both when the statement fails and when no record matches; the returned
    // error tells the two apart.
    found = error.ok() && q.next();
    // Reset before the check, so a missing record leaves defaults rather than the values of an
    // earlier call.
    identity = {};
    if (!found)
        return error;
    const auto text = [&q](int i) { return q.value(i).toString().trimmed(); };
    identity.pkayno = q.value(0).toInt();
    identity.tckno = text(1);
    identity.adi = text(2);
    identity.soyadi = text(3);
    identity.baba = text(4);
    identity.ana = text(5);
    identity.dyer = text(6);
    identity.cins = text(7);
    identity.ssn = text(8);
    identity.dtar = q.value(9).toDate();
    identity.igtar = q.value(10).toDate();
    identity.ictar = q.value(11).toDate();
    return error;
}

Error workerUnitRows(const QSqlDatabase& database, int pkayno, std::vector<WorkerUnitRow>& rows)
{
    rows.clear();
    QSqlQuery q(database);
    // Both joins are LEFT and BIRIM is matched only on its TUR 'I' rows, so a unit row whose unit
    // or position is gone still appears, with an empty name.
    const Error error = execute(q,
        QStringLiteral("SELECT W.BKOD, B.BIRIM, W.PKOD, W.UKOD, P.POZISYON, W.YEVMIYE, W.KIDEM, W.MDUR FROM ISCBORBIL W "
                       "LEFT JOIN BIRIM B ON (B.BKOD=W.BKOD AND B.TUR='I') LEFT JOIN POZISYON P ON (P.PKOD=W.UKOD) "
                       "WHERE W.PKAYNO=? ORDER BY W.BKOD"),
        { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toInt(),
            q.value(4).toString().trimmed(), moneyOf(q.value(5)), q.value(6).toDouble(), q.value(7).toString().trimmed() });
    return {};
}

Error workerPayrollRows(const QSqlDatabase& database, int pkayno, std::vector<WorkerPayrollRow>& rows)
{
    rows.clear();
    QSqlQuery q(database);
    // YIL is text, so the descending order is by string; the trimmed value goes into `yil`.
    const Error error = execute(q,
        QStringLiteral("SELECT BKOD, YIL, AY, TUR, GELTOP, KESTOP, NET, SIGHD, ISSIZD FROM ISCMAAS WHERE PKAYNO=? "
                       "ORDER BY YIL DESC, AY DESC, TUR, BKOD"),
        { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toString().trimmed(),
            moneyOf(q.value(4)), moneyOf(q.value(5)), moneyOf(q.value(6)), moneyOf(q.value(7)), moneyOf(q.value(8)) });
    return {};
}

} // namespace db
