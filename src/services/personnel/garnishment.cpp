/*
 * Works out a worker's garnishment amount for a month from the IKESDUR mode, either showing it or
 * writing it to the worker's unit rows with an audit row, and lists the worker's orders for
 * TFRMICRA through the shared instalment source. shownGarnishment and recomputeGarnishment both go
 * through amountOf and differ only in how mode "D" is read and where the mode comes from.
 */
#include "services/personnel/garnishment.h"

#include "db/child_rows.h"
#include "db/connection.h"
#include "db/garnishment_rows.h"
#include "db/payroll_input_rows.h"
#include "engine/deductions.h"
#include "services/personnel/children.h"
#include "services/shell/audit.h"

namespace services {

using core::Money;

namespace {

    // Turns any negative amount into zero.
    Money notNegative(Money m) { return m > Money {} ? m : Money {}; }

    // The amount of the mode; `byHand` false gives the open instalments for mode "D" as well.
    Money amountOf(const QSqlDatabase& database, const QString& ikesdur, int pkayno, const QString& year, int month,
        bool byHand, db::Error& e)
    {
        // Mode "O" passes the worker's orders of the year and month to ICRAHESAPLA; if the read
        // fails the amount is 0.
        if (ikesdur == QLatin1String("O")) {
            db::PayrollInputRows rows(database);
            const auto orders = rows.garnishments(year, month, e, pkayno);
            return e.ok() ? notNegative(engine::ICRAHESAPLA(orders.value(pkayno)).amount) : Money {};
        }
        Money m;
        // Only the displayed amount in mode "D" reads the standing amount; every other case,
        // including mode "D" when recomputing, sums the open instalments.
        if (byHand && ikesdur == QLatin1String("D")) {
            bool found = false;
            e = db::GarnishmentRows(database).standingAmount(pkayno, m, found);
        } else
            e = db::GarnishmentRows(database).openInstalments(pkayno, m);
        return notNegative(m);
    }

} // namespace

Money shownGarnishment(const QSqlDatabase& database, const QString& ikesdur, int pkayno, const QString& year, int month, QString* error)
{
    db::Error e;
    const Money m = amountOf(database, ikesdur, pkayno, year, month, true, e);
    if (error)
        *error = e.text();
    // On a read error the amount shown is 0 and the error text is handed back.
    return e.ok() ? m : Money {};
}

QString recomputeGarnishment(QSqlDatabase database, Session& session, int pkayno, const QString& year, int month, Money* written)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    db::Error e;
    // Here the mode comes from the session, while shownGarnishment takes it as a parameter.
    const Money amount = amountOf(database, session.ikesdur, pkayno, year, month, false, e);
    int rows = 0;
    if (e.ok())
        e = db::GarnishmentRows(database).setStandingAmount(pkayno, amount, rows);
    if (!e.ok())
        return e.text();
    // The audit row is written only when some unit row was updated, with the amount as Turkish
    // text.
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

// Passes the garnishment table and the message that an İcra record cannot be deleted to the shared
// instalment source.
GarnishmentSource::GarnishmentSource(QSqlDatabase database, Session& session, int pkayno)
    : InstalmentItemSource(std::move(database), session, pkayno, db::InstalmentTable::Garnishment,
        QStringLiteral("DİKKAT! İcra kaydı silinemez; Durumu \"Tamamlandı\" yapınız."))
{
}

db::Error GarnishmentSource::listed(std::vector<db::InstalmentItem>& items)
{
    // m_all decides whether completed orders are listed too.
    return db::GarnishmentRows(database()).ofWorker(m_pkayno, m_all, items);
}

GarnishmentWorker garnishmentWorker(const QSqlDatabase& database, int pkayno, QString* error)
{
    GarnishmentWorker w;
    bool found = false;
    // On success the error text is set empty; whether or not a person was found, the name and
    // number come as personHeader left them.
    const db::Error e = db::personHeader(database, pkayno, w.name, w.tckno, found);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return w;
}

} // namespace services
