/*
 * Supplies the shared vocabulary declared in the header: caption lists built once on first call
 * and returned by reference, the display name of a stored payroll kind, and the code-table reader
 * wrapped so that callers get a plain message instead of a db::Error.
 */
#include "services/shell/code_lists.h"

namespace services {

const QStringList& staffFilterCaptions()
{
    static const QStringList captions { kAllUnits, QStringLiteral("Sürekli İşçi"), QStringLiteral("Sözleşmeli Personel") };
    return captions;
}

const QStringList& missingDayReasons()
{
    static const QStringList reasons { QStringLiteral("01 İstirahat"), QStringLiteral("03 Disiplin Cezası"),
        QStringLiteral("04 Gözaltına Alınma"), QStringLiteral("05 Tutukluluk"), QStringLiteral("07 Puantaj Kayıtları"),
        QStringLiteral("08 Grev"), QStringLiteral("09 Lokavt"), QStringLiteral("10 GHE Olaylar"),
        QStringLiteral("11 Doğal Afet"), QStringLiteral("12 Birden Fazla"), QStringLiteral("13 Diğer"),
        QStringLiteral("15 Devamsızlık"), QStringLiteral("16 Fesih Tarihinde Çalışmamış"),
        QStringLiteral("17 Ev Hizmetinde"), QStringLiteral("18 Kısa Çalışma Ödeneği"),
        QStringLiteral("19 Ücretsiz Doğum İzni"), QStringLiteral("20 Ücretsiz Yol İzni"),
        QStringLiteral("21 Diğer Ücretsiz İzin"), QStringLiteral("22 5434 SK EK 76,GM 192") };
    return reasons;
}

// Any value not matched below, Salary's "1" included, and also an empty or unknown kind, is shown
// as "MAAŞ".
QString payrollKindName(const QString& tur)
{
    if (tur == payroll_kind::Difference)
        return QStringLiteral("FARK");
    if (tur == payroll_kind::Bonus)
        return QStringLiteral("İKRAMİYE");
    if (tur == payroll_kind::Overtime)
        return QStringLiteral("MESAİ");
    if (tur == payroll_kind::Education)
        return QStringLiteral("EĞİTİM YARDIMI");
    return QStringLiteral("MAAŞ");
}

// The rows are returned whatever happened; a caller that passes error gets the reader's error text
// in it, so it must check that text rather than rely on an empty vector.
std::vector<db::CodeName> codeList(const QSqlDatabase& database, db::CodeList list, QString* error)
{
    db::Error e;
    std::vector<db::CodeName> rows = db::ReferenceRows(database).codeList(list, e);
    if (error)
        *error = e.text();
    return rows;
}

} // namespace services
