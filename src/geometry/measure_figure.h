// The lines, arc and labels of a measuring object under a matrix. Bounds, drawing and hit tests all take
// them from here, and so agree.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "geometry/protractor_arc.h"
#include "geometry/ruler_ticks.h"

namespace zkann {

// A polyruler's total is its first.
enum class MeasureLabel { FirstLength, SecondLength, Angle };
inline constexpr MeasureLabel kMeasureLabels[] = {MeasureLabel::FirstLength, MeasureLabel::SecondLength,
                                                  MeasureLabel::Angle};

// Where the last update put it; empty for a label that is not shown.
template <typename Area>
auto& LabelRectOf(Area& measured, MeasureLabel label) {
  if (label == MeasureLabel::Angle) return measured.AngleLabelRect;
  return label == MeasureLabel::FirstLength ? measured.Arm1.LabelRect : measured.Arm2.LabelRect;
}

struct ArmFigure {
  Stroke Line;
  std::optional<std::array<Stroke, 2>> Gauges;
  RulerTicks Ticks;
};

// A view: what it is made from must outlive it.
class MeasureFigure {
 public:
  // As of the object's last update.
  MeasureFigure(const AnnObjectRecord& object, const AnnMatrix& toDevice);
  MeasureFigure(const AnnObjectRecord& object, const AnnMatrix& toDevice, std::span<const AnnPointD> points,
                const MeasureArea& measured);

  // Of those whose points exist.
  size_t ArmCount() const;
  ArmFigure Arm(size_t index) const;
  std::optional<ProtractorArc> Arc() const;

  // A protractor that shows nothing along its arms is one bent line.
  bool IsBareAngle() const;

  // Empty for a label that is not shown.
  std::wstring_view LabelText(MeasureLabel label) const;
  // Inside the container, and off the rectangle to avoid.
  RECT PlaceLabel(MeasureLabel label, SIZE size, const RECT& avoid = {}) const;
  // With the size that the text has on the screen.
  RECT LabelRect(MeasureLabel label) const;

  // Without the pen.
  RECT Bounds() const;

 private:
  bool IsProtractor() const { return object_.Type == ANNOBJECT_PROTRACTOR; }
  ProtractorPoints AnglePoints() const;
  double DeviceLength(double length) const;
  ArmEnds OutwardEnds(size_t index) const;
  Stroke LabelledLine(MeasureLabel label) const;
  RECT PlaceFreely(MeasureLabel label, SIZE size) const;
  RECT LineBounds() const;

  const AnnObjectRecord& object_;
  const AnnMatrix& toDevice_;
  std::span<const AnnPointD> points_;
  const MeasureArea& measured_;
};

// The update's share for a measuring object: measures it and places its labels.
void UpdateMeasurements(AnnObjectRecord& object);

}  // namespace zkann
