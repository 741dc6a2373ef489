#pragma once
// An amount in Turkish words as the payment order writes it: "BinİkiyüzOtuzDört.TL ElliAltı.KR".
// The amount is first rounded to kuruş; words are joined without blanks.
#include "core/money.h"

#include <string>

namespace core {

// 1234,56 -> "BinİkiyüzOtuzDört.TL ElliAltı.KR"; 2.000.000 -> "İkiMilyon.TL"; 0,50 -> ".TL Elli.KR";
// a thousands group worth one reads "Bin" (1.001.250 -> "BirMilyonBinİkiyüzElli.TL"); a negative
// amount reads "Eksi" before the words of its size.
std::string amountInWords(Money amount);

} // namespace core
