// Affine matrices.
#include "geometry/matrix.h"

#include "geometry/finite.h"
#include "geometry/pixels.h"

namespace zkann {
namespace {

// AnnMatrixMultiply applies its left matrix first: the centre moves to the origin, the four
// factors act there, and dx and dy move it back. The centre itself therefore stays where it is.
AnnMatrix About(AnnPointD center, double m11, double m12, double m21, double m22) {
  return AnnMatrixMultiply(AnnMatrixTranslate(-center), {m11, m12, m21, m22, center.x, center.y});
}

// Makes quarter turns exact, so that an edge on a whole pixel is not rounded outwards to the next.
double WithoutNoise(double ratio) {
  constexpr double kNoise = 1e-14;
  return std::abs(ratio) < kNoise ? 0 : ratio;
}

}  // namespace

AnnMatrix AnnMatrixInvert(const AnnMatrix& matrix) {
  const auto [m11, m12, m21, m22, dx, dy] = matrix;
  const double d = m11 * m22 - m21 * m12;
  // A matrix that flattens everything has no inverse. It comes back unchanged, which avoids
  // dividing by 0.
  if (d == 0) return matrix;
  const AnnMatrix inverse{
      m22 / d, -m12 / d, -m21 / d, m11 / d, (m12 * dy - m22 * dx) / d, (m21 * dx - m11 * dy) / d};
  // Under a zoom so great or so small that the way back leaves the doubles, every window point would become
  // one that no file can hold.
  return IsFinite(inverse) ? inverse : kIdentityMatrix;
}

AnnMatrix ClientToObject(const ObjectValues& object) {
  // Until the object is updated its matrix is not used, and window and object coordinates count as
  // the same.
  return object.IsUpdated() ? AnnMatrixInvert(object.Derived().ObjectToClient) : kIdentityMatrix;
}

const AnnMatrix& ParentMatrix(const AnnObjectRecord& object) {
  // A fixed object ignores its parent's matrix. The result is a reference, which may point into
  // the parent's derived data, so copy it if it has to outlast a change there.
  return object.Parent && !object.Fixed ? object.Parent->Derived().ObjectToClient : kIdentityMatrix;
}

AnnMatrix AnnScaleAboutPoint(double scaleX, double scaleY, AnnPointD center) {
  return About(center, scaleX, 0, 0, scaleY);
}

AnnMatrix AnnRotateAboutPoint(double angle, AnnPointD center) {
  // The cosine of a quarter turn comes out near 6e-17 and becomes 0 here. A quarter turn about
  // (10, 10) then takes (20, 10) to exactly (10, 20).
  const double cosine = WithoutNoise(std::cos(angle));
  const double sine = WithoutNoise(std::sin(angle));
  return About(center, cosine, -sine, sine, cosine);
}

AnnMatrix ScaleAlongAxes(double angle, AnnPointD scale, AnnPointD center) {
  // Turns the slanted axes onto the coordinate axes, scales there and turns back, so the order of
  // the three matters.
  return AnnMatrixMultiply(AnnRotateAboutPoint(-angle, center), AnnScaleAboutPoint(scale.x, scale.y, center),
                           AnnRotateAboutPoint(angle, center));
}

AnnMatrix AnnVectorAlignMatrix(AnnPointD center, AnnPointD from, AnnPointD to) {
  // A point at the centre has no direction to measure an angle from, so both such cases are
  // settled before the rotation.
  if (IsNear(from, center)) return AnnMatrixTranslate(to - from);
  if (IsNear(to, center)) return AnnMatrixToPoint(to);
  // Only the direction is matched, not the distance: about (0, 0), aligning (1, 0) with (0, 5)
  // takes it to (0, 1).
  return AnnRotateAboutPoint(AnnAngleOf(center, to) - AnnAngleOf(center, from), center);
}

AnnMatrix AnnTranslateToIntersection(AnnPointD a, AnnPointD b, AnnPointD c) {
  // Shifts everything by the same step, the one that takes `b` to the computed intersection.
  return AnnMatrixTranslate(AnnSegmentIntersect(a, b, c) - b);
}

std::optional<AnnMatrix> AnnRectToRectMatrix(const RECT& source, const RECT& destination) {
  // Without width or height there is no scale to compute, and the divisions below would be by 0.
  if (Width(source) == 0 || Height(source) == 0) return std::nullopt;
  const AnnRectD from = ToRectD(source);
  const AnnRectD to = ToRectD(destination);
  const double scaleX = (to.right - to.left) / (from.right - from.left);
  const double scaleY = std::abs((to.bottom - to.top) / (from.bottom - from.top));
  // Moves the source's corner to the origin, scales, then moves to the destination. From 10..20 to
  // 100..140 the scale is 4, so x = 15 becomes 5 * 4 + 100 = 120.
  return AnnMatrixMultiply(AnnMatrixTranslate({-from.left, -from.top}),
                           {scaleX, 0, 0, scaleY, to.left, to.top});
}

double AnnScaleLength(double length, const AnnMatrix& matrix) {
  // Uses the geometric mean of the two diagonal factors, so one length can stand for both
  // directions: factors 2 and 8 turn 3 into 12. The absolute value allows for mirroring.
  return length * std::sqrt(std::abs(matrix.m11 * matrix.m22));
}

double AnnScaleLineWidth(const AnnObjectRecord& object, double width, const AnnMatrix& matrix) {
  return object.LineFixedWidth ? width : AnnScaleLength(width, matrix);
}

int DeviceLineWidth(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // A thin line under a small zoom can round to 0; AnnHitSegment raises such widths to
  // kThinnestForHits.
  return AnnRound(AnnScaleLineWidth(object, object.LineWidth, toDevice));
}

AnnMatrix ChildrenToClient(const AnnObjectRecord& container) {
  // Children count from the top left corner of the container's logical bounds, so that offset has
  // to be added before the container's own matrix applies.
  return AnnMatrixMultiply(
      AnnMatrixTranslate({container.Derived().LogicalBounds.left, container.Derived().LogicalBounds.top}),
      container.Derived().ObjectToClient);
}

AnnMatrix ObjectToContainer(const AnnObjectRecord& object) {
  if (!object.Parent) return object.Derived().ObjectToClient;
  // Goes by way of the window: to client coordinates, then back through the parent's inverse.
  // Without a parent the window itself is the container.
  return AnnMatrixMultiply(object.Derived().ObjectToClient, ClientToObject(*object.Parent));
}

AnnMatrix ContainerToObject(const AnnObjectRecord& object) {
  if (!object.Parent) return ClientToObject(object);
  // The reverse of ObjectToContainer, with the two steps swapped: out through the parent's matrix,
  // then back through the object's own inverse.
  return AnnMatrixMultiply(object.Parent->Derived().ObjectToClient, ClientToObject(object));
}

}  // namespace zkann
