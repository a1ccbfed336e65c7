// The matrices of moving, turning and resizing one object, alone or as part of a selection.
#include "automation/define/motion.h"

#include <cmath>

#include "geometry/cross_product.h"
#include "geometry/multi_select.h"
#include "geometry/object_angle.h"
#include "geometry/points.h"

namespace zkann {
namespace {

// Turns the two ends of a drag into one matrix. Both window points first go through a from-client
// matrix, so the arithmetic runs in object coordinates. The Plain functions know only the press,
// while the Calc functions choose by object type and by whether a frame is held, and fall back on
// the Plain ones where the type makes no difference. Products apply their factors from left to
// right, which fixes the order of arguments. Objects are only read, so the caller has to apply the
// result.
constexpr TypeSet kUprightTypes = kUnturnableTypes.With({ANNOBJECT_PUSHPIN});
// A rotation carries these types around the pivot but leaves their own orientation alone; see
// CalcRotate.
constexpr TypeSet kOrbitingTypes = kUprightTypes.With({ANNOBJECT_POINT});

// The two ends of a drag.
struct Pull {
  Pull(const AnnMatrix& fromClient, const Press& press, POINT point)
      : From(Transform(fromClient, ToPointD(press.Point))), To(Transform(fromClient, ToPointD(point))) {}

  AnnPointD From;
  AnnPointD To;
};

// Moves an object as far as the matrix would carry one point of it.
AnnMatrix CarryBy(const AnnMatrix& matrix, AnnPointD point) {
  // The displacement of that one point becomes a translation for all of them, so size and
  // orientation stay. Doubling about (0, 0) takes (10, 0) to (20, 0), which moves the object by
  // (10, 0).
  return AnnMatrixTranslate(Transform(matrix, point) - point);
}

bool HoldsArmEnd(const AnnObjectRecord& object) {
  // The index is checked too, because it can also stand for an arm or for the whole cross-product.
  constexpr size_t kCount = std::tuple_size_v<CrossProductPoints>;
  return object.Type == ANNOBJECT_CROSSPRODUCT && object.Points.size() >= kCount &&
         object.MovedPointIndex < kCount && object.MovedPointIndex != kCrossingPoint;
}

bool IsCollapsed(AnnPointD a, AnnPointD b) {
  constexpr double kShortestArm = 1.9;
  // Each axis is tested by itself: an offset of (1.5, 1.5) is collapsed, one of (2, 0) is not.
  return std::abs(a.x - b.x) <= kShortestArm && std::abs(a.y - b.y) <= kShortestArm;
}

// A second point of the line on which the held end of an arm slides. A collapsed arm has lost its direction,
// and takes it from the other arm.
AnnPointD ArmGuide(const AnnObjectRecord& crossProduct) {
  const auto& points = crossProduct.Points;
  const size_t held = crossProduct.MovedPointIndex;
  // The ends of one arm are stored before the crossing point and those of the other after it.
  // Holding point 1 gives arm 0 and far end 0; holding point 0 gives far end 1.
  const size_t own = held < kCrossingPoint ? 0 : kCrossingPoint + 1;
  const size_t other = held < kCrossingPoint ? kCrossingPoint + 1 : 0;
  const AnnPointD farEnd = points[held == own ? own + 1 : own];
  // The far end also serves when both arms have collapsed, since the other arm then has no
  // direction to lend.
  if (!IsCollapsed(farEnd, points[held]) || IsCollapsed(points[other], points[other + 1])) return farEnd;
  // The crossing point is the next choice, but two equal points define no line. Then the line is
  // the perpendicular to the other arm.
  if (!IsNear(points[kCrossingPoint], points[held])) return points[kCrossingPoint];
  return AnnPerpendicularThrough(points[other], points[other + 1], points[kCrossingPoint]);
}

double Direction(AnnPointD vector) { return std::atan2(vector.y, vector.x); }

double SweptAngle(AnnPointD center, AnnPointD from, AnnPointD to) {
  // The difference is not brought back into one turn: from 170 to -170 degrees it is -340, which
  // turns the object just as 20 would.
  return Direction(to - center) - Direction(from - center);
}

AnnPointD PivotOf(const AnnObjectRecord& object, const Press& press) {
  // The pivot of a selection comes in window coordinates and must be converted; the object's own
  // centre is already in object coordinates.
  if (press.Pivot) return Transform(ClientToObject(object), *press.Pivot);
  return object.Geometry().UserRotateCenter.value_or(AnnRotateCenter(object));
}

// The pointer's distance from the pivot, laid along the direction in which the handle was pressed.
POINT AnnDefineCalcResizePoint(const AnnObjectRecord& object, const Press& press, POINT point) {
  const AnnPointD pivot = PivotOf(object, press);
  const AnnPointD direction = press.Anchor.value_or(Pull{ClientToObject(object), press, point}.From) - pivot;
  // Without a drag the point must come back unchanged, because CalcResize recognises that case by
  // equality. A zero direction would divide by 0.
  if (point == press.Point || VecLength(direction) == 0) return point;
  const AnnPointD center = ToPointD(ToDevice(object.Derived().ObjectToClient, pivot));
  // The direction is divided by its own length, so only the pointer's distance counts. With the
  // centre at (100, 100), a direction of (3, 4) and the pointer 50 away, the result is (130, 140).
  const AnnPointD result = center + direction * VecLength(ToPointD(point) - center) / VecLength(direction);
  return {Truncate(result.x), Truncate(result.y)};
}

// The factors along the frame's axes.
AnnPointD FrameScale(const AnnMatrix& fromClient, const Press& press, POINT point) {
  const Pull pull{fromClient, press, point};
  const AnnPointD fixed = Transform(fromClient, press.Frame->FixedHandle);
  // Turning back by the frame's angle lays its axes on x and y. The fixed handle is subtracted
  // first, so it is the origin of both vectors.
  const AnnMatrix level = AnnRotateAboutPoint(-press.Frame->Angle);
  const AnnPointD from = Transform(level, pull.From - fixed);
  const AnnPointD to = Transform(level, pull.To - fixed);
  // Going from 50 to 75 gives 1.5, and crossing to -25 gives -0.5, a mirror image. An axis on
  // which the press is level with the fixed handle would divide by 0 and keeps the factor 1.
  return {IsNear(from.x, 0) ? 1 : to.x / from.x, IsNear(from.y, 0) ? 1 : to.y / from.y};
}

AnnMatrix ResizeWithFrame(const AnnObjectRecord& object, const Press& press, POINT point) {
  constexpr double kSameAngle = 0.001;
  const AnnMatrix stretch = PlainResize(ClientToObject(object), press, point);
  // Only a box pulled by an edge of the frame needs the detour below; the rest take the stretch as
  // it is.
  if (!kBoxTypes.Has(object.Type) || !press.Frame->ByEdge) return stretch;
  const double angle = AnnGetRectAngle(object.RectPoints).Angle;
  if (std::abs(angle - press.Frame->Angle) <= kSameAngle) return stretch;
  // Stretching a box across its own axes would shear it.
  const AnnPointD middle = AnnMidPoint(object.RectPoints[0], object.RectPoints[2]);
  // The box is scaled about its own middle, which therefore stays put, and is then moved to where
  // the plain stretch would have taken that middle.
  return AnnMatrixMultiply(ScaleAlongAxes(angle, FrameScale(ClientToObject(object), press, point), middle),
                           CarryBy(stretch, middle));
}

AnnMatrix ToUpright(const AnnObjectRecord& object) {
  const auto& [p0, p1, p2] = object.RectPoints;
  // If two of the three corners coincide, the box has no usable angle. The identity then also
  // tells BoxToResize to take the logical bounds.
  const bool flat = IsNear(p0, p1) || IsNear(p1, p2) || IsNear(p0, p2);
  return kPointListTypes.Has(object.Type) || flat ? kIdentityMatrix
                                                  : AnnGetRectAngle(object.RectPoints).ToUpright;
}

AnnRectD BoxToResize(const AnnObjectRecord& object, const Press& press, const AnnMatrix& toUpright) {
  if (object.Type == ANNOBJECT_POINT && !object.Derived().DevicePoints.empty() &&
      object.Derived().DevicePoints[0] == press.Point) {
    // A point has no extent, so it gets a box of one unit. With the point at x = 10 and a shift of
    // 5, ResizeAlone finds the factor -4 about 10.5, which gives 12.5, and half the shift brings
    // it to 15: exactly the shift.
    const auto [x, y] = object.Points[0];
    return {x, y, x + 1, y + 1};
  }
  if (object.Type == ANNOBJECT_TEXTPOINTER) {
    // Only the box is measured, without the tip, and in whole units.
    const AnnRectD box = AnnGetRectBounds(kIdentityMatrix, object.RectPoints);
    return ToRectD({AnnRound(box.left), AnnRound(box.top), AnnRound(box.right), AnnRound(box.bottom)});
  }
  if (press.ReferenceBox) {
    // The reference box is in window coordinates. It is converted as a parallelogram, since the
    // matrix may turn it.
    return AnnGetRectBounds(ClientToObject(object), AnnRectToParallelogram(*press.ReferenceBox));
  }
  return toUpright == kIdentityMatrix ? object.Derived().LogicalBounds
                                      : AnnGetRectBounds(toUpright, object.RectPoints);
}

// A box that is flat in one direction cannot be scaled in it, so it swings about its far end.
AnnMatrix ResizeFlatBox(const Pull& pull, AnnPointD middle) {
  // The far end mirrors the press in the middle: with the middle at (50, 0) and the press at (100,
  // 0) it is (0, 0). Pulling to (0, 50) then halves the box and swings it by a quarter turn.
  const AnnPointD fixed = middle * 2 - pull.From;
  // A press on the middle leaves no arm to swing, so the box just moves.
  if (IsNear(pull.From, fixed)) return AnnMatrixTranslate(pull.To - pull.From);
  // An arm of no length has no direction to align with.
  if (IsNear(pull.To, fixed)) return AnnMatrixToPoint(fixed);
  // Both axes take the ratio of the lengths: by axis, a coordinate near 0 would give any factor at all.
  const double scale = VecLength(pull.To - fixed) / VecLength(pull.From - fixed);
  return AnnMatrixMultiply(AnnVectorAlignMatrix(fixed, pull.From, pull.To),
                           AnnScaleAboutPoint(scale, scale, fixed));
}

// The edge or corner opposite the dragged one stays where it is.
AnnMatrix ResizeAlone(const AnnObjectRecord& object, const Press& press, POINT point) {
  // Just below 1, so that the one-unit box of a point still counts as having an extent.
  constexpr double kLeastExtent = 0.999;
  const AnnMatrix toUpright = ToUpright(object);
  const Pull pull{AnnMatrixMultiply(ClientToObject(object), toUpright), press, point};
  const AnnRectD box = BoxToResize(object, press, toUpright);
  const AnnPointD size{box.right - box.left, box.bottom - box.top};
  const AnnPointD middle = CenterOf(box);
  // A box of no size in both directions is not caught here; its factors below are 0.
  if ((size.x <= kLeastExtent && size.y != 0) || (size.y <= kLeastExtent && size.x != 0)) {
    return ResizeFlatBox(pull, middle);
  }
  const AnnPointD shift = pull.To - pull.From;
  const auto factor = [&](double AnnPointD::*axis) {
    if (size.*axis == 0) return 0.0;
    const bool nearSide = pull.From.*axis < middle.*axis || object.Type == ANNOBJECT_POINT;
    // Scaling about the middle moves both sides, and half the shift puts the opposite one back. A
    // box from 0 to 100 pulled at the right by 20 gets the factor 1.2, so it spans -10 to 110, and
    // after moving by 10 it spans 0 to 120.
    return (size.*axis + (nearSide ? -(shift.*axis) : shift.*axis)) / size.*axis;
  };
  return AnnMatrixMultiply(toUpright,
                           AnnScaleAboutPoint(factor(&AnnPointD::x), factor(&AnnPointD::y), middle),
                           AnnMatrixTranslate(shift / 2), AnnMatrixInvert(toUpright));
}

}  // namespace

std::optional<FrameHold> HoldFrame(const AnnObjectRecord& object) {
  if (!AnnIsMultiSelectActive(object)) return std::nullopt;
  const AnnObjectRecord& root = AnnGetRoot(object);
  const RectHandles handles = RectHandlePoints(ChildrenToClient(root), root.Container().MultiSelectFrame);
  const size_t pressed = root.Container().MultiSelectLastHitId;
  // Among the corners and among the edges alike, a handle faces the one two places on.
  const size_t opposite = pressed ^ 2;
  return FrameHold{handles.at(opposite), AnnGetObjectAngle(root).Angle, pressed >= kCornerCount};
}

AnnMatrix PlainMove(const AnnMatrix& fromClient, const Press& press, POINT point) {
  // The drag is a difference of points, so it goes through the matrix as a vector, without the
  // translation.
  return AnnMatrixTranslate(TransformVector(fromClient, ToPointD(point) - ToPointD(press.Point)));
}

AnnMatrix PlainRotate(const AnnMatrix& fromClient, const Press& press, POINT point) {
  const Pull pull{fromClient, press, point};
  // Unlike CalcRotate, this measures from the pressed point itself and ignores the anchor.
  const AnnPointD pivot = Transform(fromClient, *press.Pivot);
  return AnnRotateAboutPoint(SweptAngle(pivot, pull.From, pull.To), pivot);
}

AnnMatrix PlainResize(const AnnMatrix& fromClient, const Press& press, POINT point) {
  return ScaleAlongAxes(press.Frame->Angle, FrameScale(fromClient, press, point),
                        Transform(fromClient, press.Frame->FixedHandle));
}

Motion CalcMove(const AnnObjectRecord& object, const Press& press, POINT point) {
  if (!HoldsArmEnd(object)) return {PlainMove(ClientToObject(object), press, point)};
  // The held end keeps to the line of its arm, so the pointer only decides how far along that line
  // it goes.
  return {AnnTranslateToIntersection(ArmGuide(object), object.Points[object.MovedPointIndex],
                                     Pull{ClientToObject(object), press, point}.To)};
}

Motion CalcRotate(const AnnObjectRecord& object, const Press& press, POINT point) {
  const Pull pull{ClientToObject(object), press, point};
  const AnnPointD pivot = PivotOf(object, press);
  const double angle = SweptAngle(pivot, press.Anchor.value_or(pull.From), pull.To);
  const AnnMatrix turn = AnnRotateAboutPoint(angle, pivot);
  // The degrees report the sweep even for the orbiting types, whose matrix is a mere translation.
  return {kOrbitingTypes.Has(object.Type) ? CarryBy(turn, AnnRotateCenter(object)) : turn, angle * 180 / kPi};
}

Motion CalcResize(const AnnObjectRecord& object, const Press& press, POINT point) {
  if (point == press.Point) return {};
  AnnMatrix matrix = press.Frame ? ResizeWithFrame(object, press, point) : ResizeAlone(object, press, point);
  // A point has no size to change, so it takes only the displacement that the resize gives it.
  if (object.Type == ANNOBJECT_POINT && !object.Points.empty()) return {CarryBy(matrix, object.Points[0])};
  // Clearing the off-diagonal terms removes any turn or shear, while the scale and the translation
  // remain.
  if (kUprightTypes.Has(object.Type)) matrix.m12 = matrix.m21 = 0;
  return {matrix};
}

Motion CalcPointMove(const AnnObjectRecord& object, const Press& press, POINT point) {
  const bool onBox = object.Type == ANNOBJECT_TEXTPOINTER && object.MovedPointIndex < RectHandleCount();
  return onBox ? CalcResize(object, press, point) : CalcMove(object, press, point);
}

Motion CalcRectPointMove(const AnnObjectRecord& object, const Press& press, POINT point) {
  // The resize is measured along the pressed direction, before any turn, so it must come first in
  // the product. The rotation takes the real pointer position.
  const Motion resize = CalcResize(object, press, AnnDefineCalcResizePoint(object, press, point));
  const Motion turn = CalcRotate(object, press, point);
  return {AnnMatrixMultiply(resize.Matrix, turn.Matrix), turn.Degrees};
}

Motion CalcNameMove(const AnnObjectRecord& object, const Press& press, POINT point) {
  return {PlainMove(ClientToObject(object), press, point)};
}

}  // namespace zkann
