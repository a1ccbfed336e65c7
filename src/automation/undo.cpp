// Keeps the snapshots, and swaps one in without a moment at which the page could be lost.
#include "automation/undo.h"

#include <algorithm>
#include <vector>

#include "automation/gesture.h"
#include "automation/page_difference.h"
#include "automation/target.h"
#include "core/create.h"
#include "core/destroy.h"
#include "core/insert.h"
#include "geometry/update.h"
#include "model/events.h"
#include "platform/display/invalidation.h"

namespace zkann {
namespace {

// No 32-bit process could even list more snapshots.
constexpr uint32_t kMaxDepth = INT32_MAX / sizeof(uint32_t);

struct UndoStack : Attachment {
  std::unique_ptr<Attachment> CloneForCopy() const override {
    auto clone = std::make_unique<UndoStack>();
    clone->Depth = Depth;
    for (const ObjectPtr& snapshot : Snapshots) clone->Snapshots.push_back(AnnCopyObject(*snapshot));
    return clone;
  }

  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Snapshots.clear(); }

  uint32_t Depth = 0;
  std::vector<ObjectPtr> Snapshots;  // The newest is the last.
};

// Objects that were loaded, grouped or inserted by the host have no number yet.
void NumberObjects(AnnObjectRecord& container) {
  for (AnnObjectRecord* object = &container; object; object = NextInSubtree(*object, container)) {
    if (object->ObjectNumber == 0) object->ObjectNumber = NextObjectNumber();
  }
}

Status Push(AnnObjectRecord& automation) {
  AnnObjectRecord* container = automation.Automation().Container.get();
  if (!container || !automation.IsAlive()) return ANN_ERR_INVALID_PARAMETER;
  NumberObjects(*container);
  UndoStack& stack = automation.Attachments.Get<UndoStack>();
  if (stack.Snapshots.size() < stack.Depth) {
    stack.Snapshots.push_back(AnnCopyObject(*container));
    return ANN_SUCCESS;
  }
  // A full stack's oldest snapshot becomes the newest, since rewriting its records costs far less than
  // freeing them and making new ones. One that fails halfway is no longer a page that ever was.
  std::rotate(stack.Snapshots.begin(), stack.Snapshots.begin() + 1, stack.Snapshots.end());
  ObjectPtr& oldest = stack.Snapshots.back();
  if (!oldest->IsAlive()) {
    oldest = AnnCopyObject(*container);
    return ANN_SUCCESS;
  }
  try {
    AnnRecopyObject(*oldest, *container);
  } catch (...) {
    stack.Snapshots.pop_back();
    throw;
  }
  return ANN_SUCCESS;
}

// Once the first object is gone there is no way back, so what fails is finished by means that cannot.
Status ReplaceChildren(AnnObjectRecord& container, AnnObjectRecord& snapshot) {
  const RepaintBatch repaint;
  Ignore(Guarded([&] {
           return AnnDestroyObjects(container, ANN_FLAG_NO_NOTIFY | ANN_FLAG_RECURSE | ANN_FLAG_CHILDREN);
         }),
         "what the deletion leaves is freed below");
  if (!container.IsAlive()) return ANN_SUCCESS;
  while (container.FirstChild) AnnFreeObject(*container.FirstChild);
  const Status status = Guarded([&] {
    AnnMoveChildren(container, snapshot, ANN_FLAG_NO_NOTIFY);
    AnnUpdateAndInvalidate(container, Redraw::Object);
  });
  while (snapshot.FirstChild) AnnLinkObject(container, *snapshot.FirstChild);
  // The page is the snapshot's either way: a failure here must not have the host undo a second step.
  if (Failed(status)) {
    AnnUpdateAfterUndo(container);
    AnnInvalidateObject(container);
  }
  return ANN_SUCCESS;
}

// The snapshot leaves the stack before the host hears of it, since the host may push or undo in turn.
Status RestoreNewest(UndoStack& stack, AnnObjectRecord& container) {
  // The page may have gone into a container since, where the snapshot's tree would be too deep.
  const AnnObjectRecord& newest = *stack.Snapshots.back();
  if (newest.IsAlive() && !FitsWithinNesting(container, newest, true)) return ANN_ERR_INVALID_PARAMETER;
  const std::vector<Difference> differences = AnnDiffContainers(container, *stack.Snapshots.back());
  const ObjectPtr snapshot = std::move(stack.Snapshots.back());
  stack.Snapshots.pop_back();
  for (const auto& [object, code] : differences) {
    if (object->IsAlive()) AnnNotifyWindow(container.Window, code, object->Handle);
  }
  return snapshot->IsAlive() ? ReplaceChildren(container, *snapshot) : Status{ANN_ERR_UNDO_EMPTY};
}

// A copy taken while the user draws holds the new object hidden and half made. An undo would bring it back
// long after its drawing ended, and it would stay so; the page is kept as it was before the drawing began.
void DropObjectBeingDrawn(const AnnObjectRecord& automation, AnnObjectRecord& snapshot) noexcept {
  const AnnObjectRecord* drawn = AnnCurrentObject(automation);
  if (!drawn || drawn->Visible || drawn->DefineOperation != ANN_DEFINE_BEGIN_SET) return;
  if (!AnnCurrentGesture(automation)) return;
  for (AnnObjectRecord* child = snapshot.FirstChild; child; child = child->NextSibling) {
    if (child->ObjectNumber == drawn->ObjectNumber) return AnnFreeObject(*child);
  }
}

}  // namespace

Status AnnPushUndo(AnnObjectRecord& automation) noexcept {
  if (!automation.Automation().UndoEnabled) return ANN_ERR_UNDO_DISABLED;
  const Status status = AnnAddUndoNode(automation);
  const UndoStack* stack = automation.Attachments.Find<UndoStack>();
  if (status == ANN_SUCCESS && stack) DropObjectBeingDrawn(automation, *stack->Snapshots.back());
  return status;
}

Status AnnAddUndoNode(AnnObjectRecord& automation) noexcept {
  if (AnnGetUndoDepth(automation) == 0) return ANN_ERR_NO_UNDO_STACK;
  return Guarded([&] { return Push(automation); });
}

Status AnnAutoUndo(AnnObjectRecord& automation) {
  if (AnnCountUndoSteps(automation) == 0) return ANN_ERR_UNDO_EMPTY;
  if (automation.Automation().Dragging) return ANN_SUCCESS;
  // An open editor would store its text into a page that is about to be replaced.
  automation.Attachments.Tell(&Attachment::OnPageRestoring, automation);
  AnnObjectRecord* container = automation.Automation().Container.get();
  if (!container) return ANN_ERR_INVALID_PARAMETER;

  const Operation undo{automation, {ANN_EVENT_UNDO}};
  if (undo.Cancelled()) return ANN_SUCCESS;
  if (!container->IsAlive()) return ANN_ERR_INVALID_PARAMETER;
  if (AnnCountUndoSteps(automation) == 0) return ANN_ERR_UNDO_EMPTY;
  const Status status = RestoreNewest(automation.Attachments.Get<UndoStack>(), *container);
  undo.Finish();
  AnnNotifyChanged(automation);
  return status;
}

Status AnnSetUndoDepth(AnnObjectRecord& automation, uint32_t depth) {
  UndoStack& stack = automation.Attachments.Get<UndoStack>();
  stack.Snapshots.clear();
  stack.Depth = depth <= kMaxDepth ? depth : 0;
  return stack.Depth == depth ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
}

uint32_t AnnGetUndoDepth(const AnnObjectRecord& automation) {
  const UndoStack* stack = automation.Attachments.Find<UndoStack>();
  return stack ? stack->Depth : 0;
}

uint32_t AnnCountUndoSteps(const AnnObjectRecord& automation) {
  const UndoStack* stack = automation.Attachments.Find<UndoStack>();
  return stack ? static_cast<uint32_t>(stack->Snapshots.size()) : 0;
}

}  // namespace zkann
