// Checks on the stored geometry of an object, and taking back a change that overflowed it.
#include "geometry/finite.h"

namespace zkann {

bool HasFiniteGeometry(const AnnObjectRecord& object) {
  return IsFinite(object.RectPoints) && IsFinite(object.Points) && IsFinite(object.Geometry().ArrowSegment) &&
         IsFinite(object.Geometry().SavedRect) && IsFinite(object.UserHandles) &&
         IsFinite(object.RotateHandles());
}

KeptGeometry::KeptGeometry(const AnnObjectRecord& object)
    : rect_(object.RectPoints),
      points_(object.Points),
      arrow_(object.Geometry().ArrowSegment),
      savedRect_(object.Geometry().SavedRect),
      userHandles_(object.UserHandles),
      rotateHandles_(object.KeepRotateHandles()) {}

bool KeptGeometry::Confirm(AnnObjectRecord& object) {
  if (HasFiniteGeometry(object)) return true;
  Restore(object);
  return false;
}

void KeptGeometry::Restore(AnnObjectRecord& object) {
  object.RectPoints = rect_;
  object.Points = std::move(points_);
  // Only a pointer, which has the part, has a shaft: this makes no part.
  StoreIfChanged<&RareGeometry::ArrowSegment>(object, arrow_);
  // A part that holds a turned rectangle was made before, so that this makes none.
  if (savedRect_ || object.Geometry().SavedRect) object.EditGeometry().SavedRect = savedRect_;
  object.UserHandles = std::move(userHandles_);
  object.PutBackRotateHandles(std::move(rotateHandles_));
}

}  // namespace zkann
