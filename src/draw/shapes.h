// The figures that painters and drag feedback are made of, drawn with the selected pen and brush.
#pragma once

#include <span>

#include "model/object.h"
#include "zkann/events.h"

namespace zkann {

struct ShapeOptions {
  // The object whose alpha fill, if it has that mode, goes under the outline.
  const AnnObjectRecord* AlphaOf = nullptr;
  // Sent to its window with the device points filled in, before anything is drawn. That is a call to the
  // host.
  const AnnDrawPointsRecord* Notice = nullptr;
};

// ANN_NOTIFY_DRAW_POINTS; nothing without a notice.
void SendDrawPoints(const AnnDrawPointsRecord* notice, std::span<const POINT> points);

// Each answers whether the figure was drawn.

bool AnnDrawRectShape(HDC dc, const AnnMatrix& toDevice, const ThreePointRect& rect,
                      const ShapeOptions& options = {});
// A turned ellipse sends no notice.
bool AnnDrawEllipseShape(HDC dc, const AnnMatrix& toDevice, const ThreePointRect& rect,
                         const ShapeOptions& options = {});
bool AnnFillPolygonShape(HDC dc, const AnnMatrix& toDevice, std::span<const AnnPointD> points,
                         const ShapeOptions& options = {});
bool AnnDrawPolylinePoints(HDC dc, const AnnMatrix& toDevice, std::span<const AnnPointD> points,
                           const ShapeOptions& options = {});
// The same of points already taken to the device.
bool AnnFillDevicePolygon(HDC dc, std::span<const POINT> pixels, const ShapeOptions& options = {});
bool AnnDrawDevicePolyline(HDC dc, std::span<const POINT> pixels, const ShapeOptions& options = {});
// The curve through device points. It is not filled, except by an alpha fill.
bool AnnDrawCurvePoints(HDC dc, std::span<const POINT> points, bool closed, const ShapeOptions& options = {});
// From the six device points of a pointer; the head is filled in the pen's colour.
bool AnnDrawArrowHead(HDC dc, std::span<const POINT, 6> arrow, const ShapeOptions& options = {});
// A point object's picture, combined with the ground by an ANN_ROP2_ value, or its circle.
void AnnDrawPointObject(HDC dc, const AnnMatrix& toDevice, AnnObjectRecord& point, uint32_t rop2,
                        const ShapeOptions& options = {});

// The rectangle that a type which stays upright paints into: right and bottom edges included.
RECT UprightDeviceRect(const AnnMatrix& toDevice, const ThreePointRect& rect);

// `rect` grown on every side by `by` (shrunk when negative) in the object's own upright frame, and no longer
// mirrored.
ThreePointRect AnnInflateRectPoints(const AnnObjectRecord& object, const ThreePointRect& rect, double by);
// `rect` shrunk on every side by half the object's drawn line width and `extra`, and no longer mirrored.
ThreePointRect AnnInsetRectPoints(const AnnObjectRecord& object, const AnnMatrix& toDevice,
                                  const ThreePointRect& rect, int extra);
bool AnnIsRectMirrored(const AnnObjectRecord& object);

}  // namespace zkann
