// Affine matrices. Products read in the order of application: AnnMatrixMultiply(first, second).
#pragma once

#include <optional>

#include "geometry/vectors.h"
#include "model/object_fwd.h"

constexpr bool operator==(const AnnMatrix& a, const AnnMatrix& b) {
  return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
}

namespace zkann {

// Without the translation.
constexpr AnnPointD TransformVector(const AnnMatrix& matrix, AnnPointD vector) {
  return {matrix.m11 * vector.x + matrix.m12 * vector.y, matrix.m21 * vector.x + matrix.m22 * vector.y};
}

constexpr AnnPointD Transform(const AnnMatrix& matrix, AnnPointD point) {
  return TransformVector(matrix, point) + AnnPointD{matrix.dx, matrix.dy};
}

constexpr AnnMatrix AnnMatrixTranslate(AnnPointD by) { return {1, 0, 0, 1, by.x, by.y}; }

// Maps everything onto one point.
constexpr AnnMatrix AnnMatrixToPoint(AnnPointD point) { return {0, 0, 0, 0, point.x, point.y}; }

constexpr AnnMatrix AnnMatrixMultiply(const AnnMatrix& first, const AnnMatrix& second) {
  const AnnPointD column1 = TransformVector(second, {first.m11, first.m21});
  const AnnPointD column2 = TransformVector(second, {first.m12, first.m22});
  const AnnPointD shift = Transform(second, {first.dx, first.dy});
  return {column1.x, column2.x, column1.y, column2.y, shift.x, shift.y};
}

template <typename... More>
constexpr AnnMatrix AnnMatrixMultiply(const AnnMatrix& first, const AnnMatrix& second, const AnnMatrix& third,
                                      const More&... more) {
  return AnnMatrixMultiply(AnnMatrixMultiply(first, second), third, more...);
}

constexpr bool IsSingular(const AnnMatrix& matrix) {
  return matrix.m11 * matrix.m22 == matrix.m12 * matrix.m21;
}

// A singular matrix comes back unchanged.
AnnMatrix AnnMatrixInvert(const AnnMatrix& matrix);

// From window coordinates into the object's, as its last update left them: the identity before the first.
AnnMatrix ClientToObject(const ObjectValues& object);
// What the object's coordinates go through after its own scalars and offsets: its container's transform, or
// none for a fixed object or one without a container. The update runs down a tree, so the container's is
// always as recent as the object's.
const AnnMatrix& ParentMatrix(const AnnObjectRecord& object);

AnnMatrix AnnScaleAboutPoint(double scaleX, double scaleY, AnnPointD center = {});
AnnMatrix AnnRotateAboutPoint(double angle, AnnPointD center = {});
// Along axes that are turned by the angle.
AnnMatrix ScaleAlongAxes(double angle, AnnPointD scale, AnnPointD center);
// Left to right, and top to bottom.
inline AnnMatrix AnnMirrorXAboutPoint(AnnPointD center) { return AnnScaleAboutPoint(-1, 1, center); }
inline AnnMatrix AnnMirrorYAboutPoint(AnnPointD center) { return AnnScaleAboutPoint(1, -1, center); }

// Turns `from` about the centre into the direction of `to`. Where either lies on the centre there is no
// direction, and `from` is carried onto `to` instead.
AnnMatrix AnnVectorAlignMatrix(AnnPointD center, AnnPointD from, AnnPointD to);

// Carries b along the line a-b to the foot of the perpendicular from c.
AnnMatrix AnnTranslateToIntersection(AnnPointD a, AnnPointD b, AnnPointD c);

// Maps one rectangle onto another, never upside down; nothing for a source without width or height.
std::optional<AnnMatrix> AnnRectToRectMatrix(const RECT& source, const RECT& destination);

// A length without a direction, such as a font's size.
double AnnScaleLength(double length, const AnnMatrix& matrix);
// The same, but unchanged for an object whose line width is fixed.
double AnnScaleLineWidth(const AnnObjectRecord& object, double width, const AnnMatrix& matrix);
// The object's line width as it is drawn, rounded.
int DeviceLineWidth(const AnnObjectRecord& object, const AnnMatrix& toDevice);

// From the coordinates in which a container's children lie to the window.
AnnMatrix ChildrenToClient(const AnnObjectRecord& container);

// From the object's coordinates to its container's, and back. Without a container, to and from the window.
AnnMatrix ObjectToContainer(const AnnObjectRecord& object);
AnnMatrix ContainerToObject(const AnnObjectRecord& object);

}  // namespace zkann
