// Recognises, writes and edits whole XML documents.
#include "io/xml/document.h"

#include <charconv>
#include <vector>

#include "io/stored_text.h"
#include "io/xml/node_copy.h"
#include "io/xml/page.h"
#include "io/xml/parsed_text.h"
#include "io/xml/values.h"

namespace zkann::xml {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view kComment = "<!--ZORV XML Annotation File-->";
constexpr std::string_view kCommentStart = "<!--";
constexpr NamedValue kVersion{"Version", "16.0"};
constexpr NamedValue kEncoding{"encoding", kUtf8Name};

// Many editors leave the byte-order mark out, and some put it before a document without a declaration.
std::string_view WithoutBom(std::string_view line) {
  return line.starts_with(kUtf8Bom) ? line.substr(kUtf8Bom.size()) : line;
}

// Reads up to the first character that is not a digit: "16.0" gives 16. Text without a leading
// number gives 0, and a root without the attribute counts as kVersionWithPages. The name is
// compared without regard to case.
uint32_t MajorVersion(pugi::xml_node root) {
  const pugi::xml_attribute attribute =
      root.find_attribute([](pugi::xml_attribute each) { return EqualCaseless(each.name(), kVersion.Name); });
  if (!attribute) return kVersionWithPages;
  const std::string_view text = Trimmed(attribute.value());
  uint32_t version = 0;
  std::from_chars(text.data(), text.data() + text.size(), version);
  return version;
}

// The new page takes the old one's place, or goes in front of it, or without either follows the last.
struct PageEdit {
  pugi::xml_node Old;
  bool KeepOld = false;
  AnnObjectRecord* Object = nullptr;
  const SaveRequest* Request = nullptr;
};

// A parsed document that is not changed in place: an edit writes a new text from the old nodes.
// root_ and pages_ are handles into the tree that text_ holds, so text_ must be declared before
// them.
class Document final : public StoredDocument {
 public:
  explicit Document(ByteView data) : text_{data}, root_{text_.Find(kRootName)} {
    for (const pugi::xml_node child : root_.children()) {
      // Other children of the root are not counted as pages, but a rewrite still copies them.
      if (child.type() == pugi::node_element && child.name() == kPageName) pages_.push_back(child);
    }
  }

  uint32_t Format() const override { return ANN_FORMAT_XML; }
  uint32_t Version() const override { return MajorVersion(root_); }
  uint32_t PageCount() const override { return static_cast<uint32_t>(pages_.size()); }

  Status LoadPage(const LoadRequest& request, ObjectPtr& root) const override {
    return AnnXmlLoadPage(PageAt(request.Page), text_.CodePage(), root);
  }

  Status WithoutPage(uint32_t page, Bytes& result) const override {
    // With no Object set, the old page is skipped and nothing takes its place.
    return Rewrite({.Old = PageAt(static_cast<int>(page))}, result);
  }

  Status WithPage(AnnObjectRecord& object, const SaveRequest& request, Bytes& result) const override {
    if (!root_) return ANN_ERR_FILE_FORMAT;
    const bool inserts = request.PageFlags == ANN_SAVE_INSERT_PAGE;
    // With no pages, or with the one page replaced, the document is written anew and nothing else
    // of the old text is kept. Inserting before the one page still goes through Rewrite.
    if (pages_.empty() || (pages_.size() == 1 && request.Page == 1 && !inserts)) {
      return WriteDocument(object, request, result);
    }
    return Rewrite({PageAt(request.Page), inserts, &object, &request}, result);
  }

 private:
  // Page numbers start at 1. One that is not counted gives an empty node, and RewriteRoot then
  // puts a new page after the last.
  pugi::xml_node PageAt(int page) const { return CountsPage(page) ? pages_[page - 1] : pugi::xml_node{}; }

  // The bytes are UTF-8 now whatever they were before, so the declaration must say so.
  void RewriteDeclaration(Writer& out) const {
    const pugi::xml_node declaration =
        text_.Top().find_child([](pugi::xml_node node) { return node.type() == pugi::node_declaration; });
    declaration ? CopyDeclaration(out, declaration, kEncoding) : out.Line({kDeclaration});
  }

  void RewriteRoot(Writer& out, const PageEdit& edit) const {
    const auto writeNewPage = [&] {
      if (edit.Object) AnnXmlWritePage(out, *edit.Object, *edit.Request);
    };
    CopyStartTag(out, root_, &kVersion);
    for (const pugi::xml_node child : root_.children()) {
      // Inserting at page 2 of three gives 1, new, 2, 3; replacing it gives 1, new, 3. An empty
      // Old equals no child, so the new page is written after the loop.
      if (child == edit.Old) writeNewPage();
      if (child != edit.Old || edit.KeepOld) CopyNode(out, child);
    }
    if (!edit.Old) writeNewPage();
    out.Close(kRootName);
  }

  Status Rewrite(const PageEdit& edit, Bytes& result) const {
    // The loop below walks the top nodes and would never meet a root nested deeper. A document
    // without a root stops here too, as an empty node has an empty parent.
    if (root_.parent() != text_.Top()) return ANN_ERR_FILE_FORMAT;
    Writer out;
    RewriteDeclaration(out);
    for (const pugi::xml_node node : text_.Top().children()) {
      node == root_ ? RewriteRoot(out, edit) : CopyNode(out, node);
    }
    if (const Status status = out.Finish(result); Failed(status)) return status;
    // What stood in front of the root may have moved to lines where it hides the root.
    return IsDocument(result) ? ANN_SUCCESS : ANN_ERR_FILE_FORMAT;
  }

  ParsedText text_;
  pugi::xml_node root_;
  std::vector<pugi::xml_node> pages_;
};

void WriteNewDocument(Writer& out, AnnObjectRecord& object, const SaveRequest& request) {
  out.Line({kDeclaration});
  out.Line({kComment});
  out.Open(kRootName);
  WriteAttribute(out, kVersion);
  AnnXmlWritePage(out, object, request);
  out.Close(kRootName);
}

}  // namespace

bool IsDocument(ByteView data) {
  for (std::string_view rest = WithoutBom(AsText(data));;) {
    const std::string_view line = Trimmed(AnnStreamReadToken(rest));
    // Declarations and comments may come before the root; any other line, an empty one too, ends
    // the search with false.
    if (line.starts_with(kRootStart)) return true;
    if (!WithoutBom(line).starts_with(kDeclarationStart) && !line.starts_with(kCommentStart)) return false;
  }
}

// Weaker than IsDocument: the root's start may stand anywhere, even behind other text.
bool MentionsRoot(ByteView data) { return Contains(AsText(data), kRootStart); }

// Does not test for a root: without one the document opens with no pages.
Status Open(ByteView data, DocumentPtr& document) {
  document = std::make_unique<Document>(data);
  return ANN_SUCCESS;
}

Status WriteDocument(AnnObjectRecord& object, const SaveRequest& request, Bytes& result) {
  Writer out;
  WriteNewDocument(out, object, request);
  return out.Finish(result);
}

// Differs from the overload above in its target: the writer fills a GlobalBlock, and the size
// comes back apart from it.
Status WriteDocument(AnnObjectRecord& object, const SaveRequest& request, GlobalBlock& result, size_t& size) {
  Writer out{Into::Block};
  WriteNewDocument(out, object, request);
  return out.Finish(result, size);
}

}  // namespace zkann::xml
