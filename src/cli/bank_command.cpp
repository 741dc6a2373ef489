// bank-list, bank-file, bank-mail: the bank payment list printed, the bank's file written and mailed,
// without a screen.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/files/output.h"
#include "services/shell/program_settings.h"
#include "reports/files/bank_file_writer.h"
#include "reports/files/bank_list_print.h"
#include "reports/output.h"
#include "services/files/mail.h"
#include "services/shell/calendar.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace cli {

namespace {

    // Amounts as the screens show them.
    QString decimal(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }

    // The paid workers the list leaves out for want of an account number, each on a line of its own.
    void printMissing(const services::BankList& list)
    {
        // Each account left out becomes one tab-separated line holding EKSIK, the worker's pkod,
        // the name, and the net passed through core::YUVARLA1 in the screens' decimal form. The
        // EKSIK_TOPLAM line follows even when nothing is missing, so a reader of the output always
        // finds it. All the lines go out in a single out call, joined by newlines.
        QStringList lines;
        for (const services::MissingAccount& m : list.missing)
            lines << QStringLiteral("EKSIK\t%1\t%2\t%3").arg(m.pkod, m.adsoy, decimal(core::YUVARLA1(m.net)));
        lines << QStringLiteral("EKSIK_TOPLAM\t%1").arg(decimal(core::YUVARLA1(list.missingTotal)));
        out(lines.join(u'\n'));
    }

    // Valued options that both bank-list and bank-file accept; listCommand copies this list and
    // appends the options of its own variant, while kAdditions holds the shared flags.
    const QStringList kSelection { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"),
        QStringLiteral("unit"), QStringLiteral("mode") };
    const QStringList kAdditions { QStringLiteral("add-difference"), QStringLiteral("add-overtime"), QStringLiteral("add-bonus"),
        QStringLiteral("add-education") };

    // Carries one run's state between steps: readSelection fills request, and open fills settings,
    // kind and database. kind stays Text and database stays empty until open succeeds, so
    // hiddenOption and the file naming must come after open.
    struct BankContext {
        services::BankRequest request;
        db::BankSettings settings;
        services::BankFileKind kind = services::BankFileKind::Text;
        std::optional<services::Workspace> database;
    };

    // The selection and the additions of a list command; false after `o` records the problem.
    void readSelection(Options& o, services::BankRequest& r)
    {
        o.require(QStringLiteral("db"));
        const services::Selection s = o.period();
        r.year = s.year;
        r.month = s.month;
        r.unit = s.unit;
        // The mode is bounded to 0..2 before the cast, so BankMode only receives those three
        // values; the last argument names the option in the error message.
        r.mode = static_cast<services::BankMode>(o.integer(QStringLiteral("mode"), 0, 2, 0, QStringLiteral("liste türü")));
        // The flags are only recorded here. Whether the mode and the institution's file kind allow
        // them is checked later by hiddenOption, because the file kind is known only once the
        // settings are loaded.
        r.options.addDifference = o.has(QStringLiteral("add-difference"));
        r.options.addOvertime = o.has(QStringLiteral("add-overtime"));
        r.options.addBonus = o.has(QStringLiteral("add-bonus"));
        r.options.addEducation = o.has(QStringLiteral("add-education"));
        r.options.merge = o.has(QStringLiteral("merge"));
        r.options.iban = o.has(QStringLiteral("iban"));
    }

    // An option the mode (or the institution's file kind) hides is a usage error.
    QString hiddenOption(const services::BankRequest& r, services::BankFileKind kind)
    {
        // bankOptionsShown gives the options a screen would offer for this mode and file kind. Any
        // flag given but not offered ends the check with its own message, and the flags are tested
        // in this fixed order, so only the first such flag is reported. An empty string means
        // every given flag is allowed.
        const services::BankOptions shown = services::bankOptionsShown(r.mode, kind);
        const int mode = static_cast<int>(r.mode);
        if (r.options.addDifference && !shown.addDifference)
            return QStringLiteral("--add-difference: yalnızca --mode 1 ile verilir");
        if (r.options.addOvertime && !shown.addOvertime)
            return QStringLiteral("--add-overtime: --mode 0 listesinde mesai satırları zaten var (--mode %1)").arg(mode);
        if (r.options.addBonus && !shown.addBonus)
            return QStringLiteral("--add-bonus: yalnızca --mode 0 ile verilir");
        if (r.options.addEducation && !shown.addEducation)
            return QStringLiteral("--add-education: yalnızca --mode 0 ile verilir");
        if (r.options.merge && !shown.merge)
            return QStringLiteral("--merge: bu liste türünde ya da kurumun dosya türünde (5) birleştirilmez");
        if (r.options.iban && !shown.iban)
            return QStringLiteral("--iban: yalnızca dosya türü 5 olan kurumda, --mode 1 ya da 2 ile verilir");
        return {};
    }

    // Opens the database and reads the settings; an exit code other than Ok on failure.
    int open(const Options& o, BankContext& c)
    {
        // Only the database is opened here (withSettings false); the bank commands read the bank
        // settings below, not the session settings. openWorkspace prints its own error, so a
        // failure just returns Failed.
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        c.database = *workspace;
        if (const services::Error e = services::loadBankSettings(*c.database, c.settings); !e.ok()) {
            err(e.text());
            return Failed;
        }
        // The file kind follows from bdtur. It decides which options hiddenOption accepts, how
        // bankFileName names the file, and whether the target is a template filled in place.
        c.kind = services::bankFileKind(c.settings.bdtur);
        return Ok;
    }

    // Shared body of bank-list (file false: a PDF report and a workbook) and bank-file (file true:
    // the institution's payment file). Every usage check that needs no database runs before the
    // database is opened. The list is then queried once and either rendered as a report or handed
    // to writeBankFile, and both paths end by printing counts and the missing accounts.
    int listCommand(const QString& name, const QStringList& args, bool file)
    {
        QStringList valued = kSelection;
        QStringList flags = kAdditions;
        if (file) {
            // In bank-file, merge takes a value, the file to merge. readSelection still sees it
            // through o.has, so giving --merge also sets options.merge.
            valued << QStringLiteral("payment-date") << QStringLiteral("type") << QStringLiteral("description")
                   << QStringLiteral("free") << QStringLiteral("merge") << QStringLiteral("folder") << QStringLiteral("out");
            flags << QStringLiteral("iban");
        } else {
            valued << QStringLiteral("pdf") << QStringLiteral("xlsx");
        }
        flags << QStringLiteral("yes");
        Options o(args, valued, flags);
        BankContext c;
        readSelection(o, c.request);
        if (!file)
            o.require(QStringLiteral("pdf"));
        if (o.has(QStringLiteral("folder")) && o.has(QStringLiteral("out")))
            o.fail(QStringLiteral("--folder ve --out birlikte verilmez"));
        services::BankFileInput input;
        if (file) {
            // Without --payment-date, the payment date is the 15th of the current month, written
            // as dd.MM.yyyy.
            const QDate today = QDate::currentDate();
            input.paymentDate = o.has(QStringLiteral("payment-date")) ? o.value(QStringLiteral("payment-date"))
                                                                      : QDate(today.year(), today.month(), 15).toString(QStringLiteral("dd.MM.yyyy"));
            if (o.has(QStringLiteral("type")))
                input.typeText = o.value(QStringLiteral("type"));
            input.description = o.has(QStringLiteral("description"))
                ? o.value(QStringLiteral("description"))
                : services::presetDescription(c.request.mode, c.request.month, c.request.year);
            input.freeText = o.value(QStringLiteral("free"));
            input.mergeSource = o.value(QStringLiteral("merge"));
            // checkBankFileInput runs only on an otherwise clean parse, so its message never
            // replaces an earlier one.
            if (o.ok())
                if (const QString bad = services::checkBankFileInput(input); !bad.isEmpty())
                    o.fail(bad);
        }
        if (!o.ok())
            return usageError(name, o.error());
        // bank-list asks about existing report files before the database is opened; a non-zero
        // return is already the exit code.
        if (!file)
            if (const int refused = guardOutputs(name, o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
                return refused;
        if (const int opened = open(o, c); opened != Ok)
            return opened;
        // This check needs the file kind, so it is the one usage error that can only come after
        // the database has been opened.
        if (const QString hidden = hiddenOption(c.request, c.kind); !hidden.isEmpty())
            return usageError(name, hidden);

        // SORGULA builds the rows, the total and the missing accounts; a non-empty error means
        // there is no list to use.
        services::BankList list = services::SORGULA(*c.database, c.settings, c.request);
        if (!list.error.isEmpty()) {
            err(list.error);
            return Failed;
        }
        if (!file) {
            auto report = reports::makeBankListReport(list, c.settings.kurum,
                services::monthName(c.request.month) + QLatin1Char(' ') + c.request.year);
            if (const QString e = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")));
                !e.isEmpty()) {
                err(e);
                return Failed;
            }
            out(QStringLiteral("ROWS\t%1\nTOTAL\t%2").arg(list.rows.size()).arg(decimal(list.total)));
            printMissing(list);
            return Ok;
        }

        reports::BankFileRequest q;
        q.settings = c.settings;
        q.input = input;
        q.options = c.request.options;
        q.year = c.request.year;
        q.month = c.request.month;
        // --out is used as given, made absolute. Otherwise the folder (--folder or the program
        // setting banyol) is first prepared for the month, and bankFileName derives the file name
        // from it.
        if (o.has(QStringLiteral("out"))) {
            q.target = QFileInfo(o.value(QStringLiteral("out"))).absoluteFilePath();
        } else {
            const QString folder = o.has(QStringLiteral("folder")) ? o.value(QStringLiteral("folder")) : services::readProgramSettings().banyol;
            if (const QString e = services::prepareBankFolder(folder, c.request.month); !e.isEmpty()) {
                err(e);
                return Failed;
            }
            q.target = services::bankFileName(folder, c.request.month, c.request.unit, c.kind, c.request.options.merge,
                c.settings.kmusno, input.typeText);
        }
        // The bank's own template is the target and is filled in place: only the other kinds ask first.
        const bool filledInPlace = c.kind == services::BankFileKind::HalkbankTemplate || c.kind == services::BankFileKind::ZiraatTemplate;
        // Template kinds pass an empty path here instead of the target. For them, outputRefusal is
        // consulted on the target instead, and its refusal is a usage error.
        if (const int refused = guardOutputs(name, o, { filledInPlace ? QString() : q.target }))
            return refused;
        if (filledInPlace)
            if (const QString refusal = services::outputRefusal(q.target); !refusal.isEmpty())
                return usageError(name, refusal);
        // The missing accounts and their total are copied out before list is moved into the
        // request, because printMissing still needs them after writeBankFile.
        const services::BankList left = { {}, {}, list.missing, list.missingTotal, {} };
        q.list = std::move(list);
        const reports::BankFileResult r = reports::writeBankFile(q);
        if (!r.ok()) {
            err(r.error);
            // A refusal from the writer maps to the Refused exit code, and any other failure maps
            // to Failed.
            return r.refused ? Refused : Failed;
        }
        // Unlike bank-list, the path, row count and total printed here come from the writer's
        // result, not from the queried list.
        out(QStringLiteral("PATH\t%1\nROWS\t%2\nTOTAL\t%3").arg(r.path).arg(r.rows).arg(decimal(r.total)));
        printMissing(left);
        return Ok;
    }

} // namespace

int runBankList(const QStringList& args) { return listCommand(QStringLiteral("bank-list"), args, false); }

int runBankFile(const QStringList& args) { return listCommand(QStringLiteral("bank-file"), args, true); }

int runBankMail(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("file"), QStringLiteral("description") },
        { QStringLiteral("password-stdin") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("file"));
    // --password-stdin must be given. It is checked only after the required options pass, so one
    // problem is reported at a time.
    if (o.ok() && !o.has(QStringLiteral("password-stdin")))
        o.fail(QStringLiteral("--password-stdin: parola standart girdiden okunur; bu seçenek gerekli"));
    if (!o.ok())
        return usageError(QStringLiteral("bank-mail"), o.error());
    // One line is read from standard input after all usage checks and before the database is
    // opened. readLine drops the line end, and empty input yields an empty password.
    QTextStream in(stdin);
    const QString password = in.readLine();
    BankContext c;
    if (const int opened = open(o, c); opened != Ok)
        return opened;
    services::BankMail m;
    // Host, sender, sender name and recipients all come from the bank settings, so only the file,
    // the description and the password come from the caller.
    m.host = c.settings.mhost;
    m.sender = c.settings.mail;
    m.password = password;
    m.senderName = c.settings.kurum;
    m.description = o.has(QStringLiteral("description")) ? o.value(QStringLiteral("description")) : QStringLiteral("MAAŞ ÖDEMELERİ");
    m.recipients = c.settings.bmail;
    m.filePath = o.value(QStringLiteral("file"));
    // An objection from checkBankMail is a Refused exit, while a missing file or a sending error
    // is Failed. The settings check comes before the file check.
    if (const QString refused = services::checkBankMail(m); !refused.isEmpty()) {
        err(refused);
        return Refused;
    }
    if (!QFileInfo(m.filePath).isFile()) {
        err(services::kMailFailed + QStringLiteral("\n%1: dosya bulunamadı").arg(m.filePath));
        return Failed;
    }
    if (const QString e = services::sendBankMail(m); !e.isEmpty()) {
        err(e);
        return Failed;
    }
    // Prints the file name without its folder, and the recipients as mailRecipients splits them,
    // joined with semicolons.
    out(QStringLiteral("SENT\t%1\nTO\t%2").arg(QFileInfo(m.filePath).fileName(), services::mailRecipients(m.recipients).join(QLatin1Char(';'))));
    return Ok;
}

} // namespace cli
