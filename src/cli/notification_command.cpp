// notification: the counts and sums of TFRMBILDIRIM for a month.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/personnel/notification.h"

namespace cli {

int runNotification(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("year"));
    o.require(QStringLiteral("month"));
    // When year or month is missing, integer returns 0 without adding an error, and the error from
    // require stays the one reported.
    const int year = o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl"));
    const int month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    if (!o.ok())
        return usageError(QStringLiteral("notification"), o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    QString error;
    // Failure is reported only through the error text. A non-empty text means the counts are not
    // printed.
    const services::StaffNotification n = services::staffNotification(*workspace, year, month, &error);
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    // Amounts are printed in Turkish text, and the counts are printed as plain integers.
    const auto money = [](core::Money m) { return QString::fromStdString(core::toTurkishText(m)); };
    out(QStringLiteral("Geçen Ay Personel Sayısı\t%1").arg(n.counts.previousMonthStaff));
    out(QStringLiteral("Bu Ay İçinde Giren\t%1").arg(n.counts.arrived));
    out(QStringLiteral("Bu Ay İçinde Çıkan\t%1").arg(n.counts.left));
    out(QStringLiteral("Ödeme Yapılacak Personel Sayısı\t%1").arg(n.counts.toBePaid));
    out(QStringLiteral("Tahakkuk Toplamı\t%1").arg(money(n.counts.accrued)));
    out(QStringLiteral("Ele Geçen\t%1").arg(money(n.counts.net)));
    return Ok;
}

} // namespace cli
