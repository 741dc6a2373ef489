#pragma once
// What the printouts and the summary read besides the stored payroll rows: the printed unit's header and
// signatories (BIRIM), the summary's captions (ISCHESTUR, ISCKES), position names (POZISYON), the
// institution's print switches (PTANIM) and the summary's sums over stored rows. The slot captions of the
// forms are those the run reads (PayrollInputRows).
#include "core/money.h"
#include "db/error.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace db {

struct UnitHeaderRow {
    QString name, mtur, title; // BIRIM, MTUR, BASLIK
    QString tas, tun, ias, iun, sas, sun; // preparer, spending officer, accounting officer: name and title
};

// PTANIM's switches that change what a printout shows.
struct PrintSwitches {
    bool overtimeInPayroll = false; // FMDUR "M"
    bool previewFirst = false; // ONIZ "E"
    bool singleWorkerDetailed = false; // IBORTUR "1"
    bool minimumWageExemption = false; // ASUCISTISNA "E"
};

// The summary's choice of rows: one unit, or every unit of one staff kind (whatever the unit's state), or
// every row of the kind when `staffKind` is empty.
struct SummaryScope {
    QString kind; // TUR
    QString year;
    int month = 0;
    int unit = 0;
    QString staffKind; // BIRIM.MTUR
};

struct SummarySums {
    int rows = 0;
    QHash<QString, core::Money> sums; // by column
};

class PrintRows {
public:
    explicit PrintRows(QSqlDatabase database);

    // The unit's header; none when the unit does not exist.
    std::optional<UnitHeaderRow> unitHeader(int bkod, Error& error) const;
    // Every deduction name in HARNO order, and the "K" earning names of a staff kind in HNO order: the
    // summary's captions.
    QStringList deductionNamesInOrder(Error& error) const;
    QStringList summaryEarningNames(const QString& ptur, Error& error) const;
    QHash<int, QString> positionNames(Error& error) const;
    PrintSwitches switches(Error& error) const;

    // Sums of stored columns, and union dues by union (name, amount) in union code order.
    SummarySums summarySums(const SummaryScope& scope, const QStringList& columns, Error& error) const;
    std::vector<std::pair<QString, core::Money>> unionDues(const SummaryScope& scope, Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
