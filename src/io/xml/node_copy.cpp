// Copies parsed nodes to a writer.
#include "io/xml/node_copy.h"

#include <string>

#include "io/stored_text.h"
#include "io/xml/values.h"
#include "platform/kernel/function_ref.h"

namespace zkann::xml {
namespace {

// An attribute value kept as it stood in the file cannot hold the quote that enclosed it, so one
// with a double quote in it can go between single quotes.
char QuoteFor(std::string_view value) { return Contains(value, "\"") ? '\'' : '"'; }

// The exchange clears `changed` at its first match, so it is visited once: in place of the old
// attribute, under its own spelling of the name, or at the end if no name matched.
void ForEachAttribute(pugi::xml_node node, const NamedValue* changed,
                      FunctionRef<void(const NamedValue&)> visit) {
  for (const pugi::xml_attribute attribute : node.attributes()) {
    const bool isChanged = changed && EqualCaseless(attribute.name(), changed->Name);
    visit(isChanged ? *std::exchange(changed, nullptr) : NamedValue{attribute.name(), attribute.value()});
  }
  if (changed) visit(*changed);
}

// Declarations fall to the default and are dropped; CopyDeclaration writes them instead.
void CopyStart(Writer& out, pugi::xml_node node) {
  switch (node.type()) {
    case pugi::node_element: return CopyStartTag(out, node);
    case pugi::node_pcdata: return out.Line({AnnXmlWellFormed(Trimmed(node.value()))});
    case pugi::node_cdata: return out.Line({"<![CDATA[", AnnXmlWellFormed(node.value()), "]]>"});
    case pugi::node_comment: return out.Line({"<!--", AnnXmlWellFormed(node.value()), "-->"});
    case pugi::node_pi: return out.Line({"<?", node.name(), " ", AnnXmlWellFormed(node.value()), "?>"});
    case pugi::node_doctype: return out.Line({"<!DOCTYPE ", AnnXmlWellFormed(node.value()), ">"});
    default: return;
  }
}

void CopyEnd(Writer& out, pugi::xml_node node) {
  if (node.type() == pugi::node_element) out.Close(node.name());
}

}  // namespace

void WriteAttribute(Writer& out, const NamedValue& attribute) {
  out.OpenAttribute(attribute.Name, QuoteFor(attribute.Value));
  out.Verbatim(AnnXmlWellFormed(attribute.Value));
  out.CloseAttribute();
}

void CopyDeclaration(Writer& out, pugi::xml_node declaration, const NamedValue& changed) {
  out.Line({"<?xml"});
  ForEachAttribute(declaration, &changed, [&](const NamedValue& attribute) {
    const std::string quote(1, QuoteFor(attribute.Value));
    out.Verbatim(" " + std::string{attribute.Name} + "=" + quote + AnnXmlWellFormed(attribute.Value) + quote);
  });
  out.Verbatim("?>");
}

void CopyStartTag(Writer& out, pugi::xml_node element, const NamedValue* changed) {
  out.Open(element.name());
  ForEachAttribute(element, changed, [&](const NamedValue& attribute) { WriteAttribute(out, attribute); });
  // An element has a value of its own only when pugixml was told to embed the first text in it;
  // otherwise the text is a child node.
  const std::string_view text = element.value();
  if (text.empty()) return;
  // Beside children the text gets a line of its own, so the space around it does not count. Alone
  // it is the element's whole content and is kept to the last space.
  element.first_child() ? out.Line({AnnXmlWellFormed(Trimmed(text))}) : out.Verbatim(AnnXmlWellFormed(text));
}

// Walks with a loop instead of recursion, so deep nesting does not use up the stack. For A holding
// B and C it starts A, starts and ends B, starts and ends C, then climbs and ends A.
void CopyNode(Writer& out, pugi::xml_node top) {
  for (pugi::xml_node node = top;;) {
    CopyStart(out, node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    // Ends each node that has no sibling left to visit. The test for `top` comes first, so the
    // siblings of `top` itself are not copied.
    for (CopyEnd(out, node); node != top && !node.next_sibling(); CopyEnd(out, node)) node = node.parent();
    if (node == top) return;
    node = node.next_sibling();
  }
}

}  // namespace zkann::xml
