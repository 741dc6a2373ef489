#include "reports/payroll/payroll_print.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/rate_rows.h"
#include "services/shell/calendar.h"
#include "services/payroll/payroll_record.h"

#include <QSqlQuery>

namespace reports {

namespace {

    bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error)
    {
        const QString failure = db::run(q, sql, values);
        if (!failure.isEmpty() && error && error->isEmpty())
            *error = failure;
        return failure.isEmpty();
    }

    std::array<QString, 10> earningNames(const QSqlDatabase& d, const QString& ptur, QString* error)
    {
        std::array<QString, 10> names;
        QSqlQuery q(d);
        if (exec(q, QStringLiteral("SELECT HNO,ADI FROM ISCHESTUR WHERE DUR='V' AND HNO>4 AND PTUR=?"),
                { ptur }, error))
            while (q.next()) {
                const int slot = q.value(0).toInt() - 4;
                if (slot >= 1 && slot <= 10)
                    names[static_cast<size_t>(slot - 1)] = q.value(1).toString().trimmed();
            }
        return names;
    }

    std::array<QString, 5> deductionNames(const QSqlDatabase& d, QString* error)
    {
        std::array<QString, 5> names;
        QSqlQuery q(d);
        if (exec(q, QStringLiteral("SELECT HARNO,KESADI FROM ISCKES WHERE AKTIF='E'"), {}, error))
            while (q.next()) {
                const int slot = q.value(0).toInt();
                if (slot >= 1 && slot <= 5)
                    names[static_cast<size_t>(slot - 1)] = q.value(1).toString().trimmed();
            }
        return names;
    }

    QHash<int, QString> positionNames(const QSqlDatabase& d)
    {
        QHash<int, QString> names;
        QSqlQuery q(d);
        if (exec(q, QStringLiteral("SELECT PKOD,POZISYON FROM POZISYON"), {}, nullptr))
            while (q.next())
                names.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
        return names;
    }

} // namespace

QString PayrollPrint::title() const
{
    if (source == PayrollSource::Archive && !archiveTitle.isEmpty())
        return archiveTitle;
    return unit.title.trimmed().isEmpty() ? QStringLiteral("İŞÇİ ÜCRET BORDROSU") : unit.title.trimmed();
}

QString PayrollPrint::earningName(const Record& row, int slot) const
{
    if (fromStoredRows())
        return row.text(QStringLiteral("KAZA%1").arg(slot));
    const auto& names = row.text(QStringLiteral("MTUR")) == QLatin1String("N") ? earningsN : earningsS;
    return names[static_cast<size_t>(slot - 1)];
}

QString PayrollPrint::deductionName(const Record& row, int slot) const
{
    if (fromStoredRows())
        return row.text(QStringLiteral("KESA%1").arg(slot));
    return deductions[static_cast<size_t>(slot - 1)];
}

QString PayrollPrint::columnEarningName(int slot) const
{
    if (fromStoredRows())
        return rows.isEmpty() ? QString() : earningName(rows.at(0), slot);
    return (columnKind == 'N' ? earningsN : earningsS)[static_cast<size_t>(slot - 1)];
}

QString PayrollPrint::columnDeductionName(int slot) const
{
    if (fromStoredRows())
        return rows.isEmpty() ? QString() : deductionName(rows.at(0), slot);
    return deductions[static_cast<size_t>(slot - 1)];
}

QString payrollKindName(const QString& tur)
{
    if (tur == QLatin1String("2"))
        return QStringLiteral("FARK");
    if (tur == QLatin1String("3"))
        return QStringLiteral("İKRAMİYE");
    if (tur == QLatin1String("4"))
        return QStringLiteral("MESAİ");
    return QStringLiteral("MAAŞ");
}

QString periodText(const QString& year, int month)
{
    if (month < 1 || month > 12)
        return year;
    return services::monthName(month) + u' ' + year;
}

RowSet computedRows(const QSqlDatabase& database, const services::PayrollInputs& inputs, int only)
{
    RowSet rows;
    const QHash<int, QString> positions = positionNames(database);
    for (const services::WorkerEntry& w : inputs.workers()) {
        if (only != 0 && w.pkayno != only)
            continue;
        const db::RowValues record = services::payrollRecord(inputs, w, inputs.compute(w));
        if (rows.columns().isEmpty()) {
            QStringList columns;
            for (const auto& [name, value] : record)
                columns << name;
            columns << QStringList { "ADSOY", "TCKNO", "SSN", "BIRIM", "MTUR", "POZISYON", "SENAD" };
            rows = RowSet(columns);
        }
        QVector<QVariant> v;
        v.reserve(rows.columns().size());
        QVariant senadi;
        for (const auto& [name, value] : record) {
            v << value;
            if (name == QLatin1String("SENADI"))
                senadi = value;
        }
        v << w.adsoy << w.tckno << w.ssn << w.birim << QString(QChar::fromLatin1(w.unit.mtur)) << positions.value(w.ukod)
          << senadi;
        rows.append(std::move(v));
    }
    return rows;
}

RowSet storedRows(const QSqlDatabase& database, const services::Selection& s, QString* error,
    const QString& kind, int pkayno)
{
    const db::RowOrder order = s.sort == services::SortOrder::RegistryNo ? db::RowOrder::RegistryNo
        : s.sort == services::SortOrder::Name                          ? db::RowOrder::Name
                                                                       : db::RowOrder::Code;
    db::Error e;
    db::Table table = db::PayrollRows(database).printed(services::payrollScope(s, kind), order, pkayno, e);
    if (!e.ok()) {
        if (error)
            *error = e.text();
        return {};
    }
    return RowSet::fromTable(std::move(table));
}

UnitHeader loadUnit(const QSqlDatabase& database, int bkod)
{
    UnitHeader u;
    u.bkod = bkod;
    if (bkod == 0)
        return u;
    QSqlQuery q(database);
    if (exec(q,
            QStringLiteral(
                "SELECT BIRIM,MTUR,BASLIK,TAS,TUN,IAS,IUN,SAS,SUN FROM BIRIM WHERE TUR='I' AND BKOD=?"),
            { bkod }, nullptr)
        && q.next()) {
        auto t = [&](int i) { return q.value(i).toString().trimmed(); };
        u.name = t(0);
        u.mtur = t(1);
        u.title = t(2);
        u.tas = t(3);
        u.tun = t(4);
        u.ias = t(5);
        u.iun = t(6);
        u.sas = t(7);
        u.sun = t(8);
    }
    return u;
}

PeriodRates loadRates(const QSqlDatabase& database, const QString& year, int month, QString* error)
{
    PeriodRates r;
    const QString half = services::halfYear(month);
    db::Error e;
    const std::optional<engine::LegalRates> legal = db::RateRows(database).legal(year, half, e);
    QString failure = e.text();
    if (failure.isEmpty() && !legal)
        // A page with zero rates in its header would look like a valid payroll.
        failure = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n(%1 yılı %2. dönem)").arg(year, half);
    if (legal) {
        // The headers print the figures as they are stored: percentages as percent, amounts in lira.
        auto pct = [](engine::Rate rate) { return static_cast<double>(rate.asPercent()); };
        r.shi = pct(legal->shi);
        r.shd = pct(legal->shd);
        r.issizi = pct(legal->issizI);
        r.issizd = pct(legal->issizD);
        r.stav = legal->stav.toDouble();
        r.stab = legal->stab.toDouble();
        r.ayrdp = legal->ayrdp.toDouble();
        r.cyrdp1 = legal->cyrdp1.toDouble();
        r.cyrdp2 = legal->cyrdp2.toDouble();
        r.yemek = legal->yemek.toDouble();
        r.indirim = legal->indirim.toDouble();
    }
    if (error && error->isEmpty())
        *error = failure;
    return r;
}

QString preparePrint(const QSqlDatabase& database, const services::Selection& s, PayrollPrint& p)
{
    QString error;
    p.year = s.year;
    p.month = s.month;
    p.unit = loadUnit(database, s.unit);
    p.unitText = s.unit == 0 ? QStringLiteral("Tümü") : p.unit.name;
    p.periodText = periodText(s.year, s.month);
    p.rates = loadRates(database, s.year, s.month, &error);
    p.earningsN = earningNames(database, QStringLiteral("N"), &error);
    p.earningsS = earningNames(database, QStringLiteral("S"), &error);
    p.deductions = deductionNames(database, &error);
    QSqlQuery q(database);
    if (exec(q, QStringLiteral("SELECT FMDUR FROM PTANIM"), {}, &error) && q.next())
        p.overtimeInPayroll = q.value(0).toString().trimmed() == QLatin1String("M");
    // The printed unit's kind; over all units the staff filter tells it when it names one kind.
    if (s.unit != 0)
        p.columnKind = p.unit.mtur == QLatin1String("N") ? 'N' : 'S';
    else
        p.columnKind = s.filter == services::StaffFilter::Permanent ? 'N' : 'S';
    return error;
}

PayrollPrint storedMonth(const QSqlDatabase& database, const services::Selection& s, QString* error)
{
    PayrollPrint p;
    p.source = PayrollSource::Archive;
    QString e = preparePrint(database, s, p);
    p.rows = storedRows(database, s, &e);
    p.totals = services::ALTTOPLAM(database, s, e.isEmpty() ? &e : nullptr);
    if (error)
        *error = e;
    return p;
}

PayrollPrint computedMonth(
    const QSqlDatabase& database, const services::PayrollInputs& inputs, QString* error)
{
    PayrollPrint p;
    p.source = PayrollSource::ComputedList;
    QString e = preparePrint(database, inputs.selection(), p);
    p.rows = computedRows(database, inputs);
    p.totals = services::ALTTOPLAM(database, inputs.selection(), e.isEmpty() ? &e : nullptr);
    if (error)
        *error = e;
    return p;
}

services::PeriodTotals totalsOfRows(const RowSet& rows)
{
    static const std::pair<const char*, const char*> renamed[]
        = { { "FAZMES", "FMES" }, { "VIADE", "ASGIND" }, { "HIZBOR", "HBORC" } };
    services::PeriodTotals t;
    t.rows = rows.size();
    QStringList columns { "YEVTUT", "KIDTUT", "YEMTUT", "ACOCYRD", "EKTAZ", "ISSIZD", "ISSIZI", "SSKMATRAH",
        "SIGHD", "SIGHI", "KANEK", "FARK", "GELTOP", "GELVER", "DAMVER", "SENDIKA", "KIRA", "ICRA", "GVMAT",
        "OZELKES", "KESTOP", "NET", "BES", "AILEYRD", "COCYRD", "COCYRD1", "FMHI", "FMCT", "FMPZ", "FMBY",
        "GELVER1", "DAMVER1", "GELVERKES", "DAMVERKES", "FAZMES", "VIADE", "HIZBOR" };
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("KAZ%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("KES%1").arg(i);
    for (const QString& c : columns) {
        core::Money sum;
        for (int r = 0; r < rows.size(); ++r)
            sum += rows.at(r).money(c);
        QString name = c;
        for (const auto& [from, to] : renamed)
            if (c == QLatin1String(from))
                name = QString::fromLatin1(to);
        t.values.insert(name, sum);
    }
    return t;
}

bool previewBeforePrinting(const QSqlDatabase& database)
{
    QSqlQuery q(database);
    return exec(q, QStringLiteral("SELECT ONIZ FROM PTANIM"), {}, nullptr) && q.next()
        && q.value(0).toString().trimmed() == QLatin1String("E");
}

bool singleWorkerDetailed(const QSqlDatabase& database)
{
    QSqlQuery q(database);
    return exec(q, QStringLiteral("SELECT IBORTUR FROM PTANIM"), {}, nullptr) && q.next()
        && q.value(0).toString().trimmed() == QLatin1String("1");
}

SignatureBlock addSignatureBlock(Band& band, double top, double width)
{
    static const char* const captions[] = { "Düzenleyen", "Harcama Yetkilisi", "Muhasebe Yetkilisi" };
    SignatureBlock block;
    const double w = width / 3;
    for (size_t i = 0; i < 3; ++i) {
        const double x = w * static_cast<double>(i);
        band.add(QRectF(x, top, w, 4), QString::fromUtf8(captions[i]), align::Center, Font::Bold);
        block.names[i] = &band.add(QRectF(x, top + 4.5, w, 4), {}, align::Center);
        block.titles[i] = &band.add(QRectF(x, top + 8.5, w, 4), {}, align::Center);
    }
    return block;
}

void SignatureBlock::fill(const UnitHeader& u) const
{
    const QString n[] = { u.tas, u.ias, u.sas };
    const QString t[] = { u.tun, u.iun, u.sun };
    for (size_t i = 0; i < 3; ++i) {
        names[i]->text = n[i];
        titles[i]->text = t[i];
    }
}

} // namespace reports
