// A tree to and from the elements of a page.
#include "io/xml/page.h"

#include "io/tree_builder.h"
#include "io/xml/field.h"
#include "io/xml/object_element.h"

namespace zkann::xml {
namespace {

// A Block stands beside its container's Object element, as the next sibling and not inside it, so
// WriteTree and ReadObjectList pair the two by order alone.
constexpr std::string_view kBlockName = "Block";

bool HasMoreThanContainers(const AnnObjectRecord& top) {
  for (const AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) {
    if (!object->IsContainer()) return true;
  }
  return false;
}

// A container without a parent passes even when it is empty. An inner one that is not itself
// selected still passes when a selected mark lies somewhere below it, as that mark needs its
// container.
bool IsWritten(const AnnObjectRecord& object, const SaveFilter& filter) {
  if (!object.IsContainer()) return filter.Passes(object);
  return !object.Parent || AnnTreeHasObjects(object, filter.SelectedOnly);
}

void WriteTree(Writer& out, const AnnObjectRecord& object, const SaveFilter& filter, bool keepExtended,
               size_t depth) {
  if (!IsWritten(object, filter)) return;
  AnnXmlWriteObject(out, object, keepExtended);
  if (!object.FirstChild) return;
  // The top has depth 0, so an object at depth kMaxNesting is still written, but its having
  // children fails the writer instead of dropping them silently.
  if (depth == kMaxNesting) return out.Fail();
  out.Open(kBlockName);
  for (const AnnObjectRecord* child = object.FirstChild; child; child = child->NextSibling) {
    WriteTree(out, *child, filter.Inside(object), keepExtended, depth + 1);
  }
  out.Close(kBlockName);
}

Status ReadObjectList(pugi::xml_node list, UINT codePage, TreeBuilder& tree) {
  bool skipping = false;
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
    if (IsElement(child, kObjectName)) {
      ObjectPtr object;
      const Status status = AnnXmlCreateObject(child, codePage, tree.InBlock(), object);
      // Set anew by each Object, so that an unknown container takes its own Block with it and no
      // other: of unknown Object, Block, known Object, Block, only the first Block is passed over.
      skipping = status == ANN_ERR_UNKNOWN_TYPE;
      if (skipping) continue;
      if (Failed(status)) return status;
      tree.Add(std::move(object));
    } else if (IsElement(child, kBlockName) && !skipping) {
      if (!tree.OpenBlock()) return ANN_ERR_INVALID_PARAMETER;
      if (const Status status = ReadObjectList(child, codePage, tree); Failed(status)) return status;
      tree.CloseBlock();
    }
  }
  return ANN_SUCCESS;
}

}  // namespace

bool AnnTreeHasObjects(const AnnObjectRecord& top, bool selectedOnly) {
  if (!selectedOnly) return HasMoreThanContainers(top);
  for (const AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) {
    // The inner walk starts at the selected object itself, so a selected mark is enough, while a
    // selected container counts only with a mark inside.
    if (object->IsSelected() && HasMoreThanContainers(*object)) return true;
  }
  return false;
}

// Each object's element takes a kilobyte or two, and growing a block of megabytes takes new memory and a copy
// each time. What is reserved beyond what is written costs no more than its addresses.
void ReserveForObjects(Writer& out, const AnnObjectRecord& top) {
  constexpr size_t kBytesPerObject = 2048;
  size_t count = 0;
  for (const AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) ++count;
  out.Reserve(count * kBytesPerObject);
}

void AnnXmlWritePage(Writer& out, const AnnObjectRecord& object, const SaveRequest& request) {
  ReserveForObjects(out, object);
  // A single object needs its container to be placed by.
  const bool inItsContainer = object.Parent && !object.IsContainer();
  out.Open(kPageName);
  if (inItsContainer) {
    // The parent is written without asking the filter. If the filter then refuses the object, the
    // Block after the parent stays empty.
    AnnXmlWriteObject(out, *object.Parent, request.KeepExtended);
    out.Open(kBlockName);
  }
  WriteTree(out, object, request.Filter, request.KeepExtended, 0);
  if (inItsContainer) out.Close(kBlockName);
  out.Close(kPageName);
}

Status AnnXmlLoadPage(pugi::xml_node page, UINT codePage, ObjectPtr& root) {
  TreeBuilder tree;
  // The tree is local, so a fault halfway drops what was built and leaves `root` untouched.
  if (const Status status = ReadObjectList(page, codePage, tree); Failed(status)) return status;
  root = std::move(tree).Finish();
  return ANN_SUCCESS;
}

}  // namespace zkann::xml
