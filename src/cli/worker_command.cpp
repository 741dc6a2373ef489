// worker add|set|remove|move|raise|slots: the worker screen's and the worker grids' jobs.
#include "cli/commands.h"
#include "cli/worker_detail.h"
#include "cli/worker_overview.h"
#include "cli/options.h"
#include "services/personnel/worker_grid.h"
#include "services/personnel/worker_info.h"

namespace cli {

namespace {

    // The command name passed to usageError by every handler in this file.
    const QString kCommand = QStringLiteral("worker");

    // Maps a service result to an exit code. Success prints nothing here. Otherwise the message
    // goes to err, and only the Refused outcome yields Refused; every other outcome yields Failed.
    int exitOf(const services::WorkerResult& r)
    {
        if (r.ok())
            return Ok;
        err(r.message);
        return r.outcome == services::WorkerOutcome::Refused ? Refused : Failed;
    }

    // "--set C=V" may repeat; the other options go to Options.
    QStringList takeSets(const QStringList& args, QStringList& sets)
    {
        // Pulls out each "--set VALUE" pair in order. For example, "--set A=1 --db x --set B=2"
        // gives sets [A=1, B=2] and rest [--db, x]. A trailing "--set" with no value after it
        // stays in rest for Options to handle.
        QStringList rest;
        for (int i = 0; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--set") && i + 1 < args.size()) {
                sets << args[++i];
                continue;
            }
            rest << args[i];
        }
        return rest;
    }

    // The values of the --set options, each checked by the worker rules; a usage error names the first bad one.
    bool setValues(const QStringList& sets, QVariantMap& values, Options& o)
    {
        // eq <= 0 rejects both a missing '=' and an empty column name such as "=5". The column is
        // trimmed and upper-cased, but the text after '=' is passed to workerValueOf untrimmed. A
        // repeated column overwrites its earlier value in the map, and processing stops at the
        // first bad entry.
        for (const QString& s : sets) {
            const qsizetype eq = s.indexOf(u'=');
            if (eq <= 0) {
                o.fail(QStringLiteral("--set %1: SÜTUN=DEĞER olmalı").arg(s));
                return false;
            }
            const QString column = s.left(eq).trimmed().toUpper();
            QVariant v;
            if (const QString problem = services::workerValueOf(column, s.mid(eq + 1), v); !problem.isEmpty()) {
                o.fail(QStringLiteral("--set %1: %2").arg(s, problem));
                return false;
            }
            values.insert(column, v);
        }
        return true;
    }

    // The unit code and worker number that add, set, remove and move act on.
    struct Target {
        int unit = 0;
        int pkayno = 0;
    };
    // Records the three required options and parses both numbers. Failures accumulate on o, so
    // every caller checks o.ok() afterwards.
    Target target(Options& o)
    {
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        o.require(QStringLiteral("pkayno"));
        return { o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu")),
            o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO")) };
    }

    // Handles "worker add" (add true) and "worker set". PKOD is mandatory for add and optional for
    // set. When --pkod is missing or invalid, the PKOD value inserted into the map is never used,
    // because o already holds the failure and the command stops before the database is opened.
    int addOrSet(const QStringList& args, bool add)
    {
        QStringList sets;
        Options o(takeSets(args, sets),
            { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("pkayno"), QStringLiteral("pkod") });
        const Target t = target(o);
        QVariantMap values;
        if (o.has(QStringLiteral("pkod")) || add) {
            QVariant code;
            if (o.require(QStringLiteral("pkod")))
                if (const QString p = services::workerValueOf(QStringLiteral("PKOD"), o.value(QStringLiteral("pkod")), code); !p.isEmpty())
                    o.fail(QStringLiteral("--pkod %1: %2").arg(o.value(QStringLiteral("pkod")), p));
            values.insert(QStringLiteral("PKOD"), code);
        }
        // The return value is not needed here, because setValues records its failure on o, which
        // the check below reads.
        setValues(sets, values, o);
        // Set must change at least one column. Add may carry only PKOD.
        if (o.ok() && !add && values.isEmpty())
            o.fail(QStringLiteral("--set: değiştirilecek en az bir sütun gerekli"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        const services::Workspace& d = *workspace;
        const services::WorkerResult r = add ? services::addWorker(d, session, t.unit, t.pkayno, values)
                                             : services::changeWorker(d, session, t.unit, t.pkayno, values);
        // The success line is "EKLENDI" or "DEGISTI", a tab, and the worker number. Errors are
        // reported by exitOf instead.
        if (r.ok())
            out(QStringLiteral("%1\t%2").arg(add ? QStringLiteral("EKLENDI") : QStringLiteral("DEGISTI")).arg(t.pkayno));
        return exitOf(r);
    }

    int remove(const QStringList& args)
    {
        // --yes is a flag. The confirmation question is printed and Refused returned without it,
        // before the database is opened.
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("pkayno") }, { QStringLiteral("yes") });
        const Target t = target(o);
        if (!o.ok())
            return usageError(kCommand, o.error());
        if (!o.has(QStringLiteral("yes"))) {
            err(services::kDeleteWorkerQuestion + QStringLiteral(" (onay için --yes)"));
            return Refused;
        }
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        const services::WorkerResult r = services::removeWorker(*workspace, session, t.unit, t.pkayno);
        if (r.ok())
            out(QStringLiteral("SILINDI\t%1").arg(t.pkayno));
        return exitOf(r);
    }

    int move(const QStringList& args)
    {
        // Moves the worker to the unit given by --to, which is checked against the same 1..32767
        // range as --unit.
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("pkayno"), QStringLiteral("to") });
        const Target t = target(o);
        o.require(QStringLiteral("to"));
        const int to = o.integer(QStringLiteral("to"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        const services::WorkerResult r = services::moveWorker(*workspace, session, t.unit, t.pkayno, to);
        if (r.ok())
            out(QStringLiteral("AKTARILDI\t%1\t%2").arg(t.pkayno).arg(to));
        return exitOf(r);
    }

    // The grid's rows changed as the screen changes them, saved in one unit of work.
    int saveGrid(services::WorkerGridSource& source, const std::vector<services::Record>& before,
        const std::vector<services::Record>& after)
    {
        // Rows are compared by index. This relies on after being an element-for-element copy of
        // before, edited in place. Only rows that differ are sent, and count is taken before save
        // so the printed number is what was submitted.
        services::RecordChanges changes;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                changes.changed.push_back({ before[i], after[i] });
        const size_t count = changes.changed.size();
        if (const services::Error e = source.save(changes); !e.ok()) {
            err(e.text());
            // Whether the result is Refused or Failed is decided only by the error text starting
            // with "DİKKAT".
            return e.text().startsWith(QStringLiteral("DİKKAT")) ? Refused : Failed;
        }
        out(QStringLiteral("DEGISEN\t%1").arg(count));
        return Ok;
    }

    // Handles "worker raise" (raise true), which applies a rate to one column across the unit's
    // rows, and "worker slots", which applies one earnings-slot action. Every option is validated
    // first. Then the slot kind is checked against the unit's slot types, the grid is loaded, and
    // the edited copy is saved through saveGrid.
    int gridCommand(const QStringList& args, bool raise)
    {
        QStringList valued { QStringLiteral("db"), QStringLiteral("unit") };
        // The options that take values differ per verb. --wage is a flag that exists only for
        // slots.
        valued << (raise ? QStringList { "rate", "column", "from-pkod" }
                         : QStringList { "slot", "amount", "switch", "pkod-from", "pkod-to", "position" });
        Options o(args, valued, raise ? QStringList {} : QStringList { QStringLiteral("wage") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        core::Money rate;
        QString column = QStringLiteral("YEVMIYE");
        services::SlotTransfer transfer;
        if (raise) {
            if (o.require(QStringLiteral("rate")))
                if (const QString p = services::parseRaiseRate(o.value(QStringLiteral("rate")), rate); !p.isEmpty())
                    o.fail(QStringLiteral("--rate: %1").arg(p));
            if (o.has(QStringLiteral("column"))) {
                column = o.value(QStringLiteral("column")).toUpper();
                // A column is accepted only as KAZD followed by 1..10 written with no leading zero
                // or sign. "KAZD3" passes, while "KAZD03" fails because number(3) gives "3", not
                // "03", and "KAZD11" fails the range.
                const bool kazd = column.startsWith(QLatin1String("KAZD")) && column.mid(4).toInt() >= 1 && column.mid(4).toInt() <= 10
                    && QString::number(column.mid(4).toInt()) == column.mid(4);
                if (column != QLatin1String("YEVMIYE") && !kazd)
                    o.fail(QStringLiteral("--column %1: YEVMIYE ya da KAZD1..KAZD10 olmalı (sabit kazançlar için hesap tanımlarını "
                                          "kullanınız)")
                               .arg(column));
            }
        } else {
            services::SlotLine line;
            o.require(QStringLiteral("slot"));
            line.slot = o.integer(QStringLiteral("slot"), 1, 10, 0, QStringLiteral("kazanç sırası"));
            // Exactly one of --amount, --wage and --switch must be given. Zero or two of them
            // produce the same usage error.
            const int chosen = int(o.has(QStringLiteral("amount"))) + int(o.has(QStringLiteral("wage"))) + int(o.has(QStringLiteral("switch")));
            if (chosen != 1)
                o.fail(QStringLiteral("--amount, --wage ya da --switch seçeneklerinden biri gerekli"));
            if (o.has(QStringLiteral("amount"))) {
                line.action = services::SlotLine::Action::Amount;
                QVariant v;
                // std::max(1, ...) keeps the column name valid when --slot was missing or rejected
                // and slot is 0. The amount is then checked by the rules of the named KAZD column.
                if (const QString p = services::workerValueOf(QStringLiteral("KAZD%1").arg(std::max(1, line.slot)), o.value(QStringLiteral("amount")), v);
                    !p.isEmpty())
                    o.fail(QStringLiteral("--amount: %1").arg(p));
                line.amount = v.value<core::Money>();
            } else if (o.has(QStringLiteral("wage"))) {
                line.action = services::SlotLine::Action::Wage;
            } else if (o.has(QStringLiteral("switch"))) {
                line.action = services::SlotLine::Action::Switch;
                line.flag = o.value(QStringLiteral("switch")).toUpper();
                if (line.flag != QLatin1String("E") && line.flag != QLatin1String("H"))
                    o.fail(QStringLiteral("--switch %1: E ya da H olmalı").arg(line.flag));
            }
            transfer.lines.push_back(line);
            // Each bound given is checked by checkWorkerCode and then stored as the trimmed text
            // converted to an integer. It is stored even after a failure, but the o.ok() check
            // below stops the command.
            for (const auto& [name, bound] : { std::pair { QStringLiteral("pkod-from"), &transfer.pkodFrom },
                     std::pair { QStringLiteral("pkod-to"), &transfer.pkodTo } }) {
                if (!o.has(name))
                    continue;
                if (const QString p = services::checkWorkerCode(o.value(name)); !p.isEmpty())
                    o.fail(QStringLiteral("--%1: %2").arg(name, p));
                *bound = o.value(name).trimmed().toLongLong();
            }
            transfer.position = o.integer(QStringLiteral("position"), 1, 32767, 0, QStringLiteral("pozisyon kodu"));
        }
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        services::Session& session = workspace->session();
        const services::Workspace& d = *workspace;
        QString error;
        const std::vector<services::SlotType> types = services::unitSlotTypes(d, unit, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        // Only the slots the grid shows for the unit's staff kind, as the screen offers them.
        const int slot = raise ? (column == QLatin1String("YEVMIYE") ? 0 : column.mid(4).toInt()) : transfer.lines.front().slot;
        if (slot != 0) {
            const auto type = std::find_if(types.begin(), types.end(), [slot](const auto& t) { return t.slot == slot; });
            // Only the Switch action needs a fixed slot. A raise, an amount or a wage needs a
            // variable slot. For example, a raise on KAZD2 when slot 2 is fixed is refused.
            const bool wantsFixed = !raise && transfer.lines.front().action == services::SlotLine::Action::Switch;
            if (type == types.end()) {
                err(QStringLiteral("DİKKAT! %1. kazanç bu birimin personel türünde kullanılmıyor (hesap durumu Yok).").arg(slot));
                return Refused;
            }
            if (type->fixed != wantsFixed) {
                err(raise ? QStringLiteral("Sadece Değişken Kazançlar İçin Artış Yapabilirsiniz.\nSabit Kazançlar İçin Hesap Tanımlarını Kullanınız")
                          : QStringLiteral("DİKKAT! %1. kazanç bu birimin personel türünde %2 bir hesap değil.")
                                .arg(slot)
                                .arg(wantsFixed ? QStringLiteral("sabit") : QStringLiteral("değişken")));
                return Refused;
            }
        }
        services::WorkerGridSource source(d, session, unit);
        std::vector<services::Record> rows;
        if (const services::Error e = source.load(rows); !e.ok()) {
            err(e.text());
            return Failed;
        }
        // An empty unit name after a successful load is how a missing unit is detected.
        if (source.unitName().isEmpty()) {
            err(QStringLiteral("DİKKAT! %1 kodlu işçi birimi bulunamadı.").arg(unit));
            return Refused;
        }
        std::vector<services::Record> after = rows;
        size_t first = 0;
        if (raise && o.has(QStringLiteral("from-pkod"))) {
            const QString from = o.value(QStringLiteral("from-pkod")).trimmed();
            // PKOD is compared as text with the trimmed option. Rows before the first match are
            // left unchanged, and the match must exist or the command is refused.
            const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.value(QStringLiteral("PKOD")).toString() == from; });
            if (at == rows.end()) {
                err(QStringLiteral("DİKKAT! %1 personel kodu bu birimin listesinde yok.").arg(from));
                return Refused;
            }
            first = static_cast<size_t>(at - rows.begin());
        }
        for (size_t i = first; i < after.size(); ++i) {
            if (raise) {
                // A raise reads the column as money, applies the rate and writes it back. Slots
                // writes whatever column/value pairs slotValues returns for that row.
                after[i].setValue(column, services::moneyValue(services::raised(services::moneyOf(after[i].value(column)), rate)));
                continue;
            }
            for (const auto& [c, v] : services::slotValues(after[i], transfer))
                after[i].setValue(c, v);
        }
        return saveGrid(source, rows, after);
    }

} // namespace

// The detail verbs receive the full args because runWorkerDetail itself reads args.value(1) and
// strips the command word. The "detail" verb receives rest instead.
int runWorker(const QStringList& args)
{
    const QString sub = args.value(1);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("add"))
        return addOrSet(rest, true);
    if (sub == QLatin1String("set"))
        return addOrSet(rest, false);
    if (sub == QLatin1String("remove"))
        return remove(rest);
    if (sub == QLatin1String("move"))
        return move(rest);
    if (sub == QLatin1String("raise"))
        return gridCommand(rest, true);
    if (sub == QLatin1String("slots"))
        return gridCommand(rest, false);
    if (sub == QLatin1String("children") || sub == QLatin1String("garnishment") || sub == QLatin1String("payroll"))
        return runWorkerDetail(args);
    if (sub == QLatin1String("detail"))
        return runWorkerOverview(rest);
    const QString verbs = QStringLiteral("add, set, remove, move, raise, slots, children, garnishment, payroll, detail");
    // The message differs between a missing verb and an unknown one. Both list every verb.
    return usageError(kCommand, sub.isEmpty() ? QStringLiteral("worker: işlem eksik (%1)").arg(verbs)
                                              : QStringLiteral("worker %1: bilinmeyen işlem (%2)").arg(sub, verbs));
}

} // namespace cli
