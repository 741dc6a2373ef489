#pragma once
// The positions POZISYON as the definition screens read and write them. Fields: PKOD (given when a new
// row is saved), EPKOD, POZISYON, YEVMIYE and SOZUCRT (money units).
#include "services/shell/record_source.h"

namespace services {

class PositionSource : public TableSource {
public:
    PositionSource(QSqlDatabase database, Session& session);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

    static const QString kNameRequired;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
};

} // namespace services
