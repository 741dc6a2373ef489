/*
 * Loads a user's rights into rows keyed by codes held as decimal text, finds a code's two flags
 * among them, records the found flags on the session, and maps right codes and E/H flags to
 * display text.
 */
#include "services/shell/rights.h"

#include "services/shell/users.h"

namespace services {

std::vector<RightRow> RIGHTSAKTAR(const QSqlDatabase& database, int hno, QString* error)
{
    // The lookup keeps the code as decimal text, as the rights checks compare it.
    std::vector<RightRow> rows;
    for (const UserRight& r : userRights(database, hno, error))
        rows.push_back({ QString::number(r.kod), r.g, r.k });
    return rows;
}

RightsLookup HAKBUL(const std::vector<RightRow>& rights, const QString& code)
{
    // The first row with an equal code wins; when there is none, the default RightsLookup is
    // returned.
    for (const RightRow& r : rights)
        if (r.code == code)
            return { r.g, r.k };
    return {};
}

RightsLookup lookupRight(Session& session, const QString& code)
{
    const RightsLookup r = HAKBUL(session.rights, code);
    // The session's g and k are overwritten on every lookup, with the default values when the code
    // is absent.
    session.g = r.g;
    session.k = r.k;
    return r;
}

QString rightText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Personel Bilgileri");
    case 2: return QStringLiteral("Detay Bilgileri");
    case 3: return QStringLiteral("Kesintiler");
    case 4: return QStringLiteral("Matralar");
    case 5: return QStringLiteral("Puantaj Girişleri");
    case 6: return QStringLiteral("Fazla Mesai Bilgileri");
    case 7: return QStringLiteral("İkramiye Bilgileri");
    case 11: return QStringLiteral("Maaş Bordrosu");
    case 12: return QStringLiteral("Fazla Mesai Bordrosu");
    case 13: return QStringLiteral("İkramiye Bordrosu");
    case 14: return QStringLiteral("Vergi İade Bordrosu");
    case 15: return QStringLiteral("Maaş Listeleri");
    case 31: return QStringLiteral("Kurum Tanımları");
    case 32: return QStringLiteral("Kanuni Oranlar");
    case 33: return QStringLiteral("Vergi Oranları");
    case 34: return QStringLiteral("Pozisyon-Birim-Özel Kesinti Tan.");
    case 35: return QStringLiteral("Kullanıcı Tanımları");
    case 36: return QStringLiteral("Personel Detay");
    case 37: return QStringLiteral("Askerlik Borçlanması");
    case 38: return QStringLiteral("Yevmiye Listesi");
    case 39: return QStringLiteral("Eğitim Yardımı Bordrosu");
    case 40: return QStringLiteral("Eğitim Yardımı Tutarları");
    // Codes between the listed ones, such as 8 or 20, have no caption and give an empty text.
    default: return {};
    }
}

QString rightFlagText(const QString& flag)
{
    if (flag == QLatin1String("E"))
        return QStringLiteral("EVET");
    if (flag == QLatin1String("H"))
        return QStringLiteral("HAYIR");
    // Anything but "E" or "H", lower case included, gives an empty text.
    return {};
}

} // namespace services
