// The bounds of each type of object, in its own coordinates and under any matrix.
#pragma once

#include <array>
#include <optional>

#include "geometry/points.h"
#include "model/object.h"

namespace zkann {

// The fewest points with which an object of the type has a shape; 0 where its points are not its shape.
size_t AnnLeastPointCount(AnnObjectType type);

// New and loaded objects may lack points. Such an object has empty bounds, and is neither drawn nor hit.
bool HasEnoughPoints(const AnnObjectRecord& object);

AnnRectD AnnGetLogicalBounds(const AnnObjectRecord& object, const AnnMatrix& matrix = kIdentityMatrix);

// Without the pen, the name and the handles.
RECT ShapeBounds(const AnnObjectRecord& object, const AnnMatrix& toDevice);
// With the pen, at its width on the screen.
RECT AnnGetDeviceRect(const AnnObjectRecord& object, const AnnMatrix& toDevice);
// The same for RectPoints alone: a text pointer without its tip.
RECT DeviceBoxWithPen(const AnnObjectRecord& object, const AnnMatrix& toDevice);

constexpr int64_t HalfPen(int width) { return (int64_t{width} + 1) / 2; }
// How far the object's pen reaches beyond its shape.
int64_t PenMargin(const AnnObjectRecord& object, const AnnMatrix& toDevice);

// Where the object's container lies while the object is drawn through `toDevice`: labels stay inside that.
std::optional<RECT> ContainerDeviceRect(const AnnObjectRecord& object, const AnnMatrix& toDevice);

// The tip, a barb, the notch, the tail, the notch again and the other barb.
using ArrowPoints = std::array<POINT, 6>;

// In pixels, both along and across the shaft.
double AnnPointerArrowSize(const AnnObjectRecord& pointer, const AnnMatrix& toDevice);
// The segment runs from the tip to the tail.
ArrowPoints AnnPointerArrowPoints(const AnnMatrix& toDevice, const std::array<AnnPointD, 2>& segment,
                                  double headSize);

bool IsFixedSizeCircle(const AnnObjectRecord& object);
// Of a point object's picture or circle; empty while it has no point.
RECT AnnGetPointObjectRect(const AnnMatrix& toDevice, const AnnObjectRecord& point);

}  // namespace zkann
