// Numbers in stored text.
#include "io/stored_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "io/plain_numbers.h"
#include "io/stored_text.h"

namespace zkann {
namespace {

// Takes blanks and one sign off the front, and answers whether that was a minus.
bool TakeSign(std::string_view& text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

// By prefix, "0x1F" is read as hexadecimal 31 and "017" as octal 15. The octal zero stays in the
// text, so that a lone "0" still has a digit to read.
int TakeRadixPrefix(std::string_view& text, int radix) {
  if (radix != kHexadecimal && radix != kRadixByPrefix) return radix;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    return kHexadecimal;
  }
  if (radix == kHexadecimal) return radix;
  return text.starts_with('0') ? kOctal : kDecimal;
}

plain::EndsAt EndOf(std::string_view text) { return {text.data() + text.size()}; }

}  // namespace

std::optional<uint32_t> ParseUnsigned(std::string_view text, int radix) {
  if (radix == kDecimal) {
    // A miss here decides nothing: signs, leading blanks and longer numbers go on to the general
    // reading below.
    if (const std::optional<uint32_t> plain = plain::Unsigned(text.data(), EndOf(text))) return plain;
  }
  if (radix == kHexadecimal) {
    if (const std::optional<uint32_t> plain = plain::Hexadecimal(text.data(), EndOf(text))) return plain;
  }
  const bool negative = TakeSign(text);
  radix = TakeRadixPrefix(text, radix);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
  // Empty text needs its own test, since its end is trivially reached and it would pass as 0.
  // Trailing characters are refused before overflow is looked at.
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  // Comes before the sign is applied, so "-4294967296" also gives all bits set, while "-1" gives
  // 4294967295 through the line below.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<uint32_t>::max();
  return negative ? 0 - value : value;
}

std::optional<double> ParseReal(std::string_view text) {
  if (const std::optional<double> plain = plain::Real(text.data(), EndOf(text))) return plain;
  const bool negative = TakeSign(text);
  // from_chars takes a minus of its own for reals, so without this "--5" and "+-5" would be read
  // as numbers.
  if (text.empty() || text.starts_with('-')) return std::nullopt;
  double value = 0;
  // Both "1e-999" and "1e999" come back as out of range. The number's own sign is already off, so
  // a minus still in the text belongs to the exponent and marks the first, which becomes zero; the
  // second is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  // Too small a number is zero.
  if (error != std::errc{} && !Contains(text, "-")) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace zkann
