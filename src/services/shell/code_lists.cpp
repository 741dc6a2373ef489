#include "services/shell/code_lists.h"

namespace services {

const QStringList& staffFilterCaptions()
{
    static const QStringList captions { kAllUnits, QStringLiteral("Sürekli İşçi"), QStringLiteral("Sözleşmeli Personel") };
    return captions;
}

QString payrollKindName(const QString& tur)
{
    if (tur == payroll_kind::Difference)
        return QStringLiteral("FARK");
    if (tur == payroll_kind::Bonus)
        return QStringLiteral("İKRAMİYE");
    if (tur == payroll_kind::Overtime)
        return QStringLiteral("MESAİ");
    return QStringLiteral("MAAŞ");
}

std::vector<db::CodeName> codeList(const QSqlDatabase& database, db::CodeList list, QString* error)
{
    db::Error e;
    std::vector<db::CodeName> rows = db::ReferenceRows(database).codeList(list, e);
    if (error)
        *error = e.text();
    return rows;
}

} // namespace services
