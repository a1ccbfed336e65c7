// Draws the band, selects what it encloses, and gives it up when the view changes under it.
#include "automation/define/rubber_band.h"

#include <array>

#include "automation/define/feedback.h"
#include "automation/define/xor_picture.h"
#include "core/selection.h"
#include "geometry/multi_select.h"
#include "geometry/pixels.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {
namespace {

using View = std::array<double, 4>;

View ViewOf(const AnnObjectRecord& root) { return {root.ScalarX, root.ScalarY, root.OffsetX, root.OffsetY}; }

// Hangs on the root, so whichever object of the tree BandOf is given, it reaches the same start
// point, view and picture.
struct RubberBand : Attachment {
  void OnViewChanged(AnnObjectRecord& root) override {
    AnnObjectRecord* automation = AnnGetEventAutomation(root);
    // EndRubberBand sets the root idle before it selects anything, so a view change raised by that
    // selection stops here.
    if (root.DefineOperation != ANN_DEFINE_BEGIN_SELECT || ViewOf(root) == ViewAtPress) return;
    if (!automation || automation->Automation().Tool != ANN_TOOL_SELECT) return;
    // With both corners at the start, the rectangle shrinks to that point instead of covering the
    // area drawn so far.
    POINT start = Start;
    Ignore(EndRubberBand(root, start),
           "releasing the mouse has no caller to answer; a refused selection stays as it was");
    if (ReleaseMouse && automation->IsAlive()) ReleaseMouse(*automation);
  }

  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Picture.Abandon(); }

  RECT RectTo(POINT point) const { return BoundsOf(std::array{Start, point}); }

  POINT Start{};
  View ViewAtPress{};
  void (*ReleaseMouse)(AnnObjectRecord&) = nullptr;
  XorPicture Picture;
};

RubberBand& BandOf(AnnObjectRecord& object) { return AnnGetRoot(object).Attachments.Get<RubberBand>(); }

// Both opposite corners must pass, so an object that is only partly inside is left out.
bool Encloses(const RECT& outer, const RECT& inner) {
  return Contains(outer, {inner.left, inner.top}) &&
         Contains(WithFarEdges(outer), {inner.right, inner.bottom});
}

}  // namespace

bool AnnSelectInRect(AnnObjectRecord& root, const RECT& rect) {
  const FrameBatch batch{root};
  bool any = false;
  for (AnnObjectRecord* object : AnnCollectObjects(root, {ANN_FLAG_RECURSE})) {
    if (!object->IsAlive() || !Encloses(rect, AnnDeviceUserBounds(*object))) continue;
    if (!object->IsSelected()) Ignore(AnnSelectObjects(*object, true, 0), kSelectionRefusedStays);
    // Asks the object again instead of trusting the call: a refused selection does not count,
    // while an object that was selected before does.
    any |= object->IsSelected();
  }
  return any;
}

// Clears the callback of the previous band, so AnnOnRubberBandInterrupted has to be called after
// this step, not before it.
Status BeginRubberBand(AnnObjectRecord& object, POINT& point) {
  AnnObjectRecord& root = AnnGetRoot(object);
  RubberBand& band = BandOf(root);
  band.Start = point;
  band.ViewAtPress = ViewOf(root);
  band.ReleaseMouse = nullptr;
  root.DefineOperation = ANN_DEFINE_BEGIN_SELECT;
  return UpdateRubberBand(root, point);
}

Status UpdateRubberBand(AnnObjectRecord& object, POINT& point) {
  RubberBand& band = BandOf(object);
  // The rectangle is captured by value. XorPicture runs this once to draw and once to erase, and
  // the second run must hit the same pixels although the mouse has moved on.
  band.Picture.Show(AnnGetRoot(object), [rect = band.RectTo(point)](AnnObjectRecord& root, bool) {
    AnnDrawSelectRect(root, rect);
  });
  return ANN_SUCCESS;
}

Status EndRubberBand(AnnObjectRecord& object, POINT& point) {
  AnnObjectRecord& root = AnnGetRoot(object);
  RubberBand& band = BandOf(root);
  // First, since a host that scrolls to the new selection must not end the band a second time.
  root.DefineOperation = object.DefineOperation = ANN_DEFINE_IDLE;
  // Comes before the selection changes, since an exclusive-or drawing cancels out only over the
  // pixels it was drawn on.
  band.Picture.Erase(root);
  const bool any = AnnSelectInRect(root, band.RectTo(point));
  AnnRebuildMultiSelect(root);
  if (any) AnnNotifyChanged(root);
  return ANN_SUCCESS;
}

void AnnOnRubberBandInterrupted(AnnObjectRecord& object, void (*releaseMouse)(AnnObjectRecord& automation)) {
  BandOf(object).ReleaseMouse = releaseMouse;
}

}  // namespace zkann
