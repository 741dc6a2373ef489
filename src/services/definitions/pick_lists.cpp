#include "services/definitions/pick_lists.h"

#include <QSqlQuery>

namespace services {

namespace {

    std::vector<CodeName> read(const QSqlDatabase& d, const QString& sql)
    {
        std::vector<CodeName> out;
        QSqlQuery q(d);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            return out;
        while (q.next())
            out.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() });
        return out;
    }

} // namespace

PickLists loadPickLists(const QSqlDatabase& d)
{
    PickLists p;
    p.units = read(d, QStringLiteral("SELECT BKOD, BIRIM, MTUR FROM BIRIM WHERE TUR='I' AND AKTIF='A' ORDER BY BIRIM"));
    p.positions = read(d, QStringLiteral("SELECT PKOD, POZISYON, '' FROM POZISYON ORDER BY PKOD"));
    p.unions = read(d, QStringLiteral("SELECT SENKOD, SENDIKA, '' FROM SENDIKA WHERE TUR='I' ORDER BY SENKOD"));
    p.pensionCompanies = read(d, QStringLiteral("SELECT FKOD, FIRMA, '' FROM BESFIRMA ORDER BY FKOD"));
    return p;
}

} // namespace services
