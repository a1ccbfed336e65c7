// The exports for an automation's undo stack.
#include "zkann/undo.h"

#include "api/boundary.h"
#include "automation/undo.h"

using namespace zkann;

int ZKANN_CALL K_AnnSetUndoDepth(AnnHandle automation, uint32_t depth) {
  return WithAutomation(automation, [&](auto& object) { return AnnSetUndoDepth(object, depth); });
}

// Gives the number of steps on the stack now and the depth set for it. The first is the count by
// which the context menu decides whether to grey its undo item.
int ZKANN_CALL K_AnnGetUndoDepth(AnnHandle automation, uint32_t* used, uint32_t* depth) {
  return WithAutomation(automation, [&](auto& object) {
    StoreIfAsked(used, AnnCountUndoSteps(object));
    StoreIfAsked(depth, AnnGetUndoDepth(object));
  });
}

int ZKANN_CALL K_AnnGetAutoUndoEnable(AnnHandle automation, uint32_t* enabled) {
  // Named by a pointer to the member, so the field is read directly.
  return ReadAutomation(automation, enabled, &AnnAutomationArea::UndoEnabled);
}

int ZKANN_CALL K_AnnSetAutoUndoEnable(AnnHandle automation, uint32_t enabled) {
  return WithAutomation(automation, [&](auto& object) { object.Automation().UndoEnabled = enabled; });
}

// Handed over as it is, without a lambda, so AnnAddUndoNode must keep taking just the automation's
// record. The same goes for AnnAutoUndo below.
int ZKANN_CALL K_AnnAddUndoNode(AnnHandle automation) { return WithAutomation(automation, AnnAddUndoNode); }

int ZKANN_CALL K_AnnUndo(AnnHandle automation) { return WithAutomation(automation, AnnAutoUndo); }
