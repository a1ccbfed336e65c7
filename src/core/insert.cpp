// Insertion, removal and the drawing order, with their events and notifications.
#include "core/insert.h"

#include "core/destroy.h"
#include "geometry/multi_select.h"
#include "geometry/update.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {
namespace {

// Moves objects between containers and within their drawing order. An insertion is checked,
// offered to the host as an event, checked again, carried out, finished and then announced. A
// single object goes through MoveObject, the children of a dissolved container through
// AnnMoveChildren; both take objects out with Unlink and put them in with Link. The end of the
// sibling list is the front, so a link without a given place appends.
void GiveHome(AnnObjectRecord& top, HWND window, uint32_t userMode) {
  for (AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) {
    object->Window = window;
    object->UserMode = userMode;
  }
}

void Renumber(AnnObjectRecord& top) {
  for (AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) {
    object->ObjectNumber = NextObjectNumber();
  }
}

// The container is noted and the old area invalidated before the link is cut. The selection is
// rebuilt afterwards, so that the object no longer counts in it.
void Unlink(AnnObjectRecord& object, uint32_t flags) {
  AnnObjectRecord* container = object.Parent;
  if (!(flags & ANN_FLAG_NO_REDRAW)) AnnInvalidateObject(object);
  AnnUnlinkObject(object);
  if (container && object.SelectedCount() > 0) AnnRebuildMultiSelect(*container);
}

void Link(AnnObjectRecord& container, AnnObjectRecord& object, uint32_t flags) {
  AnnLinkObject(container, object);
  GiveHome(object, container.Window, container.UserMode);
  if (flags & ANN_FLAG_NEW_NUMBER) Renumber(object);
}

// hadContainer is read before Link sets a new parent. ANN_NOTIFY_REMOVED goes out when the object
// already stands in its new container; a former root sends none.
void MoveObject(AnnObjectRecord& container, AnnObjectRecord& object, uint32_t flags) {
  const bool hadContainer = object.Parent != nullptr;
  if (hadContainer) Unlink(object, flags);
  Link(container, object, flags);
  AnnUpdateAndInvalidate(object, Redraw::Object);
  if (object.SelectedCount() > 0) AnnRebuildMultiSelect(container);
  if (hadContainer) AnnBroadcastEvent(object, ANN_NOTIFY_REMOVED);
}

template <typename PlaceBefore>
Status Restack(AnnObjectRecord& object, PlaceBefore placeBefore) {
  if (!object.Parent) return ANN_ERR_NOT_SUPPORTED;
  for (AnnObjectRecord* step = &object; step->Parent; step = step->Parent) {
    AnnObjectRecord* before = placeBefore(*step->Parent);
    // Already in place: for the front, the last child has no next sibling, which equals the null
    // place; for the back, the first child is itself the place. The climb still goes on, since an
    // enclosing container may have to move.
    if (before == step || before == step->NextSibling) continue;
    AnnLinkObject(*step->Parent, *step, before);
    AnnInvalidateObject(*step);
  }
  return ANN_SUCCESS;
}

}  // namespace

Status AnnInsertIntoContainer(AnnObjectRecord& container, AnnObjectRecord& object, uint32_t flags) {
  const bool strip = (flags & ANN_FLAG_NO_CONTAINERS) && object.IsContainer();
  // Tested before and after the event, since the host's handler may have destroyed or moved either
  // object. IsWithin keeps a container from landing inside itself.
  const auto fits = [&] {
    return container.IsAlive() && container.IsContainer() && !IsWithin(container, object) &&
           FitsWithinNesting(container, object, strip);
  };
  if (!fits()) return ANN_ERR_INVALID_PARAMETER;
  if (object.Parent == &container) return ANN_SUCCESS;
  const Operation insertion{object, {ANN_EVENT_INSERT, ANN_VALUE_OBJECT, {.Object = container.Handle}}};
  if (insertion.Cancelled()) return ANN_SUCCESS;
  if (!fits()) return ANN_ERR_INVALID_PARAMETER;

  const std::vector<AnnObjectRecord*> moved = AnnCollectObjects(object, {strip ? ANN_FLAG_CHILDREN : 0});
  strip ? AnnMoveChildren(container, object, flags) : MoveObject(container, object, flags);
  insertion.Finish();
  if (strip && !object.FirstChild)
    Ignore(AnnDestroyObjects(object, 0), "a container that the host keeps stays empty, as the host chose");
  if (flags & ANN_FLAG_NO_NOTIFY) return ANN_SUCCESS;
  for (AnnObjectRecord* each : moved) AnnBroadcastEvent(*each, ANN_NOTIFY_INSERTED);
  return ANN_SUCCESS;
}

void AnnMoveChildren(AnnObjectRecord& container, AnnObjectRecord& source, uint32_t flags) {
  const FrameBatch oldFrame{source};
  const FrameBatch newFrame{container};
  // A frame that comes with the whole selection keeps its turn and its rotation centre.
  const bool bringsFrame = source.Container().MultiSelectActive && !source.Parent && !container.Parent &&
                           container.SelectedCount() == 0;
  if (bringsFrame) {
    // Copied before the loop, because Unlink rebuilds the source's selection as selected children
    // leave.
    AnnCopyMultiSelect(container, source);
  } else if (source.SelectedCount() > 0) {
    AnnRebuildMultiSelect(container);
  }
  // All links first: the updates can fail, and must not leave the children divided.
  AnnObjectRecord* first = source.FirstChild;
  while (AnnObjectRecord* child = source.FirstChild) {
    Unlink(*child, source.Parent ? flags : ANN_FLAG_NO_REDRAW);
    Link(container, *child, flags);
  }
  // The moved children stand last, in their old order, so the chain from the first of them holds
  // no others: X, Y taking A, B gives X, Y, A, B, and the walk starts at A. An empty source gives
  // null and no walk.
  for (AnnObjectRecord* child = first; child; child = child->NextSibling) {
    AnnUpdateAndInvalidate(*child, Redraw::Object);
  }
}

void AnnRemoveObject(AnnObjectRecord& object, uint32_t flags) {
  // Told before the unlink, while the object still has its container.
  if (object.Parent && !(flags & ANN_FLAG_NO_NOTIFY)) AnnBroadcastEvent(object, ANN_NOTIFY_REMOVED);
  Unlink(object, flags);
}

Status AnnBringToFront(AnnObjectRecord& object) {
  return Restack(object, [](AnnObjectRecord&) -> AnnObjectRecord* { return nullptr; });
}

Status AnnSendToBack(AnnObjectRecord& object) {
  return Restack(object, [](AnnObjectRecord& container) { return container.FirstChild; });
}

void AnnSetWindow(AnnObjectRecord& object, HWND window) {
  AnnObjectRecord& root = AnnGetRoot(object);
  // Invalidated here for the old window, before GiveHome replaces the handle.
  AnnInvalidateObject(root);
  GiveHome(root, window, root.UserMode);
  AnnUpdateAndInvalidate(root, Redraw::Object);
}

void AnnSetUserMode(AnnObjectRecord& object, uint32_t mode) {
  AnnObjectRecord& root = AnnGetRoot(object);
  GiveHome(root, root.Window, mode);
  AnnUpdateAndInvalidate(root, Redraw::Object);
}

}  // namespace zkann
