// Draws trees of objects as their window shows them: with handles, lock icons and the selection frame.
#include "draw/screen.h"

#include "draw/handles.h"
#include "draw/paint_session.h"
#include "draw/painter.h"
#include "draw/picture_painters.h"
#include "geometry/multi_select.h"
#include "geometry/pixels.h"
#include "geometry/update.h"
#include "model/prefetch.h"

namespace zkann {
namespace {

// Paints a tree as the user sees it, and offers two ways to show a change at once. Siblings are
// drawn in list order and children after their parent, so later objects cover earlier ones. Each
// level narrows the clip to the object's InvalidRect, and an object that is invisible or outside
// the clip takes its whole subtree with it. The frame around several selected objects comes last,
// above everything.
void AnnDrawObjectChain(HDC dc, const RECT& clip, AnnObjectRecord* first, size_t selectedCount) {
  for (AnnObjectRecord* object = first; object; object = object->NextSibling) {
    PrefetchAfter(*object);
    const RECT area = Intersection(clip, object->Derived().InvalidRect);
    if (!object->Visible || IsEmpty(area)) continue;
    AnnDrawObject(dc, area, *object, object->Derived().ObjectToClient);
    if (object->IsSelected() && object->UserMode == ANN_USER_DESIGN) {
      AnnDrawObjectHandles(dc, area, *object, selectedCount);
    }
    AnnDrawLockIcon(dc, area, *object, object->Derived().ObjectToClient);
    AnnDrawObjectChain(dc, area, object->FirstChild, selectedCount);
  }
}

}  // namespace

void AnnDraw(HDC dc, const RECT* clip, AnnObjectRecord& object) {
  NotePainted();
  const PaintSession session{dc};
  const size_t selectedCount = object.SelectedCount();
  if (object.IsContainer()) object.Container().MultiSelectBounds = AnnCalcMultiSelectBounds(object);
  AnnDrawObjectChain(dc, clip ? *clip : object.Derived().InvalidRect, &object, selectedCount);
  if (selectedCount > 1) AnnDrawMultiSelect(dc, object);
}

void AnnRedrawObjectInPlace(AnnObjectRecord& object) {
  if (!object.Window) return;
  // Must come before AnnDraw, which with a null clip takes its area from the object's derived
  // InvalidRect.
  AnnUpdateObject(object);
  const WindowDC dc{object.Window};
  if (dc) AnnDraw(dc.get(), nullptr, object);
}

void AnnRedrawObject(AnnObjectRecord& object) {
  AnnUpdateAndInvalidate(object, Redraw::Object);
  if (!object.Window || !object.Visible) return;
  // UpdateWindow sends the paint message straight to the window procedure, so the host's code runs
  // before it returns, within the scope of this guard.
  const HostCall call;
  UpdateWindow(object.Window);
}

}  // namespace zkann
