// The selected objects of a subtree.
#include "geometry/selection.h"

#include "geometry/pixels.h"
#include "model/object.h"

namespace zkann {
namespace {

// Walks a subtree from its top with NextInSubtree and hands over the selected objects, for all
// three functions here. The number still to find is read once and alone ends the loop, so
// SelectedCount must agree with the IsSelected flags beneath the top, and the visitor must leave
// both unchanged.
template <typename Record, typename Visit>
void VisitSelected(Record& top, const Visit& visit) {
  size_t left = top.SelectedCount();
  for (Record* object = &top; left > 0; object = NextInSubtree(*object, top)) {
    if (!object->IsSelected()) continue;
    visit(*object);
    --left;
  }
}

}  // namespace

void ForEachSelected(const AnnObjectRecord& top, FunctionRef<void(const AnnObjectRecord&)> visit) {
  VisitSelected(top, visit);
}

std::vector<AnnObjectRecord*> AnnCollectSelected(AnnObjectRecord& top) {
  std::vector<AnnObjectRecord*> selected;
  selected.reserve(top.SelectedCount());
  VisitSelected(top, [&](AnnObjectRecord& object) { selected.push_back(&object); });
  return selected;
}

RECT AnnUnionSelectedRects(const AnnObjectRecord& top) {
  // With nothing selected, this zero rectangle is the answer.
  RECT bounds{};
  VisitSelected(top, [&](const AnnObjectRecord& object) { bounds = Union(bounds, object.DeviceBounds); });
  return bounds;
}

}  // namespace zkann
