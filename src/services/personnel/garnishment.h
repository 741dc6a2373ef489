#pragma once
// The garnishment orders of a worker (ICRA, screen TFRMICRA), their totals, and the garnishment amount the
// worker screen shows and keeps in ISCBORBIL.ICRA.
#include "services/personnel/instalment_items.h"

#include <QDate>

namespace services {

inline const QString& kOrderAmountMissing = kItemAmountMissing;
inline const QString& kOrderDateWrong = kItemDateWrong;
inline const QString& kOrderInstalmentNegative = kItemInstalmentNegative;

// ALTTOPLAM of TFRMICRA: "Toplam İcra", "Ödenen Tutar", "Kalan".
using GarnishmentTotals = InstalmentTotals;
inline GarnishmentTotals garnishmentTotals(const QSqlDatabase& database, int pkayno, QString* error)
{
    return instalmentTotals(database, db::InstalmentTable::Garnishment, pkayno, error);
}

// The heading of TFRMICRA: the worker's name and identity number; both empty when there is no such person.
struct GarnishmentWorker {
    QString name;
    QString tckno;
};
GarnishmentWorker garnishmentWorker(const QSqlDatabase& database, int pkayno, QString* error);

// "İcra Kesintisi" of the worker screen for the working month. With IKESDUR "O" it is what the monthly run
// deducts (the open order with the lowest number, its instalment up to what remains of it over every
// earlier period); with "S" the instalments of the open orders together; with "D" the amount kept by hand.
// Never below 0. Reads only.
core::Money shownGarnishment(
    const QSqlDatabase& database, const QString& ikesdur, int pkayno, const QString& year, int month, QString* error);

// After "İcra Bilgileri": the amount as above, but in mode "D" the instalments of the open orders too,
// written into every unit row of the worker with the audit row, in one unit of work. Empty on success.
QString recomputeGarnishment(QSqlDatabase database, Session& session, int pkayno, const QString& year, int month,
    core::Money* written = nullptr);

// The rows of TFRMICRA: PKAYNO, HARNO, BASTAR ("GG.AA.YYYY"), ACIK, TUTAR, KESTUT (money units), DUR ("D", "T"). An
// order is kept only with a positive total; completed orders are listed only with "Tümü". Orders are
// never deleted here (their payments refer to them): "Tamamlandı" closes one.
class GarnishmentSource : public InstalmentItemSource {
public:
    GarnishmentSource(QSqlDatabase database, Session& session, int pkayno);

    void setAll(bool all) { m_all = all; }
    bool all() const { return m_all; }

protected:
    db::Error listed(std::vector<db::InstalmentItem>& items) override;

private:
    bool m_all = false;
};

} // namespace services
