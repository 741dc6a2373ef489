/*
 * Builds a month's bank payment list and the helpers around it. The first character of BDTUR picks
 * a file kind, and the mode and kind together decide which options can apply. SORGULA reads the
 * listed rows and adds the difference (payroll kind "2") and overtime (kind "4") amounts by worker
 * and unit. It rounds each row's payable once, sums the total and slices each account into MUSNO,
 * HESNO and EKNO. Paid workers without an account are gathered apart with what they are owed. The
 * file name, the IBAN check, the message texts and taking a worker off the list work on that
 * result or on the database.
 */
#include "services/files/bank_list.h"

#include "core/identity.h"
#include "db/connection.h"
#include "services/payroll/companion_amounts.h"
#include "services/shell/calendar.h"

#include <algorithm>

namespace services {

// Only the first character of BDTUR counts. "E", "3", "4", "5" and "6" each select their own kind,
// and anything else falls to Text.
BankFileKind bankFileKind(const QString& bdtur)
{
    const QString c = bdtur.left(1);
    if (c == QLatin1String("E"))
        return BankFileKind::Ziraat;
    if (c == QLatin1String("3"))
        return BankFileKind::Halkbank;
    if (c == QLatin1String("4"))
        return BankFileKind::HalkbankNew;
    if (c == QLatin1String("5"))
        return BankFileKind::HalkbankTemplate;
    if (c == QLatin1String("6"))
        return BankFileKind::ZiraatTemplate;
    return BankFileKind::Text;
}

// Every kind but Text writes a workbook; bankFileName relies on this to choose between .XLS and
// .TXT.
bool isWorkbookKind(BankFileKind kind) { return kind != BankFileKind::Text; }

// Salary mode offers the difference, Salary and Difference modes offer overtime, and All mode
// alone offers bonus and education. Merge is hidden in Difference mode and for kind "5". The IBAN
// option appears only for kind "5" outside All mode.
BankOptions bankOptionsShown(BankMode mode, BankFileKind kind)
{
    BankOptions shown;
    shown.addDifference = mode == BankMode::Salary;
    shown.addOvertime = mode != BankMode::All;
    shown.addBonus = mode == BankMode::All;
    shown.addEducation = mode == BankMode::All;
    shown.merge = mode != BankMode::Difference && kind != BankFileKind::HalkbankTemplate;
    shown.iban = mode != BankMode::All && kind == BankFileKind::HalkbankTemplate;
    return shown;
}

// Each requested option is ANDed with its shown flag, so a hidden option never reaches the query
// even when the request set it. The brace list must keep the field order of BankOptions.
BankOptions visibleOnly(const BankOptions& o, BankMode mode, BankFileKind kind)
{
    const BankOptions shown = bankOptionsShown(mode, kind);
    return BankOptions { o.addDifference && shown.addDifference, o.addOvertime && shown.addOvertime,
        o.addBonus && shown.addBonus, o.addEducation && shown.addEducation, o.merge && shown.merge, o.iban && shown.iban };
}

namespace {

    // Returns the text before the first dash, or empty without a dash: "123-45" gives "123", and
    // "12345" gives "".
    QString beforeDash(const QString& account)
    {
        const qsizetype dash = account.indexOf(QLatin1Char('-'));
        return dash < 0 ? QString() : account.left(dash);
    }

    // Returns at most 30 characters after the first dash, or the whole account without one:
    // "123-45" gives "45", and "12345" gives "12345".
    QString afterDash(const QString& account)
    {
        const qsizetype dash = account.indexOf(QLatin1Char('-'));
        return dash < 0 ? account : account.mid(dash + 1, 30);
    }

} // namespace

// For kinds "E" and "3", BHN is cut at fixed positions. Other kinds split at the dash, unless the
// institution kind starts with "K", which leaves both fields empty. Kind "6" then replaces HESNO
// with the part before the dash and sets EKNO from the trimmed number after it. EKNO is 0 when
// there is no dash or no number.
void sliceAccount(BankRow& row, const QString& institutionKind, BankFileKind kind)
{
    const bool k = institutionKind.left(1) == QLatin1String("K");
    const bool ibanSlices = kind == BankFileKind::Ziraat || kind == BankFileKind::Halkbank;
    const QString& b = row.bhn;
    if (ibanSlices) {
        row.musno = b.mid(14, 8);
        // For a "K" institution, HESNO is positions 18 to 25 and overlaps MUSNO's 14 to 21.
        // Otherwise it is positions 22 to 25. A short BHN gives shorter or empty slices.
        row.hesno = k ? b.mid(18, 8) : b.mid(22, 4);
    } else if (!k) {
        row.musno = beforeDash(b);
        row.hesno = afterDash(b);
    } else {
        row.musno.clear();
        row.hesno.clear();
    }
    // Reset on every call so a reused row never keeps an old extension number.
    row.ekno = 0;
    if (kind == BankFileKind::ZiraatTemplate) {
        row.hesno = beforeDash(b);
        const qsizetype dash = b.indexOf(QLatin1Char('-'));
        row.ekno = dash < 0 ? 0 : b.mid(dash + 1).trimmed().toInt();
    }
    // These caps apply after every branch, kind "6" included: 30 characters for MUSNO and 10 for
    // HESNO.
    row.musno = row.musno.left(30);
    row.hesno = row.hesno.left(10);
}

db::Error bankSettings(const QSqlDatabase& database, db::BankSettings& settings)
{
    return db::BankRows(database).settings(settings);
}

std::vector<db::CodeName> bankPaidUnits(const QSqlDatabase& database, int month, db::Error& error)
{
    return db::BankRows(database).paidUnits(month, error);
}

// The options are first cut to the visible ones, so the query and the added amounts see only what
// the screen allows. A single error object serves every read. The two companion reads are checked
// together after both have run, and the read of rows without an account is checked after its loop.
BankList SORGULA(const QSqlDatabase& database, const db::BankSettings& settings, const BankRequest& request)
{
    BankList list;
    const BankFileKind kind = bankFileKind(settings.bdtur);
    const BankOptions o = visibleOnly(request.options, request.mode, kind);
    db::BankRows rows(database);
    db::BankListQuery q;
    q.year = request.year;
    q.month = request.month;
    q.unit = request.unit;
    // The mode picks the query's payroll kind: "1" for salary, "2" for difference, and empty in
    // All mode.
    q.kind = request.mode == BankMode::Salary ? QStringLiteral("1")
        : request.mode == BankMode::Difference ? QStringLiteral("2")
                                               : QString();
    q.withBonus = o.addBonus;
    q.withEducation = o.addEducation;
    db::Error e;
    const std::vector<db::BankListRow> listed = rows.listed(q, e);
    if (!e.ok()) {
        list.error = e.text();
        return list;
    }
    // The keys follow the listed order, so placeCompanionAmounts returns one amount per listed row
    // and fark[i] and mesai[i] line up with listed[i].
    std::vector<ListedRowKey> keys;
    for (const db::BankListRow& r : listed)
        keys.push_back({ r.pkayno, r.bkod });
    // Reads the month's rows of payroll kind tur for the unit and places each on the listed rows
    // by worker and unit. A failed read stays in e for the check below.
    auto added = [&](const QString& tur) {
        std::vector<CompanionAmount> amounts;
        for (const db::BankCompanionRow& c : rows.companions(request.year, request.month, tur, request.unit, e))
            amounts.push_back({ c.pkayno, c.bkod, c.net });
        return placeCompanionAmounts(keys, amounts);
    };
    // An option left off still gives a zero vector of the listed size, so indexing by i stays in
    // range.
    const std::vector<core::Money> fark = o.addDifference ? added(QStringLiteral("2")) : std::vector<core::Money>(listed.size());
    const std::vector<core::Money> mesai = o.addOvertime ? added(QStringLiteral("4")) : std::vector<core::Money>(listed.size());
    if (!e.ok()) {
        list.error = e.text();
        return list;
    }
    for (size_t i = 0; i < listed.size(); ++i) {
        BankRow r;
        // Copies the whole listed row into the base part; the added fields keep their defaults
        // until set below.
        static_cast<db::BankListRow&>(r) = listed[i];
        r.adsoy = r.adi + QLatin1Char(' ') + r.soyadi;
        r.fark = fark[i];
        r.mesai = mesai[i];
        // Rounded once; the files, the printout and the total all use this amount.
        r.net = core::YUVARLA1(r.nettut + r.fark + r.mesai);
        sliceAccount(r, settings.tur, kind);
        // The rounded nets are summed, never the raw ones, so the total matches the amounts the
        // rows show.
        list.total += r.net;
        list.rows.push_back(std::move(r));
    }
    // Paid but without an account: not on the list, named with what they are owed.
    for (const db::BankListRow& r : rows.withoutAccount(q, e)) {
        // A worker can come back in several rows. They fold into one entry by PKAYNO that keeps
        // the first row's code and name and adds every NETTUT, so rows of 500 and 300 give one
        // entry owed 800.
        auto same = std::find_if(list.missing.begin(), list.missing.end(), [&](const MissingAccount& m) { return m.pkayno == r.pkayno; });
        if (same == list.missing.end()) {
            list.missing.push_back({ r.pkayno, r.pkod, r.adi + QLatin1Char(' ') + r.soyadi, {} });
            // Points at the entry just added so the addition below lands on it.
            same = list.missing.end() - 1;
        }
        same->net += r.nettut;
        // Left unrounded here; missingAccountLines rounds each entry and the total only when it
        // shows them.
        list.missingTotal += r.nettut;
    }
    if (!e.ok()) {
        list.error = e.text();
        return list;
    }
    return list;
}

// Writes a heading with the count and the rounded total, then the names three to a line. Five
// missing workers give the heading, a line of three and a line of two.
QStringList missingAccountLines(const BankList& list)
{
    if (list.missing.empty())
        return {};
    QStringList lines { QStringLiteral("Hesap numarası olmayan %1 işçi listeye alınmadı (toplam %2):")
                            .arg(list.missing.size())
                            .arg(QString::fromStdString(core::toTurkishText(core::YUVARLA1(list.missingTotal)))) };
    QStringList names;
    for (const MissingAccount& m : list.missing) {
        names << QStringLiteral("%1 %2 %3").arg(m.pkod, m.adsoy, QString::fromStdString(core::toTurkishText(core::YUVARLA1(m.net))));
        if (names.size() == 3) {
            lines << names.join(QStringLiteral(";   "));
            names.clear();
        }
    }
    if (!names.isEmpty())
        lines << names.join(QStringLiteral(";   "));
    return lines;
}

// All mode, or any value outside the three cases, falls through to the general text.
QString presetDescription(BankMode mode, int month, const QString& year)
{
    switch (mode) {
    case BankMode::Salary: return monthName(month) + QLatin1Char(' ') + year + QStringLiteral(" İŞÇİ MAAŞLARI");
    case BankMode::Difference: return monthName(month) + QLatin1Char(' ') + year + QStringLiteral(" İŞÇİ MAAŞ FARKI");
    case BankMode::All: break;
    }
    return QStringLiteral("MAAŞ ÖDEMELERİ");
}

// Example: with folder "D", unit 12, no merge, a text kind, customer number C and type text T, the
// name is "D/<month name>/ISC_12-CT.TXT". A workbook kind ends in the month name and ".XLS"
// instead. Unit 0 adds no unit part.
QString bankFileName(const QString& folder, int month, int unit, BankFileKind kind, bool merge,
    const QString& customerNo, const QString& typeText)
{
    if (folder.isEmpty())
        return {};
    const QString name = monthName(month);
    QString path = folder + QLatin1Char('/') + name + QLatin1Char('/')
        + (merge ? QStringLiteral("BİRLEŞİK_") : QStringLiteral("ISC_"));
    if (unit != 0)
        path += QString::number(unit) + QLatin1Char('-');
    if (isWorkbookKind(kind))
        return path + name + QStringLiteral(".XLS");
    return path + customerNo + typeText + QStringLiteral(".TXT");
}

// The checked value is INO when kind "5" writes IBANs, and BHN otherwise. That case and kinds "E"
// and "3" check every row; other kinds check only values that start with two letters. A value
// passes only when it is non-empty, holds just A–Z and 0–9, and core::ibanValid accepts it.
QStringList markBadIbans(BankList& list, BankFileKind kind, bool ibanOption)
{
    const bool writesIno = kind == BankFileKind::HalkbankTemplate && ibanOption;
    const bool ibanByKind = writesIno || kind == BankFileKind::Ziraat || kind == BankFileKind::Halkbank;
    QStringList bad;
    for (BankRow& r : list.rows) {
        const QString value = writesIno ? r.ino : r.bhn;
        const bool looksLikeIban = value.size() >= 2 && value.at(0).isLetter() && value.at(1).isLetter();
        // Cleared on every row first, so a repeated call reflects only the current values.
        r.badIban = false;
        if (!ibanByKind && !looksLikeIban)
            continue;
        bool plain = !value.isEmpty();
        // Lowercase letters, spaces or any other sign fail here before ibanValid is called.
        for (const QChar c : value)
            plain = plain && ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
        if (plain && core::ibanValid(value.toStdString()))
            continue;
        r.badIban = true;
        bad << QStringLiteral("%1 (%2)").arg(r.adsoy, value);
    }
    return bad;
}

QString badIbanMessage(const QStringList& rows)
{
    return QStringLiteral("DİKKAT! IBAN numarası hatalı olan kişiler var, dosya oluşturulmadı:\n") + rows.join(QLatin1Char('\n'));
}

// Opens a unit of work, takes the worker off and commits. The first failing step's text is
// returned without a commit; otherwise the result of commit is returned.
QString takeOffBankList(const QSqlDatabase& database, int pkayno)
{
    db::UnitOfWork unit(database);
    if (!unit.started())
        return unit.error();
    db::BankRows rows(database);
    const db::Error e = rows.takeOffList(pkayno);
    if (!e.ok())
        return e.text();
    return unit.commit();
}

} // namespace services

namespace services {

// Performs the same read as bankSettings, through a fresh BankRows on the connection.
db::Error loadBankSettings(const QSqlDatabase& database, db::BankSettings& settings)
{
    return db::BankRows(database).settings(settings);
}

} // namespace services
