/*
 * Builds the monthly social-security declaration. SORGULA reads the stored salary rows of the
 * scope and, when asked, the bonus and education-aid rows. It orders the rows by personnel code as
 * a number, places each bonus row's amounts once on a matching row and computes the totals.
 * declarationSheet then turns the list and the screen's fields into 36 cells per row plus a totals
 * row, each cell a text or a rounded amount. Smaller helpers give the file path and month name,
 * check the screen's fields and the document kinds, and fill the audit record of a written file.
 */
#include "services/files/declaration.h"

#include "services/payroll/companion_amounts.h"
#include "services/shell/code_lists.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace services {

using core::Money;
using core::YUVARLA1;

namespace {

    // Every read in SORGULA uses this same scope built from the request.
    db::DeclarationScope scopeOf(const DeclarationRequest& r) { return { r.year, r.month, r.unit, r.staff }; }

    // Personnel codes are stored as the decimal text of a number: "12" comes after "9".
    std::pair<bool, qlonglong> codeKey(const QString& pkod)
    {
        // Numeric codes come first (false sorts before true) by value, and every non-numeric code
        // comes after them with value 0: "9" < "12" < "A1".
        bool number = false;
        const qlonglong v = pkod.toLongLong(&number);
        return { !number, number ? v : 0 };
    }

    void orderByCode(std::vector<DeclarationRow>& rows)
    {
        // Equal keys fall back to the text, so "007" sorts before "7". Next come unit and record
        // number, and stable_sort keeps the read order of rows that are still equal.
        std::stable_sort(rows.begin(), rows.end(), [](const DeclarationRow& a, const DeclarationRow& b) {
            const auto ka = codeKey(a.pkod), kb = codeKey(b.pkod);
            if (ka != kb)
                return ka < kb;
            if (a.pkod != b.pkod)
                return a.pkod < b.pkod;
            return std::pair(a.bkod, a.pkayno) < std::pair(b.bkod, b.pkayno);
        });
    }

    // Each bonus row is added once: to the worker's row of the same unit, else his first listed row.
    void placeBonus(std::vector<DeclarationRow>& rows, const std::vector<db::DeclarationBonusRow>& bonus)
    {
        // The keys follow the rows' current order, so placed[i] belongs to rows[i]; this needs
        // orderByCode to have run already.
        std::vector<ListedRowKey> listed;
        for (const DeclarationRow& r : rows)
            listed.push_back({ r.pkayno, r.bkod });
        // Runs the placement once per amount, choosing source and target members by pointer, so
        // all four amounts use the same keys and rule.
        auto place = [&](Money db::DeclarationBonusRow::*amount, Money DeclarationRow::*target) {
            std::vector<CompanionAmount> companions;
            for (const db::DeclarationBonusRow& b : bonus)
                companions.push_back({ b.pkayno, b.bkod, b.*amount });
            const std::vector<Money> placed = placeCompanionAmounts(listed, companions);
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i].*target = placed[i];
        };
        place(&db::DeclarationBonusRow::sskmatrah, &DeclarationRow::ikmatrah);
        place(&db::DeclarationBonusRow::gvmat, &DeclarationRow::ikgvmat);
        place(&db::DeclarationBonusRow::gelver, &DeclarationRow::ikgver);
        place(&db::DeclarationBonusRow::damver, &DeclarationRow::ikdver);
        // Which rows took a bonus row at all, placed by the same rule (a bonus of all zeros still counts).
        std::vector<CompanionAmount> marks;
        for (const db::DeclarationBonusRow& b : bonus)
            marks.push_back({ b.pkayno, b.bkod, Money::fromUnits(1) });
        const std::vector<Money> marked = placeCompanionAmounts(listed, marks);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].hasBonus = !marked[i].isZero();
    }

    // Null gives an empty text; otherwise the value's integer form, so a stored 7.0 becomes "7".
    QString digitsText(const QVariant& v)
    {
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    }

    // A stored rate as text: 40, 7,5.
    QString rateText(Money v)
    {
        // Trailing zeros, then a bare dot, are dropped only when a dot is present: "40.00" gives
        // "40" and "7.50" gives "7,5".
        QString t = QString::fromStdString(core::toDecimalText(v));
        while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
            t.chop(1);
        return t.replace(u'.', u',');
    }

    // Amount cells hold a rounded Money and text cells hold a QString.
    QVariant amount(Money m) { return QVariant::fromValue(YUVARLA1(m)); }
    QVariant text(const QString& t) { return QVariant(t); }

} // namespace

// Each row's sum is rounded before it is added, as the cells are written per row. The withheld
// totals add the bonus's whole income and stamp tax to the row's withheld parts.
DeclarationTotals ALTTOPLAM(const std::vector<DeclarationRow>& rows)
{
    DeclarationTotals t;
    for (const DeclarationRow& r : rows) {
        t.base += YUVARLA1(r.gvmat + r.ikgvmat);
        t.incomeTax += YUVARLA1(r.gelver + r.ikgver);
        t.incomeTaxWithheld += YUVARLA1(r.gelverkes + r.ikgver);
        t.stampTax += YUVARLA1(r.damver + r.ikdver);
        t.stampTaxWithheld += YUVARLA1(r.damverkes + r.ikdver);
    }
    return t;
}

std::vector<db::CodeName> declarationUnits(const QSqlDatabase& database, db::Error& error)
{
    return db::ReferenceRows(database).activeUnits(error);
}

// A failed salary read skips the bonus reads. On any error the list keeps its request and error
// text but no rows.
DeclarationList SORGULA(const QSqlDatabase& database, const DeclarationRequest& request)
{
    DeclarationList list;
    list.request = request;
    const db::DeclarationRows gateway(database);
    std::vector<db::DeclarationSalaryRow> stored;
    db::Error e = gateway.salaryRows(scopeOf(request), stored);
    // The education aid is declared as a bonus is: its rows join the bonus rows when asked for.
    std::vector<db::DeclarationBonusRow> bonus;
    // The bonus comes first, then the education aid, both into one vector. An error from the first
    // read stops the second.
    const std::pair<bool, QString> kinds[]
        = { { request.addBonus, payroll_kind::Bonus }, { request.addEducation, payroll_kind::Education } };
    for (const auto& [asked, kind] : kinds) {
        std::vector<db::DeclarationBonusRow> rows;
        if (e.ok() && asked)
            e = gateway.bonusRows(scopeOf(request), kind, rows);
        bonus.insert(bonus.end(), rows.begin(), rows.end());
    }
    if (!e.ok()) {
        list.error = e.text();
        return list;
    }
    for (db::DeclarationSalaryRow& s : stored) {
        DeclarationRow r;
        // Moves the stored row into the base part; hasBonus and the bonus amounts start at their
        // defaults.
        static_cast<db::DeclarationSalaryRow&>(r) = std::move(s);
        list.rows.push_back(std::move(r));
    }
    // Sorting comes before placing, because the fallback to a worker's first listed row follows
    // this order.
    orderByCode(list.rows);
    placeBonus(list.rows, bonus);
    list.totals = ALTTOPLAM(list.rows);
    return list;
}

// The fields are filled from s even when the read fails, and the error text goes to *error when
// given. An empty KANUN keeps "00000", and only an ASUCISTISNA of exactly "E" sets the exemption.
DeclarationFields declarationDefaults(const QSqlDatabase& database, QString* error)
{
    DeclarationFields f;
    db::DeclarationSettings s;
    const db::Error e = db::DeclarationRows(database).settings(s);
    if (error)
        *error = e.ok() ? QString() : e.text();
    if (!s.kanun.isEmpty())
        f.law = s.kanun;
    f.unitCode = s.unitekod;
    f.oldUnitCode = s.eunitekod;
    f.province = s.ilkod;
    f.exemption = s.asucistisna == QLatin1String("E");
    return f;
}

bool isDeclarationTextColumn(int column)
{
    // The set holds 1-based column numbers, the numbering declarationSheet uses.
    static const QSet<int> text { 2, 3, 4, 5, 8, 9, 10, 22, 23, 24, 26, 27 };
    return text.contains(column);
}

DeclarationSheet declarationSheet(const DeclarationList& list, const DeclarationFields& f)
{
    DeclarationSheet sheet;
    const bool bonus = list.request.fillsBonusColumns();
    const int month = list.request.month;
    // The month before the request's month, as two digits: month 1 (or 0) gives "12", and month 10
    // gives "09".
    const QString previousMonth = QStringLiteral("%1").arg(month <= 1 ? 12 : month - 1, 2, 10, QLatin1Char('0'));
    const QString zeroDot = QStringLiteral("0.00"), zeroComma = QStringLiteral("0,00");
    for (const DeclarationRow& r : list.rows) {
        DeclarationCells c;
        // Columns are 1-based here. A cell never set stays an invalid QVariant, which leaves
        // columns 18 to 21 empty.
        auto at = [&c](int column) -> QVariant& { return c[size_t(column - 1)]; };
        at(1) = text(r.bmahiyet);
        // MTUR "N" gives "01", "S" gives "13", and any other value gives empty.
        at(2) = text(r.mtur == QLatin1String("N") ? QStringLiteral("01") : r.mtur == QLatin1String("S") ? QStringLiteral("13") : QString());
        at(3) = text(f.law);
        at(4) = text(f.unitCode);
        at(5) = text(f.oldUnitCode);
        // The leading zero is added even to an empty value, so a null sequence number gives "0".
        at(6) = text(QLatin1Char('0') + digitsText(r.isyerisira));
        at(7) = text(QLatin1Char('0') + digitsText(f.province));
        at(8) = text(f.subEmployer);
        at(9) = text(r.ssn);
        at(10) = text(r.tckno);
        at(11) = text(r.adi);
        at(12) = text(r.soyadi);
        at(13) = text(QString::number(r.sg));
        at(14) = text(QStringLiteral("0"));
        at(15) = amount(r.sskmatrah);
        // With bonus or education asked, column 16 gets the placed insured base, or "0" for a row
        // without one, and column 17 stays empty. Without them, only column 17 gets "0".
        if (bonus)
            at(16) = r.hasBonus ? amount(r.ikmatrah) : text(QStringLiteral("0"));
        else
            at(17) = text(QStringLiteral("0"));
        // Counts missing days against the screen's "Gün", never below zero: 30 days with SG 25
        // gives 5, and with SG 31 gives 0.
        at(22) = text(QString::number(r.egun(f.days)));
        at(23) = text(r.egunndn);
        at(24) = text(r.epkod);
        at(25) = text(QStringLiteral("0"));
        at(26) = text(f.reason);
        at(27) = text(previousMonth);
        at(28) = text(list.request.year);
        // Writes 1 when SAKDER is positive, and 2 when it is zero or negative.
        at(29) = text(r.sakder > 0 ? QStringLiteral("1") : QStringLiteral("2"));
        // No income tax at all, the bonus's included: no base is declared.
        at(30) = (r.gelver + r.ikgver).isZero() ? text(zeroDot) : amount(r.gvmat + r.ikgvmat);
        at(31) = text(rateText(r.sakor));
        at(32) = amount(r.gelver + r.ikgver);
        // With the exemption, column 33 is GELVER minus GELVERKES, and column 34 is GELVERKES plus
        // the bonus's tax. Without it, 33 is "0,00" and 34 is the whole tax. Example: GELVER 100,
        // GELVERKES 60 and bonus tax 10 give 40 and 70, or "0,00" and 110.
        at(33) = f.exemption ? amount(r.gelver - r.gelverkes) : text(zeroComma);
        at(34) = amount(f.exemption ? r.gelverkes + r.ikgver : r.gelver + r.ikgver);
        at(35) = f.exemption ? amount(r.damver1) : text(zeroComma);
        at(36) = amount(f.exemption ? r.damverkes + r.ikdver : r.damver + r.ikdver);
        sheet.rows.push_back(std::move(c));
    }
    // The totals row fills only columns 28 and 30 to 36. It applies the rows' exemption split to
    // ALTTOPLAM's sums.
    const DeclarationTotals& t = list.totals;
    auto total = [&sheet](int column) -> QVariant& { return sheet.totals[size_t(column - 1)]; };
    total(28) = text(QStringLiteral("TOPLAMLAR"));
    total(30) = amount(t.base);
    total(32) = amount(t.incomeTax);
    total(33) = f.exemption ? amount(t.incomeTax - t.incomeTaxWithheld) : text(zeroComma);
    total(34) = amount(f.exemption ? t.incomeTaxWithheld : t.incomeTax);
    total(35) = f.exemption ? amount(t.stampTax - t.stampTaxWithheld) : text(zeroComma);
    total(36) = amount(f.exemption ? t.stampTaxWithheld : t.stampTax);
    return sheet;
}

QString declarationMonthName(int month)
{
    static const char* const names[] = { "Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül",
        "Ekim", "Kasım", "Aralık" };
    // A month outside 1..12 gives an empty name, so declarationPath then joins only the year and
    // the suffix.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString declarationPath(const QString& folder, const QString& year, int month, db::StaffKind staff)
{
    QString dir = folder;
    // Trailing slashes and backslashes are dropped, though a lone one is kept, so the single
    // separator below is never doubled.
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    // Permanent staff gets "-N", contract staff gets "-S", and All gets no suffix: folder "F",
    // year Y and a permanent list give "F/Y<month name>-N.xlsx".
    const QString suffix = staff == db::StaffKind::Permanent ? QStringLiteral("-N")
        : staff == db::StaffKind::Contract                   ? QStringLiteral("-S")
                                                             : QString();
    return dir + QLatin1Char('/') + year + declarationMonthName(month) + suffix + QStringLiteral(".xlsx");
}

QString missingDocumentKinds(const DeclarationList& list)
{
    QStringList workers;
    // A value that is blank after trimming counts as missing; each such worker is named by trimmed
    // code and name, one per line.
    for (const DeclarationRow& r : list.rows)
        if (r.bmahiyet.trimmed().isEmpty())
            workers << QStringLiteral("%1 %2").arg(r.pkod.trimmed(), r.adsoy());
    if (workers.isEmpty())
        return {};
    return QStringLiteral("DİKKAT! Belge Mahiyeti girilmemiş %1 işçi var, bildirge yazılamaz:\n%2\nBelge Mahiyeti PERSONEL "
                          "İŞLEMLERİ > Sicil Bilgileri > \"Belge Mahiyeti\" alanına yazılır.")
        .arg(workers.size())
        .arg(workers.join(u'\n'));
}

QString declarationFolderMissing()
{
    return QStringLiteral("DİKKAT! Sigorta dosyalarının yazılacağı klasör tanımlı değil... Klasörü TANIMLAR > Genel Tanımlar > "
                          "Sigorta Tanımları sayfasında \"S.G.K. Dosya Yolu\" alanına yazınız.");
}

QString checkDeclarationDays(const QString& text, int* days)
{
    bool number = false;
    // Surrounding spaces are allowed. "0", "32" or "3.5" return the message and leave *days
    // untouched.
    const int v = text.trimmed().toInt(&number);
    if (!number || v < 1 || v > 31)
        return QStringLiteral("DİKKAT! Gün 1 ile 31 arasında bir tam sayı olmalı...");
    if (days)
        *days = v;
    return {};
}

QString checkDeclarationText(const QString& caption, const QString& value)
{
    // Only characters of category Other_Control, such as line breaks and tabs, are refused; the
    // first one found returns the message.
    for (const QChar ch : value)
        if (ch.category() == QChar::Other_Control)
            return QStringLiteral("DİKKAT! %1 satır sonu ya da denetim karakteri içeremez...").arg(caption);
    return {};
}

// Sets only the audit's section, type and description; staff All leaves the text after "TÜRÜ:"
// empty.
void fillDeclarationAudit(Session& session, const QString& unitText, const QString& year, int month, db::StaffKind staff)
{
    session.audit.bolum = QStringLiteral("XML");
    session.audit.tur = QStringLiteral("Y");
    session.audit.acik = QStringLiteral(" BİRİMİ:") + unitText + QStringLiteral(" YIL:") + year + QStringLiteral(" AY:")
        + declarationMonthName(month) + QStringLiteral(" TÜRÜ:")
        + (staff == db::StaffKind::Permanent ? QStringLiteral("Normal Personel")
                : staff == db::StaffKind::Contract ? QStringLiteral("Sözleşmeli Personel")
                                                   : QString());
}

} // namespace services
