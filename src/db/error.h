#pragma once
// Every database failure as one value: what kind of failure it is, the program's Turkish headline for
// it and the server's own detail. Callers decide on the kind (a busy month is a refusal, not a crash)
// and show the text.
#include <QString>

class QSqlError;

namespace db {

struct Error {
    enum class Kind {
        None,
        Busy, // lock or update conflict with another workstation
        UniqueKey,
        Charset, // a character WIN1254 cannot hold
        Truncation,
        NotPayrollDatabase, // a table the program needs is missing
        Damaged, // not a database, cut short or unreadable
        ReadOnly,
        NotFound,
        Stopped, // SIGTERM or SIGINT asked the command to stop
        ConnectionLost, // the server or the network went away, or the engine was shut down
        Unavailable, // the server cannot be reached or the database is shut down
        Other,
    };
    Kind kind = Kind::None;
    QString headline; // the program's own line; empty for Other
    QString detail; // the server's text

    bool ok() const { return kind == Kind::None; }
    // Headline, then the server's detail on the next line.
    QString text() const;

    static Error fromSql(const QSqlError& error);
    // From the server's message alone (the client library's status text).
    static Error fromServerText(const QString& detail);
    static Error other(const QString& text) { return { Kind::Other, {}, text }; }
    static Error stopped();
};

// The program's line for a kind of failure.
QString headlineFor(Error::Kind kind);

// The server's own text closing a message made by Error::text() in this process (it is kept when the
// failure is read), so that a screen can show it apart under "Ayrıntılar"; empty when there is none.
QString serverDetailIn(const QString& message);

} // namespace db
