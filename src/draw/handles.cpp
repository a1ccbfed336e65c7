// Draws the markers of a selection: each object's handles, and the frame around several objects.
#include "draw/handles.h"

#include <ranges>

#include "draw/object_dc.h"
#include "geometry/handles.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"

namespace zkann {
namespace {

// Draws handles inside one clip, with a pen and a brush that only change colour.
class HandlePainter : Pinned {
 public:
  // The members are built before the body runs, so saved_ takes the context before the clip and
  // the stock objects go in. The colours that Draw sets show only while DC_PEN and DC_BRUSH are
  // selected.
  HandlePainter(HDC dc, const RECT& clip) : dc_{dc}, clip_{clip}, saved_{dc} {
    ClipTo(dc, clip);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
  }

  void Draw(const AnnUserHandle& handle, POINT at) const {
    const RECT box = HandleBox(at);
    if (!handle.Visible || !Intersects(box, clip_)) return;
    SetDCPenColor(dc_, handle.PenColor);
    SetDCBrushColor(dc_, handle.FillColor);
    // The cross is a flag on top of the shape, so a circle with a cross is still round; whatever
    // is not a circle becomes a rectangle.
    const bool round = (handle.Shape & ~ANN_HANDLE_CROSS) == ANN_HANDLE_CIRCLE;
    (round ? Ellipse : Rectangle)(dc_, box.left, box.top, box.right, box.bottom);
    // After the shape, whose fill would cover it.
    if (handle.Shape & ANN_HANDLE_CROSS) DrawCross(at);
  }

  // The first is the one that a click finds, so it goes on top.
  void DrawLastToFirst(std::span<const AnnUserHandle> handles) const {
    for (const AnnUserHandle& handle : handles | std::views::reverse) Draw(handle, handle.WindowPoint);
  }

 private:
  void DrawCross(POINT at) const {
    // LineTo leaves out its end pixel, so the far edges lie one further: around x = 10 the line
    // runs from 9 to 12 and colours 9, 10 and 11.
    const RECT reach = WithFarEdges(Inflate({at.x, at.y, at.x, at.y}, 1));
    MoveToEx(dc_, reach.left, at.y, nullptr);
    LineTo(dc_, reach.right, at.y);
    MoveToEx(dc_, at.x, reach.top, nullptr);
    LineTo(dc_, at.x, reach.bottom);
  }

  HDC dc_;
  RECT clip_;
  SavedDC saved_;
};

void RefreshRotateHandles(AnnObjectRecord& object) {
  if (!object.RotateHandlesStale) return;
  AnnCreateRotateHandles(object);
  object.RotateHandlesStale = false;
}

// Green dots on black show on any picture.
void AnnDrawMultiSelectBox(HDC dc, const std::array<POINT, 4>& corners) {
  // Declared before inUse and so destroyed after it, since GDI does not delete a pen that is still
  // selected.
  const Pen pen{CreatePen(PS_DOT, 1, kGreen)};
  const Selected inUse{dc, pen};
  SetBkColor(dc, kBlack);
  // Polyline does not close a figure, so corner 3 stands at both ends.
  const std::array outline{corners[3], corners[0], corners[1], corners[2], corners[3]};
  Polyline(dc, outline.data(), outline.size());
}

}  // namespace

void AnnDrawObjectHandles(HDC dc, const RECT& clip, AnnObjectRecord& object, size_t selectedCount) {
  const bool alone = selectedCount == 1;
  const bool framed = !alone && HasOption(ANN_OPTION_MULTISELECT_FRAME);
  if (framed && object.UserHandles.empty()) return;

  const HandlePainter painter{dc, clip};
  // Backwards, so that point 0 ends on top: four points go 3, 2, 1, 0. Inside a frame the count
  // starts at 0 and no point is drawn. Handles needs an entry for each device point.
  for (size_t i = framed ? 0 : object.Derived().DevicePoints.size(); i-- > 0;) {
    painter.Draw(object.Handles[i], object.Derived().DevicePoints[i]);
  }
  painter.DrawLastToFirst(object.UserHandles);
  if (alone && object.ShowRotateHandles && HasOption(ANN_OPTION_ROTATE_HANDLES)) {
    RefreshRotateHandles(object);
    painter.DrawLastToFirst(object.RotateHandles());
  }
}

void AnnDrawMultiSelect(HDC dc, AnnObjectRecord& container) {
  if (!container.Visible || container.UserMode != ANN_USER_DESIGN || !HasOption(ANN_OPTION_MULTISELECT_FRAME))
    return;
  const ContainerArea& frame = container.Container();
  const AnnMatrix toClient = ChildrenToClient(container);
  // Made before the frame is drawn, so that the clip holds for the frame too.
  const HandlePainter painter{dc, container.Derived().InvalidRect};
  const auto draw = [&](const AnnUserHandle& handle) {
    painter.Draw(handle, ToDevice(toClient, handle.ObjectPoint));
  };

  AnnDrawMultiSelectBox(dc, MultiSelectCorners(container));
  // A list that is still empty draws nothing here, as take stops at its end.
  std::ranges::for_each(frame.MultiSelectHandles | std::views::take(RectHandleCount()), draw);
  if (frame.MultiSelectRotateHandles && HasOption(ANN_OPTION_ROTATE_HANDLES)) {
    std::ranges::for_each(frame.MultiSelectRotateList | std::views::reverse, draw);
  }
}

}  // namespace zkann
