/*
 * Checks core::amountInWords against one table. Lira words end in .TL and kuruş words in .KR. Zero
 * lira leaves nothing before .TL, and a zero kuruş part is left off. A thousands group worth one
 * reads as the group word alone. A negative amount gets a leading word before the rest.
 */
#include "core/amount_words.h"

#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;

TEST(AmountInWords, ReadsLiraAndKurus)
{
    const struct {
        core::Money amount;
        const char* words;
    } cases[] = {
        { 1234.56_tl, "BinİkiyüzOtuzDört.TL ElliAltı.KR" },
        { 2'000'000_tl, "İkiMilyon.TL" },
        { 0.50_tl, ".TL Elli.KR" },
        { 0.05_tl, ".TL Beş.KR" },
        // A thousands group worth one is "Bin", also after millions.
        { 1'001'250_tl, "BirMilyonBinİkiyüzElli.TL" },
        { 1000_tl, "Bin.TL" },
        { 101'000_tl, "YüzBirBin.TL" },
        { 11'000_tl, "OnBirBin.TL" },
        { 1'000'000'001_tl, "BirMilyarBir.TL" },
        { 3'000'000'000'000_tl, "ÜçBinMilyar.TL" },
        { 999'999'999.99_tl, "DokuzyüzDoksanDokuzMilyonDokuzyüzDoksanDokuzBinDokuzyüzDoksanDokuz.TL DoksanDokuz.KR" },
        { 10.10_tl, "On.TL On.KR" },
        // Four-decimal amounts are read at kuruş, halves away from zero.
        { 0.0050_tl, ".TL Bir.KR" },
        { 0.0049_tl, ".TL" },
        { -1234.56_tl, "EksiBinİkiyüzOtuzDört.TL ElliAltı.KR" },
        { -(0.05_tl), "Eksi.TL Beş.KR" },
    };
    // Each failure prints the amount, so Money must stream to an ostream.
    for (const auto& c : cases)
        EXPECT_EQ(core::amountInWords(c.amount), c.words) << c.amount;
}

} // namespace
