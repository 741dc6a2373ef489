// "Muhasebeye Aktar": the voucher and the payroll stamp in one two-phase transaction over both
// databases, and the recovery of a transfer that a crash left between the two phases.
#include "services/accounting/voucher.h"

#include "db/two_database_transaction.h"

#include <QRegularExpression>

namespace services {

namespace {

    // Every transfer's prepared-transaction description starts with this prefix. recover and
    // limboWarning use startsWith on it to find the program's limbo transactions, and recover
    // counts the rest as foreign. Changing it leaves transactions prepared under the old text
    // unrecognised.
    const QString kMarker = QStringLiteral("KEVRA ISCI BORDROSU YEVMIYE");

    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }

    // Busy is tested first, so a busy error never gets the pending-transfer text. A detail
    // mentioning limbo, in any letter case, sends the clerk to recovery. Every other error is
    // reported as having changed nothing.
    TransferResult transferFailed(const db::Error& e)
    {
        TransferResult r;
        r.outcome = Outcome::Failed;
        if (e.kind == db::Error::Kind::Busy)
            r.message = QStringLiteral("DİKKAT! Bordro kayıtları başka bir kullanıcının aktarımında. Biraz sonra tekrar deneyiniz..\n%1")
                            .arg(e.detail);
        else if (e.detail.contains(QLatin1String("limbo"), Qt::CaseInsensitive))
            r.message = QStringLiteral("DİKKAT! Yarım kalmış bir muhasebe aktarımı var; önce çözülmelidir (bordro-cli voucher recover).\n%1")
                            .arg(e.text());
        else
            r.message = QStringLiteral("DİKKAT! Muhasebeye aktarılamadı; hiçbir şey değişmedi.\n%1").arg(e.text());
        return r;
    }

    // A refusal is a decision of the transfer, not a database error, so the caller's message
    // passes through unchanged.
    TransferResult transferRefused(const QString& message)
    {
        TransferResult r;
        r.outcome = Outcome::Refused;
        r.message = message;
        return r;
    }

    // Gives the distinct non-zero voucher numbers in the order met, since zero marks unstamped
    // rows. Stamps numbered 12, 0, 12 and 15 give "12, 15".
    QString numbers(const std::vector<db::VoucherStamp>& stamps)
    {
        QStringList n;
        for (const db::VoucherStamp& s : stamps)
            if (s.yevno != 0 && !n.contains(QString::number(s.yevno)))
                n << QString::number(s.yevno);
        return n.join(QStringLiteral(", "));
    }

    // Reads back the KAYNO field that voucherTransactionDescription writes. A description without
    // it gives 0, and recover then has no record number to look up.
    qint64 recordNumberOf(const QString& description)
    {
        static const QRegularExpression kayno(QStringLiteral("KAYNO=(\\d+)"));
        const QRegularExpressionMatch m = kayno.match(description);
        return m.hasMatch() ? m.captured(1).toLongLong() : 0;
    }

} // namespace

// This text is handed to prepare. It starts with kMarker and carries YEVNO and KAYNO for the
// recovery code to read back. It is also compared whole across both databases, so both parts of
// one transfer must get identical text. The two-argument arg fills %4 and %5 at once, and an empty
// staff becomes "-".
QString voucherTransactionDescription(qint64 yevno, qint64 kayno, const db::VoucherScope& scope)
{
    return QStringLiteral("%1 YEVNO=%2 KAYNO=%3 TUR=%4 YIL=%5 AY=%6 BKOD=%7 MTUR=%8")
        .arg(kMarker)
        .arg(yevno)
        .arg(kayno)
        .arg(scope.kind, scope.year)
        .arg(scope.month)
        .arg(scope.unit)
        .arg(scope.staff.isEmpty() ? QStringLiteral("-") : scope.staff);
}

// Builds an address from the name and credentials this connection was opened with. The two-phase
// transaction and the limbo calls take addresses, not connections.
db::DatabaseAddress VoucherService::address(const QSqlDatabase& database) const
{
    return { database.databaseName(), database.userName(), database.password() };
}

// Cheap refusals come first. The stamps are then read inside the transaction to choose between a
// new voucher, a replacement or a refusal. Next it draws numbers, stamps the rows, deletes any old
// voucher and writes the header and lines. Each step runs only while no error has occurred, so the
// first failure falls through to the rollback before prepare. On success draft.stamp holds the new
// numbers, so a second call with the same draft becomes a replacement.
TransferResult VoucherService::transfer(VoucherDraft& draft, bool replaceConfirmed, const TransferHooks& hooks)
{
    // The totals are recomputed so the zero check sees the current lines.
    draft.totals = voucherTotals(draft.lines);
    if (draft.totals.accrual.isZero())
        return transferRefused(kVoucherNoPayroll);
    if (!m_accounting.usable())
        return transferFailed(db::Error::other(accountingUnreachable(m_accounting.problem)));
    // Only the remembered stamp is checked here, before any connection is made. The stamps read
    // inside the transaction are asked again below.
    if (draft.stamp.yevno != 0 && !replaceConfirmed)
        return transferRefused(kVoucherRepeatQuestion);

    db::TwoDatabaseTransaction tx;
    db::Error error = tx.attach(address(m_payroll), address(m_accounting.database));
    if (error.ok())
        error = tx.start();
    if (!error.ok())
        return transferFailed(error);
    const int year = draft.scope.year.toInt();
    db::VoucherBooking booking(tx, year, m_accounting.yearColumns);

    // The stamps as the transaction sees them decide: none gives a new voucher, the remembered voucher
    // of exactly these rows is replaced, anything else (another clerk's transfer meanwhile, a unit booked
    // alone inside a combined voucher, a combined voucher over a unit) is refused with its number. The
    // stamp is written first: a transfer of any of these rows by another transaction since this one
    // began (or still open) makes it fail as busy, so two transfers never book the same rows.
    std::vector<db::VoucherStamp> stamps;
    error = booking.stamps(draft.scope, stamps);
    if (!error.ok())
        return transferFailed(error);
    int scopeRows = 0;
    for (const db::VoucherStamp& s : stamps)
        scopeRows += s.rows;
    if (scopeRows == 0)
        return transferRefused(kVoucherNoPayroll);
    // One group with both numbers zero is a scope never transferred, for example a single stamp of
    // 0, 0 and 40 rows.
    const bool unstamped = stamps.size() == 1 && stamps.front().yevkayno == 0 && stamps.front().yevno == 0;
    bool replace = false;
    if (!unstamped) {
        int stampedElsewhere = -1;
        if (stamps.size() == 1) {
            // Counts every row carrying this record number, inside the scope or not. Unit A's 30
            // rows inside a combined voucher that also holds unit B's 10 give 40, not 30, so the
            // transfer is refused.
            error = booking.rowsStamped(stamps.front().yevkayno, stampedElsewhere);
            if (!error.ok())
                return transferFailed(error);
        }
        // stampedElsewhere stays -1 when there are several groups, and -1 never equals the
        // positive scopeRows.
        const bool exactlyThisScope = stamps.size() == 1 && stampedElsewhere == scopeRows;
        if (!exactlyThisScope)
            return transferRefused(
                QStringLiteral("DİKKAT! Bu bordronun kayıtları başka bir kapsamdaki %1 numaralı yevmiyeye aktarılmış. Aktarma yapılmadı..")
                    .arg(numbers(stamps)));
        // The rows belong to a voucher of this scope, but not to the one the draft remembers.
        if (!(stamps.front() == draft.stamp))
            return transferRefused(QStringLiteral("DİKKAT! Bu bordro bu arada %1 numaralı yevmiye ile muhasebeye aktarıldı. Ekranı yeniden açınız..")
                                       .arg(stamps.front().yevno));
        // The early check let this through because the draft remembered no voucher, so the clerk
        // is asked before replacing the voucher found here.
        if (!replaceConfirmed)
            return transferRefused(kVoucherRepeatQuestion);
        replace = true;
    }

    TransferResult r;
    r.replaced = replace;
    // The record number is new every time. A replacement keeps the voucher number the clerk
    // already knows.
    error = booking.nextRecordNumber(r.kayno);
    if (error.ok()) {
        if (replace)
            r.yevno = draft.stamp.yevno;
        else
            error = booking.nextVoucherNumber(r.yevno);
    }
    const int steps = 3;
    hooks.progress.step(QStringLiteral("Bordro kayıtları işaretleniyor..."), 0, steps);
    // Mode 5 stamps with the scope's staff; every other mode stamps with an empty staff.
    if (error.ok())
        error = booking.stamp(draft.scope, r.yevno, r.kayno, draft.request.mode == 5 ? draft.scope.staff : QString());
    if (error.ok() && replace) {
        bool exists = false;
        // The old voucher is deleted by its record number only if it still exists; a voucher
        // already gone is not an error.
        error = booking.voucherExists(draft.stamp.yevkayno, exists);
        if (error.ok() && exists)
            error = booking.deleteVoucher(draft.stamp.yevkayno);
    }
    const std::vector<db::VoucherWorkLine> lines = writtenLines(draft.lines);
    // The header gets the totals of the lines actually written, which can differ from the
    // draft.totals used for the zero check.
    const VoucherTotals totals = voucherTotals(lines); // what the voucher holds
    db::AccountingSignatories signatories;
    if (error.ok())
        error = booking.signatories(draft.header.bkod0, signatories);
    if (error.ok()) {
        db::VoucherHeaderValues h;
        h.date = QDate::currentDate();
        h.bkod0 = draft.header.bkod0;
        h.ckod = draft.header.ckod;
        h.accrual = totals.accrual;
        h.deduction = totals.deduction;
        h.cheques = totals.cheques;
        h.acik = draft.header.acik;
        h.ekler = draft.header.ekler;
        h.yevno = r.yevno;
        h.kayno = r.kayno;
        error = booking.insertHeader(h, signatories);
    }
    if (error.ok()) {
        hooks.progress.step(QStringLiteral("Yevmiye satırları yazılıyor..."), 1, steps);
        error = booking.insertLines(r.kayno, lines);
    }
    const int harno = int(lines.size());
    // A stop is honoured only here, after every write and before prepare, where a rollback still
    // undoes both databases. Once prepare is reached, the transfer goes on to commit.
    if (error.ok() && hooks.progress.stopRequested()) {
        tx.rollback();
        return transferRefused(stoppedMessage());
    }
    hooks.progress.step(QStringLiteral("Aktarım onaylanıyor..."), 2, steps);
    // beforePrepare runs only when nothing has failed. afterPrepare runs between the two phases.
    if (error.ok() && hooks.beforePrepare)
        hooks.beforePrepare();
    if (error.ok())
        error = tx.prepare(voucherTransactionDescription(r.yevno, r.kayno, draft.scope));
    if (!error.ok()) {
        tx.rollback(); // nothing promised yet: both databases stay as they were
        return transferFailed(error);
    }
    if (hooks.afterPrepare)
        hooks.afterPrepare();
    // No rollback follows a failed commit, and the outcome is not set to Done.
    error = tx.commit();
    if (!error.ok()) {
        // Both databases promised to commit; only recovery may end the transaction now.
        TransferResult failed;
        failed.message = QStringLiteral("DİKKAT! %1 numaralı yevmiyenin aktarımı tamamlanamadı; yarım kalan işlem "
                                        "\"bordro-cli voucher recover\" ile çözülmelidir.\n%2")
                             .arg(r.yevno)
                             .arg(error.text());
        return failed;
    }
    r.outcome = Outcome::Done;
    r.lines = harno;
    r.message = QStringLiteral("%1 numaralı yevmiye yazıldı (%2 satır; tahakkuk %3, ödenecek %4).")
                    .arg(r.yevno)
                    .arg(harno)
                    .arg(money(totals.accrual), money(totals.cheques));
    // Remembering these numbers and this row count lets a repeat of the same draft pass the stamp
    // comparison and the exactly-this-scope check, so it is offered as a replacement.
    draft.stamp = { r.yevno, r.kayno, scopeRows };
    return r;
}

// Each side is listed first. For each marked transaction it follows the server's advice when
// known. Otherwise it commits if the same description is also in limbo on the other side, or else
// follows what the other database kept. Each resolution is confirmed by listing again, and the
// side's own database is then read. A single unconfirmed transaction makes the call fail, though
// ended still lists the rest.
RecoverResult VoucherService::recover(const LimboServer& given)
{
    // A missing list or resolve function falls back to the database one, so a caller may supply
    // either alone.
    LimboServer server = given;
    if (!server.list)
        server.list = db::listLimbo;
    if (!server.resolve)
        server.resolve = db::resolveLimbo;
    RecoverResult result;
    struct Side {
        QString name;
        db::DatabaseAddress address;
        std::vector<db::LimboTransaction> limbo;
    };
    // The payroll side is always examined, the accounting side only when usable. Without the
    // accounting side, partKept fails for a payroll transaction.
    std::vector<Side> sides { { QStringLiteral("BORDRO"), address(m_payroll), {} } };
    if (m_accounting.usable())
        sides.push_back({ QStringLiteral("MUHASEBE"), address(m_accounting.database), {} });
    for (Side& s : sides) {
        const db::Error e = server.list(s.address, s.limbo);
        // If either side cannot be listed, the call stops before anything is resolved.
        if (!e.ok()) {
            result.message = QStringLiteral("DİKKAT! %1 veritabanının yarım kalmış işlemleri okunamadı.\n%2").arg(s.name, e.text());
            return result;
        }
    }
    const auto inLimboElsewhere = [&](const Side& self, const QString& description) {
        for (const Side& other : sides)
            if (&other != &self)
                for (const db::LimboTransaction& t : other.limbo)
                    if (t.description == description)
                        return true;
        return false;
    };
    // Whether a side holds the transfer's part: the payroll its stamps, the accounting its voucher.
    const auto partKept = [&](const Side& s, qint64 kayno, bool& kept) {
        // The check looks across to the other database. For a payroll transaction, a voucher with
        // this record number in the accounting means commit. For an accounting transaction, any
        // payroll row carrying the record number means commit.
        if (s.name == QLatin1String("BORDRO")) {
            if (!m_accounting.usable())
                return db::Error::other(accountingUnreachable(m_accounting.problem));
            return db::VoucherAccountingRows(m_accounting.database, 0, m_accounting.yearColumns).voucherExists(kayno, kept);
        }
        int rows = 0;
        const db::Error e = db::VoucherRows(m_payroll).rowsWithRecordNumber(kayno, rows);
        kept = rows > 0;
        return e;
    };
    // The same question of a side's own database, asked after the end: what it holds now.
    const auto ownPartKept = [&](const Side& s, qint64 kayno, bool& kept) {
        if (s.name == QLatin1String("BORDRO")) {
            int rows = 0;
            const db::Error e = db::VoucherRows(m_payroll).rowsWithRecordNumber(kayno, rows);
            kept = rows > 0;
            return e;
        }
        return db::VoucherAccountingRows(m_accounting.database, 0, m_accounting.yearColumns).voucherExists(kayno, kept);
    };
    QStringList unresolved;
    for (const Side& s : sides) {
        for (const db::LimboTransaction& t : s.limbo) {
            // A transaction without the marker is counted and left alone.
            if (!t.description.startsWith(kMarker)) {
                ++result.foreign;
                continue;
            }
            const qint64 kayno = recordNumberOf(t.description);
            bool commit = false;
            if (t.advice != db::LimboTransaction::Advice::Unknown) {
                commit = t.advice == db::LimboTransaction::Advice::Commit;
            } else if (inLimboElsewhere(s, t.description)) {
                commit = true; // both promised to commit: the transfer had decided
            } else {
                // The other part is gone: it either committed (its voucher or stamp is there) or never
                // promised and was rolled back with the process.
                if (const db::Error e = partKept(s, kayno, commit); !e.ok()) {
                    result.message = QStringLiteral("DİKKAT! Yarım kalmış aktarım çözülemedi.\n%1").arg(e.text());
                    return result;
                }
            }
            // The repair's own answer is not taken for the end: the server is asked again (the repair of
            // one part may also have ended the other part, which is then found ended here).
            const db::Error acted = server.resolve(s.address, t.id, commit);
            std::vector<db::LimboTransaction> after;
            const db::Error reread = server.list(s.address, after);
            // A transaction counts as ended only when the fresh list could be read and no longer
            // holds its id.
            const bool gone = reread.ok()
                && std::none_of(after.begin(), after.end(), [&t](const db::LimboTransaction& l) { return l.id == t.id; });
            if (!gone) {
                // The reason shown is the listing error first, then the resolve error. It is empty
                // when resolve reported success but the transaction remains.
                const QString why = !reread.ok() ? reread.text() : acted.ok() ? QString() : acted.text();
                unresolved << QStringLiteral("%1 veritabanındaki %2 numaralı işlem %3").arg(s.name).arg(t.id)
                                  .arg(reread.ok() ? QStringLiteral("hâlâ yarım duruyor") : QStringLiteral("için sunucunun yanıtı okunamadı"))
                        + (why.isEmpty() ? QString() : QStringLiteral(":\n") + why);
                continue;
            }
            // With no record number there is nothing to read, so the decision itself is recorded
            // as the result.
            bool kept = commit;
            if (kayno > 0) {
                if (const db::Error e = ownPartKept(s, kayno, kept); !e.ok()) {
                    unresolved << QStringLiteral("%1 veritabanındaki %2 numaralı işlem bitti, ama sonucu okunamadı:\n%3")
                                      .arg(s.name)
                                      .arg(t.id)
                                      .arg(e.text());
                    continue;
                }
            }
            result.ended.push_back({ s.name, t.id, kept, t.description });
        }
    }
    if (!unresolved.isEmpty()) {
        result.message = QStringLiteral("DİKKAT! Yarım kalmış aktarım çözülemedi; sunucu işlemin bittiğini doğrulamadı. "
                                        "Veritabanı yöneticisine başvurunuz.\n")
            + unresolved.join(u'\n');
        return result;
    }
    result.outcome = Outcome::Done;
    result.message = result.ended.empty() ? QStringLiteral("Yarım kalmış muhasebe aktarımı yok.")
                                          : QStringLiteral("%1 yarım kalmış işlem çözüldü.").arg(result.ended.size());
    return result;
}

// Names the voucher of the first marked limbo transaction on the payroll or the usable accounting
// database, or returns an empty string when there is none. A database whose limbo list cannot be
// read is silently skipped.
QString VoucherService::limboWarning()
{
    std::vector<db::DatabaseAddress> addresses { address(m_payroll) };
    if (m_accounting.usable())
        addresses.push_back(address(m_accounting.database));
    for (const db::DatabaseAddress& a : addresses) {
        std::vector<db::LimboTransaction> limbo;
        if (!db::listLimbo(a, limbo).ok())
            continue;
        for (const db::LimboTransaction& t : limbo)
            if (t.description.startsWith(kMarker)) {
                // A description without YEVNO leaves the number blank in the message.
                static const QRegularExpression yevno(QStringLiteral("YEVNO=(\\d+)"));
                return QStringLiteral("DİKKAT! %1 numaralı yevmiyenin muhasebe aktarımı yarım kalmış. Bordro ve muhasebe "
                                      "kayıtları bu işlem çözülene dek kullanılamaz.")
                    .arg(yevno.match(t.description).captured(1));
            }
    }
    return {};
}

} // namespace services
