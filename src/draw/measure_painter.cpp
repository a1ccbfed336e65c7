// Draws rulers, cross-products, protractors and polyrulers, and their pictures during a drag.
#include "draw/measure_painter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "draw/dashes.h"
#include "draw/far_shapes.h"
#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "draw/primitives.h"
#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/measure_figure.h"

namespace zkann {
namespace {

bool DrawStroke(HDC dc, const Stroke& stroke) { return FarPolyline(dc, stroke); }

// One call into GDI costs far more than a short line does.
class StrokeBatch : Pinned {
 public:
  explicit StrokeBatch(HDC dc) : dc_(dc) { counts_.fill(std::tuple_size_v<Stroke>); }
  ~StrokeBatch() { Flush(); }

  void Add(const Stroke& stroke) {
    strokes_[size_++] = stroke;
    if (size_ == kCapacity) Flush();
  }

 private:
  static constexpr DWORD kCapacity = 64;

  void Flush() {
    // A Windows metafile has no record for several lines.
    if (size_ > 0 && !PolyPolyline(dc_, strokes_[0].data(), counts_.data(), size_)) {
      for (const Stroke& stroke : std::span(strokes_).first(size_)) DrawStroke(dc_, stroke);
    }
    size_ = 0;
  }

  HDC dc_;
  std::array<Stroke, kCapacity> strokes_;
  std::array<DWORD, kCapacity> counts_;
  DWORD size_ = 0;
};

// Where ticks may touch what can be seen, and what a line may cover and still go to GDI as it is. Both come
// from one look at the context's clip and pen, which costs more than drawing a gauge.
struct Reach {
  RECT Ticks;
  RECT Far;
};

bool DrawArm(HDC dc, const Reach& reach, const ArmFigure& arm) {
  const auto gauged = [&] {
    return FarPolyline(dc, arm.Gauges->front(), reach.Far) && FarPolyline(dc, arm.Line, reach.Far) &&
           FarPolyline(dc, arm.Gauges->back(), reach.Far);
  };
  const bool drawn = arm.Gauges ? gauged() : AnnDashedPolyline(dc, arm.Line);
  StrokeBatch ticks{dc};
  arm.Ticks.ForEachNear(reach.Ticks, [&](const Stroke& tick) {
    ticks.Add(tick);
    return true;
  });
  return drawn;
}

bool DrawArms(HDC dc, const Reach& reach, const MeasureFigure& figure, ArmRange arms) {
  const size_t first = std::min(arms.First, figure.ArmCount());
  const size_t count = std::min(arms.Count, figure.ArmCount() - first);
  if (figure.IsBareAngle() && count == 2) {
    const Stroke toVertex = figure.Arm(0).Line;
    return AnnDashedPolyline(dc, std::array{toVertex.front(), toVertex.back(), figure.Arm(1).Line.back()});
  }
  for (size_t i = first; i < first + count; ++i) {
    if (!DrawArm(dc, reach, figure.Arm(i))) return false;
  }
  return true;
}

bool DrawArcAsChords(HDC dc, const ProtractorArc& arc) {
  constexpr int kChords = 2048;
  std::vector<POINT> points;
  for (int i = 0; i <= kChords; ++i)
    points.push_back(AnnRound(arc.PointAt(arc.Start - arc.Sweep * i / kChords)));
  return FarPolyline(dc, points);
}

bool DrawArc(HDC dc, const ProtractorArc& arc) {
  // GDI works out every pixel of the circle, seen or not.
  constexpr double kLargestRadius = 16384;
  // GDI takes an arc whose ends fall on one pixel for a whole circle.
  constexpr double kShortestArc = 2;
  // It only needs the directions of the ends, which far points give more exactly.
  constexpr double kRadialLength = 1024;
  if (arc.Radius * arc.Sweep < kShortestArc) return true;
  if (arc.Radius > kLargestRadius) return DrawArcAsChords(dc, arc);
  const POINT center = AnnRound(arc.Center);
  const RECT circle = WithFarEdges(Inflate(RectAt(center, {}), Truncate(arc.Radius)));
  const ProtractorArc radials{ToPointD(center), std::max(arc.Radius, kRadialLength), arc.Start, arc.Sweep};
  const POINT start = AnnRound(radials.PointAt(arc.Start));
  const POINT end = AnnRound(radials.PointAt(arc.Start - arc.Sweep));
  return Arc(dc, circle.left, circle.top, circle.right, circle.bottom, start.x, start.y, end.x, end.y);
}

bool DrawLines(HDC dc, const Reach& reach, const MeasureFigure& figure, ArmRange arms) {
  const std::optional<ProtractorArc> arc = figure.Arc();
  return DrawArms(dc, reach, figure, arms) && (!arc || DrawArc(dc, *arc));
}

// The font is made and selected only where a label is written: within a paint session, selecting it would
// cost the next text that writes in another font a selection of its own.
void DrawLabels(HDC dc, const MeasureFigure& figure, const AnnObjectRecord& object,
                const AnnMatrix& toDevice) {
  std::array<std::wstring_view, std::size(kMeasureLabels)> texts;
  std::ranges::transform(kMeasureLabels, texts.begin(),
                         [&](MeasureLabel label) { return figure.LabelText(label); });
  if (std::ranges::all_of(texts, &std::wstring_view::empty)) return;
  const SharedFont font = AnnCreateObjectFont(toDevice, object);
  if (!font) return;
  const TextFont inUse{dc, font};
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::wstring_view text = texts[i];
    if (text.empty()) continue;
    const RECT place = figure.PlaceLabel(kMeasureLabels[i], AnnSessionTextExtent(dc, font, text));
    TextOutW(dc, place.left, place.top, text.data(), static_cast<int>(text.size()));
  }
}

bool LabelFollows(ArmRange arms, MeasureLabel label, const AnnObjectRecord& object) {
  if (label == MeasureLabel::Angle || object.Type == ANNOBJECT_POLYRULER) return true;
  const size_t arm = label == MeasureLabel::FirstLength ? 0 : 1;
  return arm >= arms.First && arm - arms.First < arms.Count;
}

// The old label is still on the screen, unless the object is only now being made.
RECT PaintedLabelRect(const AnnObjectRecord& object, MeasureLabel label) {
  return object.DefineOperation == ANN_DEFINE_BEGIN_SET ? RECT{} : LabelRectOf(object.Measure(), label);
}

// The pen may be narrower than the object's width says. `selected` spares asking the context for its pen.
Reach ReachOf(HDC dc, const AnnObjectRecord& object, const AnnMatrix& toDevice,
              const std::optional<LOGPEN>& selected = {}) {
  const LOGPEN pen = selected ? *selected : SelectedPen(dc);
  const RECT visible = VisibleArea(dc);
  const int64_t width = pen.lopnWidth.x;
  return {Inflate(visible, std::min(PenMargin(object, toDevice), width + 1)), FarReach(visible, pen)};
}

}  // namespace

bool AnnDrawMeasuringObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const MeasureFigure figure{object, toDevice};
  if (!DrawLines(dc, ReachOf(dc, object, toDevice, prepared.SelectedPen()), figure, {})) return false;
  DrawLabels(dc, figure, object, toDevice);
  return true;
}

void AnnDrawMeasureFeedback(HDC dc, const AnnObjectRecord& object, std::span<const AnnPointD> points,
                            ArmRange arms) {
  const AnnMatrix& toClient = object.Derived().ObjectToClient;
  const MeasureArea measured = AnnMeasurePoints(object, points);
  const MeasureFigure figure{object, toClient, points, measured};
  const SharedFont font = AnnCreateObjectFont(toClient, object);
  DrawLines(dc, ReachOf(dc, object, toClient), figure, arms);
  for (const MeasureLabel label : kMeasureLabels) {
    const std::wstring_view text = figure.LabelText(label);
    if (text.empty() || !font || !LabelFollows(arms, label, object)) continue;
    const SIZE size = font.Extent(text);
    const RECT place = figure.PlaceLabel(label, size, PaintedLabelRect(object, label));
    AnnDrawTextBox(dc, {place.left, place.top}, text, font.get(), size);
  }
}

}  // namespace zkann
