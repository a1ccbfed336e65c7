// The five points of a cross-product, whose second arm crosses the first at a right angle.
#pragma once

#include <array>
#include <span>

#include "model/object.h"

namespace zkann {

// The ends of the first arm, the crossing point, and the ends of the second arm.
using CrossProductPoints = std::array<AnnPointD, 5>;
inline constexpr size_t kCrossingPoint = 2;

// MovedPointIndex while a whole arm is dragged.
inline constexpr uint32_t kMovingFirstArm = 5;
inline constexpr uint32_t kMovingSecondArm = 6;

// The first five of at least five points through the matrix. Where that skews the arms, the second is set
// square again through the crossing point, each half keeping its length.
CrossProductPoints AnnCrossProductGeometry(const AnnMatrix& matrix, std::span<const AnnPointD> points);

// Puts the crossing point where the second arm meets the first, then squares the arms.
CrossProductPoints RepairCrossingPoint(std::span<const AnnPointD> points);

// Squares the arms of at least five points by moving the last one alone.
void AnnUpdateCrossProduct(std::span<AnnPointD> points);

}  // namespace zkann
