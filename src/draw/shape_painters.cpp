// The painters of the objects that are geometric figures.
#include "draw/shape_painters.h"

#include "draw/alpha_fill.h"
#include "draw/dashes.h"
#include "draw/far_shapes.h"
#include "draw/object_dc.h"
#include "draw/shapes.h"
#include "geometry/bounds.h"
#include "geometry/curves.h"

namespace zkann {
namespace {

void FillPolyBezier(HDC dc, std::span<const POINT> points) {
  if (HasFill(dc)) FarFillPolyBezier(dc, points);
}

}  // namespace

bool AnnDrawRectObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  return AnnDrawRectShape(dc, toDevice, object.RectPoints, {.AlphaOf = &object});
}

bool AnnDrawEllipse(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  return AnnDrawEllipseShape(dc, toDevice, object.RectPoints, {.AlphaOf = &object});
}

bool AnnDrawPolygon(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  return AnnFillPolygonShape(dc, toDevice, object.Points, {.AlphaOf = &object});
}

bool AnnDrawLineObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  return AnnDrawPolylinePoints(dc, toDevice, object.Points);
}

bool AnnDrawCurve(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const SharedVector<POINT> bezier = CurveBezierPoints(object, toDevice);
  if (bezier.empty()) return false;
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  if (object.Type == ANNOBJECT_CURVECLOSED && object.FillMode != ANN_FILLMODE_ALPHA)
    FillPolyBezier(dc, bezier);
  AlphaFillPolyBezier(dc, bezier, &object);
  AnnDashedPolyBezier(dc, bezier);
  return true;
}

bool AnnDrawPointer(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::FiguresOnly};
  const double headSize = AnnPointerArrowSize(object, toDevice);
  return AnnDrawArrowHead(dc, AnnPointerArrowPoints(toDevice, object.Geometry().ArrowSegment, headSize));
}

bool AnnDrawPoint(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  AnnDrawPointObject(dc, toDevice, object, object.Rop2);
  return true;
}

}  // namespace zkann
