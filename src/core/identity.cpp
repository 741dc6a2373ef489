/*
 * Checks Turkish identity numbers against their two check digits and completes nine leading digits
 * with them. It also checks IBANs and builds them with the mod-97 rule: the first four characters
 * move to the end, each letter counts as a two-digit number, and a valid IBAN leaves remainder 1.
 * Both check-digit calculations are shared by the checking and the building functions.
 */
#include "core/identity.h"

#include <cctype>

namespace core {

namespace {

    bool allDigits(std::string_view s)
    {
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    }

    int digit(char c) { return c - '0'; }

    // Check digits 10 and 11 of an identity number from its first nine digits.
    std::string checkDigits(std::string_view nine)
    {
        int odd = 0, even = 0;
        for (size_t i = 0; i < 9; ++i)
            (i % 2 == 0 ? odd : even) += digit(nine[i]);
        // Adding 10 and taking the remainder again keeps d10 between 0 and 9 when even exceeds
        // odd*7.
        int d10 = ((odd * 7 - even) % 10 + 10) % 10;
        int d11 = (odd + even + d10) % 10;
        return { static_cast<char>('0' + d10), static_cast<char>('0' + d11) };
    }

    // Remainder mod 97 of the IBAN read as a number after moving the first four characters to the end.
    int ibanRemainder(std::string_view rearranged)
    {
        int rem = 0;
        for (char c : rearranged) {
            if (c >= '0' && c <= '9') {
                rem = (rem * 10 + digit(c)) % 97;
            } else if (c >= 'A' && c <= 'Z') {
                int v = c - 'A' + 10;
                // A letter stands for 10 to 35, which is two decimal digits, so the running
                // remainder shifts by 100 instead of 10.
                rem = (rem * 100 + v) % 97;
            } else {
                // Any other character gives -1, which is never 1, so ibanValid rejects it and
                // ibanFromBban returns an empty string.
                return -1;
            }
        }
        return rem;
    }

} // namespace

bool tcknValid(std::string_view tckn)
{
    if (tckn.size() != 11 || !allDigits(tckn) || tckn[0] == '0')
        return false;
    return checkDigits(tckn.substr(0, 9)) == tckn.substr(9, 2);
}

std::string tcknComplete(std::string_view firstNine)
{
    if (firstNine.size() != 9 || !allDigits(firstNine) || firstNine[0] == '0')
        return {};
    return std::string(firstNine) + checkDigits(firstNine);
}

bool ibanValid(std::string_view iban)
{
    if (iban.size() < 15 || iban.size() > 34)
        return false;
    if (!std::isupper(static_cast<unsigned char>(iban[0])) || !std::isupper(static_cast<unsigned char>(iban[1])))
        return false;
    if (iban.substr(0, 2) == "TR" && iban.size() != 26)
        return false;
    // The remainder is computed over the account followed by the country code and the check
    // digits.
    std::string rearranged = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
    return ibanRemainder(rearranged) == 1;
}

std::string ibanFromBban(std::string_view country, std::string_view bban)
{
    // "00" holds the check digits' place, and 98 minus the remainder then gives the check digits
    // that make the full remainder 1. Since the remainder is 0 to 96, the check value is 2 to 98.
    std::string rearranged = std::string(bban) + std::string(country) + "00";
    int rem = ibanRemainder(rearranged);
    // Either an unknown character or a country code not two characters long gives an empty string.
    if (rem < 0 || country.size() != 2)
        return {};
    int check = 98 - rem;
    std::string out(country);
    out += static_cast<char>('0' + check / 10);
    out += static_cast<char>('0' + check % 10);
    out += bban;
    return out;
}

} // namespace core
