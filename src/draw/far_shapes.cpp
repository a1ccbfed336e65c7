// GDI's outline and fill calls for figures that may reach millions of pixels past what can be seen.
#include "draw/far_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "draw/bezier.h"
#include "draw/dashes.h"
#include "draw/object_dc.h"
#include "geometry/pixels.h"
#include "geometry/vectors.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

// So far past the visible area that the rounding of a point where a figure is cut moves no pixel that can be
// seen, and so near that GDI still covers the whole in a moment.
constexpr int64_t kFarMargin = 1 << 14;
// GDI works out every pixel of the outline of a larger ellipse, seen or not.
constexpr int64_t kLargestEllipse = 1 << 17;
// Chords of a large ellipse stray from it by at most so many pixels.
constexpr double kChordError = 0.25;
constexpr int kMostChords = 1 << 13;

int Count(std::span<const POINT> points) { return static_cast<int>(points.size()); }

// What a figure may cover without being cut: the visible area, with the margin and half the pen beyond it.
RECT SafeArea(const RECT& visibleArea, const LOGPEN& pen) {
  const int64_t halfPen = pen.lopnStyle == PS_NULL ? 0 : (int64_t{pen.lopnWidth.x} + 1) / 2;
  return Inflate(visibleArea, kFarMargin + halfPen);
}

RECT SafeArea(HDC dc) { return SafeArea(VisibleArea(dc), SelectedPen(dc)); }

bool AllInside(const RECT& area, std::span<const POINT> points) {
  return std::all_of(points.begin(), points.end(), [&](POINT point) { return Contains(area, point); });
}

struct PointD {
  double X, Y;
};

PointD ToDouble(POINT point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }
POINT ToPixel(PointD point) { return {AnnRound(point.X), AnnRound(point.Y)}; }

struct Bounds {
  double Left, Top, Right, Bottom;
};

Bounds BoundsOfArea(const RECT& area) {
  // Inside, so that a rounded cut stays in the area.
  return {area.left + 1.0, area.top + 1.0, area.right - 2.0, area.bottom - 2.0};
}

// The part of the segment within the bounds, by the parameters along it; none when it misses them.
bool ClipSegment(PointD from, PointD to, const Bounds& bounds, double& enter, double& leave) {
  enter = 0;
  leave = 1;
  const double dx = to.X - from.X, dy = to.Y - from.Y;
  const double steps[4][2] = {{-dx, from.X - bounds.Left},
                              {dx, bounds.Right - from.X},
                              {-dy, from.Y - bounds.Top},
                              {dy, bounds.Bottom - from.Y}};
  for (const auto& [toward, room] : steps) {
    if (toward == 0) {
      if (room < 0) return false;
      continue;
    }
    const double t = room / toward;
    if (toward < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  return enter <= leave;
}

PointD Along(PointD from, PointD to, double t) {
  return {from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t};
}

// Sutherland and Hodgman: the polygon cut by one edge of the bounds at a time.
template <typename Inside, typename Cross>
std::vector<PointD> CutPolygon(const std::vector<PointD>& polygon, Inside inside, Cross cross) {
  std::vector<PointD> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const PointD& from = polygon[i];
    const PointD& to = polygon[(i + 1) % polygon.size()];
    const bool fromInside = inside(from), toInside = inside(to);
    if (fromInside) kept.push_back(from);
    if (fromInside != toInside) kept.push_back(Along(from, to, cross(from, to)));
  }
  return kept;
}

std::vector<POINT> ClipPolygon(std::span<const POINT> points, const Bounds& b) {
  std::vector<PointD> polygon;
  for (const POINT point : points) polygon.push_back(ToDouble(point));
  polygon = CutPolygon(
      polygon, [&](PointD p) { return p.X >= b.Left; },
      [&](PointD f, PointD t) { return (b.Left - f.X) / (t.X - f.X); });
  polygon = CutPolygon(
      polygon, [&](PointD p) { return p.X <= b.Right; },
      [&](PointD f, PointD t) { return (b.Right - f.X) / (t.X - f.X); });
  polygon = CutPolygon(
      polygon, [&](PointD p) { return p.Y >= b.Top; },
      [&](PointD f, PointD t) { return (b.Top - f.Y) / (t.Y - f.Y); });
  polygon = CutPolygon(
      polygon, [&](PointD p) { return p.Y <= b.Bottom; },
      [&](PointD f, PointD t) { return (b.Bottom - f.Y) / (t.Y - f.Y); });
  std::vector<POINT> pixels;
  for (const PointD point : polygon) pixels.push_back(ToPixel(point));
  return pixels;
}

constexpr size_t kPointsPerArc = 3;
// Deeper halving would go below a pixel on any curve within 32 bits.
constexpr int kDeepestSplit = 40;

// The chords of the arcs, close enough to show no difference; a piece of an arc that lies wholly outside the
// area is one chord, which lies outside as well.
void FlattenArc(const Cubic& arc, const RECT& area, int depth, std::vector<POINT>& chords) {
  const double chord = VecLength(arc[3] - arc[0]);
  const bool flat = ControlPolygonLength(arc) - chord <= kChordError;
  std::array<POINT, 4> hull;
  for (size_t i = 0; i < hull.size(); ++i) hull[i] = ToPixel({arc[i].x, arc[i].y});
  if (flat || depth >= kDeepestSplit || !Intersects(WithFarEdges(BoundsOf(hull)), area)) {
    chords.push_back(hull[3]);
    return;
  }
  const auto [first, second] = AnnSplitBezierAt(arc, 0.5);
  FlattenArc(first, area, depth + 1, chords);
  FlattenArc(second, area, depth + 1, chords);
}

std::vector<POINT> FlattenBezier(std::span<const POINT> points, const RECT& area) {
  std::vector<POINT> chords{points.front()};
  for (size_t i = 1; i + kPointsPerArc <= points.size(); i += kPointsPerArc) {
    const Cubic arc{ToPointD(points[i - 1]), ToPointD(points[i]), ToPointD(points[i + 1]),
                    ToPointD(points[i + 2])};
    FlattenArc(arc, area, 0, chords);
  }
  return chords;
}

bool DrawRun(HDC dc, std::vector<POINT>& run) {
  const bool drawn = run.size() < 2 || Polyline(dc, run.data(), Count(run));
  run.clear();
  return drawn;
}

}  // namespace

bool GoesAsItIs(HDC dc, std::span<const POINT> points) {
  // The pen that draws nothing leaves the narrowest reach.
  return AllInside(SafeArea(VisibleArea(dc), LOGPEN{PS_NULL}), points);
}

RECT FarReach(HDC dc) { return SafeArea(dc); }

RECT FarReach(const RECT& visibleArea, const LOGPEN& pen) { return SafeArea(visibleArea, pen); }

bool FarPolyline(HDC dc, std::span<const POINT> points) { return FarPolyline(dc, points, SafeArea(dc)); }

bool FarPolyline(HDC dc, std::span<const POINT> points, const RECT& area) {
  if (AllInside(area, points)) return Polyline(dc, points.data(), Count(points));
  // Runs of joined segments stay one line, so that their joints look as they did.
  const Bounds bounds = BoundsOfArea(area);
  std::vector<POINT> run;
  bool drawn = true;
  for (size_t i = 1; i < points.size(); ++i) {
    const PointD from = ToDouble(points[i - 1]), to = ToDouble(points[i]);
    double enter = 0, leave = 0;
    if (!ClipSegment(from, to, bounds, enter, leave)) {
      drawn = DrawRun(dc, run) && drawn;
      continue;
    }
    if (enter > 0 || run.empty()) {
      drawn = DrawRun(dc, run) && drawn;
      run.push_back(enter > 0 ? ToPixel(Along(from, to, enter)) : points[i - 1]);
    }
    run.push_back(leave < 1 ? ToPixel(Along(from, to, leave)) : points[i]);
    if (leave < 1) drawn = DrawRun(dc, run) && drawn;
  }
  return DrawRun(dc, run) && drawn;
}

bool FarPolygon(HDC dc, std::span<const POINT> points) {
  const RECT area = SafeArea(dc);
  if (AllInside(area, points)) return Polygon(dc, points.data(), Count(points));
  // The edges that the cut adds lie beyond the margin, where neither their outline nor the fill shows.
  const std::vector<POINT> kept = ClipPolygon(points, BoundsOfArea(area));
  return kept.size() < 3 || Polygon(dc, kept.data(), Count(kept));
}

bool FarEllipse(HDC dc, const RECT& corners) {
  const RECT area = SafeArea(dc);
  // GDI takes the corners in any order.
  const RECT rect =
      BoundsOf(std::array{POINT{corners.left, corners.top}, POINT{corners.right, corners.bottom}});
  const bool small = Width(rect) <= kLargestEllipse && Height(rect) <= kLargestEllipse;
  if (small && AllInside(area, std::array{POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom}}))
    return Ellipse(dc, corners.left, corners.top, corners.right, corners.bottom);
  if (!Intersects(rect, area)) return true;
  const double rx = static_cast<double>(Width(rect)) / 2, ry = static_cast<double>(Height(rect)) / 2;
  const double cx = rect.left + rx, cy = rect.top + ry;
  const double radius = std::max({rx, ry, 1.0});
  const double chordAngle = std::acos(std::max(0.0, 1 - kChordError / radius));
  const int chords = std::clamp(
      static_cast<int>(std::ceil(2 * std::numbers::pi / std::max(chordAngle, 1e-9))), 8, kMostChords);
  std::vector<POINT> outline;
  for (int i = 0; i < chords; ++i) {
    const double angle = 2 * std::numbers::pi * i / chords;
    outline.push_back(ToPixel({cx + rx * std::cos(angle), cy + ry * std::sin(angle)}));
  }
  return FarPolygon(dc, outline);
}

bool FarPolyBezier(HDC dc, std::span<const POINT> points) { return FarPolyBezier(dc, points, SafeArea(dc)); }

bool FarPolyBezier(HDC dc, std::span<const POINT> points, const RECT& area) {
  if (points.empty() || AllInside(area, points))
    return PolyBezier(dc, points.data(), static_cast<DWORD>(points.size()));
  return FarPolyline(dc, FlattenBezier(points, area), area);
}

bool FarFillPolyBezier(HDC dc, std::span<const POINT> points) {
  const RECT area = SafeArea(dc);
  if (points.empty() || AllInside(area, points)) {
    if (!BeginPath(dc)) return false;
    PolyBezier(dc, points.data(), static_cast<DWORD>(points.size()));
    EndPath(dc);
    return FillPath(dc);
  }
  const Selected noOutline{dc, GetStockObject(NULL_PEN)};
  return FarPolygon(dc, FlattenBezier(points, area));
}

bool FarPolyBezierFigure(HDC dc, std::span<const POINT> points) {
  const RECT area = SafeArea(dc);
  if (points.empty() || AllInside(area, points))
    return PolyBezier(dc, points.data(), static_cast<DWORD>(points.size()));
  return FarPolygon(dc, FlattenBezier(points, area));
}

}  // namespace zkann
