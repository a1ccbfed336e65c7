// The four points of a text pointer, which follow from its box and its tip.
#pragma once

#include <array>

#include "model/object.h"

namespace zkann {

// The box's top-left and bottom-right corners, the tip, and the corner of the box that is nearest to the tip.
using TextPointerPoints = std::array<AnnPointD, 4>;
inline constexpr size_t kTextPointerTip = 2;
inline constexpr size_t kTextPointerAttachment = 3;

TextPointerPoints AnnTextPointerPoints(const AnnRectD& box, AnnPointD tip);

// The box goes through the matrix, and so does the tip if it `follows`. The object must have a tip.
TextPointerPoints AnnTextPointerCorners(const AnnObjectRecord& object, const AnnMatrix& matrix, bool follows);

// While the handle MovedPointIndex is dragged: a handle of the box moves the box, the one after them the tip.
TextPointerPoints AnnTextPointerDragPoints(const AnnObjectRecord& object, const AnnMatrix& matrix);

void SetTextPointerPoints(AnnObjectRecord& object, const TextPointerPoints& points);

}  // namespace zkann
