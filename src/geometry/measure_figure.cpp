// The lines, arc and labels of a measuring object under a matrix.
#include "geometry/measure_figure.h"

#include <tuple>
#include <utility>

#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/measure_labels.h"

namespace zkann {
namespace {

Stroke ToStroke(const AnnMatrix& toDevice, const ArmEnds& arm) {
  return {ToDevice(toDevice, arm.From), ToDevice(toDevice, arm.To)};
}

RECT ArmBounds(const ArmFigure& arm) {
  RECT bounds = Union(StrokeBounds(arm.Line), arm.Ticks.Bounds());
  if (!arm.Gauges) return bounds;
  for (const Stroke& gauge : *arm.Gauges) bounds = Union(bounds, StrokeBounds(gauge));
  return bounds;
}

// So that a union does not take it for empty.
RECT AtLeastOnePixel(const RECT& rect) {
  const RECT wider = WithFarEdges(rect);
  return {rect.left, rect.top, Width(rect) == 0 ? wider.right : rect.right,
          Height(rect) == 0 ? wider.bottom : rect.bottom};
}

}  // namespace

MeasureFigure::MeasureFigure(const AnnObjectRecord& object, const AnnMatrix& toDevice)
    : MeasureFigure(object, toDevice, object.Points, object.Measure()) {}

MeasureFigure::MeasureFigure(const AnnObjectRecord& object, const AnnMatrix& toDevice,
                             std::span<const AnnPointD> points, const MeasureArea& measured)
    : object_(object), toDevice_(toDevice), points_(points), measured_(measured) {}

size_t MeasureFigure::ArmCount() const {
  size_t count = measured_.Segments.size();
  while (count > 0 && !FindArm(object_.Type, points_, count - 1)) --count;
  return count;
}

ArmFigure MeasureFigure::Arm(size_t index) const {
  const ArmEnds ends = FindArm(object_.Type, points_, index).value();
  ArmFigure arm{ToStroke(toDevice_, ends), std::nullopt,
                RulerTicks{object_, OutwardEnds(index), measured_.Segments[index], toDevice_}};
  if ((object_.MeasureOptions().ShowFlags & ANN_SHOW_GAUGE) && object_.MeasureOptions().GaugeLength >= 1) {
    const ArmEnds drawn{Transform(toDevice_, ends.From), Transform(toDevice_, ends.To)};
    const int length = AnnRound(DeviceLength(object_.MeasureOptions().GaugeLength));
    arm.Gauges = {StrokeAcross(drawn, drawn.From, length), StrokeAcross(drawn, drawn.To, length)};
  }
  return arm;
}

std::optional<ProtractorArc> MeasureFigure::Arc() const {
  if (!IsProtractor() || points_.size() < kProtractorPoints) return std::nullopt;
  return FindProtractorArc(AnglePoints(), DeviceLength(object_.MeasureOptions().ProtractorRadius),
                           object_.MeasureOptions().ProtractorAcute);
}

bool MeasureFigure::IsBareAngle() const { return IsProtractor() && object_.MeasureOptions().ShowFlags == 0; }

std::wstring_view MeasureFigure::LabelText(MeasureLabel label) const {
  // An update that ran out of memory leaves the labels of other points.
  if (ArmCount() < (label == MeasureLabel::FirstLength ? 1 : 2)) return {};
  if (label == MeasureLabel::Angle) return measured_.AngleLabel;
  if (!(object_.MeasureOptions().ShowFlags & ANN_SHOW_LENGTH)) return {};
  return label == MeasureLabel::FirstLength ? measured_.Arm1.Label : measured_.Arm2.Label;
}

RECT MeasureFigure::PlaceLabel(MeasureLabel label, SIZE size, const RECT& avoid) const {
  const std::optional<RECT> limits = ContainerDeviceRect(object_, toDevice_);
  const auto keptInside = [&](const RECT& rect) { return limits ? AnnKeepRectInside(rect, *limits) : rect; };
  return keptInside(MoveLabelClear(keptInside(PlaceFreely(label, size)), avoid, limits ? limits->top : 0));
}

RECT MeasureFigure::LabelRect(MeasureLabel label) const {
  const std::wstring_view text = LabelText(label);
  return text.empty() ? RECT{} : PlaceLabel(label, AnnGetObjectTextExtent(toDevice_, object_, text));
}

RECT MeasureFigure::Bounds() const {
  RECT bounds = LineBounds();
  if (const std::optional<ProtractorArc> arc = Arc()) bounds = Union(bounds, arc->Bounds());
  for (const MeasureLabel label : kMeasureLabels) bounds = Union(bounds, LabelRect(label));
  return bounds;
}

ProtractorPoints MeasureFigure::AnglePoints() const {
  return Transform(toDevice_, ProtractorPoints{points_[0], points_[1], points_[2]});
}

double MeasureFigure::DeviceLength(double length) const {
  return AnnScaleLineWidth(object_, length, toDevice_);
}

// Both of a protractor's arms are read from the vertex.
ArmEnds MeasureFigure::OutwardEnds(size_t index) const {
  const ArmEnds ends = FindArm(object_.Type, points_, index).value();
  return IsProtractor() && index == 0 ? ArmEnds{ends.To, ends.From} : ends;
}

// The label goes at its second end: the outer end of a figure, or the right or lower end of a lone line.
Stroke MeasureFigure::LabelledLine(MeasureLabel label) const {
  if (object_.Type == ANNOBJECT_POLYRULER) return ToStroke(toDevice_, OutwardEnds(ArmCount() - 1));
  Stroke line = ToStroke(toDevice_, OutwardEnds(label == MeasureLabel::FirstLength ? 0 : 1));
  auto& [start, end] = line;
  if (!IsProtractor() && std::tie(end.x, end.y) < std::tie(start.x, start.y)) std::swap(start, end);
  return line;
}

RECT MeasureFigure::PlaceFreely(MeasureLabel label, SIZE size) const {
  const int lineWidth = DeviceLineWidth(object_, toDevice_);
  if (label != MeasureLabel::Angle) return PlaceLengthLabel(LabelledLine(label), size, lineWidth);
  const int clearance = object_.MeasureOptions().ProtractorAcute
                            ? 0
                            : AnnRound(DeviceLength(object_.MeasureOptions().ProtractorRadius));
  return PlaceAngleLabel(AnglePoints(), size, lineWidth, clearance);
}

RECT MeasureFigure::LineBounds() const {
  if (IsBareAngle()) return AtLeastOnePixel(AnnTransformedIntBounds(toDevice_, points_));
  RECT bounds{};
  for (size_t i = 0, count = ArmCount(); i < count; ++i) bounds = Union(bounds, ArmBounds(Arm(i)));
  return bounds;
}

void UpdateMeasurements(AnnObjectRecord& object) {
  MeasureArea measured = AnnMeasurePoints(object, object.Points);
  const MeasureFigure figure{object, object.Derived().ObjectToClient, object.Points, measured};
  if (HasEnoughPoints(object)) {
    for (const MeasureLabel label : kMeasureLabels) LabelRectOf(measured, label) = figure.LabelRect(label);
  }
  object.Measure() = std::move(measured);
  if (!FindArm(object.Type, object.Points, 0)) return;
  // The host can then read which resolution the lengths rest on.
  const Resolution dpi = AnnResolutionOf(object);
  object.EditPictures().BitmapDpiX = dpi.X;
  object.EditPictures().BitmapDpiY = dpi.Y;
}

}  // namespace zkann
