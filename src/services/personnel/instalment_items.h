#pragma once
// A worker's items paid off by monthly instalments as an editable table: the garnishment orders (TFRMICRA)
// and the service-debt items (TFRMHIZBOR) have the same columns, checks and writes. Rows: PKAYNO, HARNO,
// BASTAR ("GG.AA.YYYY"), ACIK, TUTAR, KESTUT (money units), DUR ("D" running, "T" finished). An item needs
// a positive total; items are never deleted (their payments refer to them): "Tamamlandı" closes one.
#include "db/instalment_rows.h"
#include "services/shell/record_source.h"

namespace services {

inline const QString kItemAmountMissing = QStringLiteral("DİKKAT.. Tutar Giriniz");
inline const QString kItemDateWrong = QStringLiteral("DİKKAT! Başlama Tarihi Hatalı..");
inline const QString kItemInstalmentNegative = QStringLiteral("DİKKAT.. Aylık Kesinti Eksi Olamaz");

// ALTTOPLAM of both screens: every item's debt whatever its state, and what every stored payroll row
// deducted for them; each 0 unless positive.
struct InstalmentTotals {
    core::Money total;
    core::Money paid;
    core::Money remaining() const { return total - paid; }
};
InstalmentTotals instalmentTotals(const QSqlDatabase& database, db::InstalmentTable table, int pkayno, QString* error);

class InstalmentItemSource : public TableSource {
public:
    Record blank() const override;
    QStringList keyFields() const override;
    db::Error load(std::vector<Record>& rows) override;

protected:
    // `noRemoval` is what a deletion is answered with.
    InstalmentItemSource(QSqlDatabase database, Session& session, int pkayno, db::InstalmentTable table, QString noRemoval);
    // The items the table lists.
    virtual db::Error listed(std::vector<db::InstalmentItem>& items) = 0;

    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
    // Every added or changed item leaves its audit row in the unit of work that writes it.
    bool describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const override;

    int m_pkayno;
    db::InstalmentTable m_table;

private:
    QString m_noRemoval;
};

} // namespace services
