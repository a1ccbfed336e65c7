// Changes to the stored geometry of one object. Its handles go along; its scalars and offsets never change.
#pragma once

#include <optional>

#include "geometry/update.h"
#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// A decryptor marks pixels that are scrambled now; anywhere else it could not restore them.
bool IsScrambled(const AnnObjectRecord& object);

// Each updates the object. Without a centre, the object's own RotateCenter counts. Boxes that stay upright
// only follow a turn or a mirroring with their centre.
Status AnnMoveObjectBy(AnnObjectRecord& object, AnnPointD by, Redraw redraw);
Status AnnResizeObjectBy(AnnObjectRecord& object, double scaleX, double scaleY,
                         std::optional<AnnPointD> center, Redraw redraw);
Status AnnRotateObjectBy(AnnObjectRecord& object, double radians, std::optional<AnnPointD> center,
                         Redraw redraw);
Status AnnReverseObject(AnnObjectRecord& object, std::optional<AnnPointD> center, Redraw redraw);
Status AnnFlipObject(AnnObjectRecord& object, std::optional<AnnPointD> center, Redraw redraw);

// The value of pi that stored files were made with: their angles turn out the same only with it.
inline constexpr double kStoredPi = 3.14159265358979;
constexpr double DegreesToRadians(double degrees) { return degrees * kStoredPi / 180; }

struct TransformOptions {
  bool KeepShape = false;   // See AnnTransformRectKeepShape.
  bool TipFollows = false;  // A text pointer's, even if PointerFixed is set.
};

// Any matrix, for any type. While one arm of a cross-product is dragged, only that arm moves. No update.
void TransformGeometry(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options = {});

// The end of a drag: the same, then update and redraw. Nothing once Escape has cancelled the drag, or when
// the geometry would leave the doubles.
void AnnApplyMatrixToObject(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options = {});

// No matrix can widen a rectangle without width or height, so such a one is spanned anew between the corner
// that stays and the corner that moves. Corners that stay go through `unmoved`.
ThreePointRect AnnTransformRectKeepShape(const AnnMatrix& matrix, const ThreePointRect& rect, bool align,
                                         const AnnMatrix& unmoved = kIdentityMatrix);

// The object's RectPoints as a resize leaves them.
ThreePointRect ResizedBox(const AnnMatrix& matrix, const AnnObjectRecord& object);

// The translation by which the matrix carries the rectangle's centre.
AnnMatrix OrbitOf(const AnnMatrix& matrix, const ThreePointRect& rect);

// Before a corner of a box without width or height is dragged: makes the grabbed corner the one that moves.
void AnnNormalizeRectPoints(AnnObjectRecord& object, AnnPointD grabbed);

}  // namespace zkann
