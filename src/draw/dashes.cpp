// GDI's line and shape calls, but with dashes at any pen width while ANN_OPTION_SOFTWARE_DASHES is set.
#include "draw/dashes.h"

#include <array>

#include "draw/dash_line.h"
#include "draw/far_shapes.h"
#include "draw/paint_session.h"
#include "geometry/pixels.h"
#include "model/library.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

constexpr size_t kPointsPerArc = 3;
// GDI refuses a polygon of fewer.
constexpr size_t kFewestCorners = 3;

bool SoftwareDashes() { return HasOption(ANN_OPTION_SOFTWARE_DASHES); }

bool IsDashed(const LOGPEN& pen) { return pen.lopnStyle >= PS_DASH && pen.lopnStyle <= PS_DASHDOTDOT; }

// A drag inverts a figure segment by segment and erases it whole, so the joints must overlap in the same way.
bool SolidPolyline(HDC dc, std::span<const POINT> points) {
  if (GetROP2(dc) != R2_XORPEN) return FarPolyline(dc, points);
  for (size_t i = 1; i < points.size(); ++i) FarPolyline(dc, points.subspan(i - 1, 2));
  return true;
}

// `draw` is the GDI call of the whole shape.
template <typename Draw>
void FillOnly(HDC dc, Draw draw) {
  if (!HasFill(dc)) return;
  const Selected noOutline{dc, GetStockObject(NULL_PEN)};
  draw();
}

LOGPEN PenOf(PaintSession* session, HDC dc) {
  if (session) {
    if (const std::optional<LOGPEN> known = session->SelectedPenLook()) return *known;
  }
  LOGPEN pen{};
  return GetObjectW(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) == sizeof pen ? pen : LOGPEN{PS_SOLID};
}

bool FillsWith(PaintSession* session, HDC dc) {
  const HGDIOBJ brush = session ? session->Selected(OBJ_BRUSH) : GetCurrentObject(dc, OBJ_BRUSH);
  return brush != GetStockObject(NULL_BRUSH);
}

// What a figure's outline is drawn with, looked up once for the figure.
struct Outline {
  explicit Outline(HDC dc) : Session{PaintSession::Of(dc)}, Pen{PenOf(Session, dc)} {}

  // Whether GDI's own call of a filled figure, with the pen that is selected, leaves the pixels that the
  // fill and then the layer's outline would: with a solid pen of one pixel that overwrites the fill where
  // the two meet, GDI's outline takes the pixels of the layer's lines. Only on a surface of pixels drawn
  // pixel for pixel: a metafile or a printer is handed the calls themselves, which stay as they were.
  bool FillsInOneCall(HDC dc) const {
    return Session && Session->DrawsPixelForPixel() && Pen.lopnStyle == PS_SOLID && Pen.lopnWidth.x <= 1 &&
           GetROP2(dc) == R2_COPYPEN && FillsWith(Session, dc);
  }
  // A pen that draws nothing leaves the fill alone, which needs no other pen.
  bool IsNone() const { return Session && Session->DrawsPixelForPixel() && Pen.lopnStyle == PS_NULL; }

  PaintSession* Session;
  LOGPEN Pen;
};

template <typename Draw>
bool FillAlone(HDC dc, const Outline& outline, Draw draw) {
  if (FillsWith(outline.Session, dc)) draw();
  return true;
}

}  // namespace

LOGPEN SelectedPen(HDC dc) { return PenOf(PaintSession::Of(dc), dc); }

bool HasFill(HDC dc) { return FillsWith(PaintSession::Of(dc), dc); }

bool AnnDashedPolyline(HDC dc, std::span<const POINT> points) {
  if (!SoftwareDashes()) return FarPolyline(dc, points);
  const LOGPEN pen = SelectedPen(dc);
  if (pen.lopnStyle == PS_NULL || points.size() < 2) return true;
  if (!IsDashed(pen)) return SolidPolyline(dc, points);
  AnnDashLine line{dc, pen, points.front()};
  for (const POINT point : points.subspan(1)) line.LineTo(point);
  return true;
}

bool AnnDashedPolyBezier(HDC dc, std::span<const POINT> points) {
  const LOGPEN pen = SelectedPen(dc);
  if (!SoftwareDashes() || !IsDashed(pen) || points.empty()) return FarPolyBezier(dc, points);
  AnnDashLine line{dc, pen, points.front()};
  for (size_t i = 1; i + kPointsPerArc <= points.size(); i += kPointsPerArc) {
    line.BezierTo(points.subspan(i).first<kPointsPerArc>());
  }
  return true;
}

bool AnnDashedPolygon(HDC dc, std::span<const POINT> points) {
  const auto polygon = [&] { return FarPolygon(dc, points); };
  if (!SoftwareDashes() || points.empty()) return polygon();
  const Outline outline{dc};
  if (outline.IsNone()) return FillAlone(dc, outline, polygon);
  // A figure that is cut for its size is left to the layer, which cuts its outline in a way of its own.
  if (points.size() >= kFewestCorners && outline.FillsInOneCall(dc) && GoesAsItIs(dc, points))
    return polygon();
  FillOnly(dc, polygon);
  return AnnDashedPolyline(dc, points) && AnnDashedPolyline(dc, std::array{points.back(), points.front()});
}

bool AnnDashedRectangle(HDC dc, const RECT& rect) {
  const auto rectangle = [&] { return Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom); };
  if (!SoftwareDashes()) return rectangle();
  const Outline outline{dc};
  if (outline.IsNone()) return FillAlone(dc, outline, rectangle);
  const auto [left, top, right, bottom] = WithoutFarEdges(rect);
  const std::array<POINT, 5> edges{{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
  if (outline.FillsInOneCall(dc) && GoesAsItIs(dc, edges)) return rectangle();
  FillOnly(dc, rectangle);
  return AnnDashedPolyline(dc, edges);
}

bool AnnDashedEllipse(HDC dc, const RECT& rect) {
  const auto ellipse = [&] { return FarEllipse(dc, rect); };
  if (!SoftwareDashes()) return ellipse();
  // GDI's own outline of an ellipse is not the layer's.
  if (const Outline outline{dc}; outline.IsNone()) return FillAlone(dc, outline, ellipse);
  FillOnly(dc, ellipse);
  return AnnDashedPolyBezier(dc, AnnEllipseToBezier(rect));
}

}  // namespace zkann
