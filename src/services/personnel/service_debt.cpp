#include "services/personnel/service_debt.h"

#include "db/service_debt_rows.h"
#include "services/personnel/children.h"

#include <QSqlField>

namespace services {

using core::Money;

namespace {

    db::ServiceDebtRow rowOf(const Record& r, int pkayno)
    {
        db::ServiceDebtRow d;
        d.pkayno = pkayno;
        d.harno = r.value(QStringLiteral("HARNO")).toInt();
        d.bastar = dateOfText(r.value(QStringLiteral("BASTAR")).toString());
        d.acik = r.value(QStringLiteral("ACIK")).toString().trimmed().left(60);
        d.tutar = moneyOf(r.value(QStringLiteral("TUTAR")));
        d.kestut = moneyOf(r.value(QStringLiteral("KESTUT")));
        d.dur = r.value(QStringLiteral("DUR")).toString().trimmed() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("D");
        return d;
    }

    Money notNegative(Money m) { return m > Money {} ? m : Money {}; }

} // namespace

ServiceDebtTotals serviceDebtTotals(const QSqlDatabase& database, int pkayno, QString* error)
{
    ServiceDebtTotals t;
    const db::Error e = db::ServiceDebtRows(database).totals(pkayno, t.total, t.paid);
    t.total = notNegative(t.total);
    t.paid = notNegative(t.paid);
    if (error)
        *error = e.text();
    return t;
}

ServiceDebtSource::ServiceDebtSource(QSqlDatabase database, Session& session, int pkayno)
    : TableSource(std::move(database), session)
    , m_pkayno(pkayno)
{
}

Record ServiceDebtSource::blank() const
{
    Record r;
    const auto add = [&r](const char* name, QMetaType::Type type, const QVariant& value) {
        QSqlField f(QString::fromLatin1(name), QMetaType(type));
        f.setValue(value);
        r.append(f);
    };
    add("PKAYNO", QMetaType::Int, m_pkayno);
    add("HARNO", QMetaType::Int, 0);
    add("BASTAR", QMetaType::QString, QString());
    add("ACIK", QMetaType::QString, QString());
    add("TUTAR", QMetaType::LongLong, qlonglong(0));
    add("KESTUT", QMetaType::LongLong, qlonglong(0));
    add("DUR", QMetaType::QString, QStringLiteral("D")); // a new item is running
    return r;
}

QStringList ServiceDebtSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("HARNO") }; }

bool ServiceDebtSource::untouched(const Record& r)
{
    return r.value(QStringLiteral("BASTAR")).toString().trimmed().isEmpty() && r.value(QStringLiteral("ACIK")).toString().trimmed().isEmpty()
        && moneyOf(r.value(QStringLiteral("TUTAR"))).isZero() && moneyOf(r.value(QStringLiteral("KESTUT"))).isZero();
}

db::Error ServiceDebtSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<db::ServiceDebtRow> read;
    const db::Error e = db::ServiceDebtRows(database()).running(m_pkayno, read);
    if (!e.ok())
        return e;
    for (const db::ServiceDebtRow& d : read) {
        Record r = blank();
        r.setValue(QStringLiteral("HARNO"), d.harno);
        r.setValue(QStringLiteral("BASTAR"), textOfDate(d.bastar));
        r.setValue(QStringLiteral("ACIK"), d.acik);
        r.setValue(QStringLiteral("TUTAR"), moneyValue(d.tutar));
        r.setValue(QStringLiteral("KESTUT"), moneyValue(d.kestut));
        r.setValue(QStringLiteral("DUR"), d.dur);
        rows.push_back(r);
    }
    return {};
}

QString ServiceDebtSource::check(const Record& row) const
{
    if (moneyOf(row.value(QStringLiteral("TUTAR"))) <= Money {})
        return kServiceDebtAmountMissing;
    if (moneyOf(row.value(QStringLiteral("KESTUT"))) < Money {})
        return QStringLiteral("DİKKAT.. Aylık Kesinti Eksi Olamaz");
    const QString date = row.value(QStringLiteral("BASTAR")).toString().trimmed();
    if (!date.isEmpty() && !dateOfText(date).isValid())
        return QStringLiteral("DİKKAT! Başlama Tarihi Hatalı..");
    return {};
}

db::Error ServiceDebtSource::insertRow(Record& row)
{
    db::ServiceDebtRow d = rowOf(row, m_pkayno);
    const db::Error e = db::ServiceDebtRows(database()).insert(d);
    if (e.ok())
        row.setValue(QStringLiteral("HARNO"), d.harno);
    return e;
}

db::Error ServiceDebtSource::updateRow(const Record& before, const Record& after)
{
    db::ServiceDebtRow d = rowOf(after, m_pkayno);
    d.harno = before.value(QStringLiteral("HARNO")).toInt();
    bool found = false;
    const db::Error e = db::ServiceDebtRows(database()).update(d, found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error ServiceDebtSource::removeRow(const Record&)
{
    return db::Error::other(QStringLiteral("DİKKAT! Borçlanma kaydı silinemez; Durumu \"Tamamlandı\" yapınız."));
}

} // namespace services
