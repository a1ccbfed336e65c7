// The bounds of each type of object, in its own coordinates and under any matrix.
#include "geometry/bounds.h"

#include "geometry/cross_product.h"
#include "geometry/curves.h"
#include "geometry/measure_figure.h"
#include "geometry/text_pointer.h"

namespace zkann {
namespace {

// Turns objects into bounding rectangles, either in doubles through any matrix or in whole device
// pixels. The type picks the source: box types use RectPoints, other types use their points, an
// arrow segment or a figure built from them. AnnGetDeviceRect takes ShapeBounds and widens it by
// PenMargin. Points are indexed only after their count is checked, because objects may arrive
// without them.
AnnPointD BitmapSize(const AnnObjectRecord& point) {
  return ToPointD({point.Pictures().Bitmap.Width(), point.Pictures().Bitmap.Height()});
}

// A matrix that turns or mirrors can make either half negative, so the absolute values keep left
// at or below right. For a size of 10 by 4 under a quarter turn, the halves become 2 and 5 in
// magnitude.
AnnRectD AnnRectFromCentreSize(const AnnMatrix& matrix, AnnPointD center, AnnPointD size) {
  const auto [x, y] = Transform(matrix, center);
  const AnnPointD half = TransformVector(matrix, size) / 2;
  return AnnInflateRectD({x, y, x, y}, std::abs(half.x), std::abs(half.y));
}

AnnRectD AnnTextPointerBoundsD(const AnnMatrix& matrix, const AnnObjectRecord& object) {
  const AnnRectD box = AnnGetRectBounds(matrix, object.RectPoints);
  if (!HasEnoughPoints(object)) return box;
  // The span reads two neighbouring points straight from the array, so it must stay behind the
  // count check.
  return AnnUnionRectD(box, AnnTransformedBounds(matrix, {&object.Points[kTextPointerTip], 2}));
}

RECT AnnTextPointerBounds(const AnnMatrix& toDevice, const AnnObjectRecord& object) {
  return Union(AnnGetRectDeviceBounds(toDevice, object.RectPoints),
               AnnTransformedIntBounds(toDevice, object.Points));
}

RECT AnnPointerArrowBounds(const AnnMatrix& toDevice, const AnnObjectRecord& pointer) {
  const double headSize = AnnPointerArrowSize(pointer, toDevice);
  return WithFarEdges(BoundsOf(AnnPointerArrowPoints(toDevice, pointer.Geometry().ArrowSegment, headSize)));
}

}  // namespace

size_t AnnLeastPointCount(AnnObjectType type) {
  switch (type) {
    case ANNOBJECT_POINT: return 1;
    case ANNOBJECT_PROTRACTOR: return kProtractorPoints;
    case ANNOBJECT_TEXTPOINTER: return std::tuple_size_v<TextPointerPoints>;
    case ANNOBJECT_CROSSPRODUCT: return std::tuple_size_v<CrossProductPoints>;
    // With 0, a type passes HasEnoughPoints even when its Points are empty.
    default: return kPointListTypes.Has(type) ? 2 : 0;
  }
}

bool HasEnoughPoints(const AnnObjectRecord& object) {
  // An automation object fails whatever its points, which leaves its device bounds empty.
  return !object.IsAutomation() && object.Points.size() >= AnnLeastPointCount(object.Type);
}

AnnRectD AnnGetLogicalBounds(const AnnObjectRecord& object, const AnnMatrix& matrix) {
  if (kBoxTypes.Has(object.Type)) return AnnGetRectBounds(matrix, object.RectPoints);
  switch (object.Type) {
    case ANNOBJECT_AUTOMATION: return {};
    // Only the segment counts here, while ShapeBounds also covers the barbs of the head.
    case ANNOBJECT_POINTER: return AnnTransformedBounds(matrix, object.Geometry().ArrowSegment);
    case ANNOBJECT_TEXTPOINTER: return AnnTextPointerBoundsD(matrix, object);
    case ANNOBJECT_CROSSPRODUCT:
      if (!HasEnoughPoints(object)) return {};
      // The geometry has already been through the matrix, so the bounds use the identity; passing
      // the matrix again would apply it twice.
      return AnnTransformedBounds(kIdentityMatrix, AnnCrossProductGeometry(matrix, object.Points));
    case ANNOBJECT_POINT:
      if (!HasEnoughPoints(object)) return {};
      return AnnRectFromCentreSize(matrix, object.Points[0], BitmapSize(object));
    default: return AnnTransformedBounds(matrix, object.Points);
  }
}

RECT ShapeBounds(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (kBoxTypes.Has(object.Type)) return AnnGetRectDeviceBounds(toDevice, object.RectPoints);
  if (!HasEnoughPoints(object)) return {};
  if (kMeasuringTypes.Has(object.Type)) return MeasureFigure(object, toDevice).Bounds();
  switch (object.Type) {
    case ANNOBJECT_POINTER: return AnnPointerArrowBounds(toDevice, object);
    case ANNOBJECT_POINT: return AnnGetPointObjectRect(toDevice, object);
    case ANNOBJECT_TEXTPOINTER: return AnnTextPointerBounds(toDevice, object);
    case ANNOBJECT_CURVE:
    // A Bézier curve stays within the hull of its control points, so their bounds contain it,
    // though they may be larger.
    case ANNOBJECT_CURVECLOSED: return BoundsOf(CurveBezierPoints(object, toDevice));
    default: return AnnTransformedIntBounds(toDevice, object.Points);
  }
}

RECT AnnGetDeviceRect(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // Returning before the inflation matters: an empty rectangle at the origin would otherwise grow
  // into a small box there.
  if (!HasEnoughPoints(object)) return {};
  // The shape goes through toDevice but the margin through ObjectToClient, so the margin does not
  // follow a different toDevice.
  return Inflate(ShapeBounds(object, toDevice), PenMargin(object, object.Derived().ObjectToClient));
}

RECT DeviceBoxWithPen(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  return Inflate(AnnGetRectDeviceBounds(toDevice, object.RectPoints),
                 PenMargin(object, object.Derived().ObjectToClient));
}

int64_t PenMargin(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const int width = DeviceLineWidth(object, toDevice);
  // A pen of width 0 that still draws counts as one pixel wide, which gives a margin of 1; with
  // the null line style it stays 0. Odd widths round up: 3 gives 2.
  return HalfPen(width == 0 && object.LineStyle != ANN_LINESTYLE_NULL ? 1 : width);
}

std::optional<RECT> ContainerDeviceRect(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const AnnObjectRecord* container = object.Parent;
  // No container is reported as nullopt, which differs from a container whose rectangle is empty.
  if (!container) return std::nullopt;
  // On the screen the way there and back would only add rounding errors.
  const AnnMatrix containerToDevice = toDevice == object.Derived().ObjectToClient
                                          ? container->Derived().ObjectToClient
                                          : AnnMatrixMultiply(ContainerToObject(object), toDevice);
  return AnnGetRectDeviceBounds(containerToDevice, container->RectPoints);
}

double AnnPointerArrowSize(const AnnObjectRecord& pointer, const AnnMatrix& toDevice) {
  const RareGeometry& head = pointer.Geometry();
  // The addend is not scaled with the line width. A scaled width of 2, a factor of 1.5 and an
  // addend of 0.5 make 3.5, cut to 3.
  return Truncate(head.ArrowFactor * AnnScaleLineWidth(pointer, pointer.LineWidth, toDevice) +
                  head.ArrowAddend);
}

ArrowPoints AnnPointerArrowPoints(const AnnMatrix& toDevice, const std::array<AnnPointD, 2>& segment,
                                  double headSize) {
  const auto [tip, tail] = Transform(toDevice, segment);
  const double length = VecLength(tip - tail);
  // A segment of no length has no direction, so the head points right instead of dividing by zero.
  const AnnPointD forwards = length > 0 ? (tip - tail) / length : AnnPointD{1, 0};
  // Maps a head drawn at the origin, pointing along positive x, onto the tip. With the tip at
  // (100, 50), the tail at (60, 50) and a size of 10, the barbs land at (90, 55) and (90, 45) and
  // the notch at (95, 50).
  const AnnMatrix headToDevice{forwards.x, -forwards.y, forwards.y, forwards.x, tip.x, tip.y};
  const double half = headSize / 2;
  const auto [barb, notch, otherBarb] =
      ToDevice(headToDevice, std::array<AnnPointD, 3>{{{-headSize, half}, {-half, 0}, {-headSize, -half}}});
  // Passing the notch on the way to the tail and back makes the shaft a line without area within
  // one closed outline.
  return {AnnRound(tip), barb, notch, AnnRound(tail), notch, otherBarb};
}

bool IsFixedSizeCircle(const AnnObjectRecord& object) {
  return object.Type == ANNOBJECT_POINT && !object.Point().PointUseBitmap && object.Point().PointFixedSize;
}

RECT AnnGetPointObjectRect(const AnnMatrix& toDevice, const AnnObjectRecord& point) {
  if (point.Points.empty()) return {};
  const double radius = point.Point().PointRadius;
  if (IsFixedSizeCircle(point)) {
    // Only the centre goes through the matrix; the radius is taken as pixels. A centre at 10 with
    // radius 3 spans 7 to 14, that is 2 * 3 + 1 pixels.
    const auto [x, y] = Transform(toDevice, point.Points[0]);
    return {Truncate(x - radius), Truncate(y - radius), Truncate(x + radius + 1.5),
            Truncate(y + radius + 1.5)};
  }
  // Here the size is in object units and scales with the matrix, unlike the fixed circle.
  const AnnPointD size =
      point.Point().PointUseBitmap ? BitmapSize(point) : AnnPointD{2 * radius + 1, 2 * radius + 1};
  const AnnRectD box = AnnRectFromCentreSize(toDevice, point.Points[0], size);
  return {Truncate(box.left), Truncate(box.top), Truncate(box.right + 0.5), Truncate(box.bottom + 0.5)};
}

}  // namespace zkann
