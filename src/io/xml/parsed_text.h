// XML text of any encoding, parsed. Values keep their entities and line ends: the readers see to those.
#pragma once

#include <windows.h>

#include <pugixml.hpp>
#include <string_view>

#include "platform/kernel/bytes.h"

namespace zkann::xml {

inline constexpr std::string_view kRootName = "ZKANN";
inline constexpr std::string_view kRootStart = "<ZKANN";
inline constexpr std::string_view kDeclarationStart = "<?xml";
inline constexpr std::string_view kUtf8Name = "UTF-8";
// Entities and line ends stay as the bytes have them, for the readers to see to; everything that an edit must
// copy is kept.
inline constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_declaration |
                                          pugi::parse_doctype | pugi::parse_pi | pugi::parse_embed_pcdata;

class ParsedText {
 public:
  // The text ends at the first zero byte. Text that does not parse gives a tree without nodes.
  explicit ParsedText(ByteView data);

  pugi::xml_node Top() const { return tree_; }
  // The first element of exactly that name, at any depth.
  pugi::xml_node Find(std::string_view name) const;
  // Of the bytes; the nodes hold UTF-8.
  UINT CodePage() const { return codePage_; }

 private:
  bool Parse(std::string_view text);

  pugi::xml_document tree_;
  UINT codePage_;
};

}  // namespace zkann::xml
