// Derives from an object's stored geometry all that the screen needs: matrices, bounds and handle places.
#include "geometry/update.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/curves.h"
#include "geometry/handles.h"
#include "geometry/measure_figure.h"
#include "geometry/multi_select.h"
#include "geometry/name_label.h"
#include "geometry/rotate_handles.h"
#include "model/hit_index.h"
#include "platform/display/invalidation.h"

namespace zkann {
namespace {

// Recalculates what an object's stored geometry implies on screen and asks for the repainting. One
// object is derived in a fixed order: logical bounds, matrices, handles, type-specific shape, and
// device rectangles last, each step reading what earlier ones stored. Containers come before their
// children, whose matrix and invalid rectangle build on the container's. Values are written only
// where they differ. The constant here clips objects that have no container.
constexpr RECT kLargestWindow{0, 0, 8000, 8000};

// Writes only what changed, byte for byte: an object that comes out of its update as it was then goes on
// sharing its part with its copies, as an undo step's objects do, and its update needs no memory.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool SameBytes(const SharedVector<POINT>& a, const SharedVector<POINT>& b) {
  return std::ranges::equal(a, b);
}

template <typename T>
void Store(AnnObjectRecord& object, T DerivedValues::*field, T value) {
  if (!SameBytes(object.Derived().*field, value)) object.EditDerived().*field = std::move(value);
}

AnnPointD RotateCenterOf(const AnnObjectRecord& object) {
  // Both types turn about a point of their own, if it is there yet; otherwise the centre of
  // LogicalBounds counts, which must be current.
  if (object.Type == ANNOBJECT_CROSSPRODUCT && object.Points.size() > kCrossingPoint) {
    return object.Points[kCrossingPoint];
  }
  if (object.Type == ANNOBJECT_PROTRACTOR && object.Points.size() > kProtractorVertex) {
    return object.Points[kProtractorVertex];
  }
  return CenterOf(object.Derived().LogicalBounds);
}

// An object's scalars work about its own top-left corner, and it lies relative to its container's.
void UpdateMatrices(AnnObjectRecord& object) {
  AnnMatrix matrix{object.ScalarX, 0, 0, object.ScalarY, object.OffsetX, object.OffsetY};
  // Shifts the scaling so that the left edge stays put: with left at 100 and a scalar of 2, dx
  // changes by -100, and x = 100 maps to 200 - 100 = 100.
  if (object.ScalarX != 1) matrix.dx += object.Derived().LogicalBounds.left * (1 - object.ScalarX);
  if (object.ScalarY != 1) matrix.dy += object.Derived().LogicalBounds.top * (1 - object.ScalarY);
  const AnnObjectRecord* container = object.Parent;
  if (container) {
    // The container must have been updated already, as its bounds and matrix enter into this one.
    matrix.dx += container->Derived().LogicalBounds.left;
    matrix.dy += container->Derived().LogicalBounds.top;
    matrix = AnnMatrixMultiply(matrix, ParentMatrix(object));
  }
  Store(object, &DerivedValues::ObjectToClient, matrix);
}

// Refreshes what only some types derive, and answers the bounds without the pen.
RECT UpdateShape(AnnObjectRecord& object) {
  if (object.Type == ANNOBJECT_POINT && HasEnoughPoints(object)) {
    // A point object's box is rebuilt from its point and radius: (50, 40) with radius 5 spans (45,
    // 35) to (55, 45).
    const auto [x, y] = object.Points[0];
    object.RectPoints = AnnRectToParallelogram(
        AnnInflateRectD({x, y, x, y}, object.Point().PointRadius, object.Point().PointRadius));
  } else if (kCurveTypes.Has(object.Type)) {
    Store(object, &DerivedValues::BezierPoints, CurveBezierPoints(object, object.Derived().ObjectToClient));
  } else if (kMeasuringTypes.Has(object.Type)) {
    UpdateMeasurements(object);
  }
  return ShapeBounds(object, object.Derived().ObjectToClient);
}

int64_t ScreenMargin(const AnnObjectRecord& object) {
  // A circle of fixed size needs only half its pen. For other selected objects that show nodes,
  // the margin is at least a handle's radius plus one, so that a thin pen does not cut the handles
  // off.
  if (IsFixedSizeCircle(object)) return HalfPen(Truncate(object.LineWidth));
  const int64_t margin = PenMargin(object, object.Derived().ObjectToClient);
  return object.IsSelected() && object.ShowNodes ? std::max<int64_t>(margin, kHandleRadius + 1) : margin;
}

void UpdateDeviceRects(AnnObjectRecord& object, const RECT& shape) {
  Store(object, &DerivedValues::BrushOrigin, POINT{shape.left, shape.top});
  // Must be stored before AnnDeviceUserBounds is called, which starts from it. Too few points
  // leave it empty.
  Store(object, &DerivedValues::DeviceShape,
        HasEnoughPoints(object) ? Inflate(shape, ScreenMargin(object)) : RECT{});
  UpdateNameRect(object);
  const RECT userBounds = AnnDeviceUserBounds(object);
  object.DeviceBounds = HasOption(ANN_OPTION_ROTATE_HANDLES) && HasEnoughPoints(object)
                            ? AnnUnionHandleBoxes(userBounds, object.RotateHandles())
                            : userBounds;
  AnnRefreshHitBox(object);
  RECT painted = Union(object.DeviceBounds, object.NameRect);
  // NameRect makes way for the handles, but the label is drawn where it was.
  if (object.IsSelected()) painted = Union(painted, NameLabelRect(object, object.Derived().ObjectToClient));
  // Clipped to the container's rectangle, so a child never asks for painting outside it.
  Store(object, &DerivedValues::InvalidRect,
        Intersection(painted, object.Parent ? object.Parent->Derived().InvalidRect : kLargestWindow));
}

bool IsOnScreen(const AnnObjectRecord& object) { return object.Window && object.Visible; }

// An object's handles lie close together, so they are handed on in groups, which spares a request or an entry
// for each box.
class HandleBoxes : Pinned {
 public:
  explicit HandleBoxes(HWND window) : window_(window) {}
  // Sends the last, partly filled group.
  ~HandleBoxes() { Send(); }

  void Add(POINT at) {
    // A full group goes out before the next box is stored: 40 boxes make one group of 32 and one
    // of 8.
    if (count_ == boxes_.size()) Send();
    boxes_[count_++] = HandleBox(at);
  }

 private:
  // The count is reset while the span still gets the old one, so the array can be filled again
  // from the start.
  void Send() { InvalidateLater(window_, std::span(boxes_.data(), std::exchange(count_, 0))); }

  static constexpr size_t kGroup = 32;
  HWND window_;
  std::array<RECT, kGroup> boxes_;
  size_t count_ = 0;
};

void InvalidateHandles(const AnnObjectRecord& object) {
  HandleBoxes boxes{object.Window};
  // DevicePoints and Handles run in parallel, and a hidden handle is skipped. User and rotate
  // handles are added without such a test.
  for (size_t i = 0; i < object.Derived().DevicePoints.size(); ++i) {
    if (object.Handles[i].Visible) boxes.Add(object.Derived().DevicePoints[i]);
  }
  for (const AnnUserHandle& handle : object.UserHandles) boxes.Add(handle.WindowPoint);
  for (const AnnUserHandle& handle : object.RotateHandles()) boxes.Add(handle.WindowPoint);
}

void Invalidate(const AnnObjectRecord& object, Redraw redraw) {
  if (redraw == Redraw::Object) AnnInvalidateObject(object);
  if (redraw == Redraw::Handles && IsOnScreen(object)) InvalidateHandles(object);
}

}  // namespace

AnnPointD AnnRotateCenter(const AnnObjectRecord& object) {
  return object.IsUpdated() ? RotateCenterOf(object) : AnnPointD{};
}

RECT AnnDeviceUserBounds(const AnnObjectRecord& object) {
  return object.IsUpdated() ? AnnUnionHandleBoxes(object.Derived().DeviceShape, object.UserHandles) : RECT{};
}

RECT AnnIconRect(const AnnObjectRecord& object) {
  return object.IsUpdated() ? Union(object.Derived().DeviceShape, object.NameRect) : RECT{};
}

void UpdateWithoutChildren(AnnObjectRecord& object) {
  // The order matters: UpdateMatrices reads these bounds, and UpdateShape the matrix stored from
  // them.
  Store(object, &DerivedValues::LogicalBounds, AnnGetLogicalBounds(object));
  UpdateMatrices(object);
  PlaceOwnHandles(object);
  AnnSyncUserHandles(object, object.UserHandles);
  AnnSyncRotateHandles(object);
  UpdateDeviceRects(object, UpdateShape(object));
}

void AnnUpdateObject(AnnObjectRecord& object) {
  for (AnnObjectRecord* next = &object; next; next = NextInSubtree(*next, object)) {
    UpdateWithoutChildren(*next);
  }
}

void AnnUpdateAndInvalidate(AnnObjectRecord& object, Redraw redraw) {
  // Asks for the old place before the update overwrites it, and for the new one afterwards. The
  // second request is spared only when a whole object keeps its rectangle; handles may have moved
  // within the same one.
  Invalidate(object, redraw);
  const RECT before = object.Derived().InvalidRect;
  AnnUpdateObject(object);
  if (redraw != Redraw::Object || !EqualRect(&before, &object.Derived().InvalidRect))
    Invalidate(object, redraw);
  // Also for a hidden container, whose frame's handles must follow its zoom.
  if (object.IsContainer()) AnnUpdateMultiSelect(object, IsOnScreen(object) ? redraw : Redraw::None);
}

void AnnUpdateOrUndo(AnnObjectRecord& object, Redraw redraw, FunctionRef<void()> undo) {
  try {
    AnnUpdateAndInvalidate(object, redraw);
  } catch (const std::bad_alloc&) {
    // Undo should need no memory: an exception from it would skip the update that brings the
    // derived values back in line with the restored geometry.
    undo();
    AnnUpdateAfterUndo(object);
    throw;
  }
}

void AnnUpdateAfterUndo(AnnObjectRecord& object) noexcept {
  // Lack of memory is swallowed, since the caller is already passing on the first failure.
  try {
    AnnUpdateObject(object);
  } catch (const std::bad_alloc&) {
  }
}

void AnnInvalidateObject(const AnnObjectRecord& object) {
  if (IsOnScreen(object) && !IsEmpty(object.Derived().InvalidRect)) {
    InvalidateLater(object.Window, object.Derived().InvalidRect);
  }
}

void AnnInvalidateHandleBox(HWND window, POINT at) { InvalidateLater(window, HandleBox(at)); }

}  // namespace zkann
