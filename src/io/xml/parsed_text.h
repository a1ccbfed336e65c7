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
