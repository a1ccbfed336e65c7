// The four points of a text pointer, which follow from its box and its tip.
#include "geometry/text_pointer.h"

#include "geometry/points.h"

namespace zkann {

// Builds a text pointer's four points from an upright box and a tip, choosing the attachment by
// squared distance. For a box from (0, 0) to (10, 10) and a tip at (12, -3) the top-right corner
// wins with 13. The other builders first decide whether box, tip or both go through the matrix,
// then come here, so the attachment is chosen anew each time.
TextPointerPoints AnnTextPointerPoints(const AnnRectD& box, AnnPointD tip) {
  const AnnPointD topLeft{box.left, box.top};
  const AnnPointD bottomRight{box.right, box.bottom};
  // Of equally near corners the first wins, clockwise from the top-left.
  const AnnPointD nearest =
      std::ranges::min({topLeft, AnnPointD{box.right, box.top}, bottomRight, AnnPointD{box.left, box.bottom}},
                       {}, [&](AnnPointD corner) { return VecDot(corner - tip, corner - tip); });
  // The order must match kTextPointerTip and kTextPointerAttachment.
  return {topLeft, bottomRight, tip, nearest};
}

TextPointerPoints AnnTextPointerCorners(const AnnObjectRecord& object, const AnnMatrix& matrix,
                                        bool follows) {
  const AnnPointD tip = object.Points[kTextPointerTip];
  return AnnTextPointerPoints(AnnGetRectBounds(matrix, object.RectPoints),
                              follows ? Transform(matrix, tip) : tip);
}

TextPointerPoints AnnTextPointerDragPoints(const AnnObjectRecord& object, const AnnMatrix& matrix) {
  if (object.MovedPointIndex < RectHandleCount()) return AnnTextPointerCorners(object, matrix, false);
  return AnnTextPointerPoints(AnnGetRectBounds(kIdentityMatrix, object.RectPoints),
                              Transform(matrix, object.Points[kTextPointerTip]));
}

void SetTextPointerPoints(AnnObjectRecord& object, const TextPointerPoints& points) {
  object.Points = std::vector(points.begin(), points.end());
}

}  // namespace zkann
