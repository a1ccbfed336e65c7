// Draws rulers, cross-products, protractors and polyrulers, and their pictures during a drag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/object.h"

namespace zkann {

// The painter of all four types.
bool AnnDrawMeasuringObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

// The measured lines of an object count from 0: a ruler has one, a cross-product and a protractor two, and a
// polyruler one for each segment. A range is cut to those that exist.
struct ArmRange {
  size_t First = 0;
  size_t Count = SIZE_MAX;
};

// Draws the object as it would look in its window if it had `points`, which are in object coordinates and may
// be fewer than the type needs. It measures them itself and leaves the object alone. Lines take the selected
// pen and raster operation and labels invert the ground, so that a second call erases an exclusive-or
// picture. A cross-product is not squared here. A polyruler's total and a protractor's arc and angle are
// drawn whatever `arms` holds.
void AnnDrawMeasureFeedback(HDC dc, const AnnObjectRecord& object, std::span<const AnnPointD> points,
                            ArmRange arms = {});

}  // namespace zkann
