// Writes parsed nodes out again with their values as they were, for the parts of a document that an edit
// keeps; only what XML cannot hold, which older files may carry, becomes a reference.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "io/xml/writer.h"

namespace zkann::xml {

struct NamedValue {
  std::string_view Name;
  std::string_view Value;
};

void WriteAttribute(Writer& out, const NamedValue& attribute);

// `changed` replaces the attribute of its name, or is added.
void CopyDeclaration(Writer& out, pugi::xml_node declaration, const NamedValue& changed);
// With the text that the element starts with.
void CopyStartTag(Writer& out, pugi::xml_node element, const NamedValue* changed = nullptr);

// With everything inside it, however deep. Declarations are left out.
void CopyNode(Writer& out, pugi::xml_node top);

}  // namespace zkann::xml
