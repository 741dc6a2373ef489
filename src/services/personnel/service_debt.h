#pragma once
// The service-debt items of a worker (HIZBOR, screen TFRMHIZBOR): the running ones listed, every one
// totalled, and what the stored payrolls deducted for them.
#include "services/shell/record_source.h"

namespace services {

inline const QString kServiceDebtAmountMissing = QStringLiteral("DİKKAT.. Tutar Giriniz");

// ALTTOPLAM of TFRMHIZBOR: "Toplam Tutar :", "Ödenen Tutar :", "Kalan :".
struct ServiceDebtTotals {
    core::Money total; // every item's debt, whatever its state; 0 unless positive
    core::Money paid; // every stored payroll row's HIZBOR; 0 unless positive
    core::Money remaining() const { return total - paid; }
};
ServiceDebtTotals serviceDebtTotals(const QSqlDatabase& database, int pkayno, QString* error);

// The rows of TFRMHIZBOR: PKAYNO, HARNO, BASTAR ("GG.AA.YYYY"), ACIK, TUTAR, KESTUT (money units), DUR ("D",
// "T"). Only running items are listed; one set to "Tamamlandı" is kept and no longer listed. An item
// needs a positive total.
class ServiceDebtSource : public TableSource {
public:
    ServiceDebtSource(QSqlDatabase database, Session& session, int pkayno);

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

    // A new item the clerk never filled in: dropped on saving rather than refused.
    static bool untouched(const Record& row);

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;

private:
    int m_pkayno;
};

} // namespace services
