/*
 * Builds the monthly payroll lists for printing. readPayrollList checks the month and year, reads
 * the institution and the chosen unit and union, and reads the chosen list's rows into a
 * db::Table; a step for each kind then adds computed columns. The bank, insurance, unemployment
 * and tax lists can fold in amounts from the month's other payroll kinds (the companion rows),
 * which Companions matches to the listed rows by (PKAYNO, BKOD). The deduction summary is built
 * from a single row of sums rather than from listed rows.
 */
#include "services/printouts/lists.h"

#include "services/payroll/companion_amounts.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"

namespace services {

namespace {

    QString s(const char* text) { return QString::fromUtf8(text); }

    // Kinds without a month list of their own fall back to Base. Staff and Summary are read by
    // their own calls in readPayrollList and never reach this mapping.
    db::MonthList monthListOf(ListKind kind)
    {
        switch (kind) {
        case ListKind::Bank: return db::MonthList::Bank;
        case ListKind::Insurance: return db::MonthList::Insurance;
        case ListKind::Unemployment: return db::MonthList::Unemployment;
        case ListKind::Union: return db::MonthList::Union;
        case ListKind::Special: return db::MonthList::Special;
        case ListKind::Garnishment: return db::MonthList::Garnishment;
        case ListKind::Rent: return db::MonthList::Rent;
        case ListKind::Tax: return db::MonthList::Tax;
        case ListKind::Bonus: return db::MonthList::Bonus;
        case ListKind::Education: return db::MonthList::Education;
        case ListKind::Pension: return db::MonthList::Pension;
        case ListKind::Base:
        case ListKind::Staff:
        case ListKind::Summary: break;
        }
        return db::MonthList::Base;
    }

    // A column of the table by name; -1 when absent.
    int columnOf(const db::Table& t, const QString& name) { return static_cast<int>(t.columns.indexOf(name)); }

    // Returns the column if it already exists. Otherwise it appends the column and widens every
    // row, so the new cell exists and holds a null QVariant.
    int addColumn(db::Table& t, const QString& name)
    {
        int c = columnOf(t, name);
        if (c >= 0)
            return c;
        t.columns << name;
        for (auto& row : t.rows)
            row.resize(t.columns.size());
        return static_cast<int>(t.columns.size() - 1);
    }

    // Places the companion rows of payroll kind `tur` on the listed rows: one sum per row and column.
    class Companions {
    public:
        // The listed rows' keys are kept in row order. The companion table is held by reference,
        // so it must outlive this object.
        Companions(const db::Table& listed, const db::Table& companions)
            : m_companions(companions)
        {
            const int p = columnOf(listed, QStringLiteral("PKAYNO")), b = columnOf(listed, QStringLiteral("BKOD"));
            for (const auto& row : listed.rows)
                m_keys.push_back({ row[p].toInt(), row[b].toInt() });
        }
        // Only companion rows whose trimmed TUR equals tur are passed on. addPlaced indexes the
        // result by listed row, so it relies on one amount per listed row.
        std::vector<core::Money> placed(const QString& tur, const QString& column) const
        {
            const int p = columnOf(m_companions, QStringLiteral("PKAYNO")), b = columnOf(m_companions, QStringLiteral("BKOD")),
                      t = columnOf(m_companions, QStringLiteral("TUR")), c = columnOf(m_companions, column);
            std::vector<CompanionAmount> amounts;
            for (const auto& row : m_companions.rows)
                if (row[t].toString().trimmed() == tur)
                    amounts.push_back({ row[p].toInt(), row[b].toInt(), db::moneyOf(row[c]) });
            return placeCompanionAmounts(m_keys, amounts);
        }

    private:
        const db::Table& m_companions;
        std::vector<ListedRowKey> m_keys;
    };

    // Adds the placed companion amounts of kind `tur` to `column` of each row (as a Money), where `allowed`.
    void addPlaced(db::Table& t, const QString& column, const std::vector<core::Money>& amounts,
        const std::vector<bool>& allowed = {})
    {
        const int c = addColumn(t, column);
        for (int r = 0; r < t.rows.size(); ++r) {
            // An empty allowed vector allows every row. A row that is not allowed gets zero added,
            // so it keeps its own value, rewritten as Money.
            const core::Money extra = allowed.empty() || allowed[size_t(r)] ? amounts[size_t(r)] : core::Money();
            t.rows[r][c] = QVariant::fromValue(db::moneyOf(t.rows[r][c]) + extra);
        }
    }

    // The sum of `columns` of each row into `target`.
    void addSum(db::Table& t, const QString& target, const QStringList& columns)
    {
        // Each row's target cell is overwritten with the sum of the listed columns.
        std::vector<int> cs;
        for (const QString& c : columns)
            cs.push_back(columnOf(t, c));
        const int out = addColumn(t, target);
        for (auto& row : t.rows) {
            core::Money sum;
            for (int c : cs)
                sum += db::moneyOf(row[c]);
            row[out] = QVariant::fromValue(sum);
        }
    }

    // Each of the four extra columns is always added, as zeros when that addition was not asked,
    // so NETTUT and the printout find every column.
    void computeBank(PayrollList& list, const db::Table& companions)
    {
        const ListRequest& r = list.request;
        db::Table& t = list.rows;
        const Companions placed(t, companions);
        const int mtur = columnOf(t, QStringLiteral("MTUR"));
        // Bonus and overtime are not paid through the bank list of a unit whose payroll kind is "D".
        std::vector<bool> notD;
        for (const auto& row : t.rows)
            notD.push_back(row[mtur].toString().trimmed() != QLatin1String("D"));
        const size_t n = size_t(t.rows.size());
        // A vector of n zero amounts keeps the column present when the addition is off.
        addPlaced(t, QStringLiteral("FARK"), r.addDifference ? placed.placed(payroll_kind::Difference, QStringLiteral("NET")) : std::vector<core::Money>(n));
        addPlaced(t, QStringLiteral("IKRAMIYE"), r.addBonus ? placed.placed(payroll_kind::Bonus, QStringLiteral("NET")) : std::vector<core::Money>(n), notD);
        addPlaced(t, QStringLiteral("EGITIM"), r.addEducation ? placed.placed(payroll_kind::Education, QStringLiteral("NET")) : std::vector<core::Money>(n), notD);
        // Overtime is added only when it is paid by its own payroll.
        const bool overtime = r.addOvertime && list.institution.fmdur == QLatin1String("A");
        addPlaced(t, QStringLiteral("MESAI"), overtime ? placed.placed(payroll_kind::Overtime, QStringLiteral("NET")) : std::vector<core::Money>(n), notD);
        // For example, on a "D" unit with NET 1000, FARK 50 and an asked bonus of 200: IKRAMIYE
        // stays 0 there, so NETTUT is 1050.
        addSum(t, QStringLiteral("NETTUT"),
            { QStringLiteral("NET"), QStringLiteral("FARK"), QStringLiteral("IKRAMIYE"), QStringLiteral("EGITIM"), QStringLiteral("MESAI") });
    }

    // The kinds whose insured amounts join the salary rows: the bonus and the education aid, as asked.
    QStringList insuredAdditions(const ListRequest& r)
    {
        QStringList kinds;
        if (r.addBonus)
            kinds << payroll_kind::Bonus;
        if (r.addEducation)
            kinds << payroll_kind::Education;
        return kinds;
    }

    // For each asked kind, that kind's CG is added to SG, and its SSKMATRAH, SIGHI and SIGHD are
    // added on. SG is written back as a double, while the others are written as Money. TOPLAM then
    // covers SIGHI + SIGHD, additions included.
    void computeInsurance(PayrollList& list, const db::Table& companions)
    {
        db::Table& t = list.rows;
        for (const QString& kind : insuredAdditions(list.request)) {
            // Companions is rebuilt for each kind; its keys cannot change, because addPlaced adds
            // columns, never rows.
            const Companions placed(t, companions);
            const std::vector<core::Money> days = placed.placed(kind, QStringLiteral("CG"));
            const int sg = columnOf(t, QStringLiteral("SG"));
            for (int i = 0; i < t.rows.size(); ++i)
                t.rows[i][sg] = (db::moneyOf(t.rows[i][sg]) + days[size_t(i)]).toDouble();
            for (const QString& c : { QStringLiteral("SSKMATRAH"), QStringLiteral("SIGHI"), QStringLiteral("SIGHD") })
                addPlaced(t, c, placed.placed(kind, c));
        }
        addSum(t, QStringLiteral("TOPLAM"), { QStringLiteral("SIGHI"), QStringLiteral("SIGHD") });
    }

    void computeUnemployment(PayrollList& list, const db::Table& companions)
    {
        db::Table& t = list.rows;
        // Works like the insurance list, but without the day count: the insured base and both
        // unemployment shares of each asked kind are added on.
        for (const QString& kind : insuredAdditions(list.request)) {
            const Companions placed(t, companions);
            for (const QString& c : { QStringLiteral("SSKMATRAH"), QStringLiteral("ISSIZI"), QStringLiteral("ISSIZD") })
                addPlaced(t, c, placed.placed(kind, c));
        }
        addSum(t, QStringLiteral("TOPLAM"), { QStringLiteral("ISSIZI"), QStringLiteral("ISSIZD") });
    }

    void computeTax(PayrollList& list, const db::Table& companions)
    {
        // Only the difference payroll is added; its income and stamp tax bases and taxes join the
        // salary row's.
        if (!list.request.addDifference)
            return;
        db::Table& t = list.rows;
        const Companions placed(t, companions);
        for (const QString& c : { QStringLiteral("GVMAT"), QStringLiteral("GELVER"), QStringLiteral("DVMAT"), QStringLiteral("DAMVER") })
            addPlaced(t, c, placed.placed(payroll_kind::Difference, c));
    }

    void fillSummary(PayrollList& list, const db::Table& sums)
    {
        // Without a sums row, an empty row of the same width is used, so the lookups below still
        // find their cells.
        const auto& row = sums.rows.isEmpty() ? QVector<QVariant>(sums.columns.size()) : sums.rows[0];
        auto sum = [&](const QString& c) { return db::moneyOf(row[columnOf(sums, c)]); };
        auto line = [&](const char* caption, const char* form, core::Money amount) {
            list.summary.push_back({ s(caption), s(form), amount, true });
        };
        line("Gelir Vergisi Tutarı", "Gelir Vergisi", sum(QStringLiteral("GELVER")));
        line("Damga Vergisi", "Damga Vergisi", sum(QStringLiteral("DAMVER")));
        line("Sigorta Kesintisi(İşçi)", "Sigorta(İşçi)", sum(QStringLiteral("SIGHI")));
        line("Sigorta Kesintisi(İşveren)", "Sigorta (İşveren)", sum(QStringLiteral("SIGHD")));
        line("İşsizlik Sigortası (İşçi)", "İşsizlik (İşçi)", sum(QStringLiteral("ISSIZI")));
        line("İşsizlik Sigortası (İşveren)", "İşsizlik (İşveren)", sum(QStringLiteral("ISSIZD")));
        line("Borçlanma", "Borçlanma", sum(QStringLiteral("HIZBOR")));
        line("İcra Kesintisi", "İcra Kesintisi", sum(QStringLiteral("ICRA")));
        line("Lojman Kirası", "Kira Kesintisi", sum(QStringLiteral("KIRA")));
        line("Sendika Aidatı", "Sendika", sum(QStringLiteral("SENDIKA")));
        line("B.E.S.Tutarı", "B.E.S. Kesintisi", sum(QStringLiteral("BES")));
        // The five special deductions take their caption from the deduction names and their shown
        // flag from active; every other line is shown.
        for (size_t i = 0; i < 5; ++i) {
            const core::Money amount = sum(QStringLiteral("KES%1").arg(i + 1));
            list.summary.push_back({ list.deductions.names[i], list.deductions.names[i], amount, list.deductions.active[i] });
        }
        // Three lines come from KESTOP and VIADE: the first line is KESTOP + VIADE, the allowance
        // line is VIADE, and the total is KESTOP. For example, 900 and 100 print 1000, 100 and
        // 900.
        const core::Money kestop = sum(QStringLiteral("KESTOP")), viade = sum(QStringLiteral("VIADE"));
        line("Kesintiler Toplamı", "Kesinti Toplamı", kestop + viade);
        line("Asgari Geçim İndir", "Asgari Geçim İndirimi", viade);
        line("Toplam Kesinti", "TOPLAM KESİNTİ", kestop);
    }

    // TOPLAM on the special list is the sum of each row's KES1 through KES5.
    void computeSpecial(PayrollList& list)
    {
        QStringList columns;
        for (int i = 1; i <= 5; ++i)
            columns << QStringLiteral("KES%1").arg(i);
        addSum(list.rows, QStringLiteral("TOPLAM"), columns);
    }

} // namespace

const std::vector<ListKindInfo>& listKinds()
{
    static const std::vector<ListKindInfo> kinds {
        { ListKind::Bank, s("bank"), s("Banka Listesi"), s("Banka Listesi"), s("B A N K A   L İ S T E S İ") },
        { ListKind::Staff, s("staff"), s("Personel Listesi"), s("Personel Listesi"), s("P E R S O N E L   L İ S T E S İ") },
        { ListKind::Insurance, s("insurance"), s("Sigorta Listesi"), s("Sigorta Listesi"), s("S İ G O R T A   L İ S T E S İ") },
        { ListKind::Unemployment, s("unemployment"), s("İşsizlik Listesi"), s("İşsizlik Sig. Listesi"),
            s("İ Ş S İ Z L İ K   L İ S T E S İ") },
        { ListKind::Union, s("union"), s("Sendika Listesi"), s("Sendika Listesi"), s("S E N D İ K A   L İ S T E S İ") },
        { ListKind::Special, s("special"), s("Özel  Kesinti Listesi"), s("Özel Kesinti Listesi"),
            s("Ö Z E L   K E S İ N T İ   L İ S T E S İ") },
        { ListKind::Garnishment, s("garnishment"), s("İcra Listesi"), s("İcra Kesintisi"), s("İ C R A   L İ S T E S İ") },
        { ListKind::Rent, s("rent"), s("Lojman Listesi"), s("Lojman Kira"), s("L O J M A N   L İ S T E S İ") },
        { ListKind::Tax, s("tax"), s("Vergi Kesinti Listesi"), s("Vergi Kesintileri"), s("V E R G İ   K E S İ N T İ   L İ S T E S İ") },
        { ListKind::Bonus, s("bonus"), s("İkramiye Listesi"), s("İkramiye Banka"), s("İ K R A M İ Y E   L İ S T E S İ") },
        { ListKind::Education, s("education"), s("Eğitim Yardımı Listesi"), s("Eğitim Yardımı Banka"),
            s("E Ğ İ T İ M   Y A R D I M I   L İ S T E S İ") },
        { ListKind::Summary, s("summary"), s("Kesinti İcmali"), s("Kesinti İcmali"), s("K E S İ N T İ   İ C M A L İ") },
        { ListKind::Pension, s("pension"), s("B.E.S.Listesi"), s("B.E.S.Listesi"), s("B.E.S.  L İ S T E S İ") },
        { ListKind::Base, s("base"), s("SSK Matrah Listesi"), s("Sigorta Matrah Listesi"), s("S İ G O R T A  M A T R A H  L İ S T E S İ") },
    };
    return kinds;
}

// A kind not in the table falls back to the first entry, the bank list.
const ListKindInfo& listKindInfo(ListKind kind)
{
    for (const ListKindInfo& k : listKinds())
        if (k.kind == kind)
            return k;
    return listKinds().front();
}

// A column the table lacks totals 0.
core::Money PayrollList::total(const QString& column) const
{
    const int c = columnOf(rows, column);
    core::Money sum;
    if (c < 0)
        return sum;
    for (const auto& row : rows.rows)
        sum += db::moneyOf(row[c]);
    return sum;
}

// The month's name, two spaces, then the year text as given.
QString listMonthText(const QString& year, int month) { return monthName(month) + QStringLiteral("  ") + year; }

PayrollList readPayrollList(const QSqlDatabase& database, const ListRequest& request)
{
    PayrollList list;
    list.kind = request.kind;
    list.request = request;
    list.unitText = kAllUnits;
    // A refusal sets refused and clears the rows. The failed lambda below keeps refused false and
    // records the statement count, which tells a broken rule from a database error.
    auto refuse = [&](const QString& message) {
        list.error = message;
        list.refused = true;
        list.rows = {};
        return list;
    };
    if (request.month < 1 || request.month > 12)
        return refuse(QStringLiteral("DİKKAT! AY 1 İLE 12 ARASINDA OLMALIDIR.."));
    bool year = false;
    // The year must be exactly four characters that parse as an integer; "24", for example, is
    // refused.
    request.year.toInt(&year);
    if (!year || request.year.size() != 4)
        return refuse(QStringLiteral("DİKKAT! ÇALIŞMA YILI UYGUN DEĞİL.."));

    db::ListRows rows(database);
    auto failed = [&](const db::Error& e) {
        list.error = e.text();
        list.rows = {};
        list.statements = rows.statements();
        return list;
    };
    db::Error e = rows.institution(list.institution);
    if (!e.ok())
        return failed(e);
    // Unit 0 means all units, and the heading keeps kAllUnits.
    if (request.unit != 0) {
        bool found = false;
        e = rows.unit(request.unit, list.unit, found);
        if (!e.ok())
            return failed(e);
        if (!found)
            return refuse(QStringLiteral("DİKKAT! %1 KODLU BİRİM BULUNAMADI..").arg(request.unit));
        list.unitText = list.unit.name;
    }
    if (request.senkod != 0) {
        bool found = false;
        e = rows.unionOf(request.senkod, list.chosenUnion, found);
        if (!e.ok())
            return failed(e);
        if (!found)
            return refuse(QStringLiteral("DİKKAT! %1 KODLU SENDİKA BULUNAMADI..").arg(request.senkod));
    }

    db::ListScope scope;
    scope.year = request.year;
    scope.month = request.month;
    scope.unit = request.unit;
    // The staff filter applies only across all units; a single unit lists all of its staff.
    scope.staff = request.unit == 0 ? request.staff : StaffFilter::All;
    scope.senkod = request.kind == ListKind::Union ? request.senkod : 0;

    // Only the special and summary lists need the five deduction names and their active flags.
    if (request.kind == ListKind::Special || request.kind == ListKind::Summary)
        if (e = rows.deductionNames(list.deductions); !e.ok())
            return failed(e);

    switch (request.kind) {
    case ListKind::Staff:
        e = rows.staffRows(scope, list.rows);
        break;
    case ListKind::Summary: {
        db::Table sums;
        e = rows.summarySums(scope, sums);
        if (e.ok())
            fillSummary(list, sums);
        break;
    }
    default:
        e = rows.monthRows(monthListOf(request.kind), scope, list.rows);
        break;
    }
    if (!e.ok())
        return failed(e);

    // Companion rows are read only when an asked addition can change this list, and only when the
    // list has rows. Otherwise the compute steps get an empty table, which they touch only for
    // asked additions.
    const bool needsCompanions
        = (request.kind == ListKind::Bank && (request.addBonus || request.addDifference || request.addOvertime || request.addEducation))
        || ((request.kind == ListKind::Insurance || request.kind == ListKind::Unemployment) && (request.addBonus || request.addEducation))
        || (request.kind == ListKind::Tax && request.addDifference);
    db::Table companions;
    if (needsCompanions && !list.rows.rows.isEmpty())
        if (e = rows.companions(scope, companions); !e.ok())
            return failed(e);

    switch (request.kind) {
    case ListKind::Bank: computeBank(list, companions); break;
    case ListKind::Insurance: computeInsurance(list, companions); break;
    case ListKind::Unemployment: computeUnemployment(list, companions); break;
    case ListKind::Tax: computeTax(list, companions); break;
    case ListKind::Special: computeSpecial(list); break;
    default: break;
    }

    // The union's year and overall totals are read only for the union list across all units.
    if (request.kind == ListKind::Union && request.unit == 0) {
        if (e = rows.unionTotals(scope, list.unionYear, list.unionAll); !e.ok())
            return failed(e);
        list.hasUnionTotals = true;
    }
    list.statements = rows.statements();
    return list;
}

// Unions are read only when asked and only after the units read succeeded. The error pointer gets
// the failure's text, or is cleared when both reads succeed.
ListChoices listChoices(const QSqlDatabase& database, bool passive, bool withUnions, QString* error)
{
    db::ListRows rows(database);
    ListChoices choices;
    db::Error e = rows.units(passive, choices.units);
    if (e.ok() && withUnions)
        e = rows.workerUnions(choices.unions);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return choices;
}

} // namespace services
