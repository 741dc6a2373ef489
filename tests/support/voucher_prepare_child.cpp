// A transfer that dies between the two phases: computes the unit voucher of March 2026 (mode 1, unit 1),
// prepares the two-database transaction and leaves the process without committing, as a crash would.
// Arguments: the payroll database, the accounting database.
#include "db/connection.h"
#include "db/two_database_transaction.h"
#include "services/accounting/voucher.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: voucher-prepare-child PAYROLL ACCOUNTING\n");
        return 2;
    }
    db::Connection payroll(QStringLiteral("child-payroll"));
    db::Connection accounting(QStringLiteral("child-accounting"));
    if (!payroll.open({ args[1], QStringLiteral("SYSDBA"), QString() }).isEmpty()
        || !accounting.open({ args[2], QStringLiteral("SYSDBA"), QString() }).isEmpty()) {
        std::fprintf(stderr, "cannot open the databases\n");
        return 1;
    }
    services::VoucherService service(payroll.database(), services::accountingSide(accounting.database(), QString()));
    services::VoucherRequest request;
    request.mode = 1;
    request.year = QStringLiteral("2026");
    request.month = 3;
    request.unit = 1;
    services::VoucherDraft draft;
    const services::VoucherResult computed = service.compute(request, draft);
    if (computed.outcome != services::Outcome::Done) {
        std::fprintf(stderr, "%s\n", computed.message.toUtf8().constData());
        return 1;
    }
    services::TransferHooks hooks;
    hooks.afterPrepare = [] {
        std::fprintf(stdout, "PREPARED\n");
        std::fflush(stdout);
        db::TwoDatabaseTransaction::abandonProcess(0);
    };
    const services::TransferResult r = service.transfer(draft, true, hooks);
    std::fprintf(stderr, "not prepared: %s\n", r.message.toUtf8().constData());
    return 1;
}
