// Destruction has walks of its own, since the object at hand is gone when the walk moves on.
#include "core/destroy.h"

#include "core/insert.h"
#include "geometry/multi_select.h"
#include "geometry/update.h"
#include "model/events.h"
#include "model/tree.h"
#include "model/walk.h"

namespace zkann {
namespace {

// Ends, without failure, when the host has taken the next child away.
Status ForEachDoomedChild(AnnObjectRecord& container, Visitor visit) {
  for (AnnObjectRecord* child = container.FirstChild; child && child->Parent == &container;) {
    AnnObjectRecord* next = child->NextSibling;
    if (const Status status = visit(*child); Failed(status)) return status;
    child = next;
  }
  return ANN_SUCCESS;
}

bool HostKeeps(const AnnObjectRecord& object) {
  return object.Window &&
         AnnFireEvent(object, {ANN_EVENT_DESTROY}, ANN_EVENT_BEFORE) == EventResult::Cancelled &&
         object.IsAlive();
}

Status DestroyMatching(AnnObjectRecord& object, const Walk& walk);

Status DestroySubtree(AnnObjectRecord& object, uint32_t flags) {
  const Walk everything{flags & (ANN_FLAG_NO_NOTIFY | ANN_FLAG_NO_REDRAW)};
  while (object.FirstChild) {
    if (const Status status = DestroyMatching(*object.FirstChild, everything); Failed(status)) return status;
  }
  AnnFireEvent(object, {ANN_EVENT_DESTROY}, ANN_EVENT_AFTER);
  AnnRemoveObject(object, flags);
  AnnFreeObject(object);
  return ANN_SUCCESS;
}

Status DestroyMatchingChildren(AnnObjectRecord& container, const Walk& walk) {
  return ForEachDoomedChild(container, [&](AnnObjectRecord& child) { return DestroyMatching(child, walk); });
}

Status DestroyMatching(AnnObjectRecord& object, const Walk& walk) {
  const bool forced = walk.Has(ANN_FLAG_NO_NOTIFY);
  const bool passes = walk.Passes(object);
  if (passes && HostKeeps(object) && !forced) return ANN_FAILURE;
  if (passes || forced) return DestroySubtree(object, walk.Flags);
  return walk.Has(ANN_FLAG_RECURSE) ? DestroyMatchingChildren(object, walk) : Status{ANN_SUCCESS};
}

// The same choice as DestroyMatching's, before the host has been asked: the subtrees that may go.
void InvalidateDoomed(AnnObjectRecord& object, const Walk& walk) {
  if (walk.Has(ANN_FLAG_NO_NOTIFY) || walk.Passes(object)) {
    for (const AnnObjectRecord* each = &object; each; each = NextInSubtree(*each, object)) {
      AnnInvalidateObject(*each);
    }
  } else if (walk.Has(ANN_FLAG_RECURSE)) {
    for (AnnObjectRecord* child = object.FirstChild; child; child = child->NextSibling) {
      InvalidateDoomed(*child, walk);
    }
  }
}

}  // namespace

Status AnnDestroyObjects(AnnObjectRecord& start, uint32_t flags, AnnTextId item) {
  const FrameBatch batch{start};
  Walk walk{flags & ~ANN_FLAG_USER, item};
  // The host hears of each object as it goes, and may paint then, so each of its events would have to send
  // what went before it. Invalidated at the outset, all that may go costs one request; what the host keeps
  // is merely painted again.
  if (!walk.Has(ANN_FLAG_NO_REDRAW)) {
    if (walk.Has(ANN_FLAG_CHILDREN)) {
      for (AnnObjectRecord* child = start.FirstChild; child; child = child->NextSibling) {
        InvalidateDoomed(*child, walk);
      }
    } else {
      InvalidateDoomed(start, walk);
    }
    walk.Flags |= ANN_FLAG_NO_REDRAW;
  }
  return walk.Has(ANN_FLAG_CHILDREN) ? DestroyMatchingChildren(start, walk) : DestroyMatching(start, walk);
}

void AnnRemoveEmptyContainers(AnnObjectRecord& container) {
  Ignore(ForEachDoomedChild(
             container,
             [](AnnObjectRecord& child) {
               if (child.FirstChild) {
                 AnnRemoveEmptyContainers(child);
               } else if (child.IsContainer()) {
                 Ignore(AnnDestroyObjects(child, ANN_FLAG_NO_REDRAW),
                        "an empty container goes unless the host refuses it, which leaves it in place");
               }
               return ANN_SUCCESS;
             }),
         kVisitorNeverFails);
}

}  // namespace zkann
