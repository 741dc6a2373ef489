/*
 * Edits, loads and saves the mapping lists that the payroll database keeps per unit, payroll kind
 * and year, and fills them from built-in template sets or from the previous year's list. Rows are
 * edited as MappingRow and stored as db::MappingLine, with storedLine and shownRow converting on
 * each write and read. The accounting database is reached through an AccountingSide that carries
 * either a connection or the reason it cannot be used, and MappingService and copyPreviousYear
 * check it before reading budget lines, accounts and choices. Every write runs in a db::UnitOfWork
 * whose commit is attempted only after all steps succeeded. The replacing operations return
 * Refused with a question until they are called again with confirmed set.
 */
#include "services/accounting/mapping.h"

#include "db/connection.h"
#include "db/institution_rows.h"
#include "db/settings.h"
#include "services/files/input_table.h"
#include "services/shell/database_service.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>

namespace services {

namespace {

    using engine::VoucherComputation;

    // Converts an edited row to the stored form. Empty texts and a budget number of 0 or less
    // become NULL, and the account code is cut to 15 characters.
    db::MappingLine storedLine(const MappingRow& r)
    {
        const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        db::MappingLine l;
        l.hkod = orNull(r.hkod.left(15));
        l.bkayno = r.bkayno > 0 ? QVariant(qlonglong(r.bkayno)) : QVariant();
        l.tur = orNull(r.tur);
        // A single blank is a value of its own in the sets ("memorandum" lines) and is kept.
        l.dur = orNull(r.dur);
        // The column holds 60 characters; longer texts (some of the standard sets' descriptions) are cut
        // as the column would have them, rather than refusing the whole list.
        l.acik = orNull(r.acik.left(60));
        l.hesap = orNull(r.hesap);
        l.hesapdur = orNull(r.hesapdur);
        l.sno = r.sno;
        return l;
    }

    // Reverses storedLine. Stored values are trimmed of padding, and a NULL text reads as empty.
    MappingRow shownRow(const db::MappingLine& l)
    {
        MappingRow r;
        r.hkod = l.hkod.toString().trimmed();
        // NULL becomes 0, which the rest of the file treats as having no budget line, as its
        // bkayno > 0 checks show.
        r.bkayno = l.bkayno.isNull() ? 0 : qint64(l.bkayno.toDouble());
        r.tur = l.tur.toString().trimmed();
        // CHAR(1) comes back padded; a stored blank stays one blank (memorandum lines of the sets).
        const QString dur = l.dur.toString();
        r.dur = dur.trimmed();
        // Example: a stored " " trims to "" while the raw text is not empty, so it becomes " "
        // again. A NULL gives "" both ways and stays empty.
        if (r.dur.isEmpty() && !dur.isEmpty())
            r.dur = QStringLiteral(" ");
        r.acik = l.acik.toString();
        r.hesap = l.hesap.toString();
        r.hesapdur = l.hesapdur.toString().trimmed();
        r.sno = l.sno;
        return r;
    }

    // Holds one line of the template resource: the set name, the kinds the line is limited to,
    // three alternative account codes and descriptions (one per staff choice 1 to 3), and the
    // type, dur and formula shared by all three.
    struct TemplateRow {
        QString set, only, hkod[3], tur, dur, acik[3], hesap;
    };

    // The list is loaded once, on the first call, from the embedded TSV, and the reader skips
    // header lines, comment lines and empty rows. If the resource cannot be opened, the list stays
    // empty for the life of the process, and standardRows then returns nothing for any kind.
    const std::vector<TemplateRow>& templates()
    {
        static const std::vector<TemplateRow> rows = [] {
            std::vector<TemplateRow> all;
            QFile f(QStringLiteral(":/data/voucher_templates.tsv"));
            if (!f.open(QIODevice::ReadOnly))
                return all;
            TableFormat format;
            format.skip = TableFormat::Skip::Empty;
            format.comments = true;
            format.header = true;
            for (const TableRow& row : readTable(f.readAll(), format).rows) {
                const QStringList& c = row.cells;
                // Rows with any other number of cells than 11 are dropped without notice rather
                // than filled in.
                if (c.size() != 11)
                    continue;
                all.push_back({ c[0], c[1], { c[2], c[3], c[4] }, c[5], c[6], { c[7], c[8], c[9] }, c[10] });
            }
            return all;
        }();
        return rows;
    }

    // Maps a payroll kind to the template set it draws rows from. Several kinds share a set: '3',
    // '4', '5' and 'I' all take IKRAMIYE rows. An unknown kind gives an empty name, which
    // standardRows treats as having no set.
    QString templateSet(QChar kind)
    {
        switch (kind.unicode()) {
        case '1':
        case 'N': return QStringLiteral("MAAS");
        case '3':
        case '4':
        case '5':
        case 'I': return QStringLiteral("IKRAMIYE");
        case '2':
        case 'F': return QStringLiteral("FARK");
        case 'S': return QStringLiteral("SOZLESMELI");
        default: return {};
        }
    }

    // Leaves the outcome at MappingChange's default and sets only the message. By contrast,
    // refused marks the change as Refused, so a caller can tell a question or a rule from an
    // error.
    MappingChange failed(const QString& message)
    {
        MappingChange c;
        c.message = message;
        return c;
    }

    MappingChange refused(const QString& message)
    {
        MappingChange c;
        c.outcome = Outcome::Refused;
        c.message = message;
        return c;
    }

} // namespace

// Each payroll kind has a code, a title and a computation. Letters and digits that share a meaning
// share the computation, and '5' (education aid) is computed as a bonus.
const std::vector<MappingKind>& mappingKinds()
{
    static const std::vector<MappingKind> kinds {
        { u'1', "Maaş Bordrosu", VoucherComputation::Salary },
        { u'2', "Fark Bordrosu", VoucherComputation::Difference },
        { u'3', "İkramiye", VoucherComputation::Bonus },
        { u'4', "Fazla Mesai", VoucherComputation::Overtime },
        { u'5', "Eğitim Yardımı", VoucherComputation::Bonus },
        { u'N', "Maaş Bordrosu", VoucherComputation::Salary },
        { u'S', "Maaş Bordrosu", VoucherComputation::Salary },
        { u'F', "Fark Bordrosu", VoucherComputation::Difference },
        { u'I', "İkramiye", VoucherComputation::Bonus },
    };
    return kinds;
}

// Searches the nine kinds one by one and returns nullptr for any other code, so callers must
// handle that case; zeroTerms, for one, falls back to the salary computation.
const MappingKind* mappingKind(QChar code)
{
    for (const MappingKind& k : mappingKinds())
        if (k.code == code)
            return &k;
    return nullptr;
}

// Returns the names offered for picking in a formula. Salary kinds ('1', 'N', 'S') get the long
// list of 44 names, with KAZ1 to KAZ10 and KES1 to KES5 built in loops. Overtime ('4') gets its
// own names, and every other kind, unknown ones included, gets the short list.
QStringList formulaPickerNames(QChar kind)
{
    QStringList salary { QStringLiteral("YEMEK"), QStringLiteral("YEVTUT"), QStringLiteral("KIDTUT"), QStringLiteral("AILEYRD"),
        QStringLiteral("COCYRD"), QStringLiteral("EKTAZ"), QStringLiteral("ISSIZI"), QStringLiteral("ISSIZD"), QStringLiteral("SIGHI"),
        QStringLiteral("SIGHD") };
    for (int i = 1; i <= 10; ++i)
        salary << QStringLiteral("KAZ%1").arg(i);
    salary << QStringList { QStringLiteral("KANEK"), QStringLiteral("FAZMES"), QStringLiteral("IKRAM"), QStringLiteral("FARK"),
        QStringLiteral("GELTOP"), QStringLiteral("OZIN"), QStringLiteral("HIZBOR"), QStringLiteral("GELVER"), QStringLiteral("DAMVER"),
        QStringLiteral("ICRA"), QStringLiteral("KIRA"), QStringLiteral("SEN1"), QStringLiteral("SEN2"), QStringLiteral("SEN3"),
        QStringLiteral("OZELKES"), QStringLiteral("KESTOP"), QStringLiteral("VIADE") };
    for (int i = 1; i <= 5; ++i)
        salary << QStringLiteral("KES%1").arg(i);
    salary << QStringLiteral("NET") << QStringLiteral("BES");
    const QStringList short_ { QStringLiteral("YEVTUT"), QStringLiteral("SIGHI"), QStringLiteral("SIGHD"), QStringLiteral("ISSIZI"),
        QStringLiteral("ISSIZD"), QStringLiteral("GELVER"), QStringLiteral("DAMVER"), QStringLiteral("OZELKES"), QStringLiteral("KESTOP"),
        QStringLiteral("NET") };
    const QStringList overtime { QStringLiteral("YEVTUT"), QStringLiteral("YEMTUT"), QStringLiteral("SIGHI"), QStringLiteral("SIGHD"),
        QStringLiteral("ISSIZI"), QStringLiteral("SSIZD"), QStringLiteral("GVER"), QStringLiteral("DVER"), QStringLiteral("SEN"),
        QStringLiteral("KES"), QStringLiteral("KESTOP"), QStringLiteral("NET") };
    switch (kind.unicode()) {
    case '1':
    case 'N':
    case 'S': return salary;
    case '4': return overtime;
    default: return short_;
    }
}

// Builds the text shown for a formula variable. It uses a fixed meaning if one exists, otherwise a
// numbered slot text for KAZn or KESn, and then adds a note when the kind's computation does not
// provide the name.
QString formulaVariableMeaning(const QString& name, QChar kind)
{
    // The month's totals of the payroll kind the voucher is made from.
    static const QHash<QString, QString> meanings {
        { QStringLiteral("YEVMIYE"), QStringLiteral("Yevmiyeler toplamı") },
        { QStringLiteral("KIDEM"), QStringLiteral("Kıdem yılları toplamı") },
        { QStringLiteral("YEVTUT"), QStringLiteral("Yevmiye tutarı (ödenen gün × yevmiye)") },
        { QStringLiteral("KIDTUT"), QStringLiteral("Kıdem tutarı") },
        { QStringLiteral("YEMEK"), QStringLiteral("Yemek yardımı tutarı") },
        { QStringLiteral("YEMTUT"), QStringLiteral("Yemek yardımı tutarı") },
        { QStringLiteral("AILEYRD"), QStringLiteral("Aile yardımı") },
        { QStringLiteral("COCYRD"), QStringLiteral("Çocuk yardımı (0-6 ve 6 yaş üstü)") },
        { QStringLiteral("EKTAZ"), QStringLiteral("Ek tazminat") },
        { QStringLiteral("ISSIZI"), QStringLiteral("İşsizlik sigortası işçi payı") },
        { QStringLiteral("ISSIZD"), QStringLiteral("İşsizlik sigortası işveren payı") },
        { QStringLiteral("SSIZD"), QStringLiteral("İşsizlik sigortası işveren payı (yazımı eksik)") },
        { QStringLiteral("SIGHI"), QStringLiteral("Sigorta primi işçi payı") },
        { QStringLiteral("SIGHD"), QStringLiteral("Sigorta primi işveren payı") },
        { QStringLiteral("SSKMATRAH"), QStringLiteral("Sigorta matrahı") },
        { QStringLiteral("KANEK"), QStringLiteral("Taban farkı primi (1475 S.K.)") },
        { QStringLiteral("FAZMES"), QStringLiteral("Maaşla ödenen fazla mesai") },
        { QStringLiteral("IKRAM"), QStringLiteral("İkramiye") },
        { QStringLiteral("FARK"), QStringLiteral("Prim farkı") },
        { QStringLiteral("GELTOP"), QStringLiteral("Brüt toplam (işveren primleri dahil)") },
        { QStringLiteral("OZIN"), QStringLiteral("Özel sigorta") },
        { QStringLiteral("HIZBOR"), QStringLiteral("Hizmet borçlanması") },
        { QStringLiteral("GVMAT"), QStringLiteral("Gelir vergisi matrahı") },
        { QStringLiteral("GELVER"), QStringLiteral("Gelir vergisi") },
        { QStringLiteral("GVER"), QStringLiteral("Gelir vergisi") },
        { QStringLiteral("DAMVER"), QStringLiteral("Damga vergisi") },
        { QStringLiteral("DVER"), QStringLiteral("Damga vergisi") },
        { QStringLiteral("ICRA"), QStringLiteral("İcra kesintisi") },
        { QStringLiteral("KIRA"), QStringLiteral("Lojman kirası") },
        { QStringLiteral("SEN1"), QStringLiteral("1. sendikanın aidatları") },
        { QStringLiteral("SEN2"), QStringLiteral("2. sendikanın aidatları") },
        { QStringLiteral("SEN3"), QStringLiteral("3. sendikanın aidatları") },
        { QStringLiteral("SEN"), QStringLiteral("Sendika aidatı") },
        { QStringLiteral("OZELKES"), QStringLiteral("Özel kesintiler toplamı") },
        { QStringLiteral("KES"), QStringLiteral("Kesinti") },
        { QStringLiteral("KESTOP"), QStringLiteral("Kesintiler toplamı") },
        { QStringLiteral("VIADE"), QStringLiteral("Asgari geçim indirimi") },
        { QStringLiteral("NET"), QStringLiteral("Net ödenen") },
        { QStringLiteral("BES"), QStringLiteral("Bireysel emeklilik kesintisi") },
    };
    QString meaning = meanings.value(name);
    // Example: "KAZ3" has no fixed entry, matches with captures "KAZ" and "3", and reads "3. ek
    // kazanç". "KESX" does not match and keeps an empty meaning.
    if (meaning.isEmpty()) {
        static const QRegularExpression slot(QStringLiteral("^(KAZ|KES)(\\d+)$"));
        const QRegularExpressionMatch m = slot.match(name);
        if (m.hasMatch())
            meaning = m.captured(1) == QLatin1String("KAZ") ? QStringLiteral("%1. ek kazanç").arg(m.captured(2))
                                                            : QStringLiteral("%1. özel kesinti").arg(m.captured(2));
    }
    // The name is evaluated as a one-term formula. If it is not among the kind's variables, it
    // shows up as unknown and the note is added, standing alone when there was no meaning.
    if (!zeroTerms(name, kind).isEmpty())
        meaning += (meaning.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(bu fişte 0 sayılır)");
    return meaning;
}

// Runs the formula once with every variable of the kind's computation set to zero money, only to
// learn which terms it did not know; the result's values are ignored. Unknown names come first,
// then one empty string for each empty term, so the count of empty terms shows in the list's size.
QStringList zeroTerms(const QString& formula, QChar kind)
{
    const MappingKind* k = mappingKind(kind);
    engine::VoucherVariables provided;
    // An unknown kind falls back to the salary variables.
    for (const std::string& name : engine::voucherVariableNames(k ? k->computation : VoucherComputation::Salary))
        provided.emplace(name, core::Money());
    const engine::TotalsFormulaResult r = engine::DORTISLEM(formula.toStdString(), provided);
    QStringList terms;
    for (const std::string& t : r.unknown)
        terms << QString::fromStdString(t);
    for (int i = 0; i < r.emptyTerms; ++i)
        terms << QString();
    return terms;
}

// Only "A", after trimming, reads as separate; anything else, empty included, reads as total.
QString hesapdurText(const QString& code)
{
    return code.trimmed() == QLatin1String("A") ? QStringLiteral("Ayrı Ayrı") : QStringLiteral("Toplam");
}

// Checks and applies one edited cell, and a refusal leaves the row untouched. Every case that
// reaches the end returns Changed, while an unchanged account code returns the default-constructed
// result instead.
MappingFieldEdit editMappingField(MappingRow& row, MappingField field, const QString& value)
{
    const auto refused = [](const char* message) { return MappingFieldEdit { MappingFieldEdit::Refused, QString::fromUtf8(message) }; };
    // Input is trimmed for the checks, so " b " is accepted as Tur "B". Only the description keeps
    // the text as typed.
    const QString text = value.trimmed();
    switch (field) {
    case MappingField::Hkod:
        if (text.size() > 15)
            return refused("DİKKAT! Hesap kodu en çok 15 karakterdir.");
        if (text == row.hkod)
            return {};
        row.hkod = text;
        break;
    case MappingField::Tur: {
        const QString code = text.toUpper();
        if (code != QLatin1String("B") && code != QLatin1String("A"))
            return refused("DİKKAT! Tür B (Borç) veya A (Alacak) olmalıdır.");
        row.tur = code;
        break;
    }
    case MappingField::Dur: {
        const QString code = text.toUpper();
        // Empty input clears the field. Because the text is trimmed, typing a single blank also
        // clears it, so this edit cannot produce the blank memorandum value that template rows
        // carry.
        if (!code.isEmpty() && code != QLatin1String("T") && code != QLatin1String("K") && code != QLatin1String("C"))
            return refused("DİKKAT! Dur T (Tahakkuk), K (Kesinti), C (Ödenecek Çek) veya boş olmalıdır.");
        row.dur = code;
        break;
    }
    case MappingField::Acik:
        row.acik = value.left(60);
        break;
    case MappingField::Hesapdur:
        // The check is case-sensitive: input starting with "A" gives "A", and anything else,
        // including "a" or empty, gives "T".
        row.hesapdur = text.startsWith(u'A') ? QStringLiteral("A") : QStringLiteral("T");
        break;
    case MappingField::Sno: {
        if (text.isEmpty()) {
            row.sno = QVariant();
            break;
        }
        bool ok = false;
        const int n = text.toInt(&ok);
        // The accepted range is that of a 16-bit signed integer, so "-1", "40000" and "12a" are
        // all refused.
        if (!ok || n < 0 || n > 32767)
            return refused("DİKKAT! Sıra numarası 0 ile 32767 arasında bir tam sayı olmalıdır.");
        row.sno = n;
        break;
    }
    }
    return { MappingFieldEdit::Changed, QString() };
}

// A new row starts with the "T" choice, the same value the Hesapdur edit gives for any input not
// starting with "A".
MappingRow newMappingRow()
{
    MappingRow row;
    row.hesapdur = QStringLiteral("T");
    return row;
}

// Renumbers the rows 1, 2, 3 and so on in vector order, overwriting any typed numbers, so the
// vector's order is what ends up stored.
void numberMappingRows(std::vector<MappingRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].sno = int(i) + 1;
}

// Rows that have a formula are marked "X"; a blank formula, spaces only included, shows nothing.
QString formulaMark(const MappingRow& row) { return row.hesap.trimmed().isEmpty() ? QString() : QStringLiteral("X"); }

// Takes the chosen budget line's number and codes, and its name replaces the description, cut to
// the 60 characters the description holds.
void takeBudgetLine(MappingRow& row, const db::BudgetLine& line)
{
    row.bkayno = line.kayno;
    row.acik = line.name.left(60);
    row.kkod = line.kkod;
    row.fkod = line.fkod;
    row.ftip = line.ftip;
    row.ekod = line.ekod;
}

// Bundles a connection with the reason it cannot be used. A given problem is kept as it is without
// touching the database. Otherwise the connection must be open, and then the year-column check and
// the institution code lookup run in order, with the first error's text becoming the problem. A
// missing institution code leaves muhkod empty without setting a problem.
AccountingSide accountingSide(const QSqlDatabase& database, const QString& problem)
{
    AccountingSide side;
    side.database = database;
    side.problem = problem;
    if (!problem.isEmpty())
        return side;
    if (!database.isOpen()) {
        side.problem = QStringLiteral("bağlantı açık değil");
        return side;
    }
    db::Error error = db::accountingHasYearColumns(database, side.yearColumns);
    if (error.ok()) {
        const std::optional<QString> code = db::accountingInstitutionCode(database, error);
        side.muhkod = code.value_or(QString());
    }
    if (!error.ok())
        side.problem = error.text();
    return side;
}

// Opens the program's shared accounting connection for the session's path and year; on failure,
// only the problem is set.
AccountingOpening openProgramAccounting(const Session& session)
{
    AccountingOpening opening;
    const AccountingOpenResult opened = MUHIBASEAC(session.nviyol, session.calyil);
    if (!opened.ok) {
        opening.problem = opened.problem();
        return opening;
    }
    opening.database = db::accountingConnection().database();
    return opening;
}

// Reuses the shared connection when it is open and opens it only otherwise. An opening failure is
// passed to accountingSide, which keeps it as the problem.
AccountingSide programAccountingSide(const Session& session)
{
    QString problem;
    if (!db::accountingConnection().isOpen()) {
        const AccountingOpenResult opened = MUHIBASEAC(session.nviyol, session.calyil);
        if (!opened.ok)
            problem = opened.problem();
    }
    return accountingSide(db::accountingConnection().database(), problem);
}

// Closes the shared connection that openProgramAccounting and programAccountingSide open.
void closeProgramAccounting() { db::accountingConnection().close(); }

QString accountingUnreachable(const QString& reason)
{
    return QStringLiteral("DİKKAT! Muhasebe veritabanına bağlanılamadı.\n%1").arg(reason);
}

MappingService::MappingService(QSqlDatabase payroll, AccountingSide accounting, QString year)
    : m_payroll(std::move(payroll))
    , m_accounting(std::move(accounting))
    , m_year(std::move(year))
{
}

// Every method that reads the accounting database runs this guard first; it turns the stored
// problem into the message shown to the user.
db::Error MappingService::requireAccounting() const
{
    if (m_accounting.usable())
        return {};
    return db::Error::other(accountingUnreachable(m_accounting.problem));
}

// Loads the header and the year's rows for a unit and kind. When no header exists and createHeader
// is set, one is saved in its own unit of work, and headerFound becomes true only if that save and
// its commit succeed; a non-empty text from commit means the commit failed.
db::Error MappingService::open(int bkod, QChar kind, bool createHeader, MappingList& list)
{
    db::MappingListRows rows(m_payroll);
    db::Error error = rows.header(bkod, kind, list.header, list.headerFound);
    if (error.ok() && !list.headerFound && createHeader) {
        db::UnitOfWork work(m_payroll);
        if (!work.started())
            return work.failure();
        error = rows.saveHeader(list.header);
        if (error.ok() && !work.commit().isEmpty())
            error = work.failure();
        list.headerFound = error.ok();
    }
    if (!error.ok())
        return error;
    std::vector<db::MappingLine> lines;
    error = rows.list(bkod, kind, m_year, lines);
    // The rows are replaced by whatever the list call returned, even when it reports an error, and
    // that error is returned.
    list.rows.clear();
    for (const db::MappingLine& l : lines)
        list.rows.push_back(shownRow(l));
    return error;
}

// Budget codes are not stored with the rows. They are cleared first, so stale codes never remain
// when accounting is unreachable or a line is gone, and are then read in one query for the
// distinct positive budget numbers. Example: rows with 7, 7 and 0 ask only for 7.
db::Error MappingService::fillBudgetColumns(std::vector<MappingRow>& rows) const
{
    for (MappingRow& r : rows)
        r.kkod = r.fkod = r.ftip = r.ekod = QString();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    QList<qint64> wanted;
    for (const MappingRow& r : rows)
        if (r.bkayno > 0 && !wanted.contains(r.bkayno))
            wanted << r.bkayno;
    if (wanted.isEmpty())
        return {};
    QHash<qint64, db::BudgetLine> found;
    const db::Error error = db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns)
                                .personnelBudgetLines(wanted, found);
    // Rows are filled from whatever was found, even if the query reported an error, and that error
    // is returned afterwards. Rows whose number was not found keep empty codes.
    for (MappingRow& r : rows) {
        const auto it = found.constFind(r.bkayno);
        if (it == found.constEnd())
            continue;
        r.kkod = it->kkod;
        r.fkod = it->fkod;
        r.ftip = it->ftip;
        r.ekod = it->ekod;
    }
    return error;
}

db::Error MappingService::accountName(const QString& hkod, QString& name) const
{
    name.clear();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    return db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns).accountName(hkod, name);
}

db::Error MappingService::units(std::vector<db::AccountingChoice>& units) const
{
    units.clear();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    return db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns).units(units);
}

db::Error MappingService::payees(std::vector<db::AccountingChoice>& payees) const
{
    payees.clear();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    return db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns).payees(payees);
}

db::Error MappingService::economicCodes(std::vector<db::AccountingChoice>& codes) const
{
    codes.clear();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    return db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns).economicCodes(codes);
}

db::Error MappingService::budgetChoices(const QString& bkod0, const QString& ekod, std::vector<db::BudgetLine>& lines) const
{
    lines.clear();
    if (db::Error e = requireAccounting(); !e.ok())
        return e;
    // Example: muhkod "12" and bkod0 "03" give "12.03", and longer results are cut to 15
    // characters.
    const QString kkod = (m_accounting.muhkod + u'.' + bkod0).left(15);
    return db::AccountingRows(m_accounting.database, m_year.toInt(), m_accounting.yearColumns).budgetChoices(kkod, ekod, lines);
}

// Saves the header and replaces the year's whole list in one unit of work. The header's bkod and
// naktur are taken from the arguments, so a given header cannot point elsewhere, and the commit is
// attempted only when both writes succeeded.
db::Error MappingService::save(int bkod, QChar kind, const db::MappingHeader& header, const std::vector<MappingRow>& rows)
{
    db::UnitOfWork work(m_payroll);
    if (!work.started())
        return work.failure();
    db::MappingHeader h = header;
    h.bkod = bkod;
    h.naktur = kind;
    db::MappingListRows list(m_payroll);
    db::Error error = list.saveHeader(h);
    std::vector<db::MappingLine> lines;
    for (const MappingRow& r : rows)
        lines.push_back(storedLine(r));
    if (error.ok())
        error = list.replaceList(bkod, kind, m_year, std::move(lines));
    if (error.ok() && !work.commit().isEmpty())
        error = work.failure();
    return error;
}

const QString kStandardQuestion = QStringLiteral("DİKKAT! Hesap Tanımlarında Bilgi Mevcuttur.\rBu Kayıtlar Silinecek. Onaylıyormusunuz....");
const QString kCopyQuestion = QStringLiteral("DİKKAT! Mevcut Tanımlar Silinecektir.\rOnaylıyormusunuz....");

// Builds the template rows for a kind and a staff choice of 1 to 3, numbered from 1 in template
// order. An unknown kind or a staff value out of range gives no rows.
std::vector<MappingRow> standardRows(QChar kind, int staff)
{
    std::vector<MappingRow> rows;
    const QString set = templateSet(kind);
    if (set.isEmpty() || staff < 1 || staff > 3)
        return rows;
    // The education aid takes the bonus's rows, those of the bonus alone included.
    const QChar rowsOf = kind == u'5' ? u'3' : kind;
    for (const TemplateRow& t : templates()) {
        // A template row with an empty "only" column belongs to every kind of its set; otherwise
        // the kind must appear in that column. Example: kind '4' takes IKRAMIYE rows, but it skips
        // a row limited to "3" and takes a row limited to "34".
        if (t.set != set || (!t.only.isEmpty() && !t.only.contains(rowsOf)))
            continue;
        MappingRow r;
        // The contracted-staff set of "S" is the same for every personnel kind.
        const int k = set == QLatin1String("SOZLESMELI") ? 0 : staff - 1;
        r.hkod = t.hkod[k];
        r.tur = t.tur;
        r.dur = t.dur;
        r.acik = t.acik[k];
        r.hesap = t.hesap;
        r.sno = int(rows.size()) + 1;
        rows.push_back(r);
    }
    return rows;
}

// Gives the default header title for a kind, which applyStandardSet uses only when a list's header
// has none.
QString standardHeaderText(QChar kind)
{
    // The education aid books on the bonus's accounts under its own title.
    if (kind == u'5')
        return QStringLiteral("İŞÇİ EĞİTİM YARDIMI BORDROSU");
    const QString set = templateSet(kind);
    if (set == QLatin1String("MAAS"))
        return QStringLiteral("AYLIK İŞÇİ ÜCRETLERİ");
    if (set == QLatin1String("IKRAMIYE"))
        return QStringLiteral("İŞÇİ İKRAMİYE BORDROSU");
    if (set == QLatin1String("FARK"))
        return QStringLiteral("İŞÇİ FARK BORDROSU");
    if (set == QLatin1String("SOZLESMELI"))
        return QStringLiteral("AYLIK SÖZLEŞMELİ İŞÇİ ÜCRETLERİ");
    return {};
}

// Replaces a list with the standard set. If rows already exist and confirmed is false, nothing is
// written and Refused comes back with kStandardQuestion, so the caller can ask and then call again
// with confirmed set. The header's title is filled in only when it is empty, so an existing title
// survives; on success, rows and replaced report the new and the former row counts.
MappingChange applyStandardSet(QSqlDatabase payroll, int bkod, QChar kind, const QString& year, int staff, bool confirmed)
{
    const std::vector<MappingRow> rows = standardRows(kind, staff);
    if (rows.empty())
        return failed(QStringLiteral("DİKKAT! Bu nakit türü için standart hesap yok."));
    db::MappingListRows list(payroll);
    std::vector<db::MappingLine> existing;
    // The existing rows are read before the unit of work starts, only to decide whether to ask and
    // to count them.
    db::Error error = list.list(bkod, kind, year, existing);
    if (!error.ok())
        return failed(error.text());
    if (!existing.empty() && !confirmed)
        return refused(kStandardQuestion);
    db::UnitOfWork work(payroll);
    if (!work.started())
        return failed(work.error());
    db::MappingHeader header;
    bool found = false;
    error = list.header(bkod, kind, header, found);
    if (error.ok() && header.acik.isEmpty()) {
        header.acik = standardHeaderText(kind);
        error = list.saveHeader(header);
    } else if (error.ok() && !found) {
        error = list.saveHeader(header);
    }
    std::vector<db::MappingLine> lines;
    for (const MappingRow& r : rows)
        lines.push_back(storedLine(r));
    if (error.ok())
        error = list.replaceList(bkod, kind, year, std::move(lines));
    if (error.ok() && !work.commit().isEmpty())
        error = work.failure();
    if (!error.ok())
        return failed(error.text());
    MappingChange c;
    c.outcome = Outcome::Done;
    c.rows = int(rows.size());
    c.replaced = int(existing.size());
    c.message = QStringLiteral("Tamam");
    return c;
}

// Moves each line's budget number from the previous year's budget line to the line with the same
// codes in `year`. Lookups are cached per old number, so two lines on 5012 query only once. A line
// with no counterpart is set to 0 and counted in withoutBudget, and lines with no number are left
// as they are; the first database error is returned at once, leaving later lines unchanged.
db::Error carryBudgetLines(const QSqlDatabase& accounting, int year, std::vector<db::MappingLine>& lines, int& withoutBudget)
{
    withoutBudget = 0;
    db::BudgetLines budget(accounting);
    QHash<qint64, qint64> twins; // old line -> the year's line, 0 for none
    db::Error error;
    for (db::MappingLine& l : lines) {
        const qint64 old = l.bkayno.isNull() ? 0 : qint64(l.bkayno.toDouble());
        if (old <= 0)
            continue;
        if (!twins.contains(old)) {
            qint64 found = 0;
            const std::optional<db::BudgetCodes> codes = budget.codes(old, year - 1, error);
            if (error.ok() && codes) {
                const std::optional<qint64> twin = budget.twin(*codes, year, error);
                found = twin.value_or(0);
            }
            if (!error.ok())
                return error;
            twins.insert(old, found);
        }
        const qint64 now = twins.value(old);
        l.bkayno = qlonglong(now);
        if (now == 0)
            ++withoutBudget;
    }
    return {};
}

// Copies the previous year's list into `year`, replacing what is there. The year rules and the
// confirmation come first, and then the accounting side must be usable, since the budget numbers
// cannot be carried over without it.
MappingChange copyPreviousYear(QSqlDatabase payroll, const AccountingSide& accounting, int bkod, QChar kind,
    const QString& year, bool confirmed)
{
    bool yearOk = false;
    const int y = year.toInt(&yearOk);
    // Example: "2023" passes when it is at least kFirstMappingYear, while "23" and "20x3" are
    // refused.
    if (!yearOk || year.size() != 4 || y < kFirstMappingYear)
        return refused(QStringLiteral("DİKKAT! Nakit tanımları %1 ve sonraki yıllar için güncellenebilir.").arg(kFirstMappingYear));
    if (!confirmed)
        return refused(kCopyQuestion);
    const QString unchanged = QStringLiteral("Mevcut tanımlar değişmedi.");
    if (!accounting.usable())
        return failed(accountingUnreachable(accounting.problem) + u'\n' + unchanged);
    const QString previous = QString::number(y - 1);
    db::MappingListRows list(payroll);
    std::vector<db::MappingLine> lines;
    db::Error error = list.list(bkod, kind, previous, lines);
    if (!error.ok())
        return failed(error.text());
    if (lines.empty())
        return refused(QStringLiteral("DİKKAT! %1 yılına ait nakit tanımı yok. %2").arg(previous, unchanged));
    MappingChange c;
    // Every budget line is looked up before anything is written.
    error = carryBudgetLines(accounting.database, y, lines, c.withoutBudget);
    if (!error.ok())
        return failed(QStringLiteral("DİKKAT! Muhasebe veritabanı okunamadı. %1\n%2").arg(unchanged, error.text()));
    // The copied lines are renumbered 1 to n in the order the previous year's list returned them.
    int position = 0;
    for (db::MappingLine& l : lines)
        l.sno = ++position;
    std::vector<db::MappingLine> existing;
    db::UnitOfWork work(payroll);
    if (!work.started())
        return failed(work.error());
    // The year's current lines are read inside the unit of work only to report how many were
    // replaced.
    error = list.list(bkod, kind, year, existing);
    if (error.ok())
        error = list.replaceList(bkod, kind, year, lines);
    if (error.ok() && !work.commit().isEmpty())
        error = work.failure();
    if (!error.ok())
        return failed(QStringLiteral("%1 %2").arg(error.text(), unchanged));
    c.outcome = Outcome::Done;
    c.rows = int(lines.size());
    c.replaced = int(existing.size());
    c.message = QStringLiteral("Tamam");
    return c;
}

} // namespace services

namespace services {

// Each instance gets its own connection name, the prefix followed by a new UUID, so two instances
// never share or replace one Qt connection.
AccountingDatabase::AccountingDatabase(const QString& connectionPrefix)
    : m_named(std::make_unique<db::Connection>(connectionPrefix + QUuid::createUuid().toString()))
{
}

AccountingDatabase::~AccountingDatabase() = default;

// A non-null path opens this object's own connection to that file. A null path, as opposed to an
// empty one, uses the program's shared accounting connection, with the path from the program
// settings and the given year. On failure, the problem text is set and false is returned, and a
// failed file open appends the path to that text.
bool AccountingDatabase::open(const QString& path, const QString& year, QString& problem)
{
    if (!path.isNull()) {
        problem = m_named->open({ path, QStringLiteral("SYSDBA"), db::databasePassword() });
        if (!problem.isEmpty()) {
            problem += u'\n' + path;
            return false;
        }
        m_database = m_named->database();
        return true;
    }
    const AccountingOpenResult opened = MUHIBASEAC(db::readProgramSettings().nviyol, year);
    if (!opened.ok) {
        problem = opened.problem();
        return false;
    }
    m_database = db::accountingConnection().database();
    return true;
}

} // namespace services
