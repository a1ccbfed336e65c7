// The figures that painters and drag feedback are made of, drawn with the selected pen and brush.
#include "draw/shapes.h"

#include "draw/alpha_fill.h"
#include "draw/dashes.h"
#include "draw/far_shapes.h"
#include "draw/primitives.h"
#include "geometry/bounds.h"
#include "geometry/ellipse.h"
#include "geometry/object_angle.h"
#include "geometry/points.h"
#include "model/events.h"
#include "platform/display/bitmap_paint.h"
#include "platform/display/curve.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/windows_version.h"

namespace zkann {
namespace {

// Draws figures with the pen and brush that the caller has selected. Most follow one path: object
// coordinates become device pixels, the window is told of the points if the options carry a
// notice, a translucent fill is laid down, and the dashed or solid outline goes over it.
// Rectangles and ellipses that stay upright are drawn from a device rectangle, and turned ones as
// polygons. The functions at the end draw nothing; they work out rectangles and orientation for
// callers.
void SendDrawRect(const AnnDrawPointsRecord* notice, const RECT& rect) {
  SendDrawPoints(notice, std::array<POINT, 2>{{{rect.left, rect.top}, {rect.right, rect.bottom}}});
}

// The translucent fill goes first, so that it does not tint the outline.
bool DrawPolygon(HDC dc, std::span<const POINT> points, const AnnObjectRecord* alphaOf) {
  AlphaFillPolygon(dc, points, alphaOf);
  return AnnDashedPolygon(dc, points);
}

// Exclusive-nor gives back the ground under white and inverts it under black: over a ground byte
// of 0x35, white 0xFF leaves 0x35 and black 0x00 makes 0xCA. Drawing the same picture again
// therefore restores the ground.
void DrawPointPicture(HDC dc, const AnnMatrix& toDevice, AnnObjectRecord& point, uint32_t rop2,
                      const ShapeOptions& options) {
  const RECT place = AnnGetPointObjectRect(toDevice, point);
  SendDrawRect(options.Notice, place);
  // The picture's white ground must leave what is under it alone, which exclusive-or would invert.
  AnnPaintBitmap(dc, point, &PictureValues::Bitmap, nullptr, place,
                 rop2 == ANN_ROP2_XOR ? kSourceXnor : PictureRasterOperation(rop2));
}

void DrawPointCircle(HDC dc, const AnnMatrix& toDevice, const AnnObjectRecord& point,
                     const ShapeOptions& options) {
  const auto radius = static_cast<double>(point.Point().PointRadius);
  // With a fixed size the radius counts device pixels whatever the zoom; otherwise it scales with
  // the view, so a radius of 5 becomes 10 at double size.
  const AnnPointD radii =
      TransformVector(point.Point().PointFixedSize ? kIdentityMatrix : toDevice, {radius, radius});
  const int64_t across = Truncate(radii.x);
  const int64_t down = Truncate(radii.y);
  const POINT center = ToDevice(toDevice, point.Points.front());
  // The notice carries the centre alone, not the box of the circle.
  SendDrawPoints(options.Notice, {&center, 1});
  // GDI leaves out the right and bottom edges, hence the 1: a centre at 100 with a radius of 5
  // gives 95 to 106, which covers the pixels 95 to 105 evenly around it. The sums are made in 64
  // bits and then saturated, so a centre near the end of the range does not wrap round.
  FarEllipse(dc, {Saturate(center.x - across), Saturate(center.y - down), Saturate(center.x + across + 1),
                  Saturate(center.y + down + 1)});
}

}  // namespace

// Without a notice nothing is sent. The caller's record serves as a template and is not changed.
// The copy and the points it refers to belong to the running call, so a receiver has to copy what
// it wants to keep.
void SendDrawPoints(const AnnDrawPointsRecord* notice, std::span<const POINT> points) {
  if (!notice) return;
  AnnDrawPointsRecord record = *notice;
  record.Size = sizeof record;
  record.Count = static_cast<uint32_t>(points.size());
  record.Points = points.data();
  AnnNotifyWindow(record.Window, ANN_NOTIFY_DRAW_POINTS, &record);
}

bool AnnDrawRectShape(HDC dc, const AnnMatrix& toDevice, const ThreePointRect& rect,
                      const ShapeOptions& options) {
  const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect);
  // A turned rectangle reports its four corners, where an upright one reports two opposite
  // corners.
  if (!upright) return AnnFillPolygonShape(dc, toDevice, AnnRectToCorners(kIdentityMatrix, rect), options);
  SendDrawRect(options.Notice, *upright);
  AlphaFillRectangle(dc, *upright, options.AlphaOf);
  return AnnDashedRectangle(dc, *upright);
}

bool AnnDrawEllipseShape(HDC dc, const AnnMatrix& toDevice, const ThreePointRect& rect,
                         const ShapeOptions& options) {
  const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect);
  // The old systems leave an ellipse out of a path.
  if (!upright || (HasAlphaFill(options.AlphaOf) && AnnIsWin9x())) {
    // These outline points are already in device pixels, so they go to DrawPolygon without another
    // conversion.
    return DrawPolygon(dc, AnnEllipseOutlinePoints(toDevice, rect), options.AlphaOf);
  }
  SendDrawRect(options.Notice, *upright);
  AlphaFillEllipse(dc, *upright, options.AlphaOf);
  return AnnDashedEllipse(dc, *upright);
}

bool AnnFillPolygonShape(HDC dc, const AnnMatrix& toDevice, std::span<const AnnPointD> points,
                         const ShapeOptions& options) {
  return AnnFillDevicePolygon(dc, AnnPointsToDevice(toDevice, points), options);
}

bool AnnDrawPolylinePoints(HDC dc, const AnnMatrix& toDevice, std::span<const AnnPointD> points,
                           const ShapeOptions& options) {
  return AnnDrawDevicePolyline(dc, AnnPointsToDevice(toDevice, points), options);
}

// For points that are already in device pixels. An empty list returns false before any notice is
// sent.
bool AnnFillDevicePolygon(HDC dc, std::span<const POINT> pixels, const ShapeOptions& options) {
  if (pixels.empty()) return false;
  SendDrawPoints(options.Notice, pixels);
  return DrawPolygon(dc, pixels, options.AlphaOf);
}

bool AnnDrawDevicePolyline(HDC dc, std::span<const POINT> pixels, const ShapeOptions& options) {
  if (pixels.empty()) return false;
  SendDrawPoints(options.Notice, pixels);
  return AnnDashedPolyline(dc, pixels);
}

bool AnnDrawCurvePoints(HDC dc, std::span<const POINT> points, bool closed, const ShapeOptions& options) {
  if (points.empty()) return false;
  // Reports the points that the curve was given, not the Bezier points made from them below.
  SendDrawPoints(options.Notice, points);
  const std::vector<POINT> bezier = DisplayCurveToBezier(points, closed);
  if (bezier.empty()) return false;
  AlphaFillPolyBezier(dc, bezier, options.AlphaOf);
  return AnnDashedPolyBezier(dc, bezier);
}

// Points 2 and 3 are the shaft; 0, 1, 2 and 5 form the head. The head is filled in the pen's
// colour, whatever brush the caller selected, and stays hollow for a null pen or when no brush can
// be made. `ink` is declared before `fill` so that it is destroyed after it: GDI does not want a
// brush deleted while it is selected.
bool AnnDrawArrowHead(HDC dc, std::span<const POINT, 6> arrow, const ShapeOptions& options) {
  const LOGPEN pen = SelectedPen(dc);
  const Brush ink{pen.lopnStyle == PS_NULL ? nullptr : CreateSolidBrush(pen.lopnColor)};
  const Selected fill{dc, ink ? ink.get() : GetStockObject(NULL_BRUSH)};
  SendDrawPoints(options.Notice, arrow);
  const std::span shaft = arrow.subspan<2, 2>();
  const std::array head{arrow[0], arrow[1], arrow[2], arrow[5]};
  return AnnDashedPolyline(dc, shaft) && FarPolygon(dc, head);
}

void AnnDrawPointObject(HDC dc, const AnnMatrix& toDevice, AnnObjectRecord& point, uint32_t rop2,
                        const ShapeOptions& options) {
  // DrawPointCircle reads the first point without a check of its own and relies on this one.
  if (point.Pictures().Bitmap.empty() || point.Points.empty()) return;
  if (point.Point().PointUseBitmap) {
    DrawPointPicture(dc, toDevice, point, rop2, options);
  } else {
    DrawPointCircle(dc, toDevice, point, options);
  }
}

// For a turned rectangle this is the upright box around it, larger than the figure itself.
RECT UprightDeviceRect(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect);
  return upright ? *upright : WithFarEdges(AnnGetRectDeviceBounds(toDevice, rect));
}

// The rectangle is turned upright, grown and turned back, so it grows along its own sides and not
// along the axes. With `by` = 2, one of 100 by 50 becomes 104 by 54 at any angle; a negative value
// shrinks it.
ThreePointRect AnnInflateRectPoints(const AnnObjectRecord& object, const ThreePointRect& rect, double by) {
  const AnnMatrix toUpright = AnnGetObjectAngle(object).ToUpright;
  const AnnRectD inflated = AnnInflateRectD(AnnTransformedBounds(toUpright, rect), by, by);
  return Transform(AnnMatrixInvert(toUpright), AnnRectToParallelogram(inflated));
}

// Moves inward past the inner half of the outline and `extra` more: a line width of 5 and an extra
// of 3 give 5 / 2 + 3 = 5 on each side.
ThreePointRect AnnInsetRectPoints(const AnnObjectRecord& object, const AnnMatrix& toDevice,
                                  const ThreePointRect& rect, int extra) {
  return AnnInflateRectPoints(object, rect, -(DeviceLineWidth(object, toDevice) / 2 + extra));
}

// Mirroring reverses the sense in which the three corners turn, and with it the sign of the cross
// product, while a rotation keeps it. A rectangle without area gives zero and does not count as
// mirrored.
bool AnnIsRectMirrored(const AnnObjectRecord& object) {
  const auto& [topLeft, bottomLeft, bottomRight] = object.RectPoints;
  return kBoxTypes.Has(object.Type) && AnnCross3(topLeft, bottomLeft, bottomRight) < 0;
}

}  // namespace zkann
