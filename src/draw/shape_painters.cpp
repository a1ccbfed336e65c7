// The painters of the objects that are geometric figures.
#include "draw/shape_painters.h"

#include "draw/alpha_fill.h"
#include "draw/dashes.h"
#include "draw/far_shapes.h"
#include "draw/object_dc.h"
#include "draw/shapes.h"
#include "geometry/bounds.h"
#include "geometry/curves.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "platform/kernel/windows_version.h"

namespace zkann {
namespace {

// Paints the geometric objects, with one function for each kind of figure. Each of them sets up an
// ObjectDC for the object and draws while that is in scope, leaving the figure itself to the
// shared shape, dash and fill functions. Where the pixels that a figure covers follow directly
// from its points or its upright rectangle, they are passed to the ObjectDC too; curves, pointers
// and points go without.
void FillPolyBezier(HDC dc, std::span<const POINT> points) {
  if (HasFill(dc)) FarFillPolyBezier(dc, points);
}

// The pixels that lines between the points, and the fill between them, may cover with a pen of one pixel.
std::optional<RECT> CoveredBy(std::span<const POINT> pixels) {
  if (pixels.empty()) return std::nullopt;
  return WithFarEdges(BoundsOf(pixels));
}

}  // namespace

// A turned rectangle has no device rectangle, so the covered area is then left unstated and the
// shape is drawn as a polygon. Passing the object as AlphaOf lets the shape take a translucent
// fill from it.
bool AnnDrawRectObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{
      dc, clip, object, toDevice, Drawn::FiguresOnly, AnnRectToDeviceRect(toDevice, object.RectPoints)};
  return AnnDrawRectShape(dc, toDevice, object.RectPoints, {.AlphaOf = &object});
}

bool AnnDrawEllipse(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // An upright ellipse's outline and fill lie in its rectangle; the old systems draw it as a polygon.
  const std::optional<RECT> upright =
      AnnIsWin9x() ? std::nullopt : AnnRectToDeviceRect(toDevice, object.RectPoints);
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly, upright};
  return AnnDrawEllipseShape(dc, toDevice, object.RectPoints, {.AlphaOf = &object});
}

// The points are converted before the context is prepared, because the covered area is made from
// them; the drawing then uses the same pixels.
bool AnnDrawPolygon(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const std::vector<POINT> pixels = AnnPointsToDevice(toDevice, object.Points);
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly, CoveredBy(pixels)};
  return AnnFillDevicePolygon(dc, pixels, {.AlphaOf = &object});
}

// A line has no inside, so unlike the polygon it names no object for a translucent fill.
bool AnnDrawLineObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const std::vector<POINT> pixels = AnnPointsToDevice(toDevice, object.Points);
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly, CoveredBy(pixels)};
  return AnnDrawDevicePolyline(dc, pixels);
}

bool AnnDrawCurve(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const SharedVector<POINT> bezier = CurveBezierPoints(object, toDevice);
  // Leaves before the context is set up, as there is nothing to draw.
  if (bezier.empty()) return false;
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  // An open curve gets no plain fill, and neither does a closed one in alpha mode, where an opaque
  // fill would hide the ground that is meant to show through. Both fills come before the outline,
  // which they would otherwise partly cover.
  if (object.Type == ANNOBJECT_CURVECLOSED && object.FillMode != ANN_FILLMODE_ALPHA)
    FillPolyBezier(dc, bezier);
  AlphaFillPolyBezier(dc, bezier, &object);
  AnnDashedPolyBezier(dc, bezier);
  return true;
}

bool AnnDrawPointer(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  // The head's size is worked out for this matrix and passed on together with the stored segment,
  // from which the six points of the arrow are made.
  const double headSize = AnnPointerArrowSize(object, toDevice);
  return AnnDrawArrowHead(dc, AnnPointerArrowPoints(toDevice, object.Geometry().ArrowSegment, headSize));
}

bool AnnDrawPoint(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // Not limited to figures, unlike the others here, since a point may be drawn as a picture. That
  // is also why Rop2 is passed along: the picture's raster operation is chosen from it, while the
  // circle makes no use of it.
  const ObjectDC prepared{dc, clip, object, toDevice};
  AnnDrawPointObject(dc, toDevice, object, object.Rop2);
  return true;
}

}  // namespace zkann
