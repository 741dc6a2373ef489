#pragma once
// The worker unions as the unions screen reads and writes them. Fields: SENKOD (given when a new row is
// saved), SENDIKA, ORN (rate units, millionths of a percent), BHNO, HESAP and HTUR.
#include "services/shell/record_source.h"

namespace services {

class UnionSource : public TableSource {
public:
    UnionSource(QSqlDatabase database, Session& session);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

    static const QString kNameRequired;
    static const QString kRateOutOfRange;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
};

} // namespace services
