#pragma once
// A rate service answering from a "rates list" file: for trying the screens and the command line without
// the maker's service, and for their tests. Serves each connection on its own: a request of four short
// lines, then the period's values in Turkish form ("20,75"); anything else closes the connection.
#include "db/rate_rows.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <map>

namespace services {

// Every period of a rates file: both tables' values by column, as "rates list" writes them.
struct RateFile {
    std::map<std::pair<QString, QString>, db::RateValues> periods; // by year and half-year
};

// Reads a rates file: a header of YIL, DNM and known columns, then one line per period, "." or ","
// decimals, empty for none; lines starting with "#" are comments. On a fault the error names the file,
// the line and the column, and `file` is left empty.
QString loadRateFile(const QString& path, RateFile& file);

// The lines answering a request of the period; none when the period or any value it needs is missing.
QStringList rateAnswer(const RateFile& file, db::RateTable table, const QString& year, const QString& halfYear);

// The columns a period leaves blank (or the file lacks) for an answer of `table`, in the answer's order.
QStringList blankRateColumns(const RateFile& file, db::RateTable table, const QString& year, const QString& halfYear);

// Why a server cannot start on the file: a request (legal or tax) that no period of it can answer, each
// period named with its blank columns. Empty when both requests are answered for some period.
QString rateFileRefusal(const RateFile& file);
// The periods that cannot answer one of the requests, with their blank columns (the server still starts).
QStringList rateFileGaps(const RateFile& file);

class RateServer : public QObject {
    Q_OBJECT
public:
    struct Behaviour {
        int cutAfterLines = -1; // close after this many lines of an answer; -1: the whole answer
        bool silent = false; // read requests and never answer
        int clientTimeoutMs = 10000; // a client that sends no complete request in this time is dropped
        int maxClients = 32;
    };

    RateServer(RateFile file, Behaviour behaviour, QObject* parent = nullptr);
    // The error text when the address cannot be bound.
    QString listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    void serve(QTcpSocket* socket);

    RateFile m_file;
    Behaviour m_behaviour;
    QTcpServer m_server;
    int m_clients = 0;
};

} // namespace services
