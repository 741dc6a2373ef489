#include "cli/commands.h"

#include <QTextStream>
#include <cstdio>

namespace cli {

namespace {

    struct Command {
        const char* name;
        int (*run)(const QStringList&);
        const char* usage;
    };

    const Command kCommands[] = {
        { "init", runInit, "init --db PATH [--demo N]              yeni bordro veritabanı (N örnek işçi ile)" },
        { "init-accounting", runInitAccounting,
            "init-accounting --db PATH [--vtsm 1|2]  yeni muhasebe veritabanı (2: tüm yıllar tek dosyada)" },
        { "run", runPayroll,
            "run --db PATH --year YYYY --month M [--unit BKOD] [--yes]  aylık maaş bordrosunu hesaplar ve kaydeder" },
        { "print", runPrint,
            "print --db PATH --year YYYY --month M [--unit BKOD] --form short|detail|payslip|summary --pdf FILE "
            "[--xlsx FILE]  kayıtlı ayın bordrosunu PDF'e yazar" },
        { "settings", runSettings, "settings [--name]                       kullanıcı ayarları ve veritabanı adı" },
    };

    int usage()
    {
        QString text = QStringLiteral("Kullanım: bordro-cli KOMUT [SEÇENEKLER]\nKomutlar:\n");
        for (const Command& c : kCommands)
            text += QStringLiteral("  ") + QString::fromUtf8(c.usage) + u'\n';
        err(text.trimmed());
        return Usage;
    }

} // namespace

void out(const QString& text)
{
    QTextStream s(stdout);
    s << text << Qt::endl;
}

void err(const QString& text)
{
    QTextStream s(stderr);
    s << text << Qt::endl;
}

int dispatch(const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    for (const Command& c : kCommands)
        if (args.first() == QLatin1String(c.name))
            return c.run(args);
    err(QStringLiteral("Bilinmeyen komut: %1").arg(args.first()));
    return usage();
}

} // namespace cli
