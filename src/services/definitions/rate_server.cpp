/*
 * Loads a rates file into periods keyed by year and half-year, reports which periods can answer
 * the legal and tax requests, and serves those answers over TCP. loadRateFile checks the header
 * and each line before filling a RateFile. rateAnswer and blankRateColumns both walk rateLineOrder
 * for a table, and gapsOf and the refusal and gap texts build on blankRateColumns. RateServer
 * counts live served sockets in m_clients and aborts those beyond maxClients. Each served socket
 * gets its own timer and request buffer, captured by its readyRead handler.
 */
#include "services/definitions/rate_server.h"

#include "services/definitions/rate_service.h"
#include "services/definitions/rates.h"
#include "services/files/input_table.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace services {

namespace {

    // The longest request line accepted without its line end; readLine is given two more bytes of
    // room so that a CRLF still fits.
    constexpr qint64 kLongestRequestLine = 16;

    // The table a column of the file belongs to; null when it is neither's.
    const db::RateColumn* columnOf(const QString& name, db::RateTable& table)
    {
        // Legal is searched before Tax, so a column name both tables know is taken as Legal.
        for (const db::RateTable t : { db::RateTable::Legal, db::RateTable::Tax })
            if (const db::RateColumn* c = db::findRateColumn(t, name)) {
                table = t;
                return c;
            }
        return nullptr;
    }

} // namespace

QString loadRateFile(const QString& path, RateFile& file)
{
    // Cleared at once so that every early return leaves `file` empty; results gather in `read` and
    // are moved in only at the end.
    file = RateFile {};
    // Within the input limit, as every file the program reads.
    const db::InputFile f = db::readInputFile(path);
    if (!f.ok())
        return f.message;
    RateFile read;
    TableFormat format;
    format.comments = true;
    format.header = true;
    const InputTable lines = readTable(f.bytes, format);
    if (lines.headerLine == 0)
        return QStringLiteral("%1: başlık satırı yok").arg(path);
    const QStringList& header = lines.header;
    std::vector<const db::RateColumn*> columns;
    {
        const auto fault = [&](const QString& column, const QString& text) {
            return QStringLiteral("%1: satır %2: %3: %4").arg(path).arg(lines.headerLine).arg(column, text);
        };
        // The first two columns must be exactly YIL then DNM; each later column must be known and
        // unique, and it maps to the entry of `columns` at its index minus two.
        if (header.size() < 2 || header.at(0) != QLatin1String("YIL") || header.at(1) != QLatin1String("DNM"))
            return fault(header.value(0), QStringLiteral("başlık YIL, DNM ile başlamalı"));
        for (qsizetype i = 2; i < header.size(); ++i) {
            db::RateTable table;
            const db::RateColumn* c = columnOf(header.at(i), table);
            if (!c)
                return fault(header.at(i), QStringLiteral("bilinmeyen sütun"));
            // indexOf gives the first place of a name, so a repeat is caught at its second place:
            // for a header YIL, DNM, X, X with X known, the check fails at index 3.
            if (header.indexOf(header.at(i)) != i)
                return fault(header.at(i), QStringLiteral("sütun iki kez var"));
            columns.push_back(c);
        }
    }
    for (const TableRow& row : lines.rows) {
        const QStringList& cells = row.cells;
        const auto fault = [&](const QString& column, const QString& text) {
            return QStringLiteral("%1: satır %2: %3: %4").arg(path).arg(row.line).arg(column, text);
        };
        // Requiring exactly the header's cell count also makes cells.at(1) and the `columns` index
        // below valid.
        if (cells.size() != header.size())
            return fault(QString(), QStringLiteral("%1 sütun bekleniyordu, %2 var").arg(header.size()).arg(cells.size()));
        const QString year = cells.at(0).trimmed(), half = cells.at(1).trimmed();
        // The period is checked under the Tax table's rules, whatever columns the line carries.
        if (const QString rule = checkRatePeriod(db::RateTable::Tax, year, half); !rule.isEmpty())
            return fault(QStringLiteral("YIL/DNM"), rule);
        if (read.periods.contains({ year, half }))
            return fault(QStringLiteral("YIL/DNM"), QStringLiteral("dönem iki kez var"));
        db::RateValues values;
        for (qsizetype i = 2; i < cells.size(); ++i) {
            QVariant v;
            // The message quotes the raw cell rather than the reason rateValueOf returned.
            if (const QString bad = rateValueOf(*columns[static_cast<size_t>(i - 2)], cells.at(i), v); !bad.isEmpty())
                return fault(header.at(i), QStringLiteral("geçersiz değer \"%1\"").arg(cells.at(i)));
            values.insert(header.at(i), v);
        }
        read.periods[{ year, half }] = values;
    }
    file = std::move(read);
    return {};
}

QStringList rateAnswer(const RateFile& file, db::RateTable table, const QString& year, const QString& halfYear)
{
    const auto period = file.periods.find({ year, halfYear });
    // All or nothing: a missing period or a single null value in the table's line order yields no
    // lines, so a client never gets a partial list; values are written with a comma decimal.
    if (period == file.periods.end())
        return {};
    QStringList lines;
    for (const QString& column : rateLineOrder(table)) {
        const QVariant v = period->second.value(column);
        if (v.isNull())
            return {};
        lines << rateValueText(v, u',');
    }
    return lines;
}

QStringList blankRateColumns(const RateFile& file, db::RateTable table, const QString& year, const QString& halfYear)
{
    const auto period = file.periods.find({ year, halfYear });
    QStringList blank;
    for (const QString& column : rateLineOrder(table)) {
        // A column that rateLineOrder lists twice is named only once in the result.
        if (blank.contains(column))
            continue; // TAK closes the legal answer a second time
        // A period missing from the file counts every column as blank.
        const QVariant v = period == file.periods.end() ? QVariant() : period->second.value(column);
        if (v.isNull())
            blank << column;
    }
    return blank;
}

namespace {

    QString requestName(db::RateTable table)
    {
        return table == db::RateTable::Legal ? QStringLiteral("kanuni oranlar") : QStringLiteral("vergi oranları");
    }

    // "2026/2: BES, UST1" for each period that leaves columns of `table` blank.
    QStringList gapsOf(const RateFile& file, db::RateTable table)
    {
        QStringList gaps;
        for (const auto& [period, values] : file.periods) {
            const QStringList blank = blankRateColumns(file, table, period.first, period.second);
            if (!blank.isEmpty())
                gaps << QStringLiteral("%1/%2: %3").arg(period.first, period.second, blank.join(QStringLiteral(", ")));
        }
        return gaps;
    }

} // namespace

QString rateFileRefusal(const RateFile& file)
{
    QStringList faults;
    for (const db::RateTable table : { db::RateTable::Legal, db::RateTable::Tax }) {
        const QStringList gaps = gapsOf(file, table);
        // With no periods both requests are refused; otherwise a table is refused only when every
        // period has a gap, for example three periods giving three gap lines.
        if (file.periods.empty())
            faults << QStringLiteral("%1 isteği yanıtlanamaz: dosyada dönem satırı yok").arg(requestName(table));
        else if (gaps.size() == static_cast<qsizetype>(file.periods.size()))
            faults << QStringLiteral("%1 isteği hiçbir dönem için yanıtlanamaz; boş sütunlar: %2")
                          .arg(requestName(table), gaps.join(QStringLiteral("; ")));
    }
    // One line per refused table; empty when neither is refused.
    return faults.join(u'\n');
}

QStringList rateFileGaps(const RateFile& file)
{
    QStringList lines;
    for (const db::RateTable table : { db::RateTable::Legal, db::RateTable::Tax })
        for (const QString& gap : gapsOf(file, table))
            lines << QStringLiteral("%1 isteği bu dönem için yanıtlanmaz; boş sütunlar %2").arg(requestName(table), gap);
    return lines;
}

RateServer::RateServer(RateFile file, Behaviour behaviour, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_behaviour(behaviour)
{
    // accept drains every pending connection each time the signal fires.
    connect(&m_server, &QTcpServer::newConnection, this, &RateServer::accept);
}

QString RateServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port) ? QString() : m_server.errorString();
}

void RateServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Connected before the limit check, so refused sockets get the same deleteLater on
        // disconnect as served ones.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (m_clients >= m_behaviour.maxClients) {
            socket->abort();
            continue;
        }
        ++m_clients;
        // The count drops when the socket object is destroyed, whichever path deletes it
        // (disconnect, timeout or drop), so m_clients counts only live served sockets.
        connect(socket, &QObject::destroyed, this, [this] { --m_clients; });
        serve(socket);
    }
}

void RateServer::serve(QTcpSocket* socket)
{
    // A client that never completes its request is dropped, so that no connection stays for ever.
    auto* timer = new QTimer(socket);
    // The timer is a child of the socket, so it goes away with the socket and never fires for a
    // deleted one.
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); socket->deleteLater(); });
    timer->start(m_behaviour.clientTimeoutMs);
    // Shared pointers keep the lines read so far and the answered flag alive across readyRead
    // calls, held only by the handler of this one socket.
    auto request = std::make_shared<QStringList>();
    auto answered = std::make_shared<bool>(false);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, timer, request, answered] {
        if (*answered) {
            socket->readAll(); // a silent server still reads, so that nothing piles up
            return;
        }
        const auto drop = [socket] {
            socket->abort();
            socket->deleteLater();
        };
        // Only complete lines are taken; a partial line waits for more data. The request is code,
        // year, half-year and an empty fourth line.
        while (socket->canReadLine()) {
            QByteArray line = socket->readLine(kLongestRequestLine + 2);
            // A line longer than the limit comes back without its newline, and the client is
            // dropped.
            if (!line.endsWith('\n'))
                return drop();
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            *request << QString::fromLatin1(line);
            // After one, two or three lines the loop keeps reading; the fourth line triggers the
            // checks below.
            if (request->size() < 4)
                continue;
            // The timeout stops once four lines have arrived, even if the request is then refused.
            timer->stop();
            const QStringList& r = *request;
            const bool legal = r.at(0) == rateRequestCode(db::RateTable::Legal);
            const bool tax = r.at(0) == rateRequestCode(db::RateTable::Tax);
            // An unknown code maps to Tax here only so that the check below can run; such a
            // request is dropped by that check.
            const db::RateTable table = legal ? db::RateTable::Legal : db::RateTable::Tax;
            if ((!legal && !tax) || !r.at(3).isEmpty() || !checkRatePeriod(table, r.at(1), r.at(2)).isEmpty())
                return drop();
            *answered = true;
            if (m_behaviour.silent)
                return;
            QStringList answer = rateAnswer(m_file, table, r.at(1), r.at(2));
            // mid clips the answer; with cutAfterLines 2 and five values, only two lines are sent
            // before the disconnect.
            if (m_behaviour.cutAfterLines >= 0)
                answer = answer.mid(0, m_behaviour.cutAfterLines);
            for (const QString& value : answer)
                socket->write(value.toLatin1() + "\r\n");
            // disconnectFromHost waits for the written lines to be sent before closing; the
            // disconnected signal then deletes the socket.
            socket->disconnectFromHost();
            return;
        }
        // Unread bytes without a newline beyond the line limit mean an over-long line is arriving,
        // so the client is dropped rather than buffered further.
        if (socket->bytesAvailable() > kLongestRequestLine)
            drop();
    });
}

} // namespace services
