#include "db/rate_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {

    // The DOUBLE PRECISION columns meet the exact types here.
    core::Money amount(const QSqlQuery& q, const char* column) { return core::Money::fromDouble(q.value(QLatin1String(column)).toDouble()); }
    engine::Rate percent(const QSqlQuery& q, const char* column) { return engine::Rate::percent(q.value(QLatin1String(column)).toDouble()); }
    char code(const QSqlQuery& q, const char* column)
    {
        const QString s = q.value(QLatin1String(column)).toString();
        return s.isEmpty() ? ' ' : static_cast<char>(s.at(0).toLatin1());
    }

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
        r.sakder = { amount(q, "SAKDER1"), amount(q, "SAKDER2"), amount(q, "SAKDER3") };
        r.indirim = amount(q, "INDIRIM");
        r.ayrdp = amount(q, "AYRDP");
        r.cyrdp1 = amount(q, "CYRDP1");
        r.cyrdp2 = amount(q, "CYRDP2");
        r.yemek = amount(q, "YEMEK");
        r.yemek1 = amount(q, "YEMEK1");
        r.sendika = percent(q, "SENDIKA");
        r.tak = amount(q, "TAK");
        r.fmHiYev = amount(q, "FMHIYEV");
        r.fmHsYev = amount(q, "FMHSYEV");
        r.fmByYev = amount(q, "FMBYYEV");
        r.fmCtYev = amount(q, "FMCTYEV");
        r.fmDur = code(q, "FMDUR");
        return r;
    }

    engine::TaxRates taxRates(const QSqlQuery& q)
    {
        engine::TaxRates r;
        r.ust = { amount(q, "UST1"), amount(q, "UST2"), amount(q, "UST3"), amount(q, "UST4") };
        r.oran = { percent(q, "OR1"), percent(q, "OR2"), percent(q, "OR3"), percent(q, "OR4") };
        r.dver = engine::Rate::perMille(q.value(QStringLiteral("DVER")).toDouble());
        r.asucr = amount(q, "ASUCR");
        r.bekor = percent(q, "BEKOR");
        r.ev1or = percent(q, "EV1OR");
        r.ev2or = percent(q, "EV2OR");
        r.cocOr = { percent(q, "COC1OR"), percent(q, "COC2OR"), percent(q, "COC3OR"), percent(q, "COC4OR"),
            percent(q, "COC5OR"), percent(q, "COC6OR") };
        r.agiust = amount(q, "AGIUST");
        r.sozPerVor = q.value(QStringLiteral("SOZPERVOR")).toInt() == 1;
        r.bskYrdVor = q.value(QStringLiteral("BSKYRDVOR")).toInt() == 1;
        return r;
    }

} // namespace

RateRows::RateRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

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

Error RateRows::periods(const QString& year, Table& legal, Table& tax) const
{
    const QString where = year.isEmpty() ? QString() : QStringLiteral(" WHERE YIL=?");
    const QVariantList values = year.isEmpty() ? QVariantList {} : QVariantList { year };
    Error error = readTable(m_db, QStringLiteral("SELECT * FROM ISCKANOR") + where + QStringLiteral(" ORDER BY YIL, DNM"), values, legal);
    if (error.ok())
        error = readTable(m_db, QStringLiteral("SELECT * FROM VEROR") + where + QStringLiteral(" ORDER BY YIL, DON"), values, tax);
    return error;
}

} // namespace db
