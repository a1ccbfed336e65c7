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

}  // namespace

LOGPEN SelectedPen(HDC dc) {
  if (PaintSession* session = PaintSession::Of(dc)) {
    if (const std::optional<LOGPEN> known = session->SelectedPenLook()) return *known;
  }
  LOGPEN pen{};
  return GetObjectW(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) == sizeof pen ? pen : LOGPEN{PS_SOLID};
}

bool HasFill(HDC dc) { return GetCurrentObject(dc, OBJ_BRUSH) != GetStockObject(NULL_BRUSH); }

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
  FillOnly(dc, polygon);
  return AnnDashedPolyline(dc, points) && AnnDashedPolyline(dc, std::array{points.back(), points.front()});
}

bool AnnDashedRectangle(HDC dc, const RECT& rect) {
  const auto rectangle = [&] { return Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom); };
  if (!SoftwareDashes()) return rectangle();
  FillOnly(dc, rectangle);
  const auto [left, top, right, bottom] = WithoutFarEdges(rect);
  return AnnDashedPolyline(
      dc, std::array<POINT, 5>{{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}});
}

bool AnnDashedEllipse(HDC dc, const RECT& rect) {
  const auto ellipse = [&] { return FarEllipse(dc, rect); };
  if (!SoftwareDashes()) return ellipse();
  FillOnly(dc, ellipse);
  return AnnDashedPolyBezier(dc, AnnEllipseToBezier(rect));
}

}  // namespace zkann
