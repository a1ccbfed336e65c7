// Whether a pixel lies on a line, on a curve or inside a polygon.
#include "geometry/line_hits.h"

#include "geometry/points.h"

namespace zkann {
namespace {

// Neighbouring pieces share an end point, so n pieces take 3n + 1 points: 7 points make 2 pieces.
constexpr size_t kPointsPerPiece = 3;
constexpr size_t kChordsPerPiece = 20;

RECT BoxAround(POINT from, POINT to, int margin) { return Inflate(BoundsOf(std::array{from, to}), margin); }

// For a segment that is wider than high.
bool HitsFlatSegment(AnnPointD from, AnnPointD to, int reach, AnnPointD point) {
  // Puts the ends in order from left to right for the range check. Their x must differ, or the
  // slope below would divide by 0; AnnHitSegment deals with upright lines before it calls this.
  if (to.x < from.x) std::swap(from, to);
  if (point.x < from.x - reach || point.x > to.x + reach) return false;
  // Measures straight up or down to the line, rounded to a pixel. From (0, 0) to (10, 5) with a
  // reach of 2, the line is at y = 2 for x = 4, so y from 0 to 4 hits.
  return std::abs(point.y - from.y - std::round((point.x - from.x) * (to.y - from.y) / (to.x - from.x))) <=
         reach;
}

// Swapping x and y turns a steep segment into a flat one, so one test serves both.
AnnPointD Transposed(POINT point) { return ToPointD({point.y, point.x}); }

size_t PieceCount(std::span<const POINT> bezier) {
  // Points left over after the last whole piece are ignored: 8 points still make 2 pieces.
  return bezier.empty() ? 0 : (bezier.size() - 1) / kPointsPerPiece;
}

std::span<const POINT> Piece(std::span<const POINT> bezier, size_t index) {
  return bezier.subspan(index * kPointsPerPiece, kPointsPerPiece + 1);
}

std::array<POINT, kChordsPerPiece + 1> Chords(std::span<const POINT> piece) {
  const AnnPointD p0 = ToPointD(piece[0]), p1 = ToPointD(piece[1]);
  const AnnPointD p2 = ToPointD(piece[2]), p3 = ToPointD(piece[3]);
  // The cubic in powers of u, which runs from -1 to 1.
  const AnnPointD c3 = ((p1 - p2) * 3 + p3 - p0) / 8;
  const AnnPointD c2 = (p3 - p2 - p1 + p0) * 3 / 8;
  const AnnPointD c1 = (p3 - p0) / 2 - c3;
  const AnnPointD c0 = (p3 + p0) / 2 - c2;
  std::array<POINT, kChordsPerPiece + 1> ends;
  for (size_t i = 0; i < ends.size(); ++i) {
    // The ends u = -1 and u = 1 give exactly p0 and p3, so the chords of neighbouring pieces meet.
    // Winding needs that, as a gap would lose or double a crossing.
    const double u = 2.0 * static_cast<double>(i) / kChordsPerPiece - 1;
    const AnnPointD at = ((c3 * u + c2) * u + c1) * u + c0;
    ends[i] = {Truncate(at.x), Truncate(at.y)};
  }
  return ends;
}

// The edges that pass the point on its left, counted by their direction.
int Winding(std::span<const POINT> chain, POINT point) {
  int winding = 0;
  for (size_t i = 1; i < chain.size(); ++i) {
    const bool down = chain[i - 1].y < chain[i].y;
    const POINT top = chain[down ? i - 1 : i];
    const POINT bottom = chain[down ? i : i - 1];
    // The top end belongs to an edge and the bottom end does not, so a corner between two edges is
    // counted once and a level edge never.
    if (point.y < top.y || point.y >= bottom.y) continue;
    // A point on the edge counts as past it. In a square from 0 to 10, x = 0 passes only the left
    // edge and is inside; x = 10 passes both, which cancel out, and is outside.
    if (AnnCross3(ToPointD(point), ToPointD(top), ToPointD(bottom)) >= 0) winding += down ? 1 : -1;
  }
  return winding;
}

bool IsFilled(int winding, uint32_t fillMode) {
  // Comparing with 0 also covers negative counts, as -3 % 2 is -1. A winding of 2 is outside in
  // alternate mode and inside otherwise.
  return (fillMode == ANN_POLYFILL_ALTERNATE ? winding % 2 : winding) != 0;
}

}  // namespace

bool AnnHitSegment(POINT from, POINT to, int width, POINT point) {
  // Widths of 0 to 3 all give a reach of 2, and a width of 10 gives 6.
  const int reach = std::max(width, kThinnestForHits) / 2 + 1;
  // Level and upright lines and single points are settled by the box, which also keeps the slope
  // test from dividing by 0.
  if (from.x == to.x || from.y == to.y) return Contains(BoxAround(from, to, reach), point);
  const AnnPointD along = ToPointD(to) - ToPointD(from);
  return std::abs(along.y) > std::abs(along.x)
             ? HitsFlatSegment(Transposed(from), Transposed(to), reach, Transposed(point))
             : HitsFlatSegment(ToPointD(from), ToPointD(to), reach, ToPointD(point));
}

std::optional<size_t> AnnHitPolyline(std::span<const POINT> points, int width, POINT point, bool closed) {
  // Also keeps the unsigned subtraction below from wrapping for an empty list.
  if (points.size() < 2) return std::nullopt;
  // A closed outline has one more segment, from the last point back to the first: 4 points make 4
  // segments instead of 3.
  for (size_t i = 0; i < points.size() - (closed ? 0 : 1); ++i) {
    if (AnnHitSegment(points[i], points[(i + 1) % points.size()], width, point)) return i;
  }
  return std::nullopt;
}

bool AnnHitTestPolyline(const AnnObjectRecord& object, std::span<const AnnPointD> points, POINT point,
                        bool closed) {
  // The point must be in client coordinates, as the points and the pen width are converted with
  // the object's matrix to the window.
  const AnnMatrix& toClient = object.Derived().ObjectToClient;
  return AnnHitPolyline(AnnPointsToDevice(toClient, points), DeviceLineWidth(object, toClient), point, closed)
      .has_value();
}

bool AnnHitTestSegment(POINT from, POINT to, POINT point, int width) {
  const int reach = std::max(1, width / 2);
  // The box cuts off the endless line that the distance test below describes.
  if (!Contains(BoxAround(from, to, reach), point)) return false;
  const AnnPointD along = ToPointD(to) - ToPointD(from);
  // The cross product is the distance times the length, so no division is needed. When both ends
  // coincide, both sides are 0 and the box alone decides.
  return std::abs(VecCross(along, ToPointD(point) - ToPointD(from))) <= reach * VecLength(along);
}

std::optional<size_t> AnnHitTestCurveSegment(std::span<const POINT> bezier, int width, POINT point) {
  for (size_t index = 0; index < PieceCount(bezier); ++index) {
    const auto ends = Chords(Piece(bezier, index));
    const auto isHit = [&](POINT from, POINT to) { return AnnHitTestSegment(from, to, point, width); };
    // Runs the test on each pair of neighbouring chord ends and stops at the first hit; the result
    // is the index of the piece, not of the chord.
    if (std::ranges::adjacent_find(ends, isHit) != ends.end()) return index;
  }
  return std::nullopt;
}

bool IsInsidePolygon(std::span<const POINT> corners, POINT point, uint32_t fillMode) {
  if (corners.empty()) return false;
  // Adds the edge from the last corner to the first. If the corners already end where they began,
  // that edge has no height and adds nothing.
  return IsFilled(Winding(corners, point) + Winding(std::array{corners.back(), corners.front()}, point),
                  fillMode);
}

// Adds no closing edge, unlike IsInsidePolygon, so the curve has to end at its first point.
// Crossings are summed over all pieces before the fill mode is applied, since one piece alone
// encloses nothing reliably. No pieces means outside.
bool IsInsideCurve(std::span<const POINT> bezier, POINT point, uint32_t fillMode) {
  int winding = 0;
  for (size_t index = 0; index < PieceCount(bezier); ++index) {
    winding += Winding(Chords(Piece(bezier, index)), point);
  }
  return IsFilled(winding, fillMode);
}

}  // namespace zkann
