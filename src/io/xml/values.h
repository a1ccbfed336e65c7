// The text of XML values: trimming, names without case, numbers with a radix letter, the five entities, and
// the references that stand for what XML cannot hold.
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

// The same for a zero-ended text, which it need not measure first: a document holds a name for every value.
constexpr bool EqualCaseless(const char* text, std::string_view name) {
  for (const char c : name) {
    if (*text != c && LowerCase(*text) != LowerCase(c)) return false;
    ++text;
  }
  return *text == '\0';
}

// A zero-ended text as a view. Nearly all of a document's are a few bytes long, which this loop measures in
// less time than a call to strlen takes.
inline std::string_view ViewOf(const char* text) {
  constexpr size_t kShort = 32;
  size_t size = 0;
  while (size < kShort && text[size] != '\0') ++size;
  if (size == kShort) size += std::char_traits<char>::length(text + size);
  return {text, size};
}

// Without the blanks and control characters at either end.
constexpr std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Decimal; after "x" hexadecimal, after "o" octal, and after "d" by C's prefixes.
std::optional<uint32_t> AnnXmlParseUInt(std::string_view text);

// XML 1.0 holds neither most control characters, U+FFFE, U+FFFF nor lone surrogates, not even as character
// references. Each such code unit U is written as a reference to U+F0000 + U, a private-use character that
// other programs read without complaint, and only a reference of that range is read back as the code unit:
// the character itself, written as UTF-8, reads as itself, and so does an ampersand written as "&amp;".

// UTF-8 with the five entities and those references.
std::string AnnXmlEscape(std::wstring_view text);
std::wstring AnnXmlUnescape(std::string_view text, uint32_t version = kCurrentVersion);
// For bytes that are mostly UTF-8, such as rich text: those that are not stay as they are.
std::string AnnXmlUnescapeBytes(std::string_view text, uint32_t version);

// For what is kept as bytes, such as lock keys: UTF-8 in which a lone surrogate takes the three bytes of its
// value. The reader answers nothing for bytes that are not such UTF-8.
std::string ToUtf8KeepingSurrogates(std::wstring_view text);
std::optional<std::wstring> FromUtf8KeepingSurrogates(std::string_view bytes);

// A value as a parsed file holds it, entities and all, made well-formed in a way that reads the same: for
// copying what an edit keeps.
std::string AnnXmlWellFormed(std::string_view value);

}  // namespace zkann::xml
