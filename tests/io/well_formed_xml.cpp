// Checks the structure with pugixml, and what pugixml lets pass with a scan of the characters and references.
#include "io/well_formed_xml.h"

#include <charconv>
#include <optional>
#include <pugixml.hpp>

namespace zkann::test {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The Char production of XML 1.0.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The next character of strict UTF-8: no overlong forms, no surrogates.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
  // The caller must not pass an empty view, as the first byte is read unasked. Leads 0xC0 and 0xC1
  // could only begin overlong forms and 0xF5 upward only values past 0x10FFFF, so all of these get
  // size 0, as does a stray trail byte.
  const auto lead = static_cast<uint8_t>(text[0]);
  const int size = lead < 0x80                   ? 1
                   : lead >= 0xC2 && lead < 0xE0 ? 2
                   : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                 : 0;
  if (size == 0 || text.size() < static_cast<size_t>(size)) return std::nullopt;
  // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  char32_t c = size == 1 ? lead : lead & (0x7F >> size);
  for (int i = 1; i < size; ++i) {
    const auto trail = static_cast<uint8_t>(text[i]);
    if ((trail & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (trail & 0x3F);
  }
  // Indexed by the size. E0 80 80 passes the lead and trail tests but decodes to 0, below the
  // 0x800 that three bytes must reach.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[size] || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // The view moves on only after success, so a failure leaves it at the bad character.
  text.remove_prefix(size);
  return c;
}

// `text` starts with an ampersand; false unless a predefined entity or a reference to a Char follows.
bool IsReference(std::string_view text) {
  for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
    if (text.starts_with(entity)) return true;
  }
  const bool hex = text.starts_with("&#x");
  if (!hex && !text.starts_with("&#")) return false;
  text.remove_prefix(hex ? 3 : 2);
  uint32_t value = 0;
  // from_chars takes no sign, blank or prefix and reports a value too large for 32 bits, so "&#;",
  // "&#-1;" and an overflowing number all fail. For "&#xF0001;" it stops at the semicolon, which
  // must lie inside the text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
  return error == std::errc{} && end != text.data() && end != text.data() + text.size() && *end == ';' &&
         IsXmlChar(value);
}

// `rest` must be a suffix of `document`, since the offset is the difference of the lengths; a byte
// order mark counts.
std::string Where(std::string_view document, std::string_view rest) {
  return " at byte " + std::to_string(document.size() - rest.size());
}

}  // namespace

std::string XmlFaultIn(std::string_view document) {
  pugi::xml_document tree;
  const pugi::xml_parse_result parsed = tree.load_buffer(
      document.data(), document.size(),
      pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_doctype,
      pugi::encoding_utf8);
  if (!parsed)
    return std::string("pugixml: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
  if (!tree.document_element()) return "no root element";

  std::string_view rest = document.starts_with(kBom) ? document.substr(kBom.size()) : document;
  // Ampersands are free inside comments, so the flag only switches off the reference test; the
  // bytes there must still be UTF-8 and allowed characters.
  for (bool inComment = false; !rest.empty();) {
    if (!inComment && rest.starts_with("<!--")) inComment = true;
    if (inComment && rest.starts_with("-->")) inComment = false;
    if (!inComment && rest.front() == '&' && !IsReference(rest))
      return "a bare ampersand" + Where(document, rest);
    // TakeUtf8 moves `rest` past the character, so this copy keeps the offset of its first byte
    // for the second message.
    const std::string_view before = rest;
    const std::optional<char32_t> c = TakeUtf8(rest);
    if (!c) return "not UTF-8" + Where(document, before);
    if (!IsXmlChar(*c)) return "a character that XML cannot hold" + Where(document, before);
  }
  return {};
}

}  // namespace zkann::test
