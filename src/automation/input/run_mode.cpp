// A button or a hotspot stays pressed while the pointer is over it, and counts as clicked only if the button
// is let go there.
#include "automation/input/run_mode.h"

#include "automation/cursor_table.h"
#include "automation/gesture.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "draw/hit_test.h"
#include "media/activation.h"
#include "media/hyperlink.h"
#include "model/events.h"
#include "platform/multimedia/availability.h"

namespace zkann {
namespace {

constexpr TypeSet kHeldTypes{ANNOBJECT_BUTTON, ANNOBJECT_HOTSPOT, ANNOBJECT_FREEHANDHOTSPOT};

class Held final : public Gesture {
 public:
  Held(AnnObjectRecord& automation, HWND window, POINT point) : Gesture(automation, window, point) {}

  // The capture keeps WM_SETCURSOR away while the button is held, so the move shows the cursor itself.
  Input OnMove(const MouseInput& mouse) override {
    LastPoint = mouse.Point;
    const bool over = IsOver(mouse.Point);
    SetCursor(AnnLookUpCursor(&automation_, over ? ANN_CURSOR_ACTIVE : ANN_CURSOR_ARROW));
    if (object_) Ignore(AnnActivateObject(*object_, over ? ANN_ACTIVE : ANN_INACTIVE), kUnansweredPress);
    return Input::Used;
  }

 private:
  bool IsOver(POINT point) const {
    AnnObjectRecord* container = AnnContainerOf(automation_);
    return container && object_ && AnnHitTest(*container, point).Object == object_.get();
  }

  void Finish(POINT point) override {
    if (object_) Ignore(AnnActivateObject(*object_, ANN_INACTIVE), kUnansweredPress);
    ReleaseMouse();
    // Only the user's release over it is a click.
    if (IsInterrupted() || !IsOver(point)) return;
    AnnRunHyperlink(window_, *object_);
    if (object_) AnnNotify(*object_, ANN_NOTIFY_CLICKED);
  }
};

void Activate(AnnObjectRecord& automation, HWND window, AnnObjectRecord& object) {
  const ObjectRef pressed{object};
  switch (object.Type) {
    case ANNOBJECT_VIDEO:
      if (!IsMultimediaAvailable()) return AnnShowMultimediaMissing(window, automation);
      Ignore(AnnActivateObject(object, ANN_ACTIVE), kUnansweredPress);
      break;
    case ANNOBJECT_AUDIO: Ignore(AnnActivateObject(object, ANN_ACTIVE), kUnansweredPress); break;
    case ANNOBJECT_PUSHPIN:
      Ignore(AnnActivateObject(object, object.ActiveState == ANN_ACTIVE ? ANN_INACTIVE : ANN_ACTIVE),
             kUnansweredPress);
      break;
    default: break;
  }
  if (pressed) AnnRunHyperlink(window, *pressed);
}

}  // namespace

void AnnRunModePress(AnnObjectRecord& automation, HWND window, POINT point) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  const Hit hit = AnnHitTest(*container, point);
  automation.Automation().CurrentObject = ObjectRef(hit.Object);
  if (!hit.Object) return;
  if (!kHeldTypes.Has(hit.Object->Type)) return Activate(automation, window, *hit.Object);
  auto held = std::make_shared<Held>(automation, window, point);
  Ignore(AnnActivateObject(*hit.Object, ANN_ACTIVE), kUnansweredPress);
  Gesture::Begin(std::move(held));
}

}  // namespace zkann
