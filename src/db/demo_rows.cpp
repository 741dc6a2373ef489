/*
 * Fills a database with a demonstration institution: units, positions, unions, pension firms and
 * the institution settings, then random workers with their payroll parameters, children, orders,
 * debts and overtime, then leave entitlements and records. Every random value comes from
 * std::mt19937 seeded from the options, so one seed gives the same rows with one standard library,
 * but adding, removing or reordering any draw shifts every later value. The steps run in this
 * order because workers refer to codes written by the definitions and the leave step reads workers
 * back from SICIL. The first failure stops the run and its text is returned.
 */
#include "db/demo_rows.h"

#include "core/identity.h"
#include "db/query.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <vector>

namespace db {

namespace {

    // One BIRIM row; kind "N" is what the declaration's Permanent staff filter selects, "S" the
    // other staff kind.
    struct Unit {
        short code;
        const char* name;
        const char* kind; // MTUR
        const char* support; // SIGDESTEK
    };
    constexpr Unit kUnits[] = {
        { 1, "FEN İŞLERİ MÜDÜRLÜĞÜ", "N", "H" },
        { 2, "TEMİZLİK İŞLERİ MÜDÜRLÜĞÜ", "N", "E" },
        { 3, "PARK VE BAHÇELER MÜDÜRLÜĞÜ", "N", "H" },
        { 4, "İTFAİYE MÜDÜRLÜĞÜ", "N", "H" },
        { 5, "ZABITA MÜDÜRLÜĞÜ", "S", "H" },
        { 6, "DESTEK HİZMETLERİ MÜDÜRLÜĞÜ", "S", "E" },
    };

    struct Position {
        const char* name;
        const char* occupation; // EPKOD
        double dailyWage;
    };
    // Their order fixes each PKOD: the first gets 1, the tenth 10, which addWorkers matches with
    // positionIndex + 1. SOZUCRT is written as 22 times the daily wage, so 1101.00 gives 24222.
    constexpr Position kPositions[] = {
        { "Temizlik İşçisi", "9112.01", 1101.00 },
        { "Bahçıvan", "6113.03", 1150.00 },
        { "Şoför", "8322.01", 1320.00 },
        { "İş Makinesi Operatörü", "8342.01", 1480.00 },
        { "Elektrikçi", "7411.01", 1410.00 },
        { "İtfaiye Eri", "5411.02", 1390.00 },
        { "Büro İşçisi", "4110.01", 1210.00 },
        { "Usta", "7112.01", 1520.00 },
        { "Tekniker", "3112.04", 1650.00 },
        { "Mühendis", "2142.01", 2250.00 },
    };

    const char* const kMaleNames[] = { "Ahmet", "Mehmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail",
        "Osman", "Yusuf", "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Emre", "Burak", "Serkan",
        "Çağlar", "Şükrü", "Gökhan", "Oğuz", "Ümit" };
    const char* const kFemaleNames[] = { "Fatma", "Ayşe", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife",
        "Zehra", "Sultan", "Hanife", "Merve", "Özlem", "Gülşen", "Büşra", "Çiğdem", "Gönül", "İpek" };
    const char* const kSurnames[] = { "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk",
        "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek",
        "Polat", "Öz", "Korkmaz", "Güneş", "Erdoğan", "Aktaş", "Bulut", "Güler", "Işık", "Uğurlu" };
    // Bank codes that open each worker's BBAN: code, a "0", then 16 random digits, 22 characters
    // in all like the fixed union and firm BBANs.
    const char* const kBanks[] = { "00010", "00012", "00015", "00046", "00062", "00064" };

    // Draws an index uniformly from 0 to N - 1, so each entry of the array is equally likely.
    template <typename T, size_t N> const T& pick(std::mt19937& rng, const T (&items)[N])
    {
        return items[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
    }

    // Both bounds are inclusive; chance(rng, 35) is true for draws 1 to 35, 35 times in 100.
    int between(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(std::mt19937& rng, int percent) { return between(rng, 1, 100) <= percent; }
    QString u8(const char* s) { return QString::fromUtf8(s); }
    QString digits(std::mt19937& rng, int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + between(rng, 0, 9));
        return s;
    }

    // Placeholders for an INSERT of n columns: marks(3) gives "?,?,?".
    QString marks(int n)
    {
        QStringList m;
        for (int i = 0; i < n; ++i)
            m << QStringLiteral("?");
        return m.join(QLatin1Char(','));
    }

    QString addDefinitions(QSqlDatabase& d, const DemoOptions& o)
    {
        // 15 placeholders for the 15 columns; each row also puts the unit name, cut to 30
        // characters, in BASLIK.
        PreparedStatement unit(d, QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF,SIGDESTEK,MAS,MUN,SAS,SUN,IAS,IUN,"
                                      "TAS,TUN,BASLIK) VALUES (") + marks(15) + u')');
        for (const Unit& u : kUnits) {
            if (!unit.run({ u.code, QStringLiteral("I"), u8(u.name), u8(u.kind), QStringLiteral("A"), u8(u.support),
                    QStringLiteral("Ayşe KARA"), QStringLiteral("Mutemet"), QStringLiteral("Hasan ÖZTÜRK"),
                    QStringLiteral("Muhasebe Müdürü"), QStringLiteral("Mehmet YILDIZ"), QStringLiteral("Birim Müdürü"),
                    QStringLiteral("Zeynep ARSLAN"), QStringLiteral("Bordro Memuru"), u8(u.name).left(30) }))
                return unit.error();
        }
        PreparedStatement pos(d, QStringLiteral("INSERT INTO POZISYON (PKOD,POZISYON,EPKOD,YEVMIYE,SOZUCRT) VALUES (?,?,?,?,?)"));
        short code = 0;
        // The preincrement numbers positions from 1.
        for (const Position& p : kPositions)
            if (!pos.run({ ++code, u8(p.name), u8(p.occupation), p.dailyWage, p.dailyWage * 22.0 }))
                return pos.error();
        PreparedStatement sen(d, QStringLiteral("INSERT INTO SENDIKA (SENKOD,TUR,SENDIKA,ADRES,BHNO,HKOD,ORN,ORAN,HTUR,HESAP) "
                                     "VALUES (?,'I',?,?,?,?,?,?,?,?)"));
        // The || chain stops at the first failed insert, whose error is returned.
        if (!sen.run({ 1, QStringLiteral("GENEL-İŞ SENDİKASI"), QStringLiteral("Çankaya / ANKARA"),
                core::ibanFromBban("TR", "0001000001234567890001").c_str(), QStringLiteral("360.01.01"), 100.0, 0.0,
                QStringLiteral("N"), QStringLiteral("A") })
            || !sen.run({ 2, QStringLiteral("HİZMET-İŞ SENDİKASI"), QStringLiteral("Kızılay / ANKARA"),
                core::ibanFromBban("TR", "0001200009876543210002").c_str(), QStringLiteral("360.01.02"), 100.0, 0.0,
                QStringLiteral("N"), QStringLiteral("G") }))
            return sen.error();
        PreparedStatement bes(d, QStringLiteral("INSERT INTO BESFIRMA (FKOD,FIRMA,ADRES,BHNO,HKOD) VALUES (?,?,?,?,?)"));
        if (!bes.run({ 1, QStringLiteral("ANADOLU HAYAT EMEKLİLİK"), QStringLiteral("İSTANBUL"),
                core::ibanFromBban("TR", "0006400000111122223333").c_str(), QStringLiteral("360.02.01") })
            || !bes.run({ 2, QStringLiteral("TÜRKİYE HAYAT EMEKLİLİK"), QStringLiteral("İSTANBUL"),
                core::ibanFromBban("TR", "0001500000444455556666").c_str(), QStringLiteral("360.02.02") }))
            return bes.error();
        // The demo institution's collective-agreement allowances for the prepared year.
        QSqlQuery q(d);
        // An UPDATE: if ISCKANOR has no row for the year, nothing changes and no error follows.
        Error e = execute(q,
            QStringLiteral("UPDATE ISCKANOR SET AYRDP=1250, CYRDP1=450, CYRDP2=275, YEMEK=160, YEMEK1=120, "
                           "TAK=0.906, SENDIKA=1 WHERE YIL=?"),
            { QString::number(o.year) });
        if (!e.ok())
            return e.text();
        // MIN over no matching rows yields null, so ILCEKOD is written null when province 6 has no
        // districts.
        e = execute(q, QStringLiteral("SELECT MIN(ILCEKOD) FROM ILCE WHERE ILKOD=6"));
        if (!e.ok())
            return e.text();
        const QVariant district = q.next() ? q.value(0) : QVariant();
        // No WHERE clause: every PTANIM row receives these settings.
        e = execute(q,
            QStringLiteral("UPDATE PTANIM SET KURUM=?, ILKOD=6, ILCEKOD=?, ADRES=?, VERNO=?, IBKOD=1, "
                           "IODEMEBKOD=1, CYIL=?, ISSN=?, TTBA=?, KMUSNO=?, KHESNO=?, MAIL=?, NVIUSR='DEMO', NVIPSWD='DEMO'"),
            { QStringLiteral("KEVRA DEMO BELEDİYESİ"), district,
                QStringLiteral("Cumhuriyet Mah. Atatürk Cad. No:1 Çankaya / ANKARA"), QStringLiteral("1234567890"),
                QString::number(o.year), QStringLiteral("28411010110123456789012345"), QStringLiteral("T.C. ZİRAAT BANKASI"),
                QStringLiteral("123456"), QStringLiteral("987654321"), QStringLiteral("bordro@demo.bel.tr") });
        return e.ok() ? QString() : e.text();
    }

    QString addWorkers(QSqlDatabase& d, const DemoOptions& o)
    {
        std::mt19937 rng(o.seed);
        PreparedStatement sicil(d, QStringLiteral("INSERT INTO SICIL (PKAYNO,TUR,TCKNO,ADI,SOYADI,BABA,ANA,DYER,DTAR,CINS,ILKOD,"
                                       "OGRDUR,ADRES,TEL1,BHN,MBKOD,INO,SSN,KSN,SIGTUR,SIGBASTAR,BMAHIYET,IGTAR,KGT) "
                                       "VALUES (")
                + marks(24) + u')');
        PreparedStatement borbil(d, QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO,BKOD,PKOD,MDUR,UKOD,YEVMIYE,KIDEM,KIDEMTAR,KIDORAN,"
                                        "BRUTNET,DURUM,SG,CG,YG,RG,IG,EGUN,EGUNNDN,MHALI,ESI,COC1,COC2,DIGCOC,ACOCYRD,"
                                        "SAKDER,SAKOR,GAZI,ISSIG,SENDIKA,SENKOD,BES,BESKOD,BESORAN,EKTAZ,OZIN,HIZBOR,"
                                        "ICRA,KIRA,FMSAAT,FMBAYRAM,FMCT,FMPZ,KISZAMAN,KES1,KES2,KES3,KES4,KES5,"
                                        "KAZS1,KAZS2,KAZS3,KAZS4,KAZS5,KAZS6,KAZS7,KAZS8,KAZS9,KAZS10,"
                                        "KAZD1,KAZD2,KAZD3,KAZD4,KAZD5,KAZD6,KAZD7,KAZD8,KAZD9,KAZD10) VALUES (")
                + marks(68) + u')');
        PreparedStatement child(d, QStringLiteral("INSERT INTO COCUK (PKAYNO,HNO,ADSOY,DTAR,CINS,ODUR,ANA,BABA) VALUES (") + marks(8)
                + u')');
        PreparedStatement order(d, QStringLiteral("INSERT INTO ICRA (PKAYNO,BASTAR,ACIK,TUTAR,KESTUT,DUR) VALUES (?,?,?,?,?,'D')"));
        PreparedStatement debt(d, QStringLiteral("INSERT INTO HIZBOR (PKAYNO,BASTAR,ACIK,TUTAR,KESTUT,DUR) VALUES (?,?,?,?,?,'D')"));
        PreparedStatement overtime(d, QStringLiteral("INSERT INTO ISCFMES (BKOD,YIL,AY,PKAYNO,FMGUN,FMCT,FMPZ,FMBY,KAZ1,KAZ2,KAZ3,"
                                          "YEVMIYE) VALUES (?,?,?,?,?,?,?,?,0,0,0,?)"));

        // First day of the prepared month, from which order and debt start dates count back.
        const QDate today(o.year, o.month, 1);
        const int unitCount = int(std::size(kUnits));
        // Indexed by unit code 1..6 with slot 0 unused; each unit numbers its workers' PKOD "1",
        // "2" and on in turn.
        std::vector<int> nextCode(unitCount + 1, 0);
        int childNo = 0;
        const QString blank;
        for (int n = 1; n <= o.workers; ++n) {
            const bool female = chance(rng, 35);
            const QString first = u8(female ? pick(rng, kFemaleNames) : pick(rng, kMaleNames));
            const QString last = u8(pick(rng, kSurnames));
            // Nine digits whose first is 1..9 are handed to core::tcknComplete.
            const QString nine = QString::number(between(rng, 1, 9)) + digits(rng, 8);
            const QString tckn = QString::fromStdString(core::tcknComplete(nine.toStdString()));
            // Days 1..28 keep the date valid in every month.
            const QDate born(between(rng, 1966, 2003), between(rng, 1, 12), between(rng, 1, 28));
            const QDate hired(between(rng, std::max(born.year() + 18, 1990), o.year - 1), between(rng, 1, 12), 1);
            const QString account = digits(rng, 16);
            const QString iban
                = QString::fromStdString(core::ibanFromBban("TR", std::string(pick(rng, kBanks)) + "0" + account.toStdString()));
            // Taken from n, not from the generator: n = 1 gives index 1 and code 2, n = 6 gives
            // index 0 and code 1.
            const short unitCode = kUnits[n % unitCount].code; // spread evenly, deterministic
            const Unit& unitRow = kUnits[n % unitCount];
            const int positionIndex = between(rng, 0, int(std::size(kPositions)) - 1);
            const Position& position = kPositions[positionIndex];
            // 24 values in SICIL column order; the hire date fills SIGBASTAR, IGTAR and KGT, and
            // addLeave later reads KGT back as the hire date.
            if (!sicil.run({ n, QStringLiteral("I"), tckn, first, last, u8(pick(rng, kMaleNames)),
                    u8(pick(rng, kFemaleNames)), QStringLiteral("ANKARA"), born, female ? QStringLiteral("K") : QStringLiteral("E"),
                    6, between(rng, 3, 9), QStringLiteral("Demo Mah. %1. Sok. No:%2").arg(between(rng, 1, 99)).arg(between(rng, 1, 60)),
                    QStringLiteral("0312%1").arg(digits(rng, 7)), account, QStringLiteral("E"), iban, digits(rng, 13),
                    QString::number(n), QStringLiteral("1"), hired, QStringLiteral("A"), hired, hired }))
                return sicil.error();

            const bool married = chance(rng, 70);
            const int young = married ? between(rng, 0, 2) : 0;
            const int older = married ? between(rng, 0, 2) : 0;
            const int seniority = o.year - hired.year();
            // For example a daily wage of 1101.00, a draw of 12 and the extra 0.35 give 1101 + 120
            // + 0.35 = 1221.35.
            const double wage = position.dailyWage + 10.0 * between(rng, 0, 40) + (chance(rng, 20) ? 0.35 : 0.0);
            const int leave = chance(rng, 15) ? between(rng, 1, 5) : 0;
            const int sick = chance(rng, 8) ? between(rng, 1, 3) : 0;
            // Leave 2 and sick 1 give 27 working days; below, SG is 30 - sick = 29 while CG and YG
            // are 27.
            const int worked = 30 - leave - sick;
            const bool member = chance(rng, 60);
            const bool pension = chance(rng, 30);
            const int disability = chance(rng, 3) ? between(rng, 1, 3) : 0;
            const QVariantList kes { chance(rng, 25) ? 250.0 : 0.0, chance(rng, 10) ? 1000.0 : 0.0,
                chance(rng, 5) ? 1500.0 : 0.0, 0.0, 0.0 };
            // 43 values in ISCBORBIL column order up to KISZAMAN; KES1..KES5, ten KAZS flags and
            // ten KAZD amounts are appended to reach the 68 placeholders. Five or more years of
            // seniority set KIDORAN to 1.0, a disability degree of 1, 2 or 3 gives SAKOR 80, 60 or
            // 40, and union members get SENKOD 2 in units of kind S, 1 elsewhere.
            QVariantList v { n, unitCode, QString::number(++nextCode[unitCode]), QStringLiteral("E"), positionIndex + 1,
                wage, seniority, QDate(hired.year(), 1, 1), seniority >= 5 ? 1.0 : 0.0, QStringLiteral("H"),
                QStringLiteral("0"), 30 - sick, worked, worked, sick, leave, 0, blank,
                married ? QStringLiteral("E") : QStringLiteral("B"),
                married ? (chance(rng, 40) ? QStringLiteral("E") : QStringLiteral("H")) : QStringLiteral("H"), young, older,
                young + older, QStringLiteral("E"), disability, disability ? 40.0 + 20.0 * (3 - disability) : 0.0,
                QStringLiteral("H"), QStringLiteral("E"), member ? QStringLiteral("E") : QStringLiteral("H"),
                member ? (unitRow.kind[0] == 'S' ? 2 : 1) : 0, pension ? QStringLiteral("E") : QStringLiteral("H"),
                pension ? between(rng, 1, 2) : 0, pension ? 3.0 : 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0,
                QStringLiteral("H") };
            v << kes;
            for (int slot = 0; slot < 10; ++slot)
                v << QStringLiteral("H");
            for (int slot = 0; slot < 10; ++slot)
                v << 0.0;
            if (!borbil.run(v))
                return borbil.error();

            // HNO comes from childNo, counted across all workers rather than per worker; the first
            // young children are aged 0..5, the rest 7..17, and the worker's first name goes to
            // ANA or BABA by the worker's sex.
            for (int c = 0; c < young + older; ++c) {
                const bool small = c < young;
                const QDate birth(o.year - (small ? between(rng, 0, 5) : between(rng, 7, 17)), between(rng, 1, 12), 1);
                const bool girl = chance(rng, 50);
                if (!child.run({ n, ++childNo, u8(girl ? pick(rng, kFemaleNames) : pick(rng, kMaleNames)) + u' ' + last,
                        birth, girl ? QStringLiteral("K") : QStringLiteral("E"), small ? QStringLiteral("0") : QStringLiteral("1"),
                        female ? first : u8(pick(rng, kFemaleNames)), female ? u8(pick(rng, kMaleNames)) : first }))
                    return child.error();
            }
            if (chance(rng, 3)) {
                // A draw of 4 gives 20000 in all, with a tenth, 2000, as KESTUT.
                const double total = 5000.0 * between(rng, 2, 16);
                if (!order.run({ n, today.addMonths(-between(rng, 1, 6)), QStringLiteral("Ankara %1. İcra Dairesi %2/%3 E.")
                                                                            .arg(between(rng, 1, 30))
                                                                            .arg(o.year - 1)
                                                                            .arg(between(rng, 100, 9999)),
                        total, total / 10.0 }))
                    return order.error();
            }
            if (chance(rng, 2)) {
                // KESTUT is a sixth here: a draw of 6 gives 6000 and 1000.
                const double total = 1000.0 * between(rng, 3, 12);
                if (!debt.run({ n, today.addMonths(-between(rng, 0, 3)), QStringLiteral("Hizmet borçlanması"), total, total / 6.0 }))
                    return debt.error();
            }
            if (chance(rng, 10)) {
                if (!overtime.run({ unitCode, QString::number(o.year), o.month, n, between(rng, 0, 20), between(rng, 0, 8),
                        between(rng, 0, 8), between(rng, 0, 8), wage }))
                    return overtime.error();
            }
        }
        // Keep the auto-numbering ahead of the rows written with explicit keys.
        QSqlQuery gen(d);
        // Explicit PKAYNO values 1..workers were written, so the generator is set to the last of
        // them.
        return execute(gen, QStringLiteral("SET GENERATOR GEN_PKAYNO TO %1").arg(o.workers)).text();
    }

    // Yearly entitlements of the year before and of the prepared year, and a few leave records, for the
    // first workers. A generator of its own keeps the other demo rows as they were.
    QString addLeave(QSqlDatabase& d, const DemoOptions& o)
    {
        constexpr int kLeaveWorkers = 2000; // leave numbers share a SMALLINT generator with orders and debts
        std::mt19937 rng(o.seed + 53);
        std::vector<std::pair<int, QDate>> workers;
        {
            QSqlQuery q(d);
            // Only the first 2000 workers get leave; KGT, their hire date, sets their seniority.
            const Error e = execute(q, QStringLiteral("SELECT PKAYNO, KGT FROM SICIL WHERE PKAYNO<=? ORDER BY PKAYNO"), { kLeaveWorkers });
            if (!e.ok())
                return e.text();
            while (q.next())
                workers.emplace_back(q.value(0).toInt(), q.value(1).toDate());
        }
        PreparedStatement entitlement(d, QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO,YIL,GUN,DEVIR) VALUES (?,?,?,?)"));
        PreparedStatement leave(d, QStringLiteral("INSERT INTO IZIN (PKAYNO,ITUR,BASTAR,BITTAR,MIKTAR,OTAR,OSAY,ADRES,TEL,YET,UNV,"
                                                  "YET1,UNV1) VALUES (") + marks(13) + u')');
        const QDate prepared(o.year, o.month, 1);
        for (const auto& [pkayno, hired] : workers) {
            // Days by seniority as the labour law gives them: 14, 20 from five years, 26 from fifteen.
            const int years = hired.isValid() ? o.year - hired.year() : 0;
            // A worker hired 7 years before the prepared year gets 20; an invalid KGT counts as 0
            // years and gets 14.
            const int days = years >= 15 ? 26 : years >= 5 ? 20 : 14;
            const int carried = between(rng, 0, 10);
            double usedBefore = 0;
            const int records = between(rng, 0, 3);
            std::vector<QVariantList> rows;
            for (int r = 0; r < records; ++r) {
                // The first record is always in the year before; each later one falls in the
                // prepared year half the time.
                const bool thisYear = r > 0 && chance(rng, 50);
                const int kind = chance(rng, 70) ? 1 : between(rng, 2, 4);
                const int length = kind == 1 ? between(rng, 3, 10) : between(rng, 1, 3);
                // Prepared-year starts run from 2 January plus up to dayOfYear - 15 days, 0 in
                // January; from the second month on, even a ten-day record ends before the
                // prepared month begins.
                const QDate start = thisYear ? QDate(o.year, 1, 2).addDays(between(rng, 0, std::max(0, prepared.dayOfYear() - 15)))
                                             : QDate(o.year - 1, between(rng, 1, 12), between(rng, 1, 18));
                const QDate end = start.addDays(length - 1);
                // Counted by start year only, whatever the kind, so a record starting late in
                // December of the year before counts in full.
                if (start.year() == o.year - 1)
                    usedBefore += length;
                rows.push_back({ pkayno, kind, start, end, double(length), start.addDays(-between(rng, 3, 10)),
                    QStringLiteral("%1/%2").arg(start.year()).arg(between(rng, 100, 999)),
                    QStringLiteral("Demo Mah. %1. Sok. No:%2").arg(between(rng, 1, 99)).arg(between(rng, 1, 60)),
                    QStringLiteral("0532%1").arg(digits(rng, 7)), QStringLiteral("Mehmet YILDIZ"), QStringLiteral("Birim Müdürü"),
                    QStringLiteral("Ayşe KARA"), QStringLiteral("Şef") });
            }
            // Entitlements are inserted before the buffered leave rows; this year's days are days
            // + carried - usedBefore, so 20 + 4 - 7 gives 17.
            if (!entitlement.run({ pkayno, QString::number(o.year - 1), days, carried })
                || !entitlement.run({ pkayno, QString::number(o.year), days, int(days + carried - usedBefore) }))
                return entitlement.error();
            for (const QVariantList& row : rows)
                if (!leave.run(row))
                    return leave.error();
        }
        return {};
    }

} // namespace

// Runs the three steps on the given database in order, stopping at the first non-empty error text;
// it begins no transaction of its own.
QString insertDemoRows(QSqlDatabase& database, const DemoOptions& options)
{
    QString error = addDefinitions(database, options);
    if (error.isEmpty())
        error = addWorkers(database, options);
    if (error.isEmpty())
        error = addLeave(database, options);
    return error;
}

} // namespace db
