// Finds the encoding of XML text and parses it.
#include "io/xml/parsed_text.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "io/stored_text.h"
#include "io/xml/values.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

constexpr std::string_view kRootEnd = "</ZKANN>";
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kQuotes = "\"'";

// From where `text` has `start` to the end of that tag.
std::string_view TagAt(std::string_view text, std::string_view start) {
  text.remove_prefix(std::min(text.find(start), text.size()));
  return text.substr(0, text.find('>'));
}

// The value of the declaration's encoding; nothing without a declaration or without that attribute.
std::optional<std::string_view> DeclaredEncoding(std::string_view text) {
  constexpr std::string_view kEncoding = "encoding";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  if (!text.starts_with(kDeclarationStart)) return std::nullopt;
  std::string_view rest = TagAt(text, kDeclarationStart);
  rest.remove_prefix(std::min(rest.find(kEncoding), rest.size()));
  if (rest.empty()) return std::nullopt;
  rest.remove_prefix(std::min(rest.find_first_of(kQuotes), rest.size()));
  if (rest.empty()) return std::nullopt;
  const size_t end = rest.find(rest.front(), 1);
  return end == rest.npos ? std::nullopt : std::optional{Trimmed(rest.substr(1, end - 1))};
}

bool IsAscii(std::string_view text) {
  constexpr uint8_t kFirstNonAscii = 0x80;
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < kFirstNonAscii; });
}

// XML's default is UTF-8. Older versions wrote 8-bit text with neither mark nor declaration, which is seldom
// valid UTF-8 unless it is plain ASCII; and plain ASCII is read as before, since the bytes of keys and user
// names inside it are not checked here.
bool IsUnmarkedUtf8(std::string_view text) {
  const size_t rootEnd = text.find(kRootEnd);
  if (rootEnd != text.npos) text = text.substr(0, rootEnd);
  return !IsAscii(text) && ToWideStrictly(text, CP_UTF8).has_value();
}

UINT CodePageOf(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) return CP_UTF8;
  const std::optional<std::string_view> encoding = DeclaredEncoding(text);
  if (encoding && EqualCaseless(*encoding, kUtf8Name)) return CP_UTF8;
  const std::string_view root = TagAt(text, kRootStart);
  if (Contains(root, "Locale")) return CodePageOfLanguage(root);
  return !encoding && IsUnmarkedUtf8(text) ? CP_UTF8 : CP_ACP;
}

// So that the parser's memory is tracked like the library's own.
void* Allocate(size_t size) { return operator new(size, std::nothrow); }
void Free(void* block) { operator delete(block); }

}  // namespace

ParsedText::ParsedText(ByteView data) {
  pugi::set_memory_management_functions(Allocate, Free);
  std::string_view text = UpToZero(AsText(data));
  codePage_ = CodePageOf(text);
  std::string converted;
  if (codePage_ != CP_UTF8) text = converted = ToUtf8(ToWide(text, codePage_));
  if (Parse(text)) return;

  // A host may keep data of its own behind a document, and need not say where that begins.
  const size_t rootEnd = text.find(kRootEnd);
  if (rootEnd == text.npos || !Parse(text.substr(0, rootEnd + kRootEnd.size()))) tree_.reset();
}

bool ParsedText::Parse(std::string_view text) {
  const pugi::xml_parse_result result =
      tree_.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
  return result;
}

pugi::xml_node ParsedText::Find(std::string_view name) const {
  return tree_.find_node(
      [name](pugi::xml_node node) { return node.type() == pugi::node_element && node.name() == name; });
}

}  // namespace zkann::xml
