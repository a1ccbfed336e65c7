// Finds the encoding of XML text and parses it.
#include "io/xml/parsed_text.h"

#include <new>
#include <string>

#include "io/stored_text.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

constexpr std::string_view kRootEnd = "</ZKANN>";
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_pi | pugi::parse_embed_pcdata;

// From where `text` has `start` to the end of that tag.
std::string_view TagAt(std::string_view text, std::string_view start) {
  text.remove_prefix(std::min(text.find(start), text.size()));
  return text.substr(0, text.find('>'));
}

UINT CodePageOf(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) return CP_UTF8;
  if (text.starts_with(kDeclarationStart) && Contains(TagAt(text, kDeclarationStart), "UTF-8"))
    return CP_UTF8;
  const std::string_view root = TagAt(text, kRootStart);
  return Contains(root, "Locale") ? CodePageOfLanguage(root) : CP_ACP;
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
