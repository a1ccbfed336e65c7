// The selected flag as a property.
#include "core/selection.h"

#include "core/property.h"
#include "geometry/multi_select.h"
#include "geometry/update.h"

namespace zkann {
namespace {

void SelectRestOfGroup(AnnObjectRecord& member, bool selected, uint32_t flags) {
  if ((flags & ANN_FLAG_KEEP_MATRIX) || !member.Parent || !member.Parent->Grouping) return;
  Ignore(AnnSelectObjects(*member.Parent, selected,
                          flags | ANN_FLAG_CHILDREN | ANN_FLAG_NO_CONTAINERS | ANN_FLAG_KEEP_MATRIX),
         kSelectionRefusedStays);
}

Status StoreSelected(AnnObjectRecord& object, bool selected, uint32_t flags) {
  if (selected && (object.IsLocked() || !object.Visible)) return ANN_SUCCESS;
  object.SetSelected(selected);
  AnnUpdateAndInvalidate(object, flags & ANN_FLAG_NO_REDRAW ? Redraw::None : Redraw::Handles);
  SelectRestOfGroup(object, selected, flags);
  return ANN_SUCCESS;
}

}  // namespace

Status AnnSelectObjects(AnnObjectRecord& start, bool selected, uint32_t flags) {
  const Event event{ANN_EVENT_SELECTED, ANN_VALUE_BOOL, {.Number = selected}};
  return AnnWalkProperty(start, kAllTypes, {flags}, start.IsSelected() != selected,
                         [&](AnnObjectRecord& object) -> Status {
                           const bool differs = object.IsSelected() != selected;
                           // A group's first member has brought the others along; going through the group
                           // again for each of them would take quadratic time.
                           if (!differs && &object != &start) return ANN_SUCCESS;
                           return AnnChangeWithEvents(object, event, differs,
                                                      [&] { return StoreSelected(object, selected, flags); });
                         });
}

Status AnnSetSelected(AnnObjectRecord& start, bool selected, uint32_t flags) {
  const FrameBatch batch{start};
  AnnRebuildMultiSelect(start);
  return AnnSelectObjects(start, selected, flags);
}

void AnnDeselectSilently(AnnObjectRecord& object) {
  if (!object.IsSelected()) return;
  object.SetSelected(false);
  AnnRebuildMultiSelect(object);
}

}  // namespace zkann
