#include "services/payroll/payroll_inputs.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/payroll_rows.h"
#include "db/rate_rows.h"
#include "services/shell/calendar.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace services {

using core::Money;

namespace {

    Money money(const QVariant& v) { return Money::fromDouble(v.toDouble()); }
    char code(const QVariant& v, char fallback)
    {
        const QString s = v.toString();
        return s.isEmpty() ? fallback : static_cast<char>(s.at(0).toLatin1());
    }
    bool yes(const QVariant& v) { return v.toString() == QLatin1String("E"); }

    // The worker list; every row of the selection at once.
    QString workerListSql(const Selection& s)
    {
        QString sql = QStringLiteral(
            "SELECT B.PKAYNO, CAST(B.PKOD AS INTEGER) PK, B.BKOD, B.DURUM, B.YEVMIYE, B.CG, B.YG, B.RG, B.IG, B.SG, "
            "B.KG1, B.KG2, B.KG3, B.KG4, B.KG5, B.KG6, B.KG7, B.KG8, B.KG9, B.KG10, B.MHALI, B.ESI, B.COC1, B.COC2, "
            "B.DIGCOC, B.SAKDER, B.SENDIKA, B.ISSIG, B.HIZBOR, B.OZIN, B.EKTAZ, B.ICRA, B.KIRA, "
            "B.KAZS1, B.KAZS2, B.KAZS3, B.KAZS4, B.KAZS5, B.KAZS6, B.KAZS7, B.KAZS8, B.KAZS9, B.KAZS10, "
            "B.KAZD1, B.KAZD2, B.KAZD3, B.KAZD4, B.KAZD5, B.KAZD6, B.KAZD7, B.KAZD8, B.KAZD9, B.KAZD10, "
            "B.KES1, B.KES2, B.KES3, B.KES4, B.KES5, B.UKOD, B.SENKOD, B.EGUNNDN, B.KIDEM, "
            "S.ADI||' '||S.SOYADI ADSOY, S.TCKNO, S.SSN, BR.BIRIM, B.BES, B.KIDORAN, B.BESORAN, B.GAZI, B.ACOCYRD, "
            "B.EGUN, B.SAKOR, B.BESKOD, B.PKOD, B.KISZAMAN, BR.MTUR, BR.SIGDESTEK "
            "FROM ISCBORBIL B JOIN SICIL S ON(S.PKAYNO=B.PKAYNO) "
            "JOIN BIRIM BR ON (B.BKOD=BR.BKOD AND BR.TUR='I' AND BR.AKTIF='A') WHERE B.MDUR<>'H' ");
        if (s.unit != 0)
            sql += QStringLiteral(" AND B.BKOD=:BK ");
        else if (s.filter == StaffFilter::Permanent)
            sql += QStringLiteral(" AND BR.MTUR='N'");
        else if (s.filter == StaffFilter::Contract)
            sql += QStringLiteral(" AND BR.MTUR='S'");
        switch (s.sort) {
        case SortOrder::RegistryNo: sql += QStringLiteral(" ORDER BY BR.BIRIM,S.SSN"); break;
        case SortOrder::Name:
            sql += QStringLiteral(" ORDER BY BR.BIRIM,(S.ADI||' '||S.SOYADI) COLLATE PXW_TURK");
            break;
        case SortOrder::Code: sql += QStringLiteral(" ORDER BY BR.BIRIM,2"); break;
        }
        return sql;
    }

    engine::EarningType earningType(const QSqlQuery& q)
    {
        engine::EarningType t;
        t.tur = code(q.value(QStringLiteral("TUR")), 'D');
        t.ag = code(q.value(QStringLiteral("AG")), 'A');
        t.gt = code(q.value(QStringLiteral("GT")), ' ');
        t.kaz1 = money(q.value(QStringLiteral("KAZ1")));
        t.sig = yes(q.value(QStringLiteral("SIG")));
        t.gv = yes(q.value(QStringLiteral("GV")));
        t.ind = yes(q.value(QStringLiteral("IND")));
        t.dv = yes(q.value(QStringLiteral("DV")));
        return t;
    }

} // namespace

// Runs the loading statements in order; the first failure stops it.
class InputsLoader {
public:
    InputsLoader(const QSqlDatabase& d, PayrollInputs& in)
        : m_db(d)
        , m_in(in)
    {
    }

    bool run(QSqlQuery& q, const QString& sql, const QVariantList& values = {})
    {
        if (!m_in.m_error.isEmpty())
            return false;
        ++m_in.m_queries;
        m_in.m_error = db::run(q, sql, values);
        return m_in.m_error.isEmpty();
    }

    void settingsAndRates()
    {
        const Selection& s = m_in.m_selection;
        QSqlQuery q(m_db);
        if (run(q, QStringLiteral("SELECT SDUR, FMSSKMAT, SENGVER, ASUCISTISNA, FMDUR, TUR, GUNSAAT, IKESDUR, "
                                  "HBORKESDUR FROM PTANIM"))
            && q.next()) {
            engine::InstitutionSwitches& i = m_in.m_context.institution;
            i.sdur = code(q.value(0), ' ');
            i.fmSskMat = q.value(1).toString() != QLatin1String("H");
            i.senGver = q.value(2).toString() != QLatin1String("H");
            i.asucIstisna = yes(q.value(3));
            i.overtimeMerged = q.value(4).toString() == QLatin1String("M");
            i.tur = code(q.value(5), ' ');
            i.gunSaat = money(q.value(6));
            i.garnishmentAutomatic = q.value(7).toString() == QLatin1String("O");
            i.serviceDebtAutomatic = q.value(8).toString() == QLatin1String("O");
        }
        // The rates of the payroll month's half-year, whatever today's date is.
        if (!m_in.m_error.isEmpty())
            return;
        const db::RateRows rates(m_db);
        db::Error error;
        const std::optional<engine::LegalRates> legal = rates.legal(s.year, halfYear(s.month), error);
        const std::optional<engine::TaxRates> tax = error.ok() ? rates.tax(s.year, halfYear(s.month), error) : std::nullopt;
        m_in.m_queries += 2;
        m_in.m_error = error.text();
        if (!m_in.m_error.isEmpty())
            return;
        // A month without its rates would be stored with no premiums and no taxes: refuse it.
        const QString period = QStringLiteral("(%1 yılı %2. dönem)").arg(s.year, halfYear(s.month));
        if (!legal || (legal->shi.isZero() && legal->shd.isZero() && legal->issizI.isZero() && legal->issizD.isZero())) {
            m_in.m_error = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n%1").arg(period);
            m_in.m_refused = true;
            return;
        }
        if (!tax) {
            m_in.m_error = QStringLiteral("LÜTFEN VERGİ ORANLARINI GİRİNİZ...\n%1").arg(period);
            m_in.m_refused = true;
            return;
        }
        m_in.m_mealNormal = legal->yemek, m_in.m_mealContract = legal->yemek1;
        engine::RateLoad load = engine::ORANLAR(legal, tax);
        m_in.m_context.rates = load.rates;
        m_in.m_rateWarnings = load.warnings;
    }

    void typesAndNames()
    {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("SELECT * FROM ISCHESTUR WHERE DUR='V'")))
            return;
        while (q.next()) {
            const int hno = q.value(QStringLiteral("HNO")).toInt();
            if (hno < 1 || hno > 14)
                continue;
            const bool normal = q.value(QStringLiteral("PTUR")).toString() == QLatin1String("N");
            (normal ? m_in.m_normalTypes : m_in.m_contractTypes).hno(hno) = earningType(q);
            if (hno > 4) {
                auto& names = normal ? m_in.m_names.normal : m_in.m_names.contract;
                names[static_cast<size_t>(hno - 5)] = q.value(QStringLiteral("ADI")).toString().left(12);
            }
        }
        if (!run(q, QStringLiteral("SELECT HARNO, KESADI FROM ISCKES WHERE AKTIF='E'")))
            return;
        while (q.next()) {
            const int harno = q.value(0).toInt();
            if (harno < 1 || harno > 5)
                continue;
            m_in.m_context.deductionSlots[static_cast<size_t>(harno - 1)] = true;
            m_in.m_names.deductions[static_cast<size_t>(harno - 1)] = q.value(1).toString().left(12);
        }
        if (!run(q, QStringLiteral("SELECT SENKOD, ORN, HTUR, HESAP, SENDIKA FROM SENDIKA WHERE TUR='I'")))
            return;
        while (q.next()) {
            engine::UnionRow u;
            u.orn = static_cast<long double>(q.value(1).toDouble());
            u.htur = code(q.value(2), 'N');
            u.hesap = code(q.value(3), 'A');
            u.name = q.value(4).toString().toStdString();
            m_in.m_unions.insert(q.value(0).toInt(), u);
        }
    }

    void workerList()
    {
        const Selection& s = m_in.m_selection;
        QSqlQuery q(m_db);
        if (!run(q, workerListSql(s), s.unit != 0 ? QVariantList { s.unit } : QVariantList {}))
            return;
        while (q.next()) {
            WorkerEntry e;
            e.pkayno = q.value(0).toInt();
            e.pk = q.value(1).toInt();
            e.bkod = q.value(2).toInt();
            e.durum = q.value(3).toString();
            engine::Worker& w = e.worker;
            w.durum = code(q.value(3), '0');
            w.yevmiye = money(q.value(4));
            w.cg = money(q.value(5));
            w.yg = money(q.value(6));
            w.rg = money(q.value(7));
            w.ig = money(q.value(8));
            w.sg = money(q.value(9));
            for (int i = 0; i < 10; ++i)
                w.kg[static_cast<size_t>(i)] = money(q.value(10 + i));
            e.mhali = q.value(20).toString();
            e.esi = q.value(21).toString();
            w.mhali = code(q.value(20), 'B');
            w.esi = code(q.value(21), 'H');
            w.coc1 = q.value(22).toInt();
            w.coc2 = q.value(23).toInt();
            w.digcoc = q.value(24).toInt();
            w.sakder = q.value(25).toInt();
            w.sendika = yes(q.value(26));
            w.issig = yes(q.value(27));
            w.hizbor = money(q.value(28));
            w.ozin = money(q.value(29));
            w.ektaz = money(q.value(30));
            w.icra = money(q.value(31));
            w.kira = money(q.value(32));
            for (int i = 0; i < 10; ++i) {
                w.kazs[static_cast<size_t>(i)] = yes(q.value(33 + i));
                w.kazd[static_cast<size_t>(i)] = money(q.value(43 + i));
            }
            for (int i = 0; i < 5; ++i)
                w.kes[static_cast<size_t>(i)] = money(q.value(53 + i));
            e.ukod = q.value(58).toInt();
            e.senkod = q.value(59).toInt();
            w.senkod = e.senkod;
            e.egunndn = q.value(60).toString();
            e.kidem = q.value(61).toDouble();
            w.kidem = money(q.value(61));
            e.adsoy = q.value(62).toString();
            e.tckno = q.value(63).toString();
            e.ssn = q.value(64).toString();
            e.birim = q.value(65).toString();
            w.bes = yes(q.value(66));
            w.kidoran = money(q.value(67));
            w.besoran = money(q.value(68));
            w.gazi = yes(q.value(69));
            w.acocyrd = q.value(70).toString() != QLatin1String("H");
            e.egun = q.value(71).toDouble();
            e.sakor = q.value(72).toDouble();
            e.beskod = q.value(73).toInt();
            e.pkod = q.value(74).toString();
            w.kiszaman = yes(q.value(75));
            e.unit.mtur = code(q.value(76), 'N');
            e.sigdestek = yes(q.value(77));
            e.unit.sigDestek = e.sigdestek;
            m_in.m_workers.push_back(std::move(e));
        }
    }

    void monthAndYear()
    {
        const Selection& s = m_in.m_selection;
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("SELECT BKOD, PKAYNO, FMGUN, FMCT, FMPZ, FMBY FROM ISCFMES WHERE YIL=:YL AND AY=:AA"),
                { s.year, s.month }))
            return;
        while (q.next())
            m_in.m_overtime.insert(db::unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()),
                { money(q.value(2)), money(q.value(3)), money(q.value(4)), money(q.value(5)) });

        // Cumulative bases: other kinds up to this month, salaries of earlier months; every unit counts.
        if (!run(q, QStringLiteral("SELECT PKAYNO, SUM(GVMAT), SUM(GVMAT1) FROM ISCMAAS WHERE YIL=:YL AND "
                                   "((TUR<>'1' AND AY<=:AA) OR (TUR='1' AND AY<:AB)) GROUP BY PKAYNO"),
                { s.year, s.month, s.month }))
            return;
        while (q.next()) {
            engine::YearToDate& y = m_in.m_yearToDate[q.value(0).toInt()];
            y.topmat = money(q.value(1));
            y.topmat1 = money(q.value(2));
        }
        if (!run(q, QStringLiteral("SELECT PKAYNO, SUM(HIZBOR) FROM ISCMAAS WHERE YIL=:YL AND AY<:AA GROUP BY PKAYNO"),
                { s.year, s.month }))
            return;
        while (q.next())
            m_in.m_yearToDate[q.value(0).toInt()].serviceDebtDeducted = money(q.value(1));

        // Open garnishment orders, lowest number first, with what earlier periods deducted for each.
        QHash<qint64, Money> deducted;
        if (!run(q, QStringLiteral("SELECT PKAYNO, ICRANO, SUM(ICRA) FROM ISCMAAS WHERE ICRANO IS NOT NULL AND "
                                   "(YIL<:YL OR (YIL=:YB AND AY<:AA)) GROUP BY PKAYNO, ICRANO"),
                { s.year, s.year, s.month }))
            return;
        while (q.next())
            deducted.insert(db::unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()), money(q.value(2)));
        if (!run(q, QStringLiteral("SELECT PKAYNO, HARNO, TUTAR, KESTUT FROM ICRA WHERE DUR='D' ORDER BY PKAYNO, HARNO")))
            return;
        while (q.next()) {
            engine::GarnishmentOrder o;
            o.harno = q.value(1).toInt();
            o.tutar = money(q.value(2));
            o.kestut = money(q.value(3));
            o.alreadyDeducted = deducted.value(db::unitWorkerKey(q.value(0).toInt(), o.harno));
            m_in.m_garnishments[q.value(0).toInt()].push_back(o);
        }
        if (!run(q, QStringLiteral("SELECT PKAYNO, TUTAR, KESTUT FROM HIZBOR WHERE DUR='D'")))
            return;
        while (q.next())
            m_in.m_serviceDebts[q.value(0).toInt()].push_back({ money(q.value(1)), money(q.value(2)) });
    }

private:
    QSqlDatabase m_db;
    PayrollInputs& m_in;
};

PayrollInputs PayrollInputs::load(const QSqlDatabase& database, const Selection& selection)
{
    PayrollInputs in;
    in.m_selection = selection;
    if (selection.month < 1 || selection.month > 12 || selection.year.size() != 4) {
        in.m_error = QStringLiteral("DİKKAT! Geçersiz bordro dönemi.");
        return in;
    }
    InputsLoader loader(database, in);
    loader.settingsAndRates();
    loader.typesAndNames();
    loader.workerList();
    loader.monthAndYear();
    return in;
}

core::Money PayrollInputs::mealRate(char mtur) const { return mtur == 'S' ? m_mealContract : m_mealNormal; }

engine::MonthInputs PayrollInputs::monthInputs(const WorkerEntry& w) const
{
    engine::MonthInputs m;
    const auto overtime = m_overtime.constFind(db::unitWorkerKey(w.bkod, w.pkayno));
    if (overtime != m_overtime.cend())
        m.overtime = overtime.value();
    const auto u = m_unions.constFind(w.senkod);
    if (u != m_unions.cend())
        m.unionRow = u.value();
    m.yearToDate = m_yearToDate.value(w.pkayno);
    m.garnishmentOrders = m_garnishments.value(w.pkayno);
    m.serviceDebtOrders = m_serviceDebts.value(w.pkayno);
    return m;
}

engine::PayrollLine PayrollInputs::compute(const WorkerEntry& w) const
{
    return engine::HESAPLA(m_context, types(w.unit.mtur), w.unit, w.worker, monthInputs(w));
}

} // namespace services
