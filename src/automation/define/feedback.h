// What stands for an object in its window while it is dragged or made.
#pragma once

#include <array>

#include "model/object.h"

namespace zkann {

// All but the solid segment are in exclusive-or, so that a second call erases them. All need an object with a
// window. Those that take `erase` tell the host their points, which is a call to the host.

enum class Figure {
  Outline,
  ResizedOutline,  // A flat rectangle opens up instead of staying flat.
  MovedPoint,      // Only the point MovedPointIndex goes through the matrix.
  NameLabel,
};

void AnnDrawDefineFeedback(AnnObjectRecord& object, Figure figure, const AnnMatrix& pending, bool erase);

enum class Ink { Xor, Solid };

// Of a list of straight segments only the last is drawn.
void DrawNewObjectFeedback(AnnObjectRecord& object, Ink ink);

// In window coordinates.
void AnnDrawSelectRect(const AnnObjectRecord& root, const RECT& band);
void AnnDrawRotateLine(const AnnObjectRecord& object, const std::array<POINT, 2>& ends, bool erase);

}  // namespace zkann
