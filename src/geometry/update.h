// Derives from an object's stored geometry all that the screen needs: matrices, bounds and handle places.
#pragma once

#include "model/object.h"
#include "platform/kernel/function_ref.h"

namespace zkann {

enum class Redraw { None, Object, Handles };

constexpr Redraw RedrawFor(uint32_t walkFlags) {
  return walkFlags & ANN_FLAG_NO_REDRAW ? Redraw::None : Redraw::Object;
}

// The object and its descendants. It relies on the last update of the object's container.
void AnnUpdateObject(AnnObjectRecord& object);
// The object alone: for a walk that goes on to update every descendant itself.
void UpdateWithoutChildren(AnnObjectRecord& object);

// Invalidates the old and the new state around the update. A container also updates the selection's frame.
void AnnUpdateAndInvalidate(AnnObjectRecord& object, Redraw redraw);
// The same after a setter stored a value. Should the update run out of memory, `undo` puts the old value
// back before the exception goes on, so that a setter that answers a failure has changed nothing.
void AnnUpdateOrUndo(AnnObjectRecord& object, Redraw redraw, FunctionRef<void()> undo);
// After the old values came back: what was derived from the new ones goes. Another lack of memory leaves it
// until the next update.
void AnnUpdateAfterUndo(AnnObjectRecord& object) noexcept;

// What the last update left that is cheap to compute from the rest, and so is computed where it is read: the
// centre that turns and scalings go about, the shape's window rectangle with the user handles, and with the
// name label (the hit area of the types shown as an icon). Empty before the first update.
AnnPointD AnnRotateCenter(const AnnObjectRecord& object);
RECT AnnDeviceUserBounds(const AnnObjectRecord& object);
RECT AnnIconRect(const AnnObjectRecord& object);

// Nothing for an object that is hidden or has no window.
void AnnInvalidateObject(const AnnObjectRecord& object);
void AnnInvalidateHandleBox(HWND window, POINT at);

}  // namespace zkann
