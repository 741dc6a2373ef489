/*
 * Gathers what a payroll printout needs into a PayrollPrint: the unit header, the period's legal
 * rates, earning and deduction slot names, print switches, and rows, which are either read from
 * stored payroll rows or computed from inputs. storedMonth, storedMonthInChunks and computedMonth
 * each call preparePrint first for the shared header data, then add their rows and the period
 * totals. Reads report through a QString out-parameter, where in most paths the first failure is
 * kept and later ones are dropped. The file also sums rows into period totals and lays out the
 * three-column signature block that forms fill from the unit header.
 */
#include "reports/payroll/payroll_print.h"

#include "db/connection.h"
#include "db/payroll_input_rows.h"
#include "db/print_rows.h"
#include "db/query.h"
#include "db/rate_rows.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"
#include "services/payroll/payroll_record.h"

#include <algorithm>
#include <numeric>


namespace reports {

namespace {

    // The first failure of a print's reads is the one the clerk reads.
    void keep(const db::Error& e, QString* error)
    {
        // Writes only when e failed, a target was given and no earlier message is there.
        if (!e.ok() && error && error->isEmpty())
            *error = e.text();
    }

    // The active earning slots' names (HNO 5..14) of a staff kind, as the run reads them.
    std::array<QString, 10> slotNames(const std::vector<db::EarningTypeRow>& types, bool normal)
    {
        // Slots with no matching type stay empty strings.
        std::array<QString, 10> out;
        // HNO 5..14 maps to indices 0..9, so HNO 7 lands in out[2]; when two types of one kind
        // share an HNO, the later one in the list wins.
        for (const db::EarningTypeRow& t : types)
            if (t.normal == normal && t.hno > 4 && t.hno <= 14)
                out[size_t(t.hno - 5)] = t.name.trimmed();
        return out;
    }

} // namespace

QString PayrollPrint::title() const
{
    // An archived print keeps its stored title when it has one; otherwise the trimmed unit title
    // is used, or the fixed default when that is blank.
    if (source == PayrollSource::Archive && !archiveTitle.isEmpty())
        return archiveTitle;
    return unit.title.trimmed().isEmpty() ? QStringLiteral("İŞÇİ ÜCRET BORDROSU") : unit.title.trimmed();
}

QString PayrollPrint::earningName(const Record& row, int slot) const
{
    // Stored rows carry their own slot names in KAZA1..KAZA10. Computed rows take them from the
    // loaded lists by the row's staff kind: N, or S for any other value.
    if (fromStoredRows())
        return row.text(QStringLiteral("KAZA%1").arg(slot));
    const auto& names = row.text(QStringLiteral("MTUR")) == QLatin1String("N") ? earningsN : earningsS;
    // slot runs 1..10, and the array is indexed from 0.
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
    // For stored rows, the column captions follow the first stored row and are empty when there
    // are none; otherwise columnKind, set in preparePrint, picks the list.
    if (fromStoredRows())
        return firstRows().isEmpty() ? QString() : earningName(firstRows().at(0), slot);
    return (columnKind == 'N' ? earningsN : earningsS)[static_cast<size_t>(slot - 1)];
}

QString PayrollPrint::columnDeductionName(int slot) const
{
    if (fromStoredRows())
        return firstRows().isEmpty() ? QString() : deductionName(firstRows().at(0), slot);
    return deductions[static_cast<size_t>(slot - 1)];
}

// True only for a positive withheld amount; zero or negative counts as not withheld.
bool taxWithheld(const Record& row) { return row.money(QStringLiteral("GELVERKES")) > core::Money(); }

QString periodText(const QString& year, int month)
{
    // For a month outside 1..12 the year text is returned alone.
    if (month < 1 || month > 12)
        return year;
    return services::monthName(month) + u' ' + year;
}

RowSet computedRows(const QSqlDatabase& database, const services::PayrollInputs& inputs, int only, QString* error)
{
    // When no worker passes the filter, the default RowSet is returned.
    RowSet rows;
    db::Error e;
    const QHash<int, QString> positions = db::PrintRows(database).positionNames(e);
    keep(e, error);
    for (const services::WorkerEntry& w : inputs.workers()) {
        // only 0 means every worker; any other value keeps just the worker with that pkayno.
        if (only != 0 && w.pkayno != only)
            continue;
        const db::RowValues record = services::payrollRecord(inputs, w, inputs.compute(w));
        // Columns come from the first computed record plus seven identity columns. Later records
        // are appended value by value, so they must list the same names in the same order.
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
            // As the stored rows carry them, so that both sources read alike.
            v << db::storedValue(value);
            // The union name is kept so it can be placed again in the SENAD column at the end; if
            // the record has no SENADI, that cell is a null QVariant.
            if (name == QLatin1String("SENADI"))
                senadi = value;
        }
        // The order matches the seven names appended above; an unknown position code gives an
        // empty name.
        v << w.adsoy << w.tckno << w.ssn << w.birim << QString(QChar::fromLatin1(w.unit.mtur)) << positions.value(w.ukod)
          << senadi;
        rows.append(std::move(v));
    }
    return rows;
}

RowSet storedRows(const QSqlDatabase& database, const services::Selection& s, QString* error,
    const QString& kind, int pkayno)
{
    // Any sort other than registry number or name falls back to code order.
    const db::RowOrder order = s.sort == services::SortOrder::RegistryNo ? db::RowOrder::RegistryNo
        : s.sort == services::SortOrder::Name                          ? db::RowOrder::Name
                                                                       : db::RowOrder::Code;
    db::Error e;
    db::Table table = db::PayrollRows(database).printed(services::payrollScope(s, kind), order, pkayno, e);
    // Unlike keep, this replaces any text already in error, and it returns an empty set.
    if (!e.ok()) {
        if (error)
            *error = e.text();
        return {};
    }
    return RowSet::fromTable(std::move(table));
}

UnitHeader loadUnit(const QSqlDatabase& database, int bkod, QString* error)
{
    UnitHeader u;
    u.bkod = bkod;
    // Unit 0 stands for all units: nothing is read and only bkod is set.
    if (bkod == 0)
        return u;
    db::Error e;
    // A missing header row leaves the other fields empty and adds no message of its own.
    if (const std::optional<db::UnitHeaderRow> row = db::PrintRows(database).unitHeader(bkod, e)) {
        u.name = row->name;
        u.mtur = row->mtur;
        u.title = row->title;
        u.tas = row->tas;
        u.tun = row->tun;
        u.ias = row->ias;
        u.iun = row->iun;
        u.sas = row->sas;
        u.sun = row->sun;
    }
    keep(e, error);
    return u;
}

PeriodRates loadRates(const QSqlDatabase& database, const QString& year, int month, QString* error)
{
    PeriodRates r;
    // Rates are read per half-year, chosen from the month.
    const QString half = services::halfYear(month);
    db::Error e;
    const std::optional<engine::LegalRates> legal = db::RateRows(database).legal(year, half, e);
    QString failure = e.text();
    if (failure.isEmpty() && !legal)
        // A page with zero rates in its header would look like a valid payroll.
        failure = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n(%1 yılı %2. dönem)").arg(year, half);
    // Without a row, every field of r stays at its default.
    if (legal) {
        r.shi = legal->shi;
        r.shd = legal->shd;
        r.issizi = legal->issizI;
        r.issizd = legal->issizD;
        r.stav = legal->stav;
        r.stab = legal->stab;
        r.ayrdp = legal->ayrdp;
        r.cyrdp1 = legal->cyrdp1;
        r.cyrdp2 = legal->cyrdp2;
        r.yemek = legal->yemek;
        r.indirim = legal->indirim;
    }
    // Set only while the caller's text is still empty, as keep does.
    if (error && error->isEmpty())
        *error = failure;
    return r;
}

QString preparePrint(const QSqlDatabase& database, const services::Selection& s, PayrollPrint& p)
{
    // Each load below adds its failure only if none came before, so the returned text is the
    // earliest one.
    QString error;
    p.year = s.year;
    p.month = s.month;
    p.unit = loadUnit(database, s.unit, &error);
    p.unitText = s.unit == 0 ? services::kAllUnits : p.unit.name;
    p.periodText = periodText(s.year, s.month);
    p.rates = loadRates(database, s.year, s.month, &error);
    db::PayrollInputRows definitions(database);
    db::Error e;
    const std::vector<db::EarningTypeRow> types = definitions.earningTypes(e);
    keep(e, &error);
    p.earningsN = slotNames(types, true);
    p.earningsS = slotNames(types, false);
    const db::DeductionSlots deductions = definitions.deductionSlots(e);
    keep(e, &error);
    // The loop is bounded by p.deductions.size(), and names is read at the same indices.
    for (size_t i = 0; i < p.deductions.size(); ++i)
        p.deductions[i] = deductions.names[i].trimmed();
    p.overtimeInPayroll = db::PrintRows(database).switches(e).overtimeInPayroll;
    keep(e, &error);
    // The printed unit's kind; over all units the staff filter tells it when it names one kind.
    if (s.unit != 0)
        p.columnKind = p.unit.mtur == QLatin1String("N") ? 'N' : 'S';
    else
        p.columnKind = s.filter == services::StaffFilter::Permanent ? 'N' : 'S';
    return error;
}

void sortByStaffKind(RowSet& rows)
{
    // Rows are left unchanged when there is no MTUR column.
    const int kind = rows.column(QStringLiteral("MTUR"));
    if (kind < 0)
        return;
    std::vector<int> order(static_cast<size_t>(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows of one kind keep the order the read gave them. Kinds compare as
    // strings, so "N" rows come before "S" rows.
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return rows.cell(a, kind).toString() < rows.cell(b, kind).toString(); });
    // Rows are copied cell by cell into a new set in sorted order, which then replaces the old
    // one.
    RowSet sorted(rows.columns());
    for (const int r : order) {
        QVector<QVariant> v;
        v.reserve(rows.columns().size());
        for (int c = 0; c < rows.columns().size(); ++c)
            v << rows.cell(r, c);
        sorted.append(std::move(v));
    }
    rows = std::move(sorted);
}

PayrollPrint storedMonth(const QSqlDatabase& database, const services::Selection& s, QString* error)
{
    PayrollPrint p;
    p.source = PayrollSource::Archive;
    QString e = preparePrint(database, s, p);
    // storedRows may replace a message from preparePrint when its own read fails.
    p.rows = storedRows(database, s, &e);
    sortByStaffKind(p.rows);
    // Totals get the error pointer only while no message exists, so an earlier failure is kept.
    p.totals = services::ALTTOPLAM(database, s, e.isEmpty() ? &e : nullptr);
    if (error)
        *error = e;
    return p;
}

PayrollPrint storedMonthInChunks(const QSqlDatabase& database, const services::Selection& s, QString* error, int chunkRows)
{
    PayrollPrint p;
    p.source = PayrollSource::Archive;
    QString e = preparePrint(database, s, p);
    const db::RowOrder order = s.sort == services::SortOrder::RegistryNo ? db::RowOrder::RegistryNo
        : s.sort == services::SortOrder::Name                          ? db::RowOrder::Name
                                                                       : db::RowOrder::Code;
    const db::PayrollScope scope = services::payrollScope(s, QStringLiteral("1"));
    db::Error read;
    const db::PayrollRows rows(database);
    // Staff kinds are read first, and the head read runs only if that read succeeded.
    p.staffKinds = rows.printedStaffKinds(scope, read);
    if (read.ok())
        read = rows.printedInChunks(
            scope, order, 1, [&](const db::Table& t) {
                p.head = RowSet::fromTable(t);
                return false;
            },
            1);
    if (!read.ok() && e.isEmpty())
        e = read.text();
    // Set only when a first row exists. The closure copies the connection, scope, order and size,
    // and reruns the read on each call with at least one row per chunk. Every chunk goes to each,
    // and the closure returns the error text, which is empty on success.
    if (!p.head.isEmpty())
        p.chunks = [database, scope, order, chunkRows](const std::function<void(const RowSet&)>& each) {
            return db::PayrollRows(database)
                .printedInChunks(scope, order, std::max(1, chunkRows),
                    [&](const db::Table& t) {
                        each(RowSet::fromTable(t));
                        return true;
                    })
                .text();
        };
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
    // Passing 0 selects every worker.
    p.rows = computedRows(database, inputs, 0, &e);
    sortByStaffKind(p.rows);
    p.totals = services::ALTTOPLAM(database, inputs.selection(), e.isEmpty() ? &e : nullptr);
    if (error)
        *error = e;
    return p;
}

namespace {

    // The summed columns of a printout's own totals, and the names ALTTOPLAM gives three of them.
    const std::vector<std::pair<QString, QString>>& ownTotalColumns()
    {
        // Built once: each printed column is paired with the total name it is summed under. Every
        // column keeps its own name except the three in renamed; for example, VIADE is summed
        // under ASGIND.
        static const std::vector<std::pair<QString, QString>> columns = [] {
            static const std::pair<const char*, const char*> renamed[]
                = { { "FAZMES", "FMES" }, { "VIADE", "ASGIND" }, { "HIZBOR", "HBORC" } };
            QStringList names { "YEVTUT", "KIDTUT", "YEMTUT", "ACOCYRD", "EKTAZ", "ISSIZD", "ISSIZI", "SSKMATRAH",
                "SIGHD", "SIGHI", "KANEK", "FARK", "GELTOP", "GELVER", "DAMVER", "SENDIKA", "KIRA", "ICRA", "GVMAT",
                "OZELKES", "KESTOP", "NET", "BES", "AILEYRD", "COCYRD", "COCYRD1", "FMHI", "FMCT", "FMPZ", "FMBY",
                "GELVER1", "DAMVER1", "GELVERKES", "DAMVERKES", "FAZMES", "VIADE", "HIZBOR" };
            for (int i = 1; i <= 10; ++i)
                names << QStringLiteral("KAZ%1").arg(i);
            for (int i = 1; i <= 5; ++i)
                names << QStringLiteral("KES%1").arg(i);
            std::vector<std::pair<QString, QString>> out;
            for (const QString& c : names) {
                QString name = c;
                for (const auto& [from, to] : renamed)
                    if (c == QLatin1String(from))
                        name = QString::fromLatin1(to);
                out.emplace_back(c, name);
            }
            return out;
        }();
        return columns;
    }

} // namespace

void addToTotals(services::PeriodTotals& t, const Record& row)
{
    // Counts the row, then adds each column into its named total; a name not yet present starts
    // from a default Money through operator[].
    ++t.rows;
    for (const auto& [column, name] : ownTotalColumns())
        t.values[name] += row.money(column);
}

services::PeriodTotals totalsOfRows(const RowSet& rows)
{
    services::PeriodTotals t;
    // Every name is inserted at zero first, so an empty row set still yields all totals.
    for (const auto& [column, name] : ownTotalColumns())
        t.values.insert(name, core::Money());
    for (int r = 0; r < rows.size(); ++r)
        addToTotals(t, rows.at(r));
    return t;
}

db::PrintSwitches printSwitches(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    const db::PrintSwitches s = db::PrintRows(database).switches(e);
    keep(e, error);
    return s;
}

SignatureBlock addSignatureBlock(Band& band, double top, double width)
{
    static const char* const captions[] = { "Düzenleyen", "Harcama Yetkilisi", "Muhasebe Yetkilisi" };
    SignatureBlock block;
    // Three equal columns. Captions sit at top, names 4.5 below and titles 8.5 below, each 4 high.
    const double w = width / 3;
    for (size_t i = 0; i < 3; ++i) {
        const double x = w * static_cast<double>(i);
        band.add(QRectF(x, top, w, 4), QString::fromUtf8(captions[i]), align::Center, Font::Bold);
        // The label pointers are kept so fill can set their text later.
        block.names[i] = &band.add(QRectF(x, top + 4.5, w, 4), {}, align::Center);
        block.titles[i] = &band.add(QRectF(x, top + 8.5, w, 4), {}, align::Center);
    }
    return block;
}

void SignatureBlock::fill(const UnitHeader& u) const
{
    // Column 0 takes tas and tun, column 1 ias and iun, and column 2 sas and sun, in caption
    // order.
    const QString n[] = { u.tas, u.ias, u.sas };
    const QString t[] = { u.tun, u.iun, u.sun };
    for (size_t i = 0; i < 3; ++i) {
        names[i]->text = n[i];
        titles[i]->text = t[i];
    }
}

} // namespace reports
