/*
 * Reads what a payroll run needs from the payroll database and turns it into the engine's
 * structures. Every read goes through run, which counts the statements it executes and executes
 * nothing once the shared Error holds a failure, so a caller can chain reads with one Error and
 * check it at the end. Text flags become chars and bools, and amounts become Money, through the
 * converters at the top. The worker list is driven by one static table pairing each SELECT
 * expression with the setter for that position. Overtime and garnishment sums are keyed through
 * unitWorkerKey, while the year's sums and the orders are keyed by PKAYNO.
 */
#include "db/payroll_input_rows.h"

#include "db/query.h"

#include <QDate>
#include <QSqlQuery>
#include <functional>

namespace db {

using core::Money;

namespace {

    // Amounts pass through double; a null value reads as 0.
    Money money(const QVariant& v) { return Money::fromDouble(v.toDouble()); }
    // The first character of the text, or `fallback` when it is empty or null; a first character
    // outside Latin-1 becomes 0 through QChar::toLatin1.
    char code(const QVariant& v, char fallback)
    {
        const QString s = v.toString();
        return s.isEmpty() ? fallback : static_cast<char>(s.at(0).toLatin1());
    }
    // True only for exactly "E"; null, "H" or a lower-case "e" are false. Columns read with != "H"
    // instead default to true on null, so the two kinds differ on empty values.
    bool yes(const QVariant& v) { return v.toString() == QLatin1String("E"); }

    using Worker = PayrollWorker;
    using Read = std::function<void(Worker&, const QVariant&)>;
    // expression goes into the SELECT list; read stores the value found at the same position in
    // the result.
    struct Column {
        QString expression;
        Read read;
    };

    // The worker list's columns: each is named once, with what it fills.
    const std::vector<Column>& workerColumns()
    {
        // Built once on the first call; SELECT list and reading stay in step because both walk
        // this one vector by index.
        static const std::vector<Column> columns = [] {
            std::vector<Column> c {
                { "B.PKAYNO", [](Worker& e, const QVariant& v) { e.pkayno = v.toInt(); } },
                { "CAST(B.PKOD AS INTEGER)", [](Worker& e, const QVariant& v) { e.pk = v.toInt(); } },
                { "B.PKOD", [](Worker& e, const QVariant& v) { e.pkod = v.toString(); } },
                { "B.BKOD", [](Worker& e, const QVariant& v) { e.bkod = v.toInt(); } },
                { "B.DURUM",
                    [](Worker& e, const QVariant& v) {
                        // DURUM is kept both as the stored text and as its first character for the
                        // engine, with '0' when empty.
                        e.durum = v.toString();
                        e.worker.durum = code(v, '0');
                    } },
                { "B.YEVMIYE", [](Worker& e, const QVariant& v) { e.worker.yevmiye = money(v); } },
                { "B.CG", [](Worker& e, const QVariant& v) { e.worker.cg = money(v); } },
                { "B.YG", [](Worker& e, const QVariant& v) { e.worker.yg = money(v); } },
                { "B.RG", [](Worker& e, const QVariant& v) { e.worker.rg = money(v); } },
                { "B.IG", [](Worker& e, const QVariant& v) { e.worker.ig = money(v); } },
                { "B.SG", [](Worker& e, const QVariant& v) { e.worker.sg = money(v); } },
                { "B.MHALI",
                    [](Worker& e, const QVariant& v) {
                        // An empty MHALI gives the engine 'B', as an empty ESI below gives 'H'.
                        e.mhali = v.toString();
                        e.worker.mhali = code(v, 'B');
                    } },
                { "B.ESI",
                    [](Worker& e, const QVariant& v) {
                        e.esi = v.toString();
                        e.worker.esi = code(v, 'H');
                    } },
                { "B.COC1", [](Worker& e, const QVariant& v) { e.worker.coc1 = v.toInt(); } },
                { "B.COC2", [](Worker& e, const QVariant& v) { e.worker.coc2 = v.toInt(); } },
                { "B.DIGCOC", [](Worker& e, const QVariant& v) { e.worker.digcoc = v.toInt(); } },
                { "B.SAKDER", [](Worker& e, const QVariant& v) { e.worker.sakder = v.toInt(); } },
                { "B.SENDIKA", [](Worker& e, const QVariant& v) { e.worker.sendika = yes(v); } },
                { "B.ISSIG", [](Worker& e, const QVariant& v) { e.worker.issig = yes(v); } },
                { "B.HIZBOR", [](Worker& e, const QVariant& v) { e.worker.hizbor = money(v); } },
                { "B.OZIN", [](Worker& e, const QVariant& v) { e.worker.ozin = money(v); } },
                { "B.EKTAZ", [](Worker& e, const QVariant& v) { e.worker.ektaz = money(v); } },
                { "B.ICRA", [](Worker& e, const QVariant& v) { e.worker.icra = money(v); } },
                { "B.KIRA", [](Worker& e, const QVariant& v) { e.worker.kira = money(v); } },
                { "B.UKOD", [](Worker& e, const QVariant& v) { e.ukod = v.toInt(); } },
                { "B.SENKOD",
                    [](Worker& e, const QVariant& v) {
                        // The union code goes both into the copied row values and into the
                        // engine's worker.
                        e.senkod = v.toInt();
                        e.worker.senkod = e.senkod;
                    } },
                { "B.EGUNNDN", [](Worker& e, const QVariant& v) { e.egunndn = v.toString(); } },
                { "B.KIDEM",
                    [](Worker& e, const QVariant& v) {
                        // KIDEM is kept as a double for the payroll row and as Money for the
                        // engine.
                        e.kidem = v.toDouble();
                        e.worker.kidem = money(v);
                    } },
                { "S.ADI||' '||S.SOYADI", [](Worker& e, const QVariant& v) { e.adsoy = v.toString(); } },
                { "S.TCKNO", [](Worker& e, const QVariant& v) { e.tckno = v.toString(); } },
                { "S.SSN", [](Worker& e, const QVariant& v) { e.ssn = v.toString(); } },
                { "BR.BIRIM", [](Worker& e, const QVariant& v) { e.birim = v.toString(); } },
                { "B.BES", [](Worker& e, const QVariant& v) { e.worker.bes = yes(v); } },
                { "B.KIDORAN", [](Worker& e, const QVariant& v) { e.worker.kidoran = money(v); } },
                { "B.BESORAN", [](Worker& e, const QVariant& v) { e.worker.besoran = money(v); } },
                { "B.GAZI", [](Worker& e, const QVariant& v) { e.worker.gazi = yes(v); } },
                { "B.ACOCYRD", [](Worker& e, const QVariant& v) { e.worker.acocyrd = v.toString() != QLatin1String("H"); } },
                { "B.EGUN", [](Worker& e, const QVariant& v) { e.egun = v.toDouble(); } },
                { "B.SAKOR", [](Worker& e, const QVariant& v) { e.sakor = v.toDouble(); } },
                { "B.BESKOD", [](Worker& e, const QVariant& v) { e.beskod = v.toInt(); } },
                { "B.KISZAMAN", [](Worker& e, const QVariant& v) { e.worker.kiszaman = yes(v); } },
                { "BR.MTUR", [](Worker& e, const QVariant& v) { e.unit.mtur = code(v, 'N'); } },
                { "BR.SIGDESTEK",
                    [](Worker& e, const QVariant& v) {
                        e.sigdestek = yes(v);
                        e.unit.sigDestek = e.sigdestek;
                    } },
            };
            // The numbered slots: own day counts, whether the fixed amount applies, own amounts, deductions.
            for (size_t i = 0; i < 10; ++i) {
                // Slot names are 1-based: i = 0 adds B.KG1, B.KAZS1 and B.KAZD1 into index 0; the
                // loop adds 30 columns.
                const QString n = QString::number(i + 1);
                c.push_back({ QStringLiteral("B.KG") + n, [i](Worker& e, const QVariant& v) { e.worker.kg[i] = money(v); } });
                c.push_back({ QStringLiteral("B.KAZS") + n, [i](Worker& e, const QVariant& v) { e.worker.kazs[i] = yes(v); } });
                c.push_back({ QStringLiteral("B.KAZD") + n, [i](Worker& e, const QVariant& v) { e.worker.kazd[i] = money(v); } });
            }
            // KES1 to KES5 fill kes[0] to kes[4].
            for (size_t i = 0; i < 5; ++i)
                c.push_back({ QStringLiteral("B.KES%1").arg(i + 1), [i](Worker& e, const QVariant& v) { e.worker.kes[i] = money(v); } });
            return c;
        }();
        return columns;
    }

    // The workers of the scope's units that are on the payroll (MDUR not "H").
    QString workerSource(const PayrollScope& s, int pkayno, QVariantList& values)
    {
        // Inner joins: a worker without a SICIL row, or whose unit is not an active 'I' unit, is
        // not listed.
        QString sql = QStringLiteral(" FROM ISCBORBIL B JOIN SICIL S ON (S.PKAYNO=B.PKAYNO) "
                                     "JOIN BIRIM BR ON (B.BKOD=BR.BKOD AND BR.TUR='I' AND BR.AKTIF='A') WHERE ");
        // "1=1" keeps the WHERE clause valid so the conditions below can all start with AND.
        sql += s.includePassive ? QStringLiteral("1=1") : QStringLiteral("B.MDUR<>'H'");
        // A set unit takes precedence over the staff kind; a kind other than Permanent or Contract
        // adds no filter.
        if (s.unit != 0) {
            sql += QStringLiteral(" AND B.BKOD=?");
            // Values are appended in the order of their placeholders, so `values` must arrive
            // empty or already holding those of earlier placeholders.
            values << s.unit;
        } else if (s.staff == StaffKind::Permanent)
            sql += QStringLiteral(" AND BR.MTUR='N'");
        else if (s.staff == StaffKind::Contract)
            sql += QStringLiteral(" AND BR.MTUR='S'");
        if (pkayno != 0) {
            sql += QStringLiteral(" AND B.PKAYNO=?");
            values << pkayno;
        }
        return sql;
    }

    QString workerOrder(RowOrder order)
    {
        switch (order) {
        case RowOrder::RegistryNo: return QStringLiteral(" ORDER BY BR.BIRIM COLLATE PXW_TURK, S.SSN");
        case RowOrder::Name: return QStringLiteral(" ORDER BY BR.BIRIM COLLATE PXW_TURK, B.BKOD, (S.ADI||' '||S.SOYADI) COLLATE PXW_TURK");
        case RowOrder::Code: break;
        }
        // Code, and any value not listed in the switch, orders by the personnel code as a number.
        return QStringLiteral(" ORDER BY BR.BIRIM COLLATE PXW_TURK, CAST(B.PKOD AS INTEGER)");
    }

} // namespace

PayrollInputRows::PayrollInputRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

bool PayrollInputRows::run(QSqlQuery& query, const QString& sql, const QVariantList& values, Error& error)
{
    // After an earlier failure nothing is executed and the caller returns its empty result, so the
    // first error is the one kept.
    if (!error.ok())
        return false;
    // Counts only statements that are actually executed.
    ++m_statements;
    error = execute(query, sql, values);
    return error.ok();
}

engine::InstitutionSwitches PayrollInputRows::institution(Error& error)
{
    engine::InstitutionSwitches i;
    QSqlQuery q(m_db);
    // Only the first PTANIM row is read; with no row, or a failed query, the switches keep their
    // defaults.
    if (run(q, QStringLiteral("SELECT SDUR, FMSSKMAT, SENGVER, ASUCISTISNA, FMDUR, TUR, GUNSAAT, IKESDUR, HBORKESDUR FROM PTANIM"), {},
            error)
        && q.next()) {
        i.sdur = code(q.value(0), ' ');
        // True unless exactly "H", so a null value turns these on; asucIstisna needs "E" instead.
        i.fmSskMat = q.value(1).toString() != QLatin1String("H");
        i.senGver = q.value(2).toString() != QLatin1String("H");
        i.asucIstisna = yes(q.value(3));
        // Each of these is true only for its one letter: "M" here, "O" for the two automatic
        // deductions.
        i.overtimeMerged = q.value(4).toString() == QLatin1String("M");
        i.tur = code(q.value(5), ' ');
        i.gunSaat = money(q.value(6));
        i.garnishmentAutomatic = q.value(7).toString() == QLatin1String("O");
        i.serviceDebtAutomatic = q.value(8).toString() == QLatin1String("O");
    }
    return i;
}

std::vector<EarningTypeRow> PayrollInputRows::earningTypes(Error& error)
{
    std::vector<EarningTypeRow> out;
    QSqlQuery q(m_db);
    // Only the active types (DUR 'V') are read.
    if (!run(q, QStringLiteral("SELECT HNO, PTUR, TUR, AG, GT, KAZ1, SIG, GV, IND, DV, ADI FROM ISCHESTUR WHERE DUR='V'"), {}, error))
        return out;
    while (q.next()) {
        EarningTypeRow r;
        r.hno = q.value(0).toInt();
        // Any PTUR other than "N", null included, counts as the contract set.
        r.normal = q.value(1).toString() == QLatin1String("N");
        r.type.tur = code(q.value(2), 'D');
        r.type.ag = code(q.value(3), 'A');
        r.type.gt = code(q.value(4), ' ');
        r.type.kaz1 = money(q.value(5));
        r.type.sig = yes(q.value(6));
        r.type.gv = yes(q.value(7));
        r.type.ind = yes(q.value(8));
        r.type.dv = yes(q.value(9));
        r.name = q.value(10).toString();
        out.push_back(std::move(r));
    }
    return out;
}

DeductionSlots PayrollInputRows::deductionSlots(Error& error)
{
    DeductionSlots d;
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT HARNO, KESADI FROM ISCKES WHERE AKTIF='E'"), {}, error))
        return d;
    while (q.next()) {
        const int harno = q.value(0).toInt();
        // HARNO outside 1..5 is skipped; HARNO 3 fills index 2, and a second row with the same
        // HARNO overwrites the first.
        if (harno < 1 || harno > 5)
            continue;
        d.active[size_t(harno - 1)] = true;
        d.names[size_t(harno - 1)] = q.value(1).toString();
    }
    return d;
}

QHash<int, engine::UnionRow> PayrollInputRows::unions(Error& error)
{
    QHash<int, engine::UnionRow> out;
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT SENKOD, ORN, HTUR, HESAP, SENDIKA FROM SENDIKA WHERE TUR='I'"), {}, error))
        return out;
    while (q.next()) {
        engine::UnionRow u;
        u.orn = static_cast<long double>(q.value(1).toDouble());
        u.htur = code(q.value(2), 'N');
        u.hesap = code(q.value(3), 'A');
        u.name = q.value(4).toString().toStdString();
        // Keyed by SENKOD; a repeated code keeps the last row read.
        out.insert(q.value(0).toInt(), u);
    }
    return out;
}

QString PayrollInputRows::workerListQuery(const PayrollScope& scope, QVariantList& values)
{
    QStringList select;
    for (const Column& c : workerColumns())
        select << c.expression;
    // The same columns and FROM/WHERE text as workers() uses, with no worker filter and no ORDER
    // BY.
    return QStringLiteral("SELECT ") + select.join(u',') + workerSource(scope, 0, values);
}

std::vector<PayrollWorker> PayrollInputRows::workers(const PayrollScope& scope, RowOrder order, Error& error, int pkayno)
{
    // The server sorts whole records of every joined table, which costs more than reading them: the list is
    // read unsorted and put in order here, by the units' order and then the personnel code or registry
    // number. The Turkish name order is the server's collation, so for it a narrow query gives the order.
    std::vector<PayrollWorker> out;
    QVariantList values;
    const QString source = workerSource(scope, pkayno, values);
    QSqlQuery q(m_db);
    QHash<qint64, qsizetype> rank; // by unit and worker for the name order, by unit otherwise
    // For the name order the server sorts only PKAYNO and BKOD; a row's position in that result
    // becomes its rank, so unit and name order are both in it.
    if (order == RowOrder::Name) {
        if (!run(q, QStringLiteral("SELECT B.PKAYNO, B.BKOD") + source + workerOrder(order), values, error))
            return out;
        while (q.next())
            rank.insert(unitWorkerKey(q.value(1).toInt(), q.value(0).toInt()), rank.size());
    } else {
        // For the other orders only units are ranked, by name and then BKOD; the workers within a
        // unit are ordered by the sort below.
        if (!run(q, QStringLiteral("SELECT BKOD FROM BIRIM WHERE TUR='I' ORDER BY BIRIM COLLATE PXW_TURK, BKOD"), {}, error))
            return out;
        while (q.next())
            rank.insert(q.value(0).toInt(), rank.size());
    }

    const auto& columns = workerColumns();
    QStringList select;
    for (const Column& c : columns)
        select << c.expression;
    // The same FROM/WHERE text and values as the rank query, so both read the same rows unless
    // they changed in between.
    if (!run(q, QStringLiteral("SELECT ") + select.join(u',') + source, values, error))
        return out;
    while (q.next()) {
        PayrollWorker e;
        // Column i of the result is read by the i-th entry of the table.
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i].read(e, q.value(int(i)));
        out.push_back(std::move(e));
    }
    const auto rankOf = [&](const PayrollWorker& w) {
        // A worker added between the two reads of the name order goes last in its place.
        return rank.value(order == RowOrder::Name ? unitWorkerKey(w.bkod, w.pkayno) : qint64(w.bkod), rank.size());
    };
    // SSNs are compared trimmed, so padding does not change their order.
    const auto trimmed = [](const QString& s) { return QStringView(s).trimmed(); };
    // Rank first, then the order's own key, then PKAYNO: for Code, pk 7 goes before pk 12 in the
    // same unit, and equal codes fall to the lower PKAYNO.
    std::stable_sort(out.begin(), out.end(), [&](const PayrollWorker& a, const PayrollWorker& b) {
        const qsizetype ra = rankOf(a), rb = rankOf(b);
        if (ra != rb)
            return ra < rb;
        switch (order) {
        case RowOrder::Code:
            if (a.pk != b.pk)
                return a.pk < b.pk;
            break;
        case RowOrder::RegistryNo:
            // A text comparison: "10" sorts before "9".
            if (const int c = trimmed(a.ssn).compare(trimmed(b.ssn)); c != 0)
                return c < 0;
            break;
        // The name order is already in the rank; only unranked workers can tie here, and they fall
        // to PKAYNO.
        case RowOrder::Name: break;
        }
        return a.pkayno < b.pkayno;
    });
    return out;
}

QHash<qint64, engine::OvertimeHours> PayrollInputRows::overtime(const QString& year, int month, Error& error)
{
    QHash<qint64, engine::OvertimeHours> out;
    QSqlQuery q(m_db);
    // The year is bound as text, the month as a number.
    if (!run(q, QStringLiteral("SELECT BKOD, PKAYNO, FMGUN, FMCT, FMPZ, FMBY FROM ISCFMES WHERE YIL=? AND AY=?"), { year, month }, error))
        return out;
    while (q.next())
        out.insert(unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()), { money(q.value(2)), money(q.value(3)), money(q.value(4)), money(q.value(5)) });
    return out;
}

QHash<int, engine::YearToDate> PayrollInputRows::yearToDate(const QString& year, int month, Error& error)
{
    QHash<int, engine::YearToDate> out;
    // Other kinds up to this month, salaries of earlier months; every unit counts.
    QSqlQuery q(m_db);
    // Salaries (TUR '1') count only months before this one, other kinds up to and including it:
    // for month 5, salaries of months 1 to 4 and other kinds of months 1 to 5.
    if (!run(q, QStringLiteral("SELECT PKAYNO, SUM(GVMAT), SUM(GVMAT1) FROM ISCMAAS WHERE YIL=? AND "
                               "((TUR<>'1' AND AY<=?) OR (TUR='1' AND AY<?)) GROUP BY PKAYNO"),
            { year, month, month }, error))
        return out;
    while (q.next()) {
        // operator[] creates the worker's entry, so each worker with a row gets one.
        engine::YearToDate& y = out[q.value(0).toInt()];
        y.topmat = money(q.value(1));
        y.topmat1 = money(q.value(2));
    }
    // What was deducted for the running service debts: every period before this month from the month of
    // the earliest running item's start (a debt crossing New Year goes on counting what it took before);
    // items without a start count from January of the year.
    if (!run(q, QStringLiteral("SELECT M.PKAYNO, SUM(M.HIZBOR) FROM ISCMAAS M JOIN "
                               "(SELECT PKAYNO, MIN(COALESCE(BASTAR, CAST(? AS DATE))) BASLA FROM HIZBOR WHERE DUR='D' GROUP BY PKAYNO) H "
                               "ON H.PKAYNO=M.PKAYNO WHERE (M.YIL<? OR (M.YIL=? AND M.AY<?)) "
                               "AND CAST(M.YIL AS INTEGER)*100+M.AY >= EXTRACT(YEAR FROM H.BASLA)*100+EXTRACT(MONTH FROM H.BASLA) "
                               "GROUP BY M.PKAYNO"),
            { QDate(year.toInt(), 1, 1), year, year, month }, error))
        return {};
    // Only workers with a running service debt get serviceDebtDeducted; a failure of that query
    // returns an empty map and drops the year sums read above. Periods are compared as
    // year*100+month, so an item started in November of the previous year, at month 3, counts
    // November, December, January and February.
    while (q.next())
        out[q.value(0).toInt()].serviceDebtDeducted = money(q.value(1));
    return out;
}

QHash<int, std::vector<engine::GarnishmentOrder>> PayrollInputRows::garnishments(const QString& year, int month, Error& error, int pkayno)
{
    QHash<int, std::vector<engine::GarnishmentOrder>> out;
    // Only the workers with an open order are looked up, through the worker's index on the stored rows.
    QHash<qint64, Money> deducted;
    QSqlQuery q(m_db);
    // The same worker filter is appended to both queries below.
    const QString oneWorker = pkayno != 0 ? QStringLiteral(" AND I.PKAYNO=?") : QString();
    // year, year and month fill the join's period placeholders; the worker's PKAYNO follows for
    // the WHERE filter.
    QVariantList values { year, year, month };
    if (pkayno != 0)
        values << pkayno;
    // (An outer join keeps the orders as the outer stream.)
    if (!run(q, QStringLiteral("SELECT I.PKAYNO, I.HARNO, SUM(M.ICRA) FROM ICRA I LEFT JOIN ISCMAAS M ON M.PKAYNO=I.PKAYNO AND "
                               "M.ICRANO=I.HARNO AND (M.YIL<? OR (M.YIL=? AND M.AY<?)) WHERE I.DUR='D'")
                    + oneWorker + QStringLiteral(" GROUP BY I.PKAYNO, I.HARNO"),
            values, error))
        return out;
    while (q.next())
        deducted.insert(unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()), money(q.value(2)));
    // The second query has no period placeholders, so only the worker filter's value is kept.
    values = {};
    if (pkayno != 0)
        values << pkayno;
    if (!run(q, QStringLiteral("SELECT I.PKAYNO, I.HARNO, I.TUTAR, I.KESTUT FROM ICRA I WHERE I.DUR='D'") + oneWorker
                    + QStringLiteral(" ORDER BY I.PKAYNO, I.HARNO"),
            values, error))
        return {};
    while (q.next()) {
        engine::GarnishmentOrder o;
        o.harno = q.value(1).toInt();
        o.tutar = money(q.value(2));
        o.kestut = money(q.value(3));
        // An order absent from `deducted` gets a default Money.
        o.alreadyDeducted = deducted.value(unitWorkerKey(q.value(0).toInt(), o.harno));
        // The ORDER BY puts each worker's orders lowest HARNO first, and push_back keeps that
        // order.
        out[q.value(0).toInt()].push_back(o);
    }
    return out;
}

QHash<int, std::vector<engine::ServiceDebtOrder>> PayrollInputRows::serviceDebts(Error& error)
{
    QHash<int, std::vector<engine::ServiceDebtOrder>> out;
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT PKAYNO, TUTAR, KESTUT FROM HIZBOR WHERE DUR='D'"), {}, error))
        return out;
    while (q.next())
        out[q.value(0).toInt()].push_back({ money(q.value(1)), money(q.value(2)) });
    return out;
}

} // namespace db
