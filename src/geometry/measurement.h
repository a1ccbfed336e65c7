// What rulers, cross-products, protractors and polyrulers measure: lengths, the angle, and their labels.
#pragma once

#include <optional>
#include <span>

#include "geometry/units.h"
#include "model/object_fwd.h"

namespace zkann {

inline constexpr size_t kProtractorVertex = 1;
inline constexpr size_t kProtractorPoints = 3;

// One measured line.
struct ArmEnds {
  AnnPointD From;
  AnnPointD To;
};

// Nothing when the points do not reach that far.
std::optional<ArmEnds> FindArm(AnnObjectType type, std::span<const AnnPointD> points, size_t index);

// A resolution that was never set counts as the default.
Resolution AnnResolutionOf(const AnnObjectRecord& object);

// Between two of the object's points, in pixels of the image. A fixed object's points are window pixels.
AnnPointD AnnImageOffset(const AnnObjectRecord& object, AnnPointD from, AnnPointD to);

// What the object would measure if it had these points. The labels are not placed.
MeasureArea AnnMeasurePoints(const AnnObjectRecord& object, std::span<const AnnPointD> points);

}  // namespace zkann
