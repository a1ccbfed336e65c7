// Reads numbers as the C run-time's conversions do in the "C" locale, whatever the process's locale is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zkann {

inline constexpr int kOctal = 8;
inline constexpr int kDecimal = 10;
inline constexpr int kHexadecimal = 16;
inline constexpr int kRadixByPrefix = 0;  // "0x" for hexadecimal, "0" for octal.

// Both answer nothing unless the whole text is the number.

// A minus sign gives the two's complement, and too large a number all bits set.
std::optional<uint32_t> ParseUnsigned(std::string_view text, int radix = kDecimal);
// Nothing for a number that is not finite.
std::optional<double> ParseReal(std::string_view text);

}  // namespace zkann
