#pragma once
// The children of a worker (COCUK, screen TFRMCOC) and the child counts of the worker's unit rows:
// "6 Yaş Altı:" are the children aged 6 or less, "6 Yaş Üstü:" the older ones.
#ifndef Q_MOC_RUN
#include "db/child_rows.h"
#endif
#include "services/shell/record_source.h"

#include <QDate>

namespace services {

// The name and T.C. Kimlik No of a registry record; `found` false when there is none.
using db::personHeader;

// Calendar age in whole years on `today`; 0 for an empty or invalid birth date.
int childAge(const QDate& birth, const QDate& today);

struct ChildTally {
    int under = 0; // aged 6 or less
    int over = 0;
    int total() const { return under + over; }
};
ChildTally countChildren(const std::vector<QDate>& births, const QDate& today);

inline const QString kBirthDateWrong = QStringLiteral("DİKKAT! Doğum Tarihi Hatalı..");
inline const QString kChildMismatch = QStringLiteral("HATA! Bordro ile uyuşmazlık var.");
inline const QString kChildUpdateQuestion
    = QStringLiteral("DİKKAT! Bu Bilgiler Personel Çocuk sayılarına aktarılacaktır. Onaylıyormusunuz.");

// ALTTOPLAM: the stored children counted on `today` against the counts of the worker's unit rows
// (only the row of `bkod` when it is set).
struct ChildSummary {
    QString error;
    QString name; // ADI SOYADI; empty when the registry has no such person
    ChildTally tally;
    bool mismatch = false; // a unit row counts otherwise
    int unitRows = 0;
};
ChildSummary childSummary(const QSqlDatabase& database, int pkayno, int bkod, const QDate& today);

// "Güncelle" once answered Yes: counts the stored children again and writes COC1, COC2 and DIGCOC in every
// unit row of the worker with the audit row, in one unit of work. Empty on success.
QString updateChildCounts(QSqlDatabase database, Session& session, int pkayno, const QDate& today, ChildTally* written = nullptr);

// A date typed as "GG.AA.YYYY" (or held as an ISO date); null when empty, invalid when it is no date.
QDate dateOfText(const QString& text);
QString textOfDate(const QDate& date);

// The rows of TFRMCOC: PKAYNO, HNO, ADSOY, ODUR ("O", "İ", "L", "Y"), CINS ("E", "K"), DTAR as "GG.AA.YYYY"
// and the computed YAS (read-only).
class ChildSource : public TableSource {
public:
    ChildSource(QSqlDatabase database, Session& session, int pkayno, QDate today = QDate::currentDate());

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;

private:
    int m_pkayno;
    QDate m_today;
};

} // namespace services
