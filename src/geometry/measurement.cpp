// What rulers, cross-products, protractors and polyrulers measure: lengths, the angle, and their labels.
#include "geometry/measurement.h"

#include <limits>
#include <vector>

#include "geometry/cross_product.h"
#include "geometry/matrix.h"

namespace zkann {
namespace {

constexpr double kDegreesPerHalfTurn = 180;

size_t ArmCount(AnnObjectType type, size_t pointCount) {
  if (type == ANNOBJECT_POLYRULER) return pointCount == 0 ? 0 : pointCount - 1;
  return type == ANNOBJECT_RULER ? 1 : 2;
}

double LengthOf(const AnnObjectRecord& object, const ArmEnds& arm) {
  return AnnPixelsToLength(AnnImageOffset(object, arm.From, arm.To), AnnResolutionOf(object),
                           object.MeasureOptions().Unit);
}

// An arm without length points up.
double DirectionOf(AnnPointD arm) { return arm == AnnPointD{} ? -kPi / 2 : AnnAngleOf({}, arm); }

// As it is shown, since a view stretches an image whose pixels are not square until they are.
double AngleOf(const AnnObjectRecord& protractor, std::span<const AnnPointD> points) {
  const AnnMatrix& view =
      IsSingular(protractor.Derived().ObjectToClient) ? kIdentityMatrix : protractor.Derived().ObjectToClient;
  const auto direction = [&](AnnPointD end) {
    return DirectionOf(TransformVector(view, end - points[kProtractorVertex]));
  };
  double angle = std::abs(direction(points[0]) - direction(points[2]));
  if (angle > kPi) angle = 2 * kPi - angle;
  if (!protractor.MeasureOptions().ProtractorAcute) angle = 2 * kPi - angle;
  return protractor.MeasureOptions().AngleUnit == ANN_ANGLE_DEGREES ? angle / kPi * kDegreesPerHalfTurn
                                                                    : angle;
}

void MeasureLengths(const AnnObjectRecord& object, std::span<const AnnPointD> points, MeasureArea& measured) {
  const bool labelsTotal = object.Type == ANNOBJECT_POLYRULER;
  std::vector<Distance> lengths(ArmCount(object.Type, points.size()));
  double total = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const std::optional<ArmEnds> arm = FindArm(object.Type, points, i);
    const double length = arm ? LengthOf(object, *arm) : 0;
    lengths[i] = AnnLengthToDistance(length, object.MeasureOptions().Unit);
    total += length;
    if (arm && !labelsTotal) (i == 0 ? measured.Arm1 : measured.Arm2).Label = AnnFormatLength(object, length);
  }
  if (labelsTotal && !lengths.empty()) measured.Arm1.Label = AnnFormatLength(object, total);
  measured.Segments = std::move(lengths);
  measured.Total = AnnLengthToDistance(total, object.MeasureOptions().Unit);
}

}  // namespace

std::optional<ArmEnds> FindArm(AnnObjectType type, std::span<const AnnPointD> points, size_t index) {
  const size_t first = type == ANNOBJECT_CROSSPRODUCT && index > 0 ? kCrossingPoint + 1 : index;
  if (index >= ArmCount(type, points.size()) || first + 1 >= points.size()) return std::nullopt;
  return ArmEnds{points[first], points[first + 1]};
}

Resolution AnnResolutionOf(const AnnObjectRecord& object) {
  return {object.Pictures().BitmapDpiX == 0 ? kDefaultDpi : object.Pictures().BitmapDpiX,
          object.Pictures().BitmapDpiY == 0 ? kDefaultDpi : object.Pictures().BitmapDpiY};
}

AnnPointD AnnImageOffset(const AnnObjectRecord& object, AnnPointD from, AnnPointD to) {
  constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
  if (!object.Fixed || !object.Parent) return to - from;
  if (IsSingular(object.Parent->Derived().ObjectToClient)) return {kUnknown, kUnknown};
  return TransformVector(ClientToObject(*object.Parent), to - from);
}

MeasureArea AnnMeasurePoints(const AnnObjectRecord& object, std::span<const AnnPointD> points) {
  MeasureArea measured;
  MeasureLengths(object, points, measured);
  if (object.Type == ANNOBJECT_PROTRACTOR && points.size() >= kProtractorPoints) {
    measured.Angle = AngleOf(object, points);
    measured.AngleLabel = AnnFormatAngle(object, measured.Angle);
  }
  return measured;
}

}  // namespace zkann
