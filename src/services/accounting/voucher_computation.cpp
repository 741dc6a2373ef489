// MAASHESAPLA, FARKHESAPLA, IKRHESAPLA, MESAIHESAPLA and KESYAZ: the voucher's lines from the month's
// stored rows, with a fixed number of statements whatever the number of workers.
#include "services/accounting/voucher.h"

#include "db/accounting_rows.h"
#include "db/connection.h"
#include "db/error.h"

#include <QHash>
#include <set>

namespace services {

// Builds the voucher of one payroll month and keeps it as the user's work lines. compute() reads
// the unit, the mapping header and the year's definitions, and settles the scope's units. It
// parses every per-worker formula, then finds which columns and union dues the totals formulas
// need by running the variable rules once without reading anything. It then reads only those sums,
// dues and worker values, plus the stamps. Each definition becomes one line, or one line per
// worker, with budget codes from one accounting query. Totals and warnings follow, and
// writeWorkLines() stores the lines in one unit of work; recalculate() and discard() reuse that
// storage.
VoucherHeaderNames voucherHeaderNames(const AccountingSide& accounting, int year, const db::MappingHeader& header)
{
    VoucherHeaderNames names;
    // An unusable accounting side gives empty names and no error, the same as names that are not
    // listed.
    if (!accounting.usable())
        return names;
    db::Payee payee;
    bool found = false;
    // A failed payee read is kept, but the unit read below still runs.
    db::Error error = db::VoucherAccountingRows(accounting.database, year, accounting.yearColumns).payee(header.ckod, payee, found);
    if (error.ok() && found)
        names.payee = payee.name;
    if (!error.ok())
        names.error = error.text();
    std::vector<db::AccountingChoice> units;
    error = db::AccountingRows(accounting.database, year, accounting.yearColumns).units(units);
    if (error.ok()) {
        // The loop does not stop at a match, so when several units share the code the last one's
        // name is kept.
        for (const db::AccountingChoice& u : units)
            if (u.code == header.bkod0)
                names.unit = u.name;
    } else if (names.error.isEmpty()) {
        // When both reads fail, the payee read's error is the one reported.
        names.error = error.text();
    }
    return names;
}

namespace {

    using engine::VoucherComputation;
    using Money = core::Money;

    // Amounts in warnings are shown in Turkish number format.
    QString money(Money m) { return QString::fromStdString(core::toTurkishText(m)); }

    // numbered("KAZ", 3) gives KAZ1, KAZ2, KAZ3; a count of 0 gives an empty list.
    QStringList numbered(const char* stem, int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QString::fromLatin1(stem) + QString::number(i);
        return names;
    }

    // The columns each computation sums, in one statement.
    std::vector<QString> summedColumns(VoucherComputation c)
    {
        // These lists bound what compute() can sum. A column that variableValue names but that is
        // absent here is never selected, and its variable counts as 0.
        QStringList s;
        switch (c) {
        case VoucherComputation::Salary:
            s << QStringList { "YEVMIYE", "KIDEM", "YEVTUT", "YEMTUT", "KIDTUT", "AILEYRD", "COCYRD", "COCYRD1", "EKTAZ", "ISSIZI",
                "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "KANEK" }
              << numbered("KAZ", 10)
              << QStringList { "FAZMES", "IKRAM", "FARK", "GELTOP", "OZIN", "HIZBOR", "GVMAT", "GELVER", "DAMVER", "ICRA", "KIRA",
                     "OZELKES", "KESTOP", "VIADE" }
              << numbered("KES", 5) << QStringList { "NET", "BES", "GELVERKES", "DAMVERKES" };
            break;
        case VoucherComputation::Difference:
            s << QStringList { "YEVMIYE", "YEVTUT", "YEMTUT", "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP", "GVMAT",
                "GELVER", "DAMVER" }
              << numbered("KAZ", 10) << QStringList { "KES1", "KESTOP", "NET", "BES" };
            break;
        case VoucherComputation::Bonus:
            s << QStringList { "YEVMIYE", "YEVTUT", "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP", "GELVER", "DAMVER",
                "OZELKES", "NET" };
            break;
        case VoucherComputation::Overtime:
            s << QStringList { "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP", "GVMAT", "GELVER", "DAMVER", "KESTOP",
                "NET", "YEVTUT" };
            break;
        }
        return { s.begin(), s.end() };
    }

    // One variable of the computation: `sum(column)` gives a column's sum over the scope's rows,
    // `dues(esenkod)` the union dues of one upper-union code.
    template <typename Sum, typename Dues>
    Money variableValue(VoucherComputation c, const std::string& name, Sum&& sum, Dues&& dues, bool exemptionSums)
    {
        const bool salary = c == VoucherComputation::Salary;
        // In Bonus and Overtime, YEMEK falls through to a column named YEMEK. That column is not
        // in their summed lists, so it counts 0.
        if (name == "YEMEK" && (salary || c == VoucherComputation::Difference))
            return sum("YEMTUT");
        if (salary) {
            if (name == "COCYRD")
                return sum("COCYRD") + sum("COCYRD1");
            // Only when the request is mode 1 with the minimum-wage exemption: the exempted tax
            // columns replace the plain ones.
            if (exemptionSums && name == "GELVER")
                return sum("GELVERKES");
            if (exemptionSums && name == "DAMVER")
                return sum("DAMVERKES");
            if (name == "SEN1" || name == "SEN2" || name == "SEN3")
                return dues(name[3] - '0');
        }
        if (c == VoucherComputation::Difference && name == "OZELKES")
            return sum("KES1");
        if (c == VoucherComputation::Bonus && name == "GVMAT")
            return sum("SSKMATRAH");
        if (c == VoucherComputation::Bonus && name == "KESTOP")
            return sum("GELVER") + sum("DAMVER") + sum("SIGHI") + sum("SIGHD") + sum("ISSIZI") + sum("ISSIZD");
        return sum(name.c_str());
    }

    // The names the definitions' totals formulas use: every name is unknown to an empty table.
    std::set<std::string> namesUsed(const std::vector<QString>& formulas)
    {
        // The names of all formulas are merged. compute() passes only totals formulas, never
        // per-worker ones.
        std::set<std::string> names;
        for (const QString& f : formulas)
            for (const std::string& n : engine::DORTISLEM(f.toStdString(), {}).unknown)
                names.insert(n);
        return names;
    }

    // A null cell becomes empty and any other cell is trimmed. Description and formula are read
    // without it, so their spaces stay.
    QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

    std::array<QString, 4> parts(const QString& code)
    {
        // KODCOZ splits an account or budget code into four parts; missing parts come back empty.
        const auto p = engine::KODCOZ(code.toStdString());
        return { QString::fromStdString(p[0]), QString::fromStdString(p[1]), QString::fromStdString(p[2]),
            QString::fromStdString(p[3]) };
    }

    struct Definition {
        // Counted over all stored definitions, so the number matches the row's place on the
        // mapping screen.
        int number = 0; // 1-based place in the list
        QString hkod, tur, dur, acik, hesap;
        qint64 bkayno = 0;
        // Set only for Salary computations whose HESAPDUR is "A". Only those rows get a formula
        // parsed.
        bool perWorker = false;
        std::optional<engine::WorkerFormula> formula;
    };

    // For example, number 3 with account 630 gives "3. tanımın (630)", used to name the row in
    // every warning and refusal.
    QString named(const Definition& d) { return QStringLiteral("%1. tanımın (%2)").arg(d.number).arg(d.hkod); }

} // namespace

const VoucherModeInfo* voucherMode(int mode)
{
    // Mode 5's kind 'N' is only a default; compute() takes the kind from the staff choice. Mode 8
    // sums as a bonus over payroll kind "5".
    static const VoucherModeInfo modes[] = {
        { 1, "MAAŞ", "1", u'1', VoucherComputation::Salary, false },
        { 2, "FARK", "2", u'2', VoucherComputation::Difference, false },
        { 3, "İKRAMİYE", "3", u'3', VoucherComputation::Bonus, false },
        { 4, "FAZLA MESAİ", "4", u'4', VoucherComputation::Overtime, false },
        { 5, "MAAŞ", "1", u'N', VoucherComputation::Salary, true },
        { 6, "İKRAMİYE", "3", u'I', VoucherComputation::Bonus, true },
        { 7, "FARK", "2", u'F', VoucherComputation::Difference, true },
        { 8, "EĞİTİM YARDIMI", "5", u'5', VoucherComputation::Bonus, false },
    };
    for (const VoucherModeInfo& m : modes)
        if (m.mode == mode)
            return &m;
    // An unknown mode gives null, which compute() turns into a failure.
    return nullptr;
}

const QString kVoucherNoPayroll = QStringLiteral("DİKKAT Maaş Yapılmamış..");
const QString kVoucherTransferQuestion
    = QStringLiteral("DİKKAT! Hesaplanan değerler muhasebe programına aktarılacaktır. Onaylıyormusunuz");
const QString kVoucherRepeatQuestion = QStringLiteral("DİKKAT! Bu Bordro için Muhasebeye Aktarma Yapılmıştır. Onaylıyormusunuz");

VoucherTotals voucherTotals(const std::vector<db::VoucherWorkLine>& lines)
{
    // Lines whose side is neither B nor A add to no total. A B line's credit and an A line's debit
    // are ignored. For example, B/T 100, A/K 30 and A/C 70 give debit 100, accrual 100, credit
    // 100, deduction 30 and cheques 70.
    VoucherTotals t;
    for (const db::VoucherWorkLine& l : lines) {
        if (l.tur == QLatin1String("B")) {
            t.debit += l.borc;
            if (l.dur == QLatin1String("T"))
                t.accrual += l.borc;
        } else if (l.tur == QLatin1String("A")) {
            t.credit += l.alacak;
            if (l.dur == QLatin1String("C"))
                t.cheques += l.alacak;
            else if (l.dur == QLatin1String("K"))
                t.deduction += l.alacak;
        }
    }
    return t;
}

std::vector<db::VoucherWorkLine> writtenLines(const std::vector<db::VoucherWorkLine>& lines)
{
    std::vector<db::VoucherWorkLine> written;
    // A line is kept when either side is non-zero, and the order is kept. A line whose side was
    // not B or A, and so got no amount, drops out here.
    for (const db::VoucherWorkLine& l : lines)
        if (!l.borc.isZero() || !l.alacak.isZero())
            written.push_back(l);
    return written;
}

QString joinedCode(const std::vector<QString>& parts)
{
    // Only trailing empty parts are cut. {"630","01","",""} gives "630.01", {"630","","03"} gives
    // "630..03", and all-empty parts give "".
    qsizetype last = qsizetype(parts.size());
    while (last > 0 && parts[size_t(last - 1)].isEmpty())
        --last;
    QStringList kept;
    for (qsizetype i = 0; i < last; ++i)
        kept << parts[size_t(i)];
    return kept.join(u'.');
}

VoucherService::VoucherService(QSqlDatabase payroll, AccountingSide accounting)
    : m_payroll(std::move(payroll))
    , m_accounting(std::move(accounting))
{
}

VoucherResult VoucherService::compute(const VoucherRequest& request, VoucherDraft& draft)
{
    // Refused means the clerk can act on the message; Failed means a read or write went wrong.
    const auto refused = [](const QString& m) { return VoucherResult { Outcome::Refused, m }; };
    const auto failed = [](const QString& m) { return VoucherResult { Outcome::Failed, m }; };
    const VoucherModeInfo* info = voucherMode(request.mode);
    if (!info)
        return failed(QStringLiteral("Geçersiz nakit türü: %1").arg(request.mode));
    // The staff letter is checked only for mode 5, the only mode that uses it as the mapping kind.
    if (request.mode == 5 && request.staff != u'N' && request.staff != u'S')
        return failed(QStringLiteral("Personel türü N ya da S olmalı."));

    // The result is built in a local draft, and the caller's draft is replaced only after the work
    // lines are written. A refusal or failure leaves it as it was. The attachment is carried over
    // so the same work lines are replaced.
    VoucherDraft d;
    d.attachment = draft.attachment;
    d.request = request;
    d.turu = QString::fromUtf8(info->turu);
    d.kind = request.mode == 5 ? request.staff : info->kind;
    // Combined modes read the payment unit's header and definitions, and other modes read the
    // chosen unit's.
    d.definitionUnit = info->combined ? request.paymentUnit : request.unit;
    if (info->combined && d.definitionUnit <= 0)
        return refused(QStringLiteral("DİKKAT! Ödeme Birimi Tanımlanmamış.. Ödeme birimi TANIMLAR > Genel Tanımlar > "
                                      "Genel Tanımlar sayfasında \"Ödeme Birimi\" alanında seçilir."));
    if (!info->combined && d.definitionUnit <= 0)
        return refused(QStringLiteral("DİKKAT! Birim Seçiniz.."));
    const bool salary = info->computation == VoucherComputation::Salary;
    d.scope.kind = QString::fromLatin1(info->payrollKind);
    d.scope.year = request.year;
    d.scope.month = request.month;
    // Combined modes leave the unit 0; resolveUnits below settles the scope's units.
    d.scope.unit = info->combined ? 0 : request.unit;
    d.scope.staff = request.mode == 5 ? QString(request.staff) : QString();
    d.scope.activeUnitsOnly = salary;

    bool found = false;
    // Each later read runs only while every earlier one succeeded, so the first error is the one
    // reported.
    db::Error error = db::UnitRows(m_payroll).find(d.definitionUnit, d.unit, found);
    if (error.ok() && !found)
        return refused(QStringLiteral("DİKKAT! %1 kodlu birim bulunamadı..").arg(d.definitionUnit));
    db::MappingListRows mapping(m_payroll);
    if (error.ok())
        error = mapping.header(d.definitionUnit, d.kind, d.header, found);
    std::vector<db::MappingLine> stored;
    if (error.ok())
        error = mapping.list(d.definitionUnit, d.kind, request.year, stored);
    if (error.ok())
        error = db::VoucherRows(m_payroll).resolveUnits(d.scope);
    if (!error.ok())
        return failed(error.text());
    // These four reads always run; each optional read below adds one.
    d.queries = 4; // unit, header, definitions, the scope's units
    // The message names the unit by its name, or by its number when the name is empty.
    if (stored.empty())
        return refused(QStringLiteral("DİKKAT! Nakit Tanımları Yapılmamış.. (%1 birimi, %2 türü, %3 yılı) Tanımlar TANIMLAR > "
                                      "Birim Tanımları > \"Nakit Bilgileri\" ile yapılır.")
                           .arg(d.unit.birim.isEmpty() ? QString::number(d.definitionUnit) : d.unit.birim, QString(d.kind), request.year));

    // The definitions, per-worker formulas read before anything is summed.
    std::vector<Definition> definitions;
    std::vector<int> workerColumns; // indexes into engine::workerFormulaColumns()
    // workerColumns keeps each column index once, in first-seen order. Its position is the
    // position of that column's value in each worker's values.
    for (const db::MappingLine& l : stored) {
        Definition def;
        def.number = int(definitions.size()) + 1;
        def.hkod = textOf(l.hkod);
        def.tur = textOf(l.tur);
        def.dur = textOf(l.dur);
        def.acik = l.acik.toString();
        def.hesap = l.hesap.toString();
        // The stored record number is read through a double and truncated; null means no budget
        // line.
        def.bkayno = l.bkayno.isNull() ? 0 : qint64(l.bkayno.toDouble());
        def.perWorker = salary && textOf(l.hesapdur) == QLatin1String("A");
        if (def.perWorker) {
            engine::FormulaError fe;
            def.formula = engine::WorkerFormula::parse(def.hesap.toStdString(), fe);
            if (!def.formula)
                return refused(QStringLiteral("DİKKAT! %1 Ayrı Ayrı hesabı \"%2\" okunamadı: %3. karakterde %4. Hiçbir şey yazılmadı.")
                                   .arg(named(def), def.hesap)
                                   .arg(fe.position)
                                   .arg(QString::fromStdString(fe.message)));
            for (int c : def.formula->columns())
                if (std::find(workerColumns.begin(), workerColumns.end(), c) == workerColumns.end())
                    workerColumns.push_back(c);
        }
        definitions.push_back(std::move(def));
    }

    // The sums the formulas need, the union dues when they use them and the per-worker values: one
    // statement each. Only the columns the formulas name are summed, read off the variable rules.
    std::vector<QString> formulas;
    // Per-worker formulas name worker columns, not voucher variables, so only totals formulas
    // decide which sums are read.
    for (const Definition& def : definitions)
        if (!def.perWorker)
            formulas.push_back(def.hesap);
    const std::set<std::string> used = namesUsed(formulas);
    // Mode 5 is also a salary voucher but never uses the exemption sums.
    const bool exemptionSums = request.mode == 1 && request.minimumWageExemption;
    std::set<QString> wantedColumns;
    bool wantDues = false;
    // The first pass runs no statement. Its lambdas record the column names and whether dues are
    // asked, and they return 0.
    for (const std::string& name : engine::voucherVariableNames(info->computation))
        if (used.count(name))
            variableValue(
                info->computation, name,
                [&](const char* column) {
                    wantedColumns.insert(QString::fromLatin1(column));
                    return Money();
                },
                [&](int) {
                    wantDues = true;
                    return Money();
                },
                exemptionSums);
    // The wanted columns in summedColumns' order; with none, no sum statement runs.
    std::vector<QString> summed;
    for (const QString& column : summedColumns(info->computation))
        if (wantedColumns.count(column))
            summed.push_back(column);
    db::VoucherRows rows(m_payroll);
    db::ColumnSums sums;
    if (!summed.empty()) {
        error = rows.sums(d.scope, summed, sums);
        ++d.queries;
    }
    std::map<int, Money> dues;
    if (error.ok() && wantDues) {
        error = rows.unionDues(d.scope, dues);
        ++d.queries;
    }
    std::vector<db::WorkerValues> workers;
    std::vector<QString> columnNames;
    for (int c : workerColumns)
        columnNames.push_back(QString::fromStdString(engine::workerFormulaColumns()[size_t(c)]));
    const bool anyPerWorker = std::any_of(definitions.begin(), definitions.end(), [](const Definition& x) { return x.perWorker; });
    // Worker values are read only when some definition is per-worker, for exactly the columns
    // those formulas use.
    if (error.ok() && anyPerWorker) {
        error = rows.workerValues(d.scope, columnNames, workers);
        ++d.queries;
    }
    std::vector<db::VoucherStamp> stamps;
    // Stamps are always read; they give the row count and any voucher already transferred.
    if (error.ok()) {
        error = rows.stamps(d.scope, stamps);
        ++d.queries;
    }
    if (!error.ok())
        return failed(error.text());
    // The first non-zero stamp met is the one remembered; any other stamps only add their rows.
    for (const db::VoucherStamp& s : stamps) {
        d.payrollRows += s.rows;
        if (s.yevkayno != 0 && d.stamp.yevkayno == 0)
            d.stamp = s;
    }
    engine::VoucherVariables variables;
    // Names no formula uses get 0 without a lookup. A used name whose column or dues code was not
    // read also gets 0.
    for (const std::string& name : engine::voucherVariableNames(info->computation))
        variables[name] = !used.count(name) ? Money()
                                            : variableValue(
                                                  info->computation, name,
                                                  [&](const char* column) {
                                                      const auto it = sums.find(QString::fromLatin1(column));
                                                      return it == sums.end() ? Money() : it->second;
                                                  },
                                                  [&](int esenkod) {
                                                      const auto it = dues.find(esenkod);
                                                      return it == dues.end() ? Money() : it->second;
                                                  },
                                                  exemptionSums);

    // Budget lines of every definition in one query.
    QHash<qint64, db::BudgetLine> budget;
    const bool accountingUsable = m_accounting.usable();
    if (accountingUsable) {
        // Only positive record numbers, each once, go into the single lookup.
        QList<qint64> wanted;
        for (const Definition& def : definitions)
            if (def.bkayno > 0 && !wanted.contains(def.bkayno))
                wanted << def.bkayno;
        if (!wanted.isEmpty()) {
            error = db::AccountingRows(m_accounting.database, request.year.toInt(), m_accounting.yearColumns).personnelBudgetLines(wanted, budget);
            ++d.queries;
            if (!error.ok())
                return failed(accountingUnreachable(error.text()));
        }
    } else {
        // The line on the screen is ours; the server's own words stay in the message's details.
        QString reason = m_accounting.problem;
        // When the reason carries the server's own detail, that detail and one more character are
        // cut off, so the warning shows only the program's words. Newlines become spaces so the
        // warning fits on one line.
        if (const QString detail = db::serverDetailIn(reason); !detail.isEmpty())
            reason.chop(detail.size() + 1);
        d.warnings << QStringLiteral("UYARI: ") + accountingUnreachable(reason).replace(u'\n', u' ');
    }
    // With accounting unusable, the stored budget record is kept unchecked. With it usable, a
    // record missing from the year's personnel budget is warned about and zeroed.
    const auto budgetOf = [&](const Definition& def, db::VoucherWorkLine& line) {
        line.bkayno = def.bkayno;
        if (def.bkayno <= 0 || !accountingUsable)
            return;
        const auto it = budget.constFind(def.bkayno);
        if (it == budget.constEnd()) {
            d.warnings << QStringLiteral("UYARI: %1 bütçe kaydı %2 bu yılın personel bütçesinde yok; bütçe kaydı 0 yazılacak.")
                              .arg(named(def))
                              .arg(def.bkayno);
            line.bkayno = 0;
        }
    };

    for (const Definition& def : definitions) {
        if (def.perWorker) {
            // KESYAZ: one credit line per worker of the rows summed, with the worker's current account.
            if (def.tur != QLatin1String("A")) {
                d.warnings << QStringLiteral("UYARI: %1 Ayrı Ayrı hesabı yalnız alacak tarafında satır verir; satır oluşmadı.").arg(named(def));
                continue;
            }
            db::VoucherWorkLine proto;
            proto.hesno = def.hkod;
            budgetOf(def, proto);
            // Only the first 15 characters of the account code are split, as in a plain line
            // without budget codes.
            proto.e = parts(def.hkod.left(15));
            proto.dur = def.dur;
            proto.tur = def.tur;
            proto.acik = def.acik;
            // Each worker's formula reads its values by the column's position in workerColumns.
            // One worker whose formula cannot be evaluated refuses the whole computation before
            // anything is written.
            for (const db::WorkerValues& w : workers) {
                std::string evaluationError;
                const std::optional<Money> value = def.formula->evaluate(
                    [&](int column) {
                        const auto at = std::find(workerColumns.begin(), workerColumns.end(), column) - workerColumns.begin();
                        return w.values[size_t(at)];
                    },
                    evaluationError);
                if (!value)
                    return refused(QStringLiteral("DİKKAT! %1 Ayrı Ayrı hesabı %2 sicil numaralı işçide hesaplanamadı: %3. Hiçbir şey yazılmadı.")
                                       .arg(named(def))
                                       .arg(w.pkayno)
                                       .arg(QString::fromStdString(evaluationError)));
                // Zero and negative results give no line for that worker.
                if (*value <= Money())
                    continue;
                db::VoucherWorkLine line = proto;
                line.alacak = *value;
                line.ckod = w.ckod;
                d.lines.push_back(line);
            }
            continue;
        }
        db::VoucherWorkLine line;
        line.hesno = def.hkod;
        budgetOf(def, line);
        // Budget codes are copied only when the record was found in the year's budget; otherwise
        // the line keeps empty codes.
        if (line.bkayno > 0) {
            const auto it = budget.constFind(line.bkayno);
            if (it != budget.constEnd()) {
                const auto k = parts(it->kkod);
                const auto f = parts(it->fkod);
                const auto e = parts(it->ekod);
                std::copy(k.begin(), k.end(), line.k.begin());
                line.f = f;
                line.ft = it->ftip;
                line.e = e;
            }
        }
        // Without an economic code from the budget line, the parts of the account code stand in
        // its place.
        if (line.e[0].isEmpty())
            line.e = parts(def.hkod.left(15));
        line.dur = def.dur;
        line.tur = def.tur;
        line.acik = def.acik;
        // Unknown names and empty terms count as 0, and each gets a warning instead of a refusal.
        const engine::TotalsFormulaResult r = engine::DORTISLEM(def.hesap.toStdString(), variables);
        if (!r.unknown.empty()) {
            QStringList names;
            for (const std::string& n : r.unknown)
                names << QStringLiteral("\"%1\"").arg(QString::fromStdString(n));
            d.warnings << QStringLiteral("UYARI: %1 hesabında bilinmeyen ad %2; 0 sayıldı.").arg(named(def), names.join(QStringLiteral(", ")));
        }
        if (r.emptyTerms > 0)
            d.warnings << QStringLiteral("UYARI: %1 hesabında boş terim var (\"%2\"); 0 sayıldı.").arg(named(def), def.hesap);
        // A row whose side is neither B nor A still gets a line, with no amount. writtenLines
        // later leaves it out of the transfer.
        if (def.tur == QLatin1String("B"))
            line.borc = r.value;
        else if (def.tur == QLatin1String("A"))
            line.alacak = r.value;
        else if (!r.value.isZero())
            d.warnings << QStringLiteral("UYARI: %1 tarafı (Tür) B ya da A değil; %2 tutarı fişe girmedi.").arg(named(def), money(r.value));
        d.lines.push_back(line);
    }

    // Dues are read only when a formula uses SEN1..SEN3, so without those names this check sees no
    // dues.
    if (salary) {
        Money outside;
        for (const auto& [esenkod, amount] : dues)
            if (esenkod < 1 || esenkod > 3)
                outside += amount;
        if (!outside.isZero())
            d.warnings << QStringLiteral("UYARI: Üst sendika kodu (ESENKOD) 1, 2 ya da 3 olmayan sendikaların %1 TL aidatı SEN1, SEN2, SEN3 "
                                         "içinde değil.")
                              .arg(money(outside));
    }
    d.totals = voucherTotals(d.lines);
    // An unbalanced voucher is only warned about; it is still written.
    if (d.totals.debit != d.totals.credit)
        d.warnings << QStringLiteral("UYARI: Borç toplamı (%1) alacak toplamına (%2) eşit değil.").arg(money(d.totals.debit), money(d.totals.credit));

    // The work lines are written before the draft is replaced, so a failed write leaves the
    // caller's draft unchanged.
    if (VoucherResult written = writeWorkLines(d); written.outcome != Outcome::Done)
        return written;
    draft = std::move(d);
    return { Outcome::Done, {} };
}

VoucherResult VoucherService::writeWorkLines(VoucherDraft& draft)
{
    // The attachment is taken once, when the draft has none. Later writes of the same draft
    // replace its own lines.
    db::VoucherRows rows(m_payroll);
    db::Error error = rows.ensureWorkTable();
    if (error.ok() && draft.attachment == 0)
        error = rows.attachmentId(draft.attachment);
    if (!error.ok())
        return { Outcome::Failed, error.text() };
    db::UnitOfWork work(m_payroll);
    if (!work.started())
        return { Outcome::Failed, work.error() };
    error = rows.replaceWorkLines(draft.request.usrno, draft.attachment, draft.kind, draft.lines);
    // commit() returns a non-empty text when it fails; the unit of work's failure is then
    // reported.
    if (error.ok() && !work.commit().isEmpty())
        error = work.failure();
    if (!error.ok())
        return { Outcome::Failed, error.text() };
    return { Outcome::Done, {} };
}

VoucherResult VoucherService::recalculate(VoucherDraft& draft)
{
    // Only the totals are recomputed from the edited lines; warnings and stamps stay as compute()
    // left them.
    draft.totals = voucherTotals(draft.lines);
    return writeWorkLines(draft);
}

void VoucherService::discard(const VoucherDraft& draft)
{
    // A draft without an attachment never wrote work lines, so nothing is removed.
    if (draft.attachment == 0)
        return;
    db::UnitOfWork work(m_payroll);
    if (!work.started())
        return;
    // Failures are not reported. The commit runs only when the removal succeeded.
    if (db::VoucherRows(m_payroll).removeWorkLines(draft.request.usrno, draft.attachment).ok())
        work.commit();
}

} // namespace services
