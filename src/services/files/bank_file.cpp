/*
 * Prepares a bank payment text file. The clerk's inputs and the bank settings are checked first,
 * and the month folder is created under the bank folder. bankTextFile then builds the whole file
 * in memory as Windows-1254 bytes: a header, one detail per paid row, optional lines merged from
 * an earlier file, and a trailer holding their count and total.
 */
#include "services/files/bank_file.h"

#include "core/decimal_text.h"
#include "core/windows1254.h"
#include "services/shell/calendar.h"

#include <QDir>
#include <QRegularExpression>
#include <optional>

namespace services {

QDate parsePaymentDate(const QString& text, QString* error)
{
    // Day, month and four-digit year. Each separator may independently be a dot or a slash, so
    // "05/03.2024" is accepted too.
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})[./](\\d{2})[./](\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    // A well-shaped but impossible date such as 31.02.2024 gives an invalid QDate and the same
    // message. The message is written only when error is non-null.
    if (!d.isValid() && error)
        *error = QStringLiteral("DİKKAT! Ödeme Tarihi geçerli bir tarih değil (GG.AA.YYYY): %1").arg(text);
    return d;
}

namespace {

    QString badText(const QString& caption, const QString& value)
    {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return QStringLiteral("DİKKAT! %1 satır sonu içeremez.").arg(caption);
        const std::u32string chars = value.toStdU32String();
        if (!core::fitsWindows1254(chars))
            return QStringLiteral("DİKKAT! %1 dosyaya yazılamayan karakter içeriyor: %2").arg(caption, value);
        return {};
    }

} // namespace

QString checkBankFileInput(const BankFileInput& in)
{
    QString error;
    if (!parsePaymentDate(in.paymentDate, &error).isValid())
        return error;
    // After the date, the three texts are checked in this order and the first problem found is
    // returned; line breaks are tested before the character set.
    for (const auto& [caption, value] : { std::pair { QStringLiteral("Açıklama"), in.description },
             std::pair { QStringLiteral("Türü"), in.typeText }, std::pair { QStringLiteral("Serbest alan"), in.freeText } })
        if (const QString bad = badText(caption, value); !bad.isEmpty())
            return bad;
    return {};
}

QString settingPlace(const QString& page, const QString& field)
{
    return QStringLiteral("TANIMLAR > Genel Tanımlar > %1 > \"%2\"").arg(page, field);
}

namespace {

    const QString kBankPage = QStringLiteral("Banka Tanımları");

    // The folder's problem, empty when it is there.
    QString folderProblem(const QString& bankFolder)
    {
        // Where the folder is set, so that the clerk is led there rather than told only that it is missing.
        const QString where = QStringLiteral("Klasörü TANIMLAR > Genel Tanımlar > Banka Tanımları sayfasında \"Banka Dosya Yolu\" alanına yazınız.");
        if (bankFolder.trimmed().isEmpty())
            return QStringLiteral("DİKKAT! Banka dosyalarının yazılacağı klasör tanımlı değil... ") + where;
        if (!QDir(bankFolder).exists())
            return QStringLiteral("DİKKAT! Belirtilen Klasör Bulunamadı.\n") + bankFolder + QStringLiteral("\n") + where;
        return {};
    }

} // namespace

BankSettingProblem bankSettingProblem(const QString& bankFolder, const QString& branchCode, BankFileKind kind)
{
    if (const QString folder = folderProblem(bankFolder); !folder.isEmpty())
        return { QStringLiteral("BANYOL"), kBankPage, QStringLiteral("Banka Dosya Yolu"), folder };
    // The text file's records carry the branch in four positions; the bank tab shows it before the account.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // Only the text file needs the branch code, and it must be exactly four digits: "0123" passes,
    // while "123" and "12345" are refused.
    if (kind == BankFileKind::Text && !fourDigits.match(branchCode).hasMatch()) {
        const QString field = QStringLiteral("Banka Şube/Hesap No");
        return { QStringLiteral("SBKOD"), kBankPage, field,
            kBranchCodeWidth + QStringLiteral(" Şube kodu ") + settingPlace(kBankPage, field)
                + QStringLiteral(" alanının ilk kutusuna yazılır.") };
    }
    return {};
}

QString prepareBankFolder(const QString& bankFolder, int month)
{
    if (const QString problem = folderProblem(bankFolder); !problem.isEmpty())
        return problem;
    // mkpath also succeeds when the month folder already exists, so a second run in the same month
    // is not refused.
    if (!QDir(bankFolder).mkpath(monthName(month)))
        return kMonthFolderFailed;
    return {};
}

QString bankTextAmount(core::Money amount)
{
    const std::int64_t kurus = core::YUVARLA1(amount).units() / 100;
    const std::int64_t whole = kurus / 100;
    // Example: kurus 150050 gives whole 1500 and cents 50; "50" loses its trailing zero, giving
    // "1500,5". 150025 gives "1500,25", and 150005 keeps "05", giving "1500,05".
    const std::int64_t cents = (kurus < 0 ? -kurus : kurus) % 100;
    // Division truncates toward zero, so -50 kuruş gives whole 0, whose text has no sign; the
    // minus is added here, giving "-0,5". For -150050, whole is -1500 and already carries the
    // sign.
    QString text = (kurus < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (cents != 0) {
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return text;
}

QByteArray toWindows1254Bytes(const QString& text)
{
    QByteArray out;
    for (const char32_t c : text.toStdU32String()) {
        const auto b = core::toWindows1254(c);
        // Each code point becomes exactly one byte, with '?' for those Windows-1254 lacks.
        out.append(b ? static_cast<char>(*b) : '?');
    }
    return out;
}

namespace {

    // Qt does not truncate by default, so a value longer than the width is kept whole and
    // lengthens the record.
    QString zeroFilled(const QString& value, int width) { return value.rightJustified(width, QLatin1Char('0')); }
    QString blankFilled(const QString& value, int width) { return value.leftJustified(width, QLatin1Char(' ')); }

    // An amount of a merged line ("0000000001500,5", "." read as ","); false when there is none.
    bool parseAmount(const QByteArray& field, core::Money& amount)
    {
        // A zero-filled field of any width; a value beyond the range of an amount is no amount (it used
        // to come back as whatever the overflowing arithmetic made of it).
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::Plain;
        syntax.bareSeparatorLast = true;
        // The field is read as Latin-1 and trimmed. When readMoney finds no amount, false is
        // returned and amount is left as it was.
        const std::optional<core::Money> read = core::readMoney(QString::fromLatin1(field).trimmed().toStdString(), syntax);
        if (!read)
            return false;
        amount = *read;
        return true;
    }

} // namespace

BankText bankTextFile(const BankTextHeader& h, const std::vector<BankRow>& rows, const QByteArray& merge)
{
    BankText out;
    const QByteArray crlf("\r\n");
    // Layout: "H", the customer number zero-filled to 11, the type text, the creation time as
    // yyMMddHHmm and as yyyyMMdd, the payment date as yyyyMMdd, a fixed "2", and the description
    // blank-filled to 100.
    QString header = QStringLiteral("H") + zeroFilled(h.customerNo, 11) + h.typeText
        + h.created.toString(QStringLiteral("yyMMddHHmm")) + h.created.toString(QStringLiteral("yyyyMMdd"))
        + h.payment.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("2") + blankFilled(h.description, 100);
    out.bytes = toWindows1254Bytes(header) + crlf;
    for (const BankRow& r : rows) {
        // Rows whose nettut is zero or negative get no detail line and add nothing to the count or
        // total.
        if (r.nettut <= core::Money())
            continue;
        const QString line = QStringLiteral("DH") + h.branchCode + zeroFilled(r.musno, 11) + r.hesno
            + zeroFilled(bankTextAmount(r.net), 18) + blankFilled(r.adi, 50) + blankFilled(r.soyadi, 50)
            + blankFilled(h.description, 100);
        out.bytes += toWindows1254Bytes(line) + crlf;
        ++out.count;
        // Each amount is added after YUVARLA1, the same rounding bankTextAmount applies when
        // writing it.
        out.total += core::YUVARLA1(r.net);
    }
    if (!merge.isEmpty()) {
        // Lines are split on LF with any trailing CR removed, so LF and CR LF files merge alike.
        // Only "DH" detail lines are kept; the old header and trailer are dropped.
        for (QByteArray line : merge.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.startsWith("DH"))
                continue;
            core::Money amount;
            // Bytes 26 to 43 of the line are read as its amount. One unreadable amount aborts the
            // whole file, clearing bytes and setting error.
            if (!parseAmount(line.mid(25, 18), amount)) {
                out.error = kBankFileFailed;
                out.bytes.clear();
                return out;
            }
            // Merged lines are appended as their original bytes, not re-encoded, with CR LF
            // restored.
            out.bytes += line + crlf;
            ++out.count;
            out.total += core::YUVARLA1(amount);
        }
    }
    // Trailer: "T", the count of all detail lines (merged ones included) zero-filled to 7, and the
    // total in the amount format zero-filled to 18.
    const QString trailer = QStringLiteral("T") + zeroFilled(QString::number(out.count), 7)
        + zeroFilled(bankTextAmount(out.total), 18);
    out.bytes += toWindows1254Bytes(trailer) + crlf;
    return out;
}

} // namespace services
