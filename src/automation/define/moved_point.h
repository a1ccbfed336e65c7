// Which of an object's points a drag holds, and what moving that one point does to the object.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/object.h"

namespace zkann {

// MovedPointIndex while all of a cross-product is dragged.
inline constexpr uint32_t kMovingWholeObject = 7;

// The MovedPointIndex for the handle at a window point, visible or not. A text pointer's is the handle's own
// index, since most of its handles stand for no stored point.
std::optional<uint32_t> PointUnderHandle(const AnnObjectRecord& object, POINT at);

// A handle, else an arm, else the whole.
uint32_t CrossProductPartAt(const AnnObjectRecord& crossProduct, POINT at);

// The points on which the handles of a list of points sit.
std::vector<AnnPointD> HandlePoints(const AnnObjectRecord& object);

// False once the host has taken the point away.
bool HasMovedPoint(const AnnObjectRecord& object);

// These need HasMovedPoint.

AnnPointD MovedPoint(const AnnObjectRecord& object);
std::vector<AnnPointD> PointsAfterPointMove(const AnnObjectRecord& object, const AnnMatrix& pending);
// `from` and `to` are the ends of the drag, in object coordinates. No update follows.
void ApplyPointMove(AnnObjectRecord& object, const AnnMatrix& pending, AnnPointD from, AnnPointD to);

}  // namespace zkann
