// The help and the documents made from the command table: the manual pages, the bash completion and the
// README's command table. Their checked-in copies are compared with this output by a test, so they never
// drift from the commands the program really has.
#include "cli/command_table.h"
#include "cli/commands.h"

#include "reports/registry.h"
#include "services/shell/version_check.h"

#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>

namespace cli {

namespace {

    QString text(const char* s) { return QString::fromUtf8(s); }

    const QString kExitCodes = QStringLiteral("Çıkış kodları: 0 tamam, 1 hata, 2 yanlış kullanım, 3 program kuralı "
                                              "gereği reddedildi ya da onay (--yes) gerekiyor.");
    const QString kOutputRule = QStringLiteral("Dosya yazan her komut (--pdf, --xlsx, --out, --file): veritabanı, aygıt, "
                                               "boru ya da klasör üzerine yazmaz (2); var olan dosyayı yalnızca --yes ile "
                                               "değiştirir (3).");

    // Placeholders of options that name a file or a folder.
    const QSet<QString> kFilePlaceholders { QStringLiteral("PATH"), QStringLiteral("NEWPATH"), QStringLiteral("FILE"),
        QStringLiteral("F") };
    const QSet<QString> kFolderPlaceholders { QStringLiteral("DIR"), QStringLiteral("KLASÖR"), QStringLiteral("D") };

    // What the completion needs of one command, read from its usage text.
    struct Grammar {
        QStringList subcommands;
        QStringList options;
        std::map<QString, QStringList> choices; // option -> its listed values ("--staff all|normal|contract")
        std::set<QString> fileOptions;
        std::set<QString> folderOptions;
        bool printouts = false; // --form takes a printout name
    };

    void addUnique(QStringList& list, const QString& value)
    {
        if (!list.contains(value))
            list << value;
    }

    Grammar grammarOf(const Command& c)
    {
        Grammar g;
        const QString usage = text(c.usage);
        for (const QString& alternative : usageAlternatives(usage)) {
            const QStringList words = alternative.split(u' ', Qt::SkipEmptyParts);
            if (words.size() > 1 && !words[1].startsWith(u'-') && !words[1].startsWith(u'[')
                && words[1] == words[1].toLower())
                for (const QString& s : words[1].split(u'|'))
                    addUnique(g.subcommands, s);
        }
        static const QRegularExpression option(QStringLiteral("--[a-z][a-z0-9-]*"));
        for (const QRegularExpressionMatch& m : option.globalMatch(usage))
            addUnique(g.options, m.captured());
        // The value is looked at, not taken, so that an option inside another's alternatives still counts
        // ("--amount TUTAR|--wage|--switch E|H").
        static const QRegularExpression valued(QStringLiteral("(--[a-z][a-z0-9-]*)(?= ([^ |\\]\\)]+(?:\\|[^ |\\]\\)]+)*))"));
        for (const QRegularExpressionMatch& m : valued.globalMatch(usage)) {
            const QString name = m.captured(1);
            const QString value = m.captured(2);
            if (name == QLatin1String("--form"))
                g.printouts = true;
            else if (kFilePlaceholders.contains(value))
                g.fileOptions.insert(name);
            else if (kFolderPlaceholders.contains(value))
                g.folderOptions.insert(name);
            else if (const QStringList values = value.split(u'|'); values.size() > 1
                     && std::none_of(values.begin(), values.end(), [](const QString& v) { return v.startsWith(u'-'); }))
                for (const QString& v : values)
                    addUnique(g.choices[name], v);
        }
        return g;
    }

    QStringList commandNames()
    {
        QStringList names { QStringLiteral("help") };
        for (const Command& c : commandTable())
            names << text(c.name);
        return names;
    }

    QStringList printoutNames()
    {
        QStringList names;
        for (const reports::Printout& p : reports::printouts())
            names << p.name;
        return names;
    }

    // What the clerk calls the printout, and the options it cannot go without.
    QString printoutCaption(const reports::Printout& p)
    {
        QStringList options;
        for (const QString& need : p.needs)
            options << QStringLiteral("--") + need;
        return options.isEmpty() ? p.caption : QStringLiteral("%1 (%2)").arg(p.caption, options.join(QStringLiteral(", ")));
    }

    // roff: backslashes escaped, every hyphen a minus sign (options are typed with it), and a line that
    // would start with a control character guarded.
    QString roff(const QString& s)
    {
        QString r = s;
        r.replace(u'\\', QStringLiteral("\\e"));
        r.replace(u'-', QStringLiteral("\\-"));
        // A long list of choices may break after any of its bars.
        r.replace(u'|', QStringLiteral("|\\:"));
        if (r.startsWith(u'.') || r.startsWith(u'\''))
            r.prepend(QStringLiteral("\\&"));
        return r;
    }

    QString manualHeader(const QString& program, const QString& what)
    {
        return QStringLiteral(".\\\" \"bordro-cli help --man %1\" ile üretilir; elle değiştirmeyin.\n"
                              ".TH %2 1 \"\" \"kevra-bordro %3\" \"KEVRA İşçi Bordrosu\"\n"
                              ".ad l\n.nh\n.SH İSİM\n%4 \\- %5\n")
            .arg(program, program.toUpper(), services::kProgramVersion, roff(program), what);
    }

    const QString kFiles = QStringLiteral(
        ".SH DOSYALAR\n"
        ".TP\n.I ~/.config/KEVRA/ISCI.ini\n"
        "Kullanıcının ayarları: YIL çalışma yılı, SRV sunucu, YOL veritabanı klasörü (veritabanı YOL/PERSONEL.GDB).\n"
        ".TP\n.I ~/.config/KEVRA/DEFTERIX.ini\n"
        "Muhasebe veritabanının ayarları.\n"
        ".TP\n.I /etc/xdg/KEVRA/KURULUM.ini\n"
        "Sunuculu kurulumda SYSDBA parolası (SIFRE=...), yalnızca bordro kullanıcılarının okuyabileceği biçimde.\n"
        ".SH ORTAM\n"
        ".TP\n.B KEVRA_SYSDBA_PASSWORD\n"
        "Firebird sunucusunun SYSDBA parolası (KURULUM.ini yerine).\n");

    QString cliManual()
    {
        QString m = manualHeader(QStringLiteral("bordro-cli"), QStringLiteral("KEVRA İşçi Bordrosu'nun ekransız komut satırı"));
        m += QStringLiteral(".SH KULLANIM\n.B bordro\\-cli\n.I KOMUT\n[\\fISEÇENEKLER\\fR]\n.br\n"
                            ".B bordro\\-cli\n.I KOMUT\n.B \\-\\-help\n");
        m += QStringLiteral(".SH AÇIKLAMA\n"
                            "Belediyelerin işçi bordrosu programının hizmetleri, ekran olmadan: yöneticiler, "
                            "otomatik işler ve testler için. Veritabanı açan her komut \\fB\\-\\-db\\fR \\fIYOL\\fR "
                            "alır (yerel dosya ya da sunucu için \\fIsunucu:yol\\fR). Sonuçlar standart çıktıya "
                            "\"AD<TAB>değer\" satırları olarak yazılır; komut soru sormaz, sorusunu standart hataya "
                            "yazar ve 3 ile çıkar.\n");
        m += QStringLiteral(".SH KOMUTLAR\n");
        for (const Command& c : commandTable()) {
            m += QStringLiteral(".TP\n");
            bool first = true;
            for (const QString& alternative : usageAlternatives(text(c.usage))) {
                if (!first)
                    m += QStringLiteral(".br\n");
                m += QStringLiteral(".B \"%1\"\n").arg(roff(alternative).replace(u'"', QStringLiteral("\\(dq")));
                first = false;
            }
            m += roff(text(c.summary)) + u'\n';
        }
        m += QStringLiteral(".SH ÇIKTILAR\n\\fBprint \\-\\-form\\fR ile verilebilen çıktılar:\n");
        for (const reports::Printout& p : reports::printouts())
            m += QStringLiteral(".TP\n.B %1\n%2\n").arg(roff(p.name), roff(printoutCaption(p)));
        m += QStringLiteral(".SH \"ÇIKIŞ DURUMU\"\n.TP\n.B 0\ntamam; sonuç standart çıktıda\n"
                            ".TP\n.B 1\nhata (veritabanı, dosya, dış program); hiçbir şey değişmedi\n"
                            ".TP\n.B 2\nyanlış kullanım ya da geçersiz değer, standart hatada adıyla\n"
                            ".TP\n.B 3\nprogramın bir kuralı gereği reddedildi ya da \\fB\\-\\-yes\\fR ile verilecek "
                            "onay gerekiyor\n");
        m += QStringLiteral(".PP\n") + roff(kOutputRule) + u'\n';
        m += kFiles;
        m += QStringLiteral(".SH \"İLGİLİ BELGELER\"\n.BR bordro (1)\n");
        return m;
    }

    QString desktopManual()
    {
        QString m = manualHeader(QStringLiteral("bordro"), QStringLiteral("KEVRA İşçi Bordrosu masaüstü programı"));
        m += QStringLiteral(".SH KULLANIM\n.B bordro\n");
        m += QStringLiteral(
            ".SH AÇIKLAMA\n"
            "Belediyelerin iş kanununa tabi işçileri için bordro programı: personel sicili ve ücret bilgileri, kanuni "
            "ve vergi oranları, aylık maaş bordrosu ve özel bordrolar, çıktılar, banka ödeme dosyası, sigorta "
            "bildirgesi ve muhasebe fişi. Menüden \"KEVRA İşçi Bordrosu\" olarak başlatılır.\n"
            ".PP\n"
            "İlk açılışta (ya da ayarlardaki veritabanı bulunamadığında) ilk kurulum yardımcısı açılır: yeni bir "
            "veritabanı oluşturur (isteğe bağlı örnek işçilerle) ya da var olan bir veritabanını (dosya ya da sunucu "
            "ve yol) açar; eski sürümdeki bir veritabanını önce yedeğini alarak günceller. Yardımcıya sonradan ana "
            "pencerenin arka planındaki menüden (sağ tık) \"Veritabanı Tanımları...\", oradan da \"İlk Kurulum "
            "Yardımcısı...\" ile ulaşılır.\n"
            ".PP\n"
            "Excel 97\\-2003 (.xls) banka dosyaları için LibreOffice Calc, birden çok iş istasyonu için ağdaki bir "
            "Firebird sunucusu gerekir.\n");
        m += kFiles;
        m += QStringLiteral(".SH \"İLGİLİ BELGELER\"\n.BR bordro\\-cli (1)\n");
        return m;
    }

    QString words(const QStringList& list) { return list.join(u' '); }

    QString casePatterns(const std::set<QString>& options) { return QStringList(options.begin(), options.end()).join(u'|'); }

} // namespace

QStringList usageAlternatives(const QString& usage)
{
    QStringList parts;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < usage.size(); ++i) {
        const QChar ch = usage[i];
        if (ch == u'[' || ch == u'(')
            ++depth;
        else if (ch == u']' || ch == u')')
            --depth;
        else if (depth == 0 && usage.mid(i, 3) == QLatin1String(" | ")) {
            parts << usage.mid(start, i - start).trimmed();
            start = i + 3;
        }
    }
    parts << usage.mid(start).trimmed();
    return parts;
}

QString overview()
{
    QString t = QStringLiteral("Kullanım: bordro-cli KOMUT [SEÇENEKLER]\n          bordro-cli KOMUT --help\n\nKomutlar:\n");
    for (const Command& c : commandTable())
        t += QStringLiteral("  %1\n      %2\n").arg(text(c.usage), text(c.summary));
    t += QStringLiteral("\nÇıktılar (print --form):\n");
    for (const reports::Printout& p : reports::printouts())
        t += QStringLiteral("  %1\t%2\n").arg(p.name, printoutCaption(p));
    t += u'\n' + kExitCodes + u'\n' + kOutputRule;
    return t;
}

QString commandHelp(const Command& c)
{
    QString t = QStringLiteral("Kullanım:");
    for (const QString& alternative : usageAlternatives(text(c.usage)))
        t += QStringLiteral("\n  bordro-cli ") + alternative;
    t += QStringLiteral("\n\n") + text(c.summary);
    if (grammarOf(c).printouts) {
        t += QStringLiteral("\n\nÇıktılar (--form):");
        for (const reports::Printout& p : reports::printouts())
            t += QStringLiteral("\n  %1\t%2").arg(p.name, printoutCaption(p));
    }
    t += QStringLiteral("\n\n") + kExitCodes;
    return t;
}

QString manualPage(const QString& program) { return program == QLatin1String("bordro") ? desktopManual() : cliManual(); }

QString bashCompletion()
{
    std::set<QString> files;
    std::set<QString> folders;
    QString perCommand;
    QString perChoice;
    for (const Command& c : commandTable()) {
        const Grammar g = grammarOf(c);
        files.insert(g.fileOptions.begin(), g.fileOptions.end());
        folders.insert(g.folderOptions.begin(), g.folderOptions.end());
        perCommand += QStringLiteral("        %1) subs=\"%2\"; opts=\"%3\" ;;\n").arg(text(c.name), words(g.subcommands), words(g.options));
        for (const auto& [option, values] : g.choices)
            perChoice += QStringLiteral("        \"%1 %2\") COMPREPLY=($(compgen -W \"%3\" -- \"$cur\")); return ;;\n")
                             .arg(text(c.name), option, words(values));
    }
    QString s = QStringLiteral(
        "# bash completion for bordro-cli; made by \"bordro-cli help --completion bash\", do not edit.\n"
        "_bordro_cli()\n"
        "{\n"
        "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"\" cmd=\"${COMP_WORDS[1]}\" subs=\"\" opts=\"\"\n"
        "    COMPREPLY=()\n"
        "    [ \"$COMP_CWORD\" -gt 0 ] && prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case \"$prev\" in\n"
        "        %2) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
        "        %3) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
        "        --form) COMPREPLY=($(compgen -W \"%4\" -- \"$cur\")); return ;;\n"
        "    esac\n"
        "    case \"$cmd $prev\" in\n"
        "%5"
        "    esac\n"
        "    case \"$cmd\" in\n"
        "        help)\n"
        "            if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
        "                COMPREPLY=($(compgen -W \"--man --completion --markdown %6\" -- \"$cur\"))\n"
        "            elif [ \"$prev\" = --man ]; then\n"
        "                COMPREPLY=($(compgen -W \"bordro bordro-cli\" -- \"$cur\"))\n"
        "            elif [ \"$prev\" = --completion ]; then\n"
        "                COMPREPLY=($(compgen -W \"bash\" -- \"$cur\"))\n"
        "            fi\n"
        "            return ;;\n"
        "%7"
        "        *) return ;;\n"
        "    esac\n"
        "    if [ \"$COMP_CWORD\" -eq 2 ] && [ -n \"$subs\" ]; then\n"
        "        COMPREPLY=($(compgen -W \"$subs\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    COMPREPLY=($(compgen -W \"$opts --help\" -- \"$cur\"))\n"
        "}\n"
        "complete -F _bordro_cli bordro-cli\n");
    QStringList names = commandNames();
    names.removeFirst();
    return s.arg(words(commandNames()), casePatterns(files), casePatterns(folders), words(printoutNames()), perChoice,
        words(names), perCommand);
}

QString markdownCommandTable()
{
    auto cell = [](QString s) { return s.replace(u'|', QStringLiteral("\\|")); };
    QString t = QStringLiteral("| Komut | Ne yapar |\n|---|---|\n");
    for (const Command& c : commandTable()) {
        QStringList usages;
        for (const QString& alternative : usageAlternatives(text(c.usage)))
            usages << QStringLiteral("`%1`").arg(cell(alternative));
        t += QStringLiteral("| %1 | %2 |\n").arg(usages.join(QStringLiteral("<br>")), cell(text(c.summary)));
    }
    return t;
}

int runHelp(const QStringList& args)
{
    const QString what = args.value(1);
    if (args.size() == 1 || (args.size() == 2 && what == QLatin1String("--help"))) {
        out(overview());
        return Ok;
    }
    const QString usage = QStringLiteral("Kullanım: bordro-cli help [KOMUT | --man [bordro|bordro-cli] | --completion bash | --markdown]");
    // The documents are printed as they are, without a line added at the end.
    auto print = [](const QString& document) {
        const QByteArray bytes = document.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        return Ok;
    };
    if (what == QLatin1String("--man") && args.size() <= 3) {
        const QString program = args.value(2, QStringLiteral("bordro-cli"));
        if (program != QLatin1String("bordro") && program != QLatin1String("bordro-cli")) {
            err(QStringLiteral("--man %1: bordro ya da bordro-cli olmalı\n").arg(program) + usage);
            return Usage;
        }
        return print(manualPage(program));
    }
    if (what == QLatin1String("--completion") && args.size() == 3) {
        if (args[2] != QLatin1String("bash")) {
            err(QStringLiteral("--completion %1: yalnızca bash\n").arg(args[2]) + usage);
            return Usage;
        }
        return print(bashCompletion());
    }
    if (what == QLatin1String("--markdown") && args.size() == 2)
        return print(markdownCommandTable());
    if (args.size() == 2)
        for (const Command& c : commandTable())
            if (what == QLatin1String(c.name)) {
                out(commandHelp(c));
                return Ok;
            }
    err(QStringLiteral("help %1: bilinmeyen komut ya da seçenek\n").arg(args.mid(1).join(u' ')) + usage);
    return Usage;
}

} // namespace cli
