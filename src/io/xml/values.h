// The text of XML values: trimming, names without case, numbers with a radix letter, and the five entities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zkann::xml {

// From this version on, an entity ends in a semicolon.
inline constexpr uint32_t kCurrentVersion = 16;

constexpr char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool StartsWithCaseless(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (text[i] != start[i] && LowerCase(text[i]) != LowerCase(start[i])) return false;
  }
  return true;
}

constexpr bool EqualCaseless(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithCaseless(a, b);
}

// Without the blanks and control characters at either end.
constexpr std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Decimal; after "x" hexadecimal, after "o" octal, and after "d" by C's prefixes.
std::optional<uint32_t> AnnXmlParseUInt(std::string_view text);

std::string AnnXmlEscape(std::string_view text);
std::string AnnXmlUnescape(std::string_view text, uint32_t version = kCurrentVersion);

}  // namespace zkann::xml
