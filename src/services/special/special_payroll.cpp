/*
 * Computes and stores the special payrolls (bonus, difference, education aid and overtime) for one
 * month, or with month 0 for a year's list. computeSpecial reads the institution switches;
 * computeMonth then reads the half-year's legal and tax rates, the scope's rows, the workers'
 * prior bases and their other rows of the months read, and runs each row through the engine line
 * for its kind. Each worker's other rows are kept in one map that is updated as rows are computed,
 * so a later row of the same pass sees the insured base and used exemption of earlier ones.
 * writeSpecial maps each computed row to its stored columns and hands a whole month to
 * writePayroll, with an optional audit hook made by specialAudit.
 */
#include "services/special/special_payroll.h"

#include "db/column_rules.h"
#include "db/connection.h"
#include "db/education_rows.h"
#include "db/payroll_input_rows.h"
#include "db/rate_rows.h"
#include "db/special_rows.h"
#include "services/payroll/payroll_writer.h"
#include "services/shell/audit.h"
#include "services/shell/calendar.h"

#include <QHash>
#include <unordered_map>

namespace services {

using core::Money;

namespace {

    // Column positions of a read table by name, each name looked up once: the cells of every row are read
    // by the same literal names.
    class Columns {
    public:
        explicit Columns(const db::Table& t)
            : m_table(t)
        {
        }
        // Returns the cell of `row` under `name` and caches the column position on first use. The
        // cache is keyed by the pointer, not the text, so it helps only when callers pass the same
        // literal. An absent column yields a static invalid QVariant instead of throwing.
        const QVariant& operator()(int row, const char* name) const
        {
            static const QVariant none;
            auto it = m_positions.find(name);
            if (it == m_positions.end())
                it = m_positions.emplace(name, m_table.columns.indexOf(QLatin1String(name))).first;
            return it->second < 0 ? none : m_table.rows.at(row).at(it->second);
        }

    private:
        // Held by reference, so a Columns must not outlive the table it reads.
        const db::Table& m_table;
        mutable std::unordered_map<const char*, qsizetype> m_positions;
    };

    // One of the worker's rows of the months read: what it insures and what exemption it used.
    struct OtherRow {
        int bkod = 0, month = 0;
        QString tur;
        // usedTax and usedStamp are the tax and stamp duty left after the row's exemption
        // deduction, floored at zero by usedOf.
        Money sskmatrah, usedTax, usedStamp;
        Money gelver1, damver1; // of a salary row: the month's exemption
        bool counted = true; // a row of this pass counts once it is computed
    };

    // For example, tax 120.00 with 150.00 deducted gives 0, and with 80.00 deducted gives 40.00.
    Money usedOf(Money tax, Money deducted) { return core::max(Money {}, tax - deducted); }

    // The request's scope for one month, with the kind code from specialKindCode and the request's
    // own unit.
    db::PayrollScope scopeOf(const SpecialRequest& r, int month)
    {
        db::PayrollScope s;
        s.year = r.year;
        s.month = month;
        s.kind = specialKindCode(r.kind);
        s.unit = r.unit;
        return s;
    }

    // The month's rows computed: fills `out.rows` (appending) or sets `out.error`.
    void computeMonth(const QSqlDatabase& database, const SpecialRequest& r, int month,
        const engine::InstitutionSwitches& institution, SpecialPayroll& out)
    {
        // The label names the year and half-year of the month and is used only in the missing-rate
        // messages below.
        const QString period = QStringLiteral("(%1 yılı %2. dönem)").arg(r.year, halfYear(month));
        db::Error error;
        const db::RateRows rateRows(database);
        const std::optional<engine::LegalRates> legal = rateRows.legal(r.year, halfYear(month), error);
        // Tax rates are read only when the legal read succeeded, but both reads are counted as
        // queries either way.
        const std::optional<engine::TaxRates> tax = error.ok() ? rateRows.tax(r.year, halfYear(month), error) : std::nullopt;
        out.queries += 2;
        if (!error.ok()) {
            out.error = error.text();
            return;
        }
        // Legal rates whose four premium rates are all zero count as not entered, the same as a
        // missing row. The month is marked refused, not failed.
        if (!legal || (legal->shi.isZero() && legal->shd.isZero() && legal->issizI.isZero() && legal->issizD.isZero())) {
            out.error = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n%1").arg(period);
            out.refused = true;
            return;
        }
        if (!tax) {
            out.error = QStringLiteral("LÜTFEN VERGİ ORANLARINI GİRİNİZ...\n%1").arg(period);
            out.refused = true;
            return;
        }
        const engine::RateSet rates = engine::ORANLAR(legal, tax).rates;
        out.rates = rates;
        const bool overtime = r.kind == SpecialKind::Overtime;
        // Overtime with an FMDUR of 'S' or 'D' needs the institution's hours per day, and zero or
        // less refuses the month.
        if (overtime && (legal->fmDur == 'S' || legal->fmDur == 'D') && institution.gunSaat <= Money {}) {
            out.error = QString::fromUtf8(engine::warningText(engine::Warning::NoHoursPerDay));
            out.refused = true;
            return;
        }

        const db::PayrollScope scope = scopeOf(r, month);
        // An insurance month outside 1..12, such as 0, falls back to the payroll month.
        const int insuranceMonth = r.insuranceMonth >= 1 && r.insuranceMonth <= 12 ? r.insuranceMonth : month;
        const db::SpecialRows gateway(database);
        // All three reads write the same `error`, which is checked once after them.
        const db::Table rows = gateway.rows(scope, r.order, r.worker, error);
        const db::Table prior = gateway.priorBases(scope, error);
        const db::Table monthTable = gateway.monthRows(scope, insuranceMonth, error);
        out.queries += 3;
        if (!error.ok()) {
            out.error = error.text();
            return;
        }
        const bool education = r.kind == SpecialKind::Education;
        QHash<std::pair<int, int>, db::EducationEntry> educationEntries; // by unit and worker
        bool educationAmountsFound = false;
        // Education also needs each worker's counts and the year's aid amounts. The amounts are
        // read only after the entries read succeeded, and their absence is kept in
        // educationAmountsFound, not treated as an error.
        if (education) {
            const db::EducationRows educationRows(database);
            std::vector<db::EducationEntry> entries;
            error = educationRows.entries(scope, entries);
            if (error.ok())
                error = educationRows.amounts(r.year, out.educationAmounts, educationAmountsFound);
            out.queries += 2;
            if (!error.ok()) {
                out.error = error.text();
                return;
            }
            for (const db::EducationEntry& e : entries)
                educationEntries.insert({ e.bkod, e.pkayno }, e);
        }

        QHash<int, std::pair<Money, Money>> bases; // CUMGV, CUMGV1 by worker
        const Columns pc(prior);
        // A worker with several prior rows keeps the last one, since QHash::insert replaces an
        // existing key.
        for (int i = 0; i < prior.rows.size(); ++i)
            bases.insert(pc(i, "PKAYNO").toInt(), { db::moneyOf(pc(i, "CUMGV")), db::moneyOf(pc(i, "CUMGV1")) });

        // Every row of the months read, grouped by worker; rows of this pass are updated or added
        // here as they are computed.
        QHash<int, std::vector<OtherRow>> others;
        const Columns mc(monthTable);
        for (int i = 0; i < monthTable.rows.size(); ++i) {
            OtherRow o;
            o.bkod = mc(i, "BKOD").toInt();
            o.month = mc(i, "AY").toInt();
            o.tur = mc(i, "TUR").toString();
            o.sskmatrah = db::moneyOf(mc(i, "SSKMATRAH"));
            o.usedTax = usedOf(db::moneyOf(mc(i, "GELVER")), db::moneyOf(mc(i, "GELVERKES")));
            o.usedStamp = usedOf(db::moneyOf(mc(i, "DAMVER")), db::moneyOf(mc(i, "DAMVERKES")));
            o.gelver1 = db::moneyOf(mc(i, "GELVER1"));
            o.damver1 = db::moneyOf(mc(i, "DAMVER1"));
            others[mc(i, "PKAYNO").toInt()].push_back(o);
        }
        // The rows of this pass count for each other in the order they are computed, with their new values.
        const Columns rc(rows);
        // Finds the worker's row with this unit, month and kind. operator[] creates an empty list
        // for an unknown worker, and the returned pointer stays valid only until that worker's
        // vector grows.
        auto own = [&](int pkayno, int bkod) -> OtherRow* {
            for (OtherRow& o : others[pkayno])
                if (o.bkod == bkod && o.month == month && o.tur == scope.kind)
                    return &o;
            return nullptr;
        };
        // The stored copies of this pass's rows stop counting before the loop, and each counts
        // again once computed. Example: a worker with rows in units 10 and 20 has unit 20's stored
        // row ignored while unit 10's row is computed, and unit 10's new values counted while unit
        // 20's row is computed.
        for (int i = 0; i < rows.rows.size(); ++i)
            if (OtherRow* o = own(rc(i, "PKAYNO").toInt(), rc(i, "BKOD").toInt()))
                o->counted = false;

        engine::SpecialSwitches switches;
        switches.insurance = r.insurance;
        switches.unemployment = r.unemployment;
        bool estimatedExemption = false;
        for (int i = 0; i < rows.rows.size(); ++i) {
            SpecialRow row;
            row.bkod = rc(i, "BKOD").toInt();
            row.pkayno = rc(i, "PKAYNO").toInt();
            row.month = month;
            row.pkod = rc(i, "PKOD").toString();
            row.name = rc(i, "ADSOY").toString();
            row.ssn = rc(i, "SSN").toString();
            row.tckno = rc(i, "TCKNO").toString();
            row.emsno = rc(i, "EMSNO").toString();
            row.bhn = rc(i, "BHN").toString();
            row.unitName = rc(i, "BIRIM").toString();
            row.yevmiye = db::moneyOf(rc(i, "YEVMIYE"));
            row.days = db::moneyOf(rc(i, "CG"));
            row.deduction = db::moneyOf(rc(i, "KES1"));
            row.sakder = rc(i, "SAKDER").toInt();
            row.hours = { Money::lira(rc(i, "FMHI1").toInt()), Money::lira(rc(i, "FMCT1").toInt()),
                Money::lira(rc(i, "FMPZ1").toInt()), Money::lira(rc(i, "FMBY1").toInt()) };
            // Overtime uses only the first three earning slots; the difference branch reads ten.
            const char* const kaz[] = { "KAZ1", "KAZ2", "KAZ3" };
            const char* const kaza[] = { "KAZA1", "KAZA2", "KAZA3" };
            for (size_t k = 0; k < 3; ++k) {
                row.kaz[k] = db::moneyOf(rc(i, kaz[k]));
                row.kaza[k] = rc(i, kaza[k]).toString();
            }
            row.ode = rc(i, "ODE");
            row.odeno = rc(i, "ODENO");
            row.odetar = rc(i, "ODETAR");

            engine::SpecialContext c;
            // An empty MTUR is taken as 'N'; otherwise only its first character is used.
            c.mtur = rc(i, "MTUR").toString().isEmpty() ? 'N' : rc(i, "MTUR").toString().at(0).toLatin1();
            c.unemploymentInsured = rc(i, "ISSIG").toString() == QLatin1String("E");
            const auto base = bases.value(row.pkayno);
            c.cumulativeTaxBase = base.first;
            // The exemption applies only when the institution enables it and the row's KISZAMAN is
            // not "E".
            c.exemption.applies = institution.asucIstisna && rc(i, "KISZAMAN").toString() != QLatin1String("E");
            bool salaryRow = false;
            // A row of the insurance month adds to the insured base. A row of the payroll month
            // adds its used tax and stamp, plus the month's exemption when it is a salary row
            // (kind "1"). Example: with insurance month 6 and payroll month 7, a June salary row
            // adds only its SSKMATRAH, and a July bonus row adds only its used tax and stamp.
            for (const OtherRow& o : others.value(row.pkayno)) {
                if (!o.counted)
                    continue;
                if (o.month == insuranceMonth)
                    c.insuredBefore += o.sskmatrah;
                if (o.month != month)
                    continue;
                c.exemption.usedTax += o.usedTax;
                c.exemption.usedStamp += o.usedStamp;
                if (o.tur == QLatin1String("1")) {
                    salaryRow = true;
                    // When there are several salary rows, the largest exemption is kept, not their
                    // sum.
                    c.exemption.monthTax = core::max(c.exemption.monthTax, o.gelver1);
                    c.exemption.monthStamp = core::max(c.exemption.monthStamp, o.damver1);
                }
            }
            if (c.exemption.applies && !salaryRow) {
                // The monthly rule on the year's exemption bases so far; the salary run of the month
                // may still change what it uses.
                c.exemption.monthTax = core::YUVARLA1(
                    engine::GELIRVERGISI(rates.netMinimumWage, base.second, c.mtur, rates.tax).tax);
                // The stamp part is asucr times dver from the tax rates, rounded the same way.
                // estimatedExemption then adds the month's warning once after the loop.
                c.exemption.monthStamp = core::YUVARLA1(rates.tax.asucr * rates.tax.dver);
                estimatedExemption = true;
            }

            // A stored wage its rule refuses, or amounts beyond the money type, stop the payroll with the
            // worker named: nothing is written and the program does not abort.
            const auto refuse = [&out, &row] {
                out.error = QStringLiteral(
                    "DİKKAT! %1 %2 (PKAYNO %3): bordrosu hesaplanamıyor, tutarları sınırın dışında. "
                    "Bordro yazılmadı.")
                                .arg(row.pkod.trimmed(), row.name.trimmed())
                                .arg(row.pkayno);
                out.refused = true;
            };
            // A difference payroll checks the wage against the ISCMAAS/2 column rule and every
            // other kind against ISCBORBIL; any check message refuses the whole month.
            const QString wageTable = r.kind == SpecialKind::Difference ? QStringLiteral("ISCMAAS/2")
                                                                        : QStringLiteral("ISCBORBIL");
            if (!db::checkColumnValue(
                    *db::columnRule(wageTable, QStringLiteral("YEVMIYE")), QVariant::fromValue(row.yevmiye))
                     .isEmpty()) {
                refuse();
                // Returning here leaves the rows computed so far in out.rows; computeSpecial
                // clears them because the error is set.
                return;
            }
            try {
                if (overtime) {
                    row.amounts
                        = engine::overtimePayrollAmounts(row.hours, row.yevmiye, institution.gunSaat, *legal);
                    row.line = engine::overtimeLine(
                        row.amounts, row.kaz[0] + row.kaz[1] + row.kaz[2], c, switches, rates);
                    // An overtime row is listed only with a nonzero wage and at least one hour.
                    // Rows that are not listed are still written but left out of totals().
                    row.listed = !row.yevmiye.isZero()
                        && !(row.hours.weekday + row.hours.saturday + row.hours.sunday + row.hours.holiday)
                                .isZero();
                } else if (r.kind == SpecialKind::Difference) {
                    engine::DifferenceInputs& d = row.difference;
                    // Days and meal days are taken as whole numbers by dividing the raw units by
                    // Money::scale, which drops any fraction, so 12.50 days gives 12.
                    d.days = int(row.days.units() / Money::scale);
                    d.mealDays = int(db::moneyOf(rc(i, "YG")).units() / Money::scale);
                    d.yevmiye = row.yevmiye;
                    d.yemek = db::moneyOf(rc(i, "YEMEK"));
                    d.kes1 = row.deduction;
                    d.ownUnion = db::moneyOf(rc(i, "SENDIKA"));
                    static const char* const slotColumns[]
                        = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10" };
                    static const char* const names[] = { "KAZA1", "KAZA2", "KAZA3", "KAZA4", "KAZA5", "KAZA6",
                        "KAZA7", "KAZA8", "KAZA9", "KAZA10" };
                    for (size_t k = 0; k < 10; ++k) {
                        d.kaz[k] = db::moneyOf(rc(i, slotColumns[k]));
                        row.slotNames[k] = rc(i, names[k]).toString();
                    }
                    engine::DifferenceSwitches ds;
                    ds.insurance = r.insurance;
                    ds.unionDues = r.unionDues;
                    ds.mealByDays = r.mealByDays;
                    row.line = engine::differenceLine(d, c, ds, rates);
                } else if (education) {
                    const db::EducationEntry entry = educationEntries.value({ row.bkod, row.pkayno });
                    row.educationCounts = entry.counts;
                    row.educationHand = entry.hand;
                    // A worker counts as having children when any count is nonzero. Only such a
                    // worker without `hand` set needs the year's amounts to be entered.
                    const bool counted = std::any_of(entry.counts.begin(), entry.counts.end(), [](int n) { return n != 0; });
                    if (!entry.hand && counted && !educationAmountsFound) {
                        out.error = QStringLiteral("LÜTFEN %1 YILI EĞİTİM YARDIMI TUTARLARINI GİRİNİZ...").arg(r.year);
                        out.refused = true;
                        return;
                    }
                    row.line = engine::bonusPayLine(
                        engine::educationGross(entry.counts, out.educationAmounts, entry.hand), Money {}, Money {}, c,
                        switches, rates);
                    // A worker with no aid is stored with the month but neither shown nor printed.
                    row.listed = !row.line.yevtut.isZero();
                } else {
                    // The disability deduction is taken only when the request asks for it and
                    // SAKDER is 1 to 3, using legal->sakder at index SAKDER-1. For example, SAKDER
                    // 2 uses the second entry, and SAKDER 0 or 4 uses none.
                    if (r.disability && row.sakder >= 1 && row.sakder <= 3)
                        row.disabilityDeduction = legal->sakder[size_t(row.sakder - 1)];
                    row.line = engine::bonusLine(
                        row.days, row.yevmiye, row.deduction, row.disabilityDeduction, c, switches, rates);
                }
            } catch (const std::overflow_error&) {
                refuse();
                return;
            } catch (const std::out_of_range&) {
                refuse();
                return;
            } catch (const std::domain_error&) {
                refuse();
                return;
            }
            // The computed row replaces its stored copy in `others`, or is added when the month
            // had none. It then counts with its new base and used exemption for the later rows of
            // the pass.
            OtherRow* mine = own(row.pkayno, row.bkod);
            if (!mine) {
                OtherRow added;
                added.bkod = row.bkod;
                added.month = month;
                added.tur = scope.kind;
                others[row.pkayno].push_back(added);
                // push_back may move the vector's elements, so the pointer is taken afterwards
                // from back().
                mine = &others[row.pkayno].back();
            }
            mine->counted = true;
            mine->sskmatrah = row.line.sskmatrah;
            mine->usedTax = usedOf(row.line.gelver, row.line.exemption.gelverkes);
            mine->usedStamp = usedOf(row.line.damver, row.line.exemption.damverkes);
            out.rows.push_back(std::move(row));
        }
        // One warning per month, however many rows used the estimated exemption.
        if (estimatedExemption)
            out.warnings << QStringLiteral("DİKKAT! %1 ayı maaş bordrosu yapılmamış işçiler var; asgari ücret istisnası "
                                           "bu bordroda tahmini kullanıldı. Maaş bordrosundan sonra bu bordroyu yeniden "
                                           "hesaplayınız..")
                                .arg(monthName(month));
    }

    QVariant amount(Money m) { return QVariant::fromValue(m); }

    // The stored row of a computed special row: its inputs as read, its computed values.
    db::RowValues storedRow(const SpecialPayroll& p, const SpecialRow& row)
    {
        const bool overtime = p.request.kind == SpecialKind::Overtime;
        const engine::SpecialLine& l = row.line;
        const engine::Premiums& pr = l.premiums;
        // These columns are stored for every kind; GVMAT1 is always written as zero.
        db::RowValues v {
            { QLatin1String("BKOD"), row.bkod },
            { QLatin1String("PKAYNO"), row.pkayno },
            { QLatin1String("YIL"), p.request.year },
            { QLatin1String("AY"), row.month },
            { QLatin1String("TUR"), specialKindCode(p.request.kind) },
            { QLatin1String("PKOD"), row.pkod },
            { QLatin1String("YEVMIYE"), amount(row.yevmiye) },
            { QLatin1String("ODE"), row.ode },
            { QLatin1String("ODENO"), row.odeno },
            { QLatin1String("ODETAR"), row.odetar },
            { QLatin1String("YEVTUT"), amount(l.yevtut) },
            { QLatin1String("SSKMATRAH"), amount(l.sskmatrah) },
            { QLatin1String("SIGHI"), amount(pr.sighi) },
            { QLatin1String("SIGHD"), amount(pr.sighd) },
            { QLatin1String("ISSIZI"), amount(pr.issizi) },
            { QLatin1String("ISSIZD"), amount(pr.issizd) },
            { QLatin1String("GELTOP"), amount(l.geltop) },
            { QLatin1String("GVMAT"), amount(l.gvmat) },
            { QLatin1String("GVOR"), QVariant::fromValue(l.gvor) },
            { QLatin1String("GELVER"), amount(l.gelver) },
            { QLatin1String("GVMAT1"), amount(Money {}) },
            { QLatin1String("GELVER1"), amount(l.exemption.gelver1) },
            { QLatin1String("GELVERKES"), amount(l.exemption.gelverkes) },
            { QLatin1String("DVMAT"), amount(l.dvmat) },
            { QLatin1String("DAMVER"), amount(l.damver) },
            { QLatin1String("DAMVER1"), amount(l.exemption.damver1) },
            { QLatin1String("DAMVERKES"), amount(l.exemption.damverkes) },
            { QLatin1String("KESTOP"), amount(l.kestop) },
            { QLatin1String("NET"), amount(l.net) },
        };
        // The kind decides the extra columns. Difference stores days, meal data, union dues and
        // ten earning slots; overtime stores the hour counts, their amounts and three slots; bonus
        // and education store days, deduction and disability.
        if (p.request.kind == SpecialKind::Difference) {
            const engine::DifferenceInputs& d = row.difference;
            static const char* const slotColumns[] = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10" };
            static const char* const names[] = { "KAZA1", "KAZA2", "KAZA3", "KAZA4", "KAZA5", "KAZA6", "KAZA7", "KAZA8", "KAZA9", "KAZA10" };
            v.insert(v.end(), {
                { QLatin1String("CG"), amount(row.days) },
                { QLatin1String("YG"), amount(Money::lira(d.mealDays)) },
                { QLatin1String("YEMEK"), amount(d.yemek) },
                { QLatin1String("YEMTUT"), amount(l.yemtut) },
                { QLatin1String("KES1"), amount(d.kes1) },
                { QLatin1String("SENDIKA"), amount(l.sendika) },
            });
            for (size_t k = 0; k < 10; ++k) {
                v.emplace_back(QLatin1String(slotColumns[k]), amount(d.kaz[k]));
                v.emplace_back(QLatin1String(names[k]), row.slotNames[k]);
            }
        } else if (overtime) {
            v.insert(v.end(), {
                { QLatin1String("FMHI1"), int(row.hours.weekday.units() / Money::scale) },
                { QLatin1String("FMCT1"), int(row.hours.saturday.units() / Money::scale) },
                { QLatin1String("FMPZ1"), int(row.hours.sunday.units() / Money::scale) },
                { QLatin1String("FMBY1"), int(row.hours.holiday.units() / Money::scale) },
                { QLatin1String("FMHI"), amount(row.amounts.fmhi) },
                { QLatin1String("FMCT"), amount(row.amounts.fmct) },
                { QLatin1String("FMPZ"), amount(row.amounts.fmpz) },
                { QLatin1String("FMBY"), amount(row.amounts.fmby) },
                { QLatin1String("KAZ1"), amount(row.kaz[0]) },
                { QLatin1String("KAZ2"), amount(row.kaz[1]) },
                { QLatin1String("KAZ3"), amount(row.kaz[2]) },
                { QLatin1String("KAZA1"), row.kaza[0] },
                { QLatin1String("KAZA2"), row.kaza[1] },
                { QLatin1String("KAZA3"), row.kaza[2] },
            });
        } else {
            v.insert(v.end(), {
                { QLatin1String("CG"), amount(row.days) },
                { QLatin1String("KES1"), amount(row.deduction) },
                { QLatin1String("SAKDER"), row.sakder },
                { QLatin1String("SAKTUT"), amount(l.saktut) },
            });
        }
        return v;
    }

    // Maps each writer status to the special status of the same meaning (Written becomes Done) and
    // carries over the message and row count.
    SpecialOutcome outcomeOf(const PayrollWriteOutcome& w)
    {
        SpecialOutcome o;
        o.message = w.message;
        o.rows = w.rows;
        switch (w.status) {
        case PayrollWriteOutcome::Status::Written: o.status = SpecialOutcome::Status::Done; break;
        case PayrollWriteOutcome::Status::NeedsConfirmation: o.status = SpecialOutcome::Status::NeedsConfirmation; break;
        case PayrollWriteOutcome::Status::Refused: o.status = SpecialOutcome::Status::Refused; break;
        case PayrollWriteOutcome::Status::Failed: o.status = SpecialOutcome::Status::Failed; break;
        case PayrollWriteOutcome::Status::Stopped: o.status = SpecialOutcome::Status::Stopped; break;
        }
        return o;
    }

} // namespace

// Codes stored in TUR; overtime, and any value the switch does not handle, gives "4".
QString specialKindCode(SpecialKind kind)
{
    switch (kind) {
    case SpecialKind::Bonus: return QStringLiteral("3");
    case SpecialKind::Difference: return QStringLiteral("2");
    case SpecialKind::Education: return QStringLiteral("5");
    case SpecialKind::Overtime: break;
    }
    return QStringLiteral("4");
}
// Module names that specialAudit writes into the audit row's section; overtime and any unhandled
// value give "MESAİ".
QString specialModule(SpecialKind kind)
{
    switch (kind) {
    case SpecialKind::Bonus: return QStringLiteral("İKRAMİYE");
    case SpecialKind::Difference: return QStringLiteral("FARK");
    case SpecialKind::Education: return QStringLiteral("EĞİTİM");
    case SpecialKind::Overtime: break;
    }
    return QStringLiteral("MESAİ");
}

QString overtimeMergedMessage()
{
    return QStringLiteral("DİKKAT! Fazla mesai maaş bordrosu ile ödenmektedir, ayrıca fazla mesai bordrosu yapılamaz..");
}

// The difference kind has its own default flag; bonus and education use the second value of
// insuranceDefaults and overtime the first. Any flag other than "H" turns insurance on, and a read
// error is reported only through `error`.
bool insuranceByDefault(const QSqlDatabase& database, SpecialKind kind, QString* error)
{
    db::Error e;
    const db::SpecialRows rows(database);
    const QString flag = kind == SpecialKind::Difference ? rows.differenceInsuranceDefault(e)
        : kind == SpecialKind::Bonus || kind == SpecialKind::Education ? rows.insuranceDefaults(e).second
                                                         : rows.insuranceDefaults(e).first;
    if (error)
        *error = e.ok() ? QString() : e.text();
    return flag != QLatin1String("H");
}

// Only listed rows are summed, so an overtime row without hours or an education row without aid is
// stored but not counted.
SpecialTotals SpecialPayroll::totals() const
{
    SpecialTotals t;
    for (const SpecialRow& r : rows) {
        if (!r.listed)
            continue;
        ++t.rows;
        t.yevtut += r.line.yevtut;
        t.geltop += r.line.geltop;
        t.gelver += r.line.gelver;
        t.damver += r.line.damver;
        t.kestop += r.line.kestop;
        t.net += r.line.net;
    }
    return t;
}

SpecialPayroll computeSpecial(const QSqlDatabase& database, const SpecialRequest& r)
{
    SpecialPayroll out;
    out.request = r;
    // A year that is not four characters long, or a month outside 0..12, fails before any read.
    // Month 0 asks for the year's list.
    if (r.year.size() != 4 || r.month < 0 || r.month > 12) {
        out.error = QStringLiteral("DİKKAT! Geçersiz bordro dönemi.");
        return out;
    }
    db::Error error;
    db::PayrollInputRows inputRows(database);
    const engine::InstitutionSwitches institution = inputRows.institution(error);
    // The query count starts at 1 for the institution read, and each month's count is added to it.
    out.queries = 1;
    if (!error.ok()) {
        out.error = error.text();
        return out;
    }
    if (r.month != 0) {
        computeMonth(database, r, r.month, institution, out);
    } else {
        // The year's list: every month at its own rates; a month without rows needs none.
        for (int m = 1; m <= 12 && out.error.isEmpty(); ++m) {
            // Progress is reported as m-1 of 12 steps before each month is handled.
            r.progress.step(QStringLiteral("Fazla mesai listesi hazırlanıyor..."), m - 1, 12);
            // Nothing stored for the month: nothing to list, and the month's inputs need not be read.
            db::Error counted;
            // A month is skipped only when the count read succeeded and found no rows; a failed
            // count falls through to computing the month.
            if (db::PayrollRows(database).storedCount(scopeOf(r, m), counted) == 0 && counted.ok())
                continue;
            SpecialPayroll month;
            computeMonth(database, r, m, institution, month);
            out.queries += month.queries;
            // A refused month is skipped when a fresh count finds nothing stored for it. Any other
            // error is copied out and ends the loop through its condition.
            if (!month.error.isEmpty() && month.refused) {
                db::Error e;
                db::PayrollScope s = scopeOf(r, m);
                if (db::PayrollRows(database).storedCount(s, e) == 0)
                    continue;
            }
            out.error = month.error;
            out.refused = month.refused;
            for (SpecialRow& row : month.rows)
                out.rows.push_back(std::move(row));
            out.warnings << month.warnings;
            // out.rates ends up holding the rates of the last month computed.
            out.rates = month.rates;
        }
    }
    // Any error leaves no rows, so the caller never gets a partial month or year.
    if (!out.error.isEmpty())
        out.rows.clear();
    return out;
}

// The text starts with a space and gives the month by name through monthName; `tail` comes last.
QString specialAuditText(const QString& unitText, const QString& year, int month, const QString& tail)
{
    return QStringLiteral(" BİRİMİ:%1 YIL:%2 AY:%3 %4").arg(unitText, year, monthName(month), tail);
}

SpecialAuditHook specialAudit(const Session& session, SpecialKind kind)
{
    // The captured session copy persists across calls of the same hook, and each call overwrites
    // its five audit fields. The text is cut to kAuditDescriptionWidth, and both record numbers
    // are zero.
    return [s = session, module = specialModule(kind)](QSqlDatabase& database, const QString& auditKind, const QString& text) mutable {
        s.audit.acik = text.left(kAuditDescriptionWidth);
        s.audit.bolum = module;
        s.audit.tur = auditKind;
        s.audit.kayno1 = 0;
        s.audit.kayno2 = 0;
        return IZLKAYIT(database, s);
    };
}

SpecialOutcome writeSpecial(QSqlDatabase database, const SpecialPayroll& p, const SpecialWriteOptions& options)
{
    SpecialOutcome out;
    const SpecialRequest& r = p.request;
    // An error from the computation is passed on: a refused payroll as Refused and any other as
    // Failed.
    if (!p.error.isEmpty()) {
        out.status = p.refused ? SpecialOutcome::Status::Refused : SpecialOutcome::Status::Failed;
        out.message = p.error;
        return out;
    }
    // An overtime payroll that is paid with the salary (overtimeMerged) is refused before anything
    // is written.
    if (r.kind == SpecialKind::Overtime && options.overtimeMerged) {
        out.status = SpecialOutcome::Status::Refused;
        out.message = overtimeMergedMessage();
        return out;
    }
    // Only a whole month is written: a part of it would leave the rest stale.
    if (r.month < 1 || r.worker != 0) {
        out.message = QStringLiteral("DİKKAT! Yalnız bir ayın bordrosu bütün olarak kaydedilebilir.");
        return out;
    }
    out.totals = p.totals();
    // With mayWrite off, the caller gets the totals and Done without the database being touched.
    if (!options.mayWrite) {
        out.status = SpecialOutcome::Status::Done;
        return out;
    }
    PayrollWriteRequest request;
    request.scope = scopeOf(r, r.month);
    // Existing rows of the scope are replaced, the later-month guard is off, and stored rows not
    // written this time are kept.
    request.replaceExisting = true;
    request.monthName = monthName(r.month);
    request.laterMonthGuard = false;
    request.removeUnwritten = false;
    request.progress = options.progress;
    const QString tail = QStringLiteral("TÜRÜ:%1 BORDROSU")
                             .arg(r.kind == SpecialKind::Bonus ? QStringLiteral("İKRAMİYE")
                                     : r.kind == SpecialKind::Difference ? QStringLiteral("FARK")
                                     : r.kind == SpecialKind::Education  ? QStringLiteral("EĞİTİM YARDIMI")
                                                                         : QStringLiteral("MESAİ"));
    if (options.audit)
        request.audit = [&](QSqlDatabase& d, const QString&) {
            return options.audit(d, QStringLiteral("D"), specialAuditText(options.unitText, r.year, r.month, tail));
        };
    // writePayroll pulls row i through this callback. When afterRow is set, it runs with the row's
    // index as an extra write.
    const PayrollWriteOutcome w = writePayroll(database, request, int(p.rows.size()), [&](int i) {
        const SpecialRow& row = p.rows[size_t(i)];
        PayrollRowWrite write;
        write.bkod = row.bkod;
        write.pkayno = row.pkayno;
        write.label = row.pkod + QLatin1Char(' ') + row.name;
        write.values = storedRow(p, row);
        if (options.afterRow)
            write.alsoWrite = [&options, i](QSqlDatabase&) { return options.afterRow(i); };
        return write;
    });
    // The totals are kept across the reassignment because outcomeOf builds a new outcome without
    // them.
    const SpecialTotals totals = out.totals;
    out = outcomeOf(w);
    out.totals = totals;
    return out;
}

} // namespace services
