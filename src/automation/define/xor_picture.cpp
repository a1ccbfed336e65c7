// Pairs each exclusive-or drawing with its erasure, or with a repaint once the window has moved under it.
#include "automation/define/xor_picture.h"

#include <utility>

#include "model/events.h"
#include "model/object.h"
#include "platform/display/invalidation.h"

namespace zkann {
namespace {

// Kept by the root: one repaint wipes the pictures of all its objects, which must then not be erased again.
struct ScreenHistory : Attachment {
  void OnViewChanged(AnnObjectRecord&) override { ++ViewChanges; }

  uint32_t Repaints = 0;
  uint32_t ViewChanges = 0;
};

ScreenHistory& HistoryOf(AnnObjectRecord& object) {
  return AnnGetRoot(object).Attachments.Get<ScreenHistory>();
}

bool HasScrolled(const AnnObjectRecord& object) {
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  return automation && !automation->Automation().XorFeedbackValid;
}

void RepaintNow(HWND window) {
  const HostCall call;
  InvalidateLater(window);
  UpdateWindow(window);
}

}  // namespace

void XorPicture::Show(AnnObjectRecord& object, Draw draw) {
  Erase(object);
  if (!object.Window) return;
  const ScreenHistory& history = HistoryOf(object);
  window_ = object.Window;
  repaints_ = history.Repaints;
  viewChanges_ = history.ViewChanges;
  draw(object, false);
  draw_ = std::move(draw);
  if (!object.IsAlive()) Abandon();
}

void XorPicture::Erase(AnnObjectRecord& object) {
  if (const Draw draw = TakeIfOnScreen(object)) draw(object, true);
}

void XorPicture::Release(AnnObjectRecord& object) { TakeIfOnScreen(object); }

void XorPicture::Abandon() noexcept {
  if (std::exchange(draw_, nullptr)) InvalidateLater(window_);
}

XorPicture::Draw XorPicture::TakeIfOnScreen(AnnObjectRecord& object) {
  if (object.Window != window_) Abandon();
  if (!draw_) return nullptr;
  ScreenHistory& history = HistoryOf(object);
  Draw draw = std::exchange(draw_, nullptr);
  if (history.Repaints != repaints_) return nullptr;
  if (history.ViewChanges == viewChanges_ && !HasScrolled(object)) return draw;
  ++history.Repaints;
  RepaintNow(window_);
  return nullptr;
}

}  // namespace zkann
