// The plain forms that nearly every stored number takes, which need none of the general reading. Stored data
// holds hundreds of thousands of them, so each is read in one pass, up to where the text ends: the end of a
// view, or the zero of a zero-ended value, which then need not be measured first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zkann::plain {

struct ZeroEnded {
  bool operator()(const char* c) const { return *c == '\0'; }
};

struct EndsAt {
  const char* End;
  bool operator()(const char* c) const { return c == End; }
};

inline constexpr int kDecimal = 10;
inline constexpr size_t kMostUnsignedDigits = 9;  // Below 2^32.
inline constexpr size_t kMostHexDigits = 8;
// An integer below 10^15 and a power of ten up to 10^15 are both exact doubles, so their quotient is the
// correctly rounded number, as from_chars gives it.
inline constexpr size_t kExactDigits = 15;
inline constexpr std::array<double, kExactDigits + 1> kExactPowersOfTen = [] {
  std::array<double, kExactDigits + 1> powers{};
  double power = 1;
  for (double& each : powers) {
    each = power;
    power *= kDecimal;
  }
  return powers;
}();

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline constexpr int kNoHexDigit = -1;
constexpr int HexDigitValue(char c) {
  constexpr int kFirstLetterDigit = 10;
  if (IsDigit(c)) return c - '0';
  const char lower = static_cast<char>(c | ('a' - 'A'));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + kFirstLetterDigit : kNoHexDigit;
}

// Digits onto `value`, from `c` on; answers where they stop.
template <typename AtEnd>
const char* TakeDigits(const char* c, AtEnd atEnd, uint64_t& value) {
  for (; !atEnd(c) && IsDigit(*c); ++c) value = value * kDecimal + static_cast<uint64_t>(*c - '0');
  return c;
}

// One to nine decimal digits and nothing else.
template <typename AtEnd>
std::optional<uint32_t> Unsigned(const char* text, AtEnd atEnd) {
  uint64_t value = 0;
  const char* const c = TakeDigits(text, atEnd, value);
  const auto count = static_cast<size_t>(c - text);
  if (!atEnd(c) || count == 0 || count > kMostUnsignedDigits) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// One to eight hexadecimal digits and nothing else, which cannot overflow.
template <typename AtEnd>
std::optional<uint32_t> Hexadecimal(const char* text, AtEnd atEnd) {
  constexpr int kDigitBits = 4;
  uint32_t value = 0;
  const char* c = text;
  for (int digit; !atEnd(c) && (digit = HexDigitValue(*c)) != kNoHexDigit; ++c)
    value = value << kDigitBits | static_cast<uint32_t>(digit);
  const auto count = static_cast<size_t>(c - text);
  if (!atEnd(c) || count == 0 || count > kMostHexDigits) return std::nullopt;
  return value;
}

// Digits with perhaps a minus in front and a point between digits, fifteen digits at most.
template <typename AtEnd>
std::optional<double> Real(const char* text, AtEnd atEnd) {
  const bool negative = !atEnd(text) && *text == '-';
  const char* const first = negative ? text + 1 : text;
  uint64_t digits = 0;
  const char* c = TakeDigits(first, atEnd, digits);
  const auto whole = static_cast<size_t>(c - first);
  size_t decimals = 0;
  if (!atEnd(c) && *c == '.') {
    const char* const firstDecimal = c + 1;
    c = TakeDigits(firstDecimal, atEnd, digits);
    decimals = static_cast<size_t>(c - firstDecimal);
    if (decimals == 0) return std::nullopt;
  }
  // Digits past the exact ones may have wrapped around, but are then not taken.
  if (!atEnd(c) || whole == 0 || whole + decimals > kExactDigits) return std::nullopt;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace zkann::plain
