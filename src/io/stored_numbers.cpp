// Numbers in stored text.
#include "io/stored_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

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

int TakeRadixPrefix(std::string_view& text, int radix) {
  if (radix != kHexadecimal && radix != kRadixByPrefix) return radix;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    return kHexadecimal;
  }
  if (radix == kHexadecimal) return radix;
  return text.starts_with('0') ? kOctal : kDecimal;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is one to `most` decimal digits and nothing else.
bool IsPlainDigits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most && std::ranges::all_of(text, IsDigit);
}

uint64_t PlainValue(std::string_view text) {
  uint64_t value = 0;
  for (const char digit : text) value = value * kDecimal + static_cast<uint64_t>(digit - '0');
  return value;
}

constexpr int kNoHexDigit = -1;
constexpr int kFirstLetterDigit = 10;

constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  const char lower = static_cast<char>(c | ('a' - 'A'));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + kFirstLetterDigit : kNoHexDigit;
}

// Colours: one to eight hexadecimal digits and nothing else, which cannot overflow.
std::optional<uint32_t> PlainHexadecimal(std::string_view text) {
  constexpr size_t kMostDigits = 8;
  constexpr int kDigitBits = 4;
  if (text.empty() || text.size() > kMostDigits) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit == kNoHexDigit) return std::nullopt;
    value = value << kDigitBits | static_cast<uint32_t>(digit);
  }
  return value;
}

// Nearly every number that stored data holds is a few plain digits, with perhaps a minus and a few decimals,
// which need none of the general reading. An integer below 10^15 and a power of ten up to 10^15 are both
// exact doubles, so their quotient is the correctly rounded number, as from_chars gives it.
constexpr size_t kPlainUnsignedDigits = 9;  // Below 2^32.
constexpr size_t kExactDigits = 15;
constexpr std::array<double, kExactDigits + 1> kExactPowersOfTen = [] {
  std::array<double, kExactDigits + 1> powers{};
  double power = 1;
  for (double& each : powers) {
    each = power;
    power *= kDecimal;
  }
  return powers;
}();

std::optional<double> PlainReal(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == text.npos ? std::string_view{} : text.substr(point + 1);
  if (!IsPlainDigits(whole, kExactDigits) || (point != text.npos && !IsPlainDigits(decimals, kExactDigits)) ||
      whole.size() + decimals.size() > kExactDigits) {
    return std::nullopt;
  }
  const double value =
      static_cast<double>(PlainValue(whole) * static_cast<uint64_t>(kExactPowersOfTen[decimals.size()]) +
                          PlainValue(decimals)) /
      kExactPowersOfTen[decimals.size()];
  return negative ? -value : value;
}

}  // namespace

std::optional<uint32_t> ParseUnsigned(std::string_view text, int radix) {
  if (radix == kDecimal && IsPlainDigits(text, kPlainUnsignedDigits)) {
    return static_cast<uint32_t>(PlainValue(text));
  }
  if (radix == kHexadecimal) {
    if (const std::optional<uint32_t> plain = PlainHexadecimal(text)) return plain;
  }
  const bool negative = TakeSign(text);
  radix = TakeRadixPrefix(text, radix);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) return std::numeric_limits<uint32_t>::max();
  return negative ? 0 - value : value;
}

std::optional<double> ParseReal(std::string_view text) {
  if (const std::optional<double> plain = PlainReal(text)) return plain;
  const bool negative = TakeSign(text);
  if (text.empty() || text.starts_with('-')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  // Too small a number is zero.
  if (error != std::errc{} && !Contains(text, "-")) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace zkann
