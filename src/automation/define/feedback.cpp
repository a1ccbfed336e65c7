// The pens and the per-type pictures of drag feedback.
#include "automation/define/feedback.h"

#include <optional>
#include <span>
#include <vector>

#include "automation/define/moved_point.h"
#include "draw/dashes.h"
#include "draw/measure_painter.h"
#include "draw/object_dc.h"
#include "draw/shapes.h"
#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/points.h"
#include "geometry/text_pointer.h"
#include "geometry/transform.h"
#include "model/events.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

using PointSpan = std::span<const AnnPointD>;

constexpr TypeSet kOpenPathTypes{ANNOBJECT_FREEHAND, ANNOBJECT_LINE, ANNOBJECT_POLYLINE};
constexpr TypeSet kClosedPathTypes{ANNOBJECT_POLYGON, ANNOBJECT_FREEHANDHOTSPOT};
constexpr TypeSet kPathTypes = kOpenPathTypes.With(kClosedPathTypes);

// Sets a dragged label off from the real one from the first moment.
constexpr int kLiftedLabelOffset = 3;

struct Nib {
  int Width;
  COLORREF Color;
  int Operation;
};

Nib SelectionNib(const AnnObjectRecord& object, int width) {
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  return {width, automation ? automation->Automation().SelectionPenColor : Library().DefaultSelectionPenColor,
          R2_XORPEN};
}

Nib NibOf(const AnnObjectRecord& object, Ink ink) {
  const int width = DeviceLineWidth(object, object.Derived().ObjectToClient);
  if (ink == Ink::Solid) return {width, object.ForeColor, R2_COPYPEN};
  if (IsFixedSizeCircle(object)) return {Truncate(object.LineWidth), kWhite, R2_XORPEN};
  return SelectionNib(object, width);
}

// The object's window, clipped to its container, with a pen and no brush.
class FeedbackDC : Pinned {
 public:
  FeedbackDC(const AnnObjectRecord& object, const Nib& nib)
      : window_{object.Window}, pen_{CreatePen(PS_SOLID, nib.Width, nib.Color)}, saved_{get()} {
    if (object.Parent) ClipTo(get(), object.Parent->Derived().InvalidRect);
    SelectObject(get(), pen_.get());
    SelectObject(get(), GetStockObject(NULL_BRUSH));
    SetROP2(get(), nib.Operation);
  }

  HDC get() const { return window_.get(); }

 private:
  WindowDC window_;
  Pen pen_;
  SavedDC saved_;
};

AnnDrawPointsRecord NoticeFor(const AnnObjectRecord& object, bool erase) {
  return {.Size = sizeof(AnnDrawPointsRecord),
          .Object = object.Handle,
          .Erase = erase,
          .Count = 0,
          .Points = nullptr,
          .Window = object.Window,
          .Reserved = 0};
}

// Draws an object as if it had other geometry, which is given in its own coordinates.
class Sketch {
 public:
  Sketch(AnnObjectRecord& object, Ink ink, const AnnDrawPointsRecord* notice = nullptr)
      : object_(object),
        dc_(object, NibOf(object, ink)),
        toClient_(object.Derived().ObjectToClient),
        options_{.Notice = notice} {}

  void Whole(const AnnMatrix& pending, bool resized) const {
    if (object_.Type == ANNOBJECT_POINT) return Point(pending);
    if (kPointListTypes.Has(object_.Type)) return PointList(MovedPoints(pending));
    if (object_.Type == ANNOBJECT_TEXTPOINTER && HasEnoughPoints(object_)) {
      return TextPointer(AnnTextPointerCorners(object_, pending, !object_.TextPart().PointerFixed));
    }
    Box(resized ? ResizedBox(pending, object_) : Transform(pending, object_.RectPoints));
  }

  void AroundMovedPoint(const AnnMatrix& pending) const {
    if (!HasMovedPoint(object_)) return;
    if (object_.Type == ANNOBJECT_POINT) return Point(pending);
    const std::vector<AnnPointD> points = PointsAfterPointMove(object_, pending);
    const size_t moved = object_.MovedPointIndex;
    if (object_.Type == ANNOBJECT_TEXTPOINTER) return TextPointer(points);
    if (kPathTypes.Has(object_.Type)) return Path(WithNeighbors(points, moved));
    if (object_.Type == ANNOBJECT_POLYRULER || object_.Type == ANNOBJECT_PROTRACTOR) {
      return Measured(points, moved == 0 ? ArmRange{0, 1} : ArmRange{moved - 1, 2});
    }
    PointList(points);
  }

  void Growing() const {
    const PointSpan points = object_.Points;
    if (object_.Type == ANNOBJECT_POINT) return Point(kIdentityMatrix);
    if (points.size() < 2) return;
    if (kPathTypes.Has(object_.Type)) return Path(points.last(2));
    if (kCurveTypes.Has(object_.Type)) return Curve(points, false);
    if (object_.Type == ANNOBJECT_POLYRULER) return Measured(points, {points.size() - 2, 1});
    if (kPointListTypes.Has(object_.Type)) return PointList(points);
    if (object_.Type == ANNOBJECT_TEXTPOINTER && points.size() > kTextPointerTip) {
      return TextPointer(AnnTextPointerCorners(object_, kIdentityMatrix, false));
    }
    Box(object_.RectPoints);
  }

 private:
  std::vector<AnnPointD> MovedPoints(const AnnMatrix& pending) const {
    std::vector<AnnPointD> points = HandlePoints(object_);
    std::span moved{points};
    if (object_.Type == ANNOBJECT_CROSSPRODUCT && HasEnoughPoints(object_)) {
      if (object_.DefineOperation == ANN_DEFINE_BEGIN_MOVE && object_.MovedPointIndex == kMovingFirstArm) {
        moved = moved.first(2);
      } else if (object_.DefineOperation == ANN_DEFINE_BEGIN_MOVE &&
                 object_.MovedPointIndex == kMovingSecondArm) {
        moved = moved.subspan(kCrossingPoint + 1, 2);
      } else {
        const CrossProductPoints square = AnnCrossProductGeometry(pending, points);
        return {square.begin(), square.end()};
      }
    }
    AnnTransformPoints(pending, moved);
    return points;
  }

  std::vector<AnnPointD> WithNeighbors(PointSpan points, size_t at) const {
    const bool closed = kClosedPathTypes.Has(object_.Type);
    std::vector<AnnPointD> path;
    if (at > 0 || closed) path.push_back(at > 0 ? points[at - 1] : points.back());
    path.push_back(points[at]);
    if (at + 1 < points.size() || closed) path.push_back(points[(at + 1) % points.size()]);
    return path;
  }

  void PointList(PointSpan points) const {
    if (points.size() < 2) return;
    if (kMeasuringTypes.Has(object_.Type)) return Measured(points, {});
    if (kCurveTypes.Has(object_.Type)) return Curve(points, object_.Type == ANNOBJECT_CURVECLOSED);
    if (kOpenPathTypes.Has(object_.Type)) return Path(points);
    if (object_.Type == ANNOBJECT_POINTER) {
      const double head = AnnPointerArrowSize(object_, toClient_);
      AnnDrawArrowHead(dc_.get(), AnnPointerArrowPoints(toClient_, {points[0], points[1]}, head), options_);
    } else {
      AnnFillPolygonShape(dc_.get(), toClient_, points, options_);
    }
  }

  void Path(PointSpan points) const {
    if (points.size() >= 2) AnnDrawPolylinePoints(dc_.get(), toClient_, points, options_);
  }

  void Curve(PointSpan points, bool closed) const {
    AnnDrawCurvePoints(dc_.get(), AnnPointsToDevice(toClient_, points), closed, options_);
  }

  void Measured(PointSpan points, ArmRange arms) const {
    AnnDrawMeasureFeedback(dc_.get(), object_, points, arms);
  }

  void Point(const AnnMatrix& pending) const {
    if (object_.Points.empty()) return;
    AnnDrawPointObject(dc_.get(), AnnMatrixMultiply(pending, toClient_), object_, ANN_ROP2_XOR, options_);
  }

  void Box(const ThreePointRect& rect) const {
    const auto draw = object_.Type == ANNOBJECT_ELLIPSE ? AnnDrawEllipseShape : AnnDrawRectShape;
    draw(dc_.get(), toClient_, rect, options_);
  }

  void TextPointer(PointSpan points) const {
    AnnDrawRectShape(dc_.get(), toClient_, AnnBoundsFromPoints(points[0], points[1]));
    AnnDrawPolylinePoints(dc_.get(), toClient_, points.subspan(kTextPointerTip));
  }

  AnnObjectRecord& object_;
  FeedbackDC dc_;
  AnnMatrix toClient_;
  ShapeOptions options_;
};

void AnnInvertNameRect(const AnnObjectRecord& object, const AnnMatrix& pending) {
  const AnnPointD shift = TransformVector(object.Derived().ObjectToClient, {pending.dx, pending.dy});
  RECT label = Offset(object.NameRect, int64_t{Truncate(shift.x)} + kLiftedLabelOffset,
                      int64_t{Truncate(shift.y)} + kLiftedLabelOffset);
  const std::optional<RECT> limits = ContainerDeviceRect(object, object.Derived().ObjectToClient);
  if (limits && object.Name().NameRestrict) label = AnnKeepRectInside(label, *limits);
  const FeedbackDC dc{object, SelectionNib(object, 1)};
  InvertRect(dc.get(), &label);
}

}  // namespace

void AnnDrawDefineFeedback(AnnObjectRecord& object, Figure figure, const AnnMatrix& pending, bool erase) {
  if (figure == Figure::NameLabel) return AnnInvertNameRect(object, pending);
  const AnnDrawPointsRecord notice = NoticeFor(object, erase);
  const Sketch sketch{object, Ink::Xor, &notice};
  if (figure == Figure::MovedPoint) return sketch.AroundMovedPoint(pending);
  sketch.Whole(pending, figure == Figure::ResizedOutline);
}

void DrawNewObjectFeedback(AnnObjectRecord& object, Ink ink) { Sketch{object, ink}.Growing(); }

void AnnDrawSelectRect(const AnnObjectRecord& root, const RECT& band) {
  const FeedbackDC dc{root, SelectionNib(root, 1)};
  Rectangle(dc.get(), band.left, band.top, band.right, band.bottom);
}

void AnnDrawRotateLine(const AnnObjectRecord& object, const std::array<POINT, 2>& ends, bool erase) {
  const AnnDrawPointsRecord notice = NoticeFor(object, erase);
  const FeedbackDC dc{object, NibOf(object, Ink::Xor)};
  SendDrawPoints(&notice, ends);
  AnnDashedPolyline(dc.get(), ends);
}

}  // namespace zkann
