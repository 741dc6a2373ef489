#pragma once
// Checks and builders for Turkish identity numbers and IBANs.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Eleven digits, no leading zero, both check digits right.
bool tcknValid(std::string_view tckn);
// Completes nine leading digits (first not zero) with the two check digits.
std::string tcknComplete(std::string_view firstNine);

// Country code, two check digits, then the account; mod 97 of the rearranged number must be 1.
bool ibanValid(std::string_view iban);
// Builds a valid IBAN from a country code and the basic bank account number (digits and capitals).
std::string ibanFromBban(std::string_view country, std::string_view bban);

} // namespace core
