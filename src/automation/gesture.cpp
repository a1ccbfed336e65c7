// Owns the gesture under way, with the capture, the cursor's clip and the Dragging and Escape flags.
#include "automation/gesture.h"

#include "automation/target.h"
#include "core/properties.h"
#include "geometry/cursor_clip.h"
#include "model/events.h"

namespace zkann {
namespace {

// Holds the owning reference to the gesture from Begin until End moves it out, so a filled slot
// means a gesture that has not ended.
struct GestureSlot : Attachment {
  void OnObjectDestroyed(AnnObjectRecord& automation) noexcept override {
    Ignore(Guarded([&] { AnnEndGesture(automation); }),
           "a hook that runs as an object goes has no caller to tell");
  }

  std::shared_ptr<Gesture> Current;
};

// Kept with the container: once it is gone or hidden, no message of the window may ever reach the gesture
// again, which would hold the mouse for good.
struct ContainerWatch : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override {
    Ignore(Guarded([&] { InterruptWatched(); }), "a hook that runs as an object goes has no caller to tell");
  }
  void OnHidden(AnnObjectRecord&) override { InterruptWatched(); }

  // Both invalidate the container's area, so what the gesture drew is painted over as well.
  void InterruptWatched() {
    // Locking keeps the gesture alive through the interruption; one that is already gone yields
    // null, and nothing happens.
    if (const std::shared_ptr<Gesture> gesture = Watched.lock()) gesture->Interrupt();
  }

  std::weak_ptr<Gesture> Watched;
};

// An automation without a container counts as being in design mode.
uint32_t UserModeOf(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  return container ? container->UserMode : ANN_USER_DESIGN;
}

}  // namespace

Gesture::Gesture(AnnObjectRecord& automation, HWND window, POINT point)
    : UserMode(UserModeOf(automation)),
      LastPoint(point),
      automation_(automation),
      window_(window),
      object_(automation.Automation().CurrentObject),
      tool_(automation.Automation().Tool) {}

// A gesture that may not start still goes through End, and so through Finish, but without the
// mouse: the slot, the capture and the Dragging flag of another gesture stay untouched.
void Gesture::Begin(std::shared_ptr<Gesture> gesture) {
  AnnObjectRecord& automation = gesture->automation_;
  AnnAutomationArea& area = automation.Automation();
  if (!automation.IsAlive() || automation.ActiveState != ANN_ACTIVE || area.Dragging) {
    return gesture->End(gesture->LastPoint);
  }
  automation.Attachments.Get<GestureSlot>().Current = gesture;
  if (AnnObjectRecord* container = AnnContainerOf(automation)) {
    container->Attachments.Get<ContainerWatch>().Watched = gesture;
  }
  // Set only after the slot is filled, since End relies on holdsMouse_ to use the slot without
  // checking it for null.
  area.Dragging = gesture->holdsMouse_ = true;
  if (gesture->UserMode == ANN_USER_DESIGN) AnnConfineCursorToWindow(automation, gesture->window_);
  SetCapture(gesture->window_);
}

void Gesture::End(POINT point) {
  // Marked before Finish runs, so a nested End or Interrupt returns at once and Finish runs only
  // once.
  if (std::exchange(ended_, true)) return;
  GestureSlot* slot = automation_.Attachments.Find<GestureSlot>();
  // Emptying the slot hides the gesture from AnnCurrentGesture while Finish runs; the local
  // reference keeps it alive until the mouse is released, even when Finish throws.
  const std::shared_ptr<Gesture> self = holdsMouse_ ? std::move(slot->Current) : nullptr;
  try {
    Finish(point);
  } catch (...) {
    ReleaseMouse();
    throw;
  }
  ReleaseMouse();
}

// The flag is set before End so that it already stands when Finish runs, which gets the last
// recorded point.
void Gesture::Interrupt() {
  if (ended_) return;
  interrupted_ = true;
  End(LastPoint);
}

// Releasing the capture tells the window so, which finds the gesture ended by then.
void Gesture::ReleaseMouse() noexcept {
  // A gesture refused by Begin stops here, so it cannot clear the flags or the clip of the one
  // under way.
  if (!std::exchange(holdsMouse_, false)) return;
  AnnAutomationArea& area = automation_.Automation();
  area.Dragging = area.EscapePressed = false;
  ClipCursor(nullptr);
  if (GetCapture() == window_) ReleaseCapture();
}

bool Gesture::IsCancelled() const { return AnnGetEscapeCancelFlag(automation_); }

std::shared_ptr<Gesture> AnnCurrentGesture(const AnnObjectRecord& automation) {
  const GestureSlot* slot = automation.Attachments.Find<GestureSlot>();
  return slot ? slot->Current : nullptr;
}

void AnnEndGesture(AnnObjectRecord& automation) {
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) gesture->Interrupt();
}

void AnnOnMouseTaken(AnnObjectRecord& automation, UINT message, HWND newCapture) {
  const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation);
  // Capture passing to the gesture's own window is no loss and leaves it running; WM_CANCELMODE
  // ends it whatever newCapture holds.
  if (gesture && (message == WM_CANCELMODE || newCapture != gesture->Window())) gesture->Interrupt();
}

Status AnnSetTool(AnnObjectRecord& automation, uint32_t tool) {
  const Status status = AnnSetProperty(automation, kTool, tool, 0);
  if (Failed(status) || !automation.IsAlive()) return status;
  const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation);
  const bool drawn = gesture && gesture->UserMode == ANN_USER_DESIGN;
  // Compared with the tool at the press, not the previous one: setting the same tool again
  // interrupts nothing, and gestures outside design mode go on whatever the tool.
  if (drawn && gesture->ToolAtPress() != automation.Automation().Tool) gesture->Interrupt();
  return status;
}

void AnnConfineCursorToWindow(const AnnObjectRecord& automation, HWND window) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (container && automation.Automation().SnapCursor) {
    AnnConfineCursor(window, *container, nullptr, nullptr, true);
  }
}

}  // namespace zkann
