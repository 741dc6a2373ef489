// rate-server: a rate service answering from a "rates list" file, until it is stopped.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/shell/interruption.h"
#include "services/definitions/rate_server.h"
#include "services/shell/version_check.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace cli {

int runRateServer(const QStringList& args)
{
    Options o(args, { QStringLiteral("rates"), QStringLiteral("port"), QStringLiteral("bind"), QStringLiteral("cut-after") },
        { QStringLiteral("silent") });
    o.require(QStringLiteral("rates"));
    // Port 0: the system chooses a free one, printed on the PORT line.
    const int port = o.integer(QStringLiteral("port"), 0, 65535, services::kServicePort, QStringLiteral("kapı"));
    services::RateServer::Behaviour behaviour;
    behaviour.cutAfterLines = o.integer(QStringLiteral("cut-after"), 0, 100, -1, QStringLiteral("satır sayısı"));
    behaviour.silent = o.has(QStringLiteral("silent"));
    const QString bindText = o.has(QStringLiteral("bind")) ? o.value(QStringLiteral("bind")) : QStringLiteral("127.0.0.1");
    const QHostAddress bind(bindText);
    if (o.ok() && bind.isNull())
        o.fail(QStringLiteral("--bind %1: bir IP adresi olmalı").arg(bindText));
    if (!o.ok())
        return usageError(QStringLiteral("rate-server"), o.error());

    const QString path = o.value(QStringLiteral("rates"));
    if (!QFileInfo(path).isReadable()) {
        err(QStringLiteral("%1: dosya okunamadı").arg(path));
        return Failed;
    }
    services::RateFile file;
    if (const QString fault = services::loadRateFile(path, file); !fault.isEmpty()) {
        err(fault);
        return Usage;
    }
    // A file that cannot answer a request at all would leave every client of that kind dropped.
    if (const QString refusal = services::rateFileRefusal(file); !refusal.isEmpty()) {
        err(QStringLiteral("%1: oran servisi bu dosyayla başlatılamaz.\n%2").arg(path, refusal));
        return Usage;
    }
    for (const QString& gap : services::rateFileGaps(file))
        err(QStringLiteral("UYARI: ") + gap);
    services::RateServer server(std::move(file), behaviour);
    if (const QString failure = server.listen(bind, static_cast<quint16>(port)); !failure.isEmpty()) {
        err(QStringLiteral("%1:%2 dinlenemiyor: %3").arg(bindText).arg(port).arg(failure));
        return Failed;
    }
    out(QStringLiteral("ADRES\t%1").arg(bind.toString()));
    out(QStringLiteral("PORT\t%1").arg(server.port()));
    // Runs until stopped: SIGTERM or SIGINT end it quietly, as its normal end.
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, [] {
        if (services::stopRequested()) {
            services::acknowledgeStop();
            QCoreApplication::exit(0);
        }
    });
    stopCheck.start(100);
    return QCoreApplication::exec();
}

} // namespace cli
