/*
 * Maps each Warning to the program's fixed Turkish message for the caller to show.
 */
#include "engine/warnings.h"

namespace engine {

std::string_view warningText(Warning w)
{
    switch (w) {
    case Warning::NoLegalRates:
        return "LÜTFEN KANUNİ ORANLARI GİRİNİZ...";
    case Warning::NoTaxRates:
        return "DİKKAT! Vergi oranları girilmemiş, gelir ve damga vergisi hesaplanmayacaktır.. Oranlar TANIMLAR > Vergi Oranları "
               "ekranında girilir.";
    case Warning::AboveTopBracket:
        return "DİKKAT! Vergi matrahı 4. dilimin üst sınırını aşıyor, aşan kısım 4. dilim oranıyla hesaplandı..";
    case Warning::NoHoursPerDay:
        return "DİKKAT! Günlük çalışma saati tanımlı değil, saatlik fazla mesai hesaplanamadı.. Saat TANIMLAR > Genel Tanımlar > "
               "Varsayılanlar sayfasında \"Mesai Günlük Saat Hesabı\" alanına yazılır.";
    case Warning::NoWorkingDays:
        return "DİKKAT! Çalışma günü girilmemiş, brüt ücret hesaplanamadı..";
    }
    // Reached only for a value outside the enumerators, which gives an empty text.
    return {};
}

} // namespace engine
