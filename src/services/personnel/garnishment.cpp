#include "services/personnel/garnishment.h"

#include "db/connection.h"
#include "db/garnishment_rows.h"
#include "db/payroll_input_rows.h"
#include "engine/deductions.h"
#include "services/personnel/children.h"
#include "services/shell/audit.h"

#include <QSqlField>

namespace services {

using core::Money;

namespace {

    db::GarnishmentRow rowOf(const Record& r, int pkayno)
    {
        db::GarnishmentRow g;
        g.pkayno = pkayno;
        g.harno = r.value(QStringLiteral("HARNO")).toInt();
        g.bastar = dateOfText(r.value(QStringLiteral("BASTAR")).toString());
        g.acik = r.value(QStringLiteral("ACIK")).toString().trimmed().left(60);
        g.tutar = moneyOf(r.value(QStringLiteral("TUTAR")));
        g.kestut = moneyOf(r.value(QStringLiteral("KESTUT")));
        g.dur = r.value(QStringLiteral("DUR")).toString().trimmed() == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("D");
        return g;
    }

    Money notNegative(Money m) { return m > Money {} ? m : Money {}; }

    // The amount of the mode; `byHand` false gives the open instalments for mode "D" as well.
    Money amountOf(const QSqlDatabase& database, const QString& ikesdur, int pkayno, const QString& year, int month,
        bool byHand, db::Error& e)
    {
        if (ikesdur == QLatin1String("O")) {
            db::PayrollInputRows rows(database);
            const auto orders = rows.garnishments(year, month, e, pkayno);
            return e.ok() ? notNegative(engine::ICRAHESAPLA(orders.value(pkayno)).amount) : Money {};
        }
        Money m;
        if (byHand && ikesdur == QLatin1String("D")) {
            bool found = false;
            e = db::GarnishmentRows(database).standingAmount(pkayno, m, found);
        } else
            e = db::GarnishmentRows(database).openInstalments(pkayno, m);
        return notNegative(m);
    }

} // namespace

GarnishmentTotals garnishmentTotals(const QSqlDatabase& database, int pkayno, QString* error)
{
    GarnishmentTotals t;
    const db::Error e = db::GarnishmentRows(database).totals(pkayno, t.total, t.paid);
    t.total = notNegative(t.total);
    t.paid = notNegative(t.paid);
    if (error)
        *error = e.text();
    return t;
}

Money shownGarnishment(const QSqlDatabase& database, const QString& ikesdur, int pkayno, const QString& year, int month, QString* error)
{
    db::Error e;
    const Money m = amountOf(database, ikesdur, pkayno, year, month, true, e);
    if (error)
        *error = e.text();
    return e.ok() ? m : Money {};
}

QString recomputeGarnishment(QSqlDatabase database, Session& session, int pkayno, const QString& year, int month, Money* written)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    db::Error e;
    const Money amount = amountOf(database, session.ikesdur, pkayno, year, month, false, e);
    int rows = 0;
    if (e.ok())
        e = db::GarnishmentRows(database).setStandingAmount(pkayno, amount, rows);
    if (!e.ok())
        return e.text();
    if (rows > 0) {
        session.audit.bolum = QStringLiteral("İSC-BORBİL");
        session.audit.tur = QStringLiteral("D");
        session.audit.kayno1 = pkayno;
        session.audit.kayno2 = 0;
        session.audit.acik = QStringLiteral("İcra Kesintisi: %1").arg(QString::fromStdString(core::toTurkishText(amount)));
        if (const QString failure = IZLKAYIT(database, session); !failure.isEmpty())
            return failure;
    }
    if (const QString failure = work.commit(); !failure.isEmpty())
        return failure;
    if (written)
        *written = amount;
    return {};
}

GarnishmentSource::GarnishmentSource(QSqlDatabase database, Session& session, int pkayno)
    : TableSource(std::move(database), session)
    , m_pkayno(pkayno)
{
}

Record GarnishmentSource::blank() const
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
    add("DUR", QMetaType::QString, QStringLiteral("D")); // a new order is "Devam Ediyor"
    return r;
}

QStringList GarnishmentSource::keyFields() const { return { QStringLiteral("PKAYNO"), QStringLiteral("HARNO") }; }

db::Error GarnishmentSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<db::GarnishmentRow> read;
    const db::Error e = db::GarnishmentRows(database()).ofWorker(m_pkayno, m_all, read);
    if (!e.ok())
        return e;
    for (const db::GarnishmentRow& g : read) {
        Record r = blank();
        r.setValue(QStringLiteral("HARNO"), g.harno);
        r.setValue(QStringLiteral("BASTAR"), textOfDate(g.bastar));
        r.setValue(QStringLiteral("ACIK"), g.acik);
        r.setValue(QStringLiteral("TUTAR"), moneyValue(g.tutar));
        r.setValue(QStringLiteral("KESTUT"), moneyValue(g.kestut));
        r.setValue(QStringLiteral("DUR"), g.dur);
        rows.push_back(r);
    }
    return {};
}

// An order without a positive total used to vanish without a word; now it is named and stays to be mended.
QString GarnishmentSource::check(const Record& row) const
{
    if (moneyOf(row.value(QStringLiteral("TUTAR"))) <= Money {})
        return kOrderAmountMissing;
    if (moneyOf(row.value(QStringLiteral("KESTUT"))) < Money {})
        return kOrderInstalmentNegative;
    const QString date = row.value(QStringLiteral("BASTAR")).toString().trimmed();
    if (!date.isEmpty() && !dateOfText(date).isValid())
        return kOrderDateWrong;
    return {};
}

db::Error GarnishmentSource::insertRow(Record& row)
{
    db::GarnishmentRow g = rowOf(row, m_pkayno);
    const db::Error e = db::GarnishmentRows(database()).insert(g);
    if (e.ok())
        row.setValue(QStringLiteral("HARNO"), g.harno);
    return e;
}

db::Error GarnishmentSource::updateRow(const Record& before, const Record& after)
{
    db::GarnishmentRow g = rowOf(after, m_pkayno);
    g.harno = before.value(QStringLiteral("HARNO")).toInt();
    bool found = false;
    const db::Error e = db::GarnishmentRows(database()).update(g, found);
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error GarnishmentSource::removeRow(const Record&)
{
    return db::Error::other(QStringLiteral("DİKKAT! İcra kaydı silinemez; Durumu \"Tamamlandı\" yapınız."));
}

} // namespace services
