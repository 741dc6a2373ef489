/*
 * Asks the rate service over TCP for one period's legal or tax rates and turns the answer into
 * checked values. fetchRates connects, sends rateRequest, and reads exactly as many lines as
 * rateLineOrder gives for the table. It then hands those lines to ratesFromLines, which parses
 * each one for the column at the same position. Every wait is cut into short slices so that the
 * window can repaint between them. Any problem returns a RateFetch with no values and a message
 * ending in kRatesUnchanged.
 */
#include "services/definitions/rate_service.h"

#include "services/definitions/rates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

namespace services {

namespace {

    // No value of the protocol comes near it; a longer line is not a value.
    constexpr qint64 kLongestLine = 64;
    // How long one wait lasts before the window gets to repaint.
    constexpr int kSliceMs = 50;

    // Builds the failed result: an empty value map, and the reason with the unchanged-rates
    // sentence appended after a space, so ok() is false.
    RateFetch failed(const QString& text) { return { {}, text + QLatin1Char(' ') + kRatesUnchanged }; }

    void repaint()
    {
        // Events are processed only when an application object exists; without one, each slice
        // simply blocks. ExcludeUserInputEvents lets the window repaint but drops clicks and keys
        // until the fetch ends.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // A received line as it can be shown in a message: printable, short.
    QString shown(const QByteArray& line)
    {
        // Keeps at most the first 24 bytes, and any byte outside 0x20–0x7E (including those above
        // 0x7F) becomes '?'. For example, "12" followed by a 0x01 byte shows as "12?", and a
        // 30-byte line shows 24 characters followed by "…".
        QString text;
        for (const char c : line.left(24))
            text += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : QChar(u'?');
        return line.size() > 24 ? text + QStringLiteral("…") : text;
    }

} // namespace

QString rateRequestCode(db::RateTable table) { return table == db::RateTable::Legal ? QStringLiteral("IKAT1") : QStringLiteral("MKAT2"); }

const QStringList& rateLineOrder(db::RateTable table)
{
    // Line positions of the legal answer, so index i names the column of the (i+1)th line; TAK
    // appears at both position 21 and position 23.
    static const QStringList legal { QStringLiteral("SHI"), QStringLiteral("SHD"), QStringLiteral("ISSIZI"), QStringLiteral("ISSIZD"),
        QStringLiteral("STAV"), QStringLiteral("STAB"), QStringLiteral("SAKDER1"), QStringLiteral("SAKDER2"), QStringLiteral("SAKDER3"),
        QStringLiteral("INDIRIM"), QStringLiteral("AYRDP"), QStringLiteral("CYRDP1"), QStringLiteral("CYRDP2"), QStringLiteral("SENDIKA"),
        QStringLiteral("ISKAZ"), QStringLiteral("ANA"), QStringLiteral("HAS"), QStringLiteral("HASAC"), QStringLiteral("MALYAS"),
        QStringLiteral("ISSIZ"), QStringLiteral("TAK"), QStringLiteral("BES"), QStringLiteral("TAK") };
    static const QStringList tax { QStringLiteral("UST1"), QStringLiteral("OR1"), QStringLiteral("UST2"), QStringLiteral("OR2"),
        QStringLiteral("UST3"), QStringLiteral("OR3"), QStringLiteral("UST4"), QStringLiteral("OR4"), QStringLiteral("DVER"),
        QStringLiteral("BEKOR"), QStringLiteral("EV1OR"), QStringLiteral("EV2OR"), QStringLiteral("COC1OR"), QStringLiteral("COC2OR"),
        QStringLiteral("COC3OR"), QStringLiteral("COC4OR"), QStringLiteral("COC5OR"), QStringLiteral("COC6OR"), QStringLiteral("ASUCR"),
        QStringLiteral("AGIUST") };
    return table == db::RateTable::Legal ? legal : tax;
}

QByteArray rateRequest(db::RateTable table, const QString& year, const QString& halfYear)
{
    // The code, the year and the half-year, each followed by CR LF, then one more CR LF as the
    // empty line that ends the request.
    return rateRequestCode(table).toLatin1() + "\r\n" + year.toLatin1() + "\r\n" + halfYear.toLatin1() + "\r\n\r\n";
}

RateFetch ratesFromLines(db::RateTable table, const QStringList& lines)
{
    const QStringList& order = rateLineOrder(table);
    // The count must match exactly: for the legal table, 22 or 24 lines are both refused, and the
    // message gives the expected count and the count received.
    if (lines.size() != order.size())
        return failed(QStringLiteral("Oran servisinin yanıtı eksik (%1 satırdan %2 geldi).").arg(order.size()).arg(lines.size()));
    RateFetch fetch;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const db::RateColumn* column = db::findRateColumn(table, order.at(i));
        // Each line read by its column's kind: the factor TAK comes with six decimals.
        QVariant v;
        // rateValueOf accepts empty text as null, so the isNull test is what refuses an empty
        // line; a non-empty message means the text was no value of that column's kind.
        if (!rateValueOf(*column, lines.at(i), v).isEmpty() || v.isNull())
            return failed(QStringLiteral("Oran servisinin %1. satırı (%2) sayı değil: \"%3\".")
                              .arg(i + 1)
                              .arg(order.at(i), shown(lines.at(i).toLatin1())));
        // The column's own range rule, applied only after the text has parsed.
        if (const QString rule = checkRateValue(table, *column, v); !rule.isEmpty())
            return failed(QStringLiteral("Oran servisinin %1. satırı (%2): %3").arg(i + 1).arg(order.at(i), rule));
        fetch.values.insert(order.at(i), v);
    }
    // Rules that span columns, such as the rising tax bracket limits, are checked once every line
    // is in. Columns the answer does not carry are null here and pass their own rules.
    if (const QString rule = checkRateRow(table, fetch.values); !rule.isEmpty())
        return failed(QStringLiteral("Oran servisinin yanıtı: ") + rule);
    return fetch;
}

RateFetch fetchRates(const RateServiceAddress& address, db::RateTable table, const QString& year, const QString& halfYear)
{
    if (address.host.trimmed().isEmpty())
        return failed(QStringLiteral("Oran servisinin adresi tanımlı değil (SERVIS)."));
    const QString where = QStringLiteral("%1:%2").arg(address.host).arg(address.port);
    // A zero or negative configured timeout becomes 1 ms, so each wait still times out instead of
    // comparing against a non-positive bound.
    const int timeout = std::max(address.lineTimeoutMs, 1);
    QTcpSocket socket;
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(address.host, address.port);
    // Polls the connection in slices of kSliceMs; the clock runs from connectToHost, so the
    // timeout bounds the whole connection attempt.
    while (socket.state() != QAbstractSocket::ConnectedState) {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return failed(QStringLiteral("Oran servisine bağlanılamadı (%1): %2.").arg(where, socket.errorString()));
        if (clock.elapsed() >= timeout)
            return failed(QStringLiteral("Oran servisine bağlanılamadı (%1): yanıt yok.").arg(where));
        socket.waitForConnected(kSliceMs);
        repaint();
    }
    socket.write(rateRequest(table, year, halfYear));

    const QStringList& order = rateLineOrder(table);
    const qsizetype expected = order.size();
    QStringList lines;
    // From here the clock is restarted after every line, so the timeout applies to each line
    // rather than to the whole answer.
    clock.restart();
    while (lines.size() < expected) {
        while (lines.size() < expected && socket.canReadLine()) {
            // Reads at most kLongestLine + 2 bytes, which leaves room for CR LF. A line that comes
            // back without its '\n' was cut at that limit, so it is longer than any value.
            QByteArray line = socket.readLine(kLongestLine + 2);
            if (!line.endsWith('\n'))
                return failed(QStringLiteral("Oran servisinin %1. satırı (%2) çok uzun.").arg(lines.size() + 1).arg(order.at(lines.size())));
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            lines << QString::fromLatin1(line);
            clock.restart();
        }
        if (lines.size() == expected)
            break;
        // No complete line is buffered, yet more than 64 bytes are waiting. For example, 65 bytes
        // without a newline are refused at once instead of after the timeout.
        if (socket.bytesAvailable() > kLongestLine)
            return failed(QStringLiteral("Oran servisinin %1. satırı (%2) çok uzun.").arg(lines.size() + 1).arg(order.at(lines.size())));
        // Checked only after the buffered lines have been consumed, so lines that arrived before
        // the peer closed are still counted.
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return failed(QStringLiteral("Oran servisi bağlantıyı kesti (%1 satırdan %2 geldi).").arg(expected).arg(lines.size()));
        if (clock.elapsed() >= timeout)
            return failed(QStringLiteral("Oran servisi yanıt vermedi (%1 satırdan %2 geldi).").arg(expected).arg(lines.size()));
        socket.waitForReadyRead(kSliceMs);
        repaint();
    }
    // Drops the connection immediately; nothing after the expected lines is read.
    socket.abort();
    return ratesFromLines(table, lines);
}

} // namespace services
