#pragma once
// The maker's rate service, a line protocol over TCP (port 1965): the request is "IKAT1" (legal rates)
// or "MKAT2" (tax rates), the year, the half-year and an empty line; the answer is one value per line
// in a fixed order, "," or "." as the decimal separator. Lines end in CR LF.
#include "db/rate_rows.h"

#include <QString>
#include <QStringList>

namespace services {

inline const QString kRatesUnchanged = QStringLiteral("Kayıtlı oranlar değişmedi.");

// "IKAT1" or "MKAT2".
QString rateRequestCode(db::RateTable table);
// The columns of the answer's lines, in order: 23 legal (the 23rd is TAK again, and it is the one that
// stays), 20 tax.
const QStringList& rateLineOrder(db::RateTable table);
// The four request lines.
QByteArray rateRequest(db::RateTable table, const QString& year, const QString& halfYear);

struct RateServiceAddress {
    QString host;
    quint16 port = 1965;
    int lineTimeoutMs = 15000; // for the connection and for each line
};

struct RateFetch {
    db::RateValues values; // every delivered column, each checked; empty on failure
    QString error; // one line ending in kRatesUnchanged
    bool ok() const { return error.isEmpty(); }
};

// Asks the service and waits, letting the window repaint but taking no input. Either every line arrived,
// is a number and passes its column's rule, or nothing is returned.
RateFetch fetchRates(const RateServiceAddress& address, db::RateTable table, const QString& year, const QString& halfYear);

// The values of an answer's lines; what fetchRates does once the lines are read.
RateFetch ratesFromLines(db::RateTable table, const QStringList& lines);

} // namespace services
