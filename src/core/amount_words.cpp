/*
 * Spells an amount in Turkish words. It rounds to kuruş, splits the result into lira and kuruş,
 * and builds the lira from three-digit groups followed by "Milyar", "Milyon" or "Bin". A negative
 * amount first gets "Eksi" and is then spelled by its size.
 */
#include "core/amount_words.h"

namespace core {

namespace {

    const char* const hundreds[] = { "", "Yüz", "İkiyüz", "Üçyüz", "Dörtyüz", "Beşyüz", "Altıyüz", "Yediyüz", "Sekizyüz",
        "Dokuzyüz" };
    const char* const tens[] = { "", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan" };
    const char* const ones[] = { "", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz" };

    // Reads a value from 0 to 999 as hundreds, tens and ones words, any of which may be empty; 345
    // gives "Üçyüz" + "Kırk" + "Beş".
    std::string group(std::int64_t n) // 0 .. 999
    {
        return std::string(hundreds[n / 100]) + tens[n / 10 % 10] + ones[n % 10];
    }

    // Whole lira in words; above 999 milyar the milyar count is read as a number of its own.
    std::string whole(std::int64_t n)
    {
        std::string words;
        // Recursion spells the milyar count as a whole number of its own, so 2.000.000.000.000
        // gives "İkiBin" + "Milyar".
        if (const std::int64_t milyar = n / 1'000'000'000; milyar > 0)
            words += whole(milyar) + "Milyar";
        if (const std::int64_t milyon = n / 1'000'000 % 1000; milyon > 0)
            words += group(milyon) + "Milyon";
        if (const std::int64_t bin = n / 1000 % 1000; bin > 0)
            words += (bin == 1 ? std::string() : group(bin)) + "Bin";
        return words + group(n % 1000);
    }

} // namespace

std::string amountInWords(Money amount)
{
    const Money rounded = YUVARLA1(amount);
    // Money units are ten-thousandths of a lira, so dividing by 100 gives kuruş: 1234,56 is
    // 12345600 units, 123456 kuruş, 1234 lira and 56 kuruş.
    std::int64_t kurus = rounded.units() / 100;
    std::string sign;
    if (kurus < 0) {
        sign = "Eksi";
        kurus = -kurus;
    }
    const std::string lira = whole(kurus / 100);
    const std::int64_t k = kurus % 100;
    const std::string kr = std::string(tens[k / 10]) + ones[k % 10];
    // Zero kuruş leaves kr empty and drops the kuruş part; zero lira leaves the lira words empty,
    // so 0,50 reads ".TL Elli.KR".
    return sign + lira + (kr.empty() ? ".TL" : ".TL " + kr + ".KR");
}

} // namespace core
