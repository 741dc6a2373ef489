#pragma once
// Windows-1254 (Turkish), the character set of the payroll database and of the files older programs
// write: our own table, so that neither a missing codec nor a locale decides what a byte means.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The character of a byte; U+FFFD for the seven bytes the code page leaves undefined.
char32_t fromWindows1254(unsigned char byte);
// The byte of a character; none when the code page cannot hold it.
std::optional<unsigned char> toWindows1254(char32_t character);
// Whether every character of the text has a byte.
bool fitsWindows1254(std::u32string_view text);
// Decodes a whole text.
std::u32string decodeWindows1254(std::string_view bytes);

} // namespace core
