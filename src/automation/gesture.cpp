// Owns the gesture under way, with the capture, the cursor's clip and the Dragging and Escape flags.
#include "automation/gesture.h"

#include "automation/target.h"
#include "geometry/cursor_clip.h"
#include "model/events.h"

namespace zkann {
namespace {

struct GestureSlot : Attachment {
  void OnObjectDestroyed(AnnObjectRecord& automation) noexcept override {
    Guarded([&] { AnnEndGesture(automation); });
  }

  std::shared_ptr<Gesture> Current;
};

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

void Gesture::Begin(std::shared_ptr<Gesture> gesture) {
  AnnObjectRecord& automation = gesture->automation_;
  AnnAutomationArea& area = automation.Automation();
  if (!automation.IsAlive() || automation.ActiveState != ANN_ACTIVE || area.Dragging) {
    return gesture->End(gesture->LastPoint);
  }
  automation.Attachments.Get<GestureSlot>().Current = gesture;
  area.Dragging = gesture->holdsMouse_ = true;
  if (gesture->UserMode == ANN_USER_DESIGN) AnnConfineCursorToWindow(automation, gesture->window_);
  SetCapture(gesture->window_);
}

void Gesture::End(POINT point) {
  if (std::exchange(ended_, true)) return;
  GestureSlot* slot = automation_.Attachments.Find<GestureSlot>();
  const std::shared_ptr<Gesture> self = holdsMouse_ ? std::move(slot->Current) : nullptr;
  try {
    Finish(point);
  } catch (...) {
    ReleaseMouse();
    throw;
  }
  ReleaseMouse();
}

void Gesture::ReleaseMouse() noexcept {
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
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation))
    gesture->End(gesture->LastPoint);
}

void AnnConfineCursorToWindow(const AnnObjectRecord& automation, HWND window) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (container && automation.Automation().SnapCursor) {
    AnnConfineCursor(window, *container, nullptr, nullptr, true);
  }
}

}  // namespace zkann
