/*
 * Static tables that the main window builds its category panel from: the group captions in panel
 * order, and the entries in the order they are added to their groups. Each table is built on its
 * first call and returned by reference for the rest of the program.
 */
#include "ui/shell/menu_table.h"

namespace ui {

const std::vector<QString>& menuGroups()
{
    // Order matters: MenuEntry::group indexes this list, and kExitGroup 5 must stay "ÇIKIŞ".
    static const std::vector<QString> groups { QStringLiteral("PERSONEL İŞLEMLERİ"), QStringLiteral("BORDRO İŞLEMLERİ"),
        QStringLiteral("SİGORTA İŞLEMLERİ"), QStringLiteral("TANIMLAR"), QStringLiteral("DİĞER İŞLEMLER"),
        QStringLiteral("ÇIKIŞ") };
    return groups;
}

const std::vector<MenuEntry>& menuEntries()
{
    // The flags after the form are positional: unit preset, restart, hidden, reload; e.g. e(3,
    // "Genel Tanımlar", "TFRMGENTAN", false, false, false, true) sets only reloadsSettings.
    auto e = [](int group, const char* caption, const char* form, bool unit = false, bool restart = false,
                 bool hidden = false, bool reload = false) {
        // Captions are read as UTF-8 for their Turkish letters; form keys are read as Latin-1.
        return MenuEntry { group, QString::fromUtf8(caption), QString::fromLatin1(form), unit, restart, hidden, reload };
    };
    // "Dört Aylık Bildirge" is hidden and never reaches the panel; "Dosya Kontrol" and "Kesinti
    // Listesi" have no form and show disabled; "İkramiye Bordrosu" and "Listeler" clear BASLADI.
    static const std::vector<MenuEntry> entries {
        e(0, "Sicil Bilgileri", "TFRMSICIL"),
        e(0, "Maaş Bilgileri", "TFRMPER", true),
        e(0, "Maaş Bilgileri (Arşiv)", "TFRMARSIV"),
        e(0, "İzin Bilgileri", "TFRMIZIN"),
        e(0, "Personel Bildirimi", "TFRMBILDIRIM"),
        e(0, "Fazla Mesai Bilgileri", "TFRMFMBIL", true),
        e(0, "İkramiye Bilgileri", "TFRMIKRAM", true),
        e(0, "Maaş Farkı Bilgileri", "TFRMFARKBIL", true),
        e(0, "Personel Detay", "TFRMPERDETAY"),
        e(1, "Maaş Bordrosu", "TFRMMBOR", true),
        e(1, "Fark Bordrosu", "TFRMFARKBOR", true),
        e(1, "Fazla Mesai Bordrosu", "TFRMFMBOR", true),
        e(1, "İkramiye Bordrosu", "TFRMIKBOR", true, true),
        e(1, "A.G.İndirimi Bordrosu", "TFRMASGIND", true),
        e(1, "Eğitim Yardımı Bordrosu", "TFRMYRDMBOR", true),
        e(1, "Dosya Oluşturma", "TFRMBNLIST"),
        e(1, "Listeler", "TFRMLISTE", true, true),
        e(2, "Personel Sigorta Bilgileri", "TFRMSPLST"),
        e(2, "Aylık Sigorta Bildirgesi", "TFRMABILDIRGE"),
        e(2, "Kıdem Tazminatı Hesaplama", "TFRMKIDTAZ"),
        e(2, "Dört Aylık Bildirge", "", false, false, true),
        e(3, "Genel Tanımlar", "TFRMGENTAN", false, false, false, true),
        e(3, "Birim Tanımları", "TFRMKURTAN"),
        e(3, "Hesap Tanımları", "TFRMHESTAN"),
        e(3, "Sendika Tanımları", "TFRMSEN"),
        e(3, "Pozisyon Tanımları", "TFRMPOZTAN"),
        e(3, "Kanuni Oranlar", "TFRMKANTAN"),
        e(3, "Vergi Oranları", "TFRMVERTAN"),
        e(3, "Kullanıcı Tanımları", "TFRMUSERSTAN"),
        e(3, "İşlem İzleme", "TFRMIZLEM"),
        e(3, "Eğitim Yardımı Tutarları", "TFRMEGTTAN"),
        e(3, "Dosya Kontrol", ""),
        e(4, "Askerlik Borçlanması", "TFRMASKBOR"),
        e(4, "Bize Yazın", "TFRMMAIL"),
        e(4, "İzin Ücreti Hesaplama", "TFRMIZINTUT"),
        e(4, "Yevmiye Listesi", "TFRMYEVLIST"),
        e(4, "Kesinti Listesi", ""),
        e(4, "Veritabanı Yedeği", "TFRMYEDEK"),
    };
    return entries;
}

} // namespace ui
