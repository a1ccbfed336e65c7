// How the points of each family of types follow the moves and clicks that make a new object.
#include "automation/define/new_object.h"

#include <algorithm>
#include <vector>

#include "automation/define/feedback.h"
#include "automation/define/xor_picture.h"
#include "automation/unanswered.h"
#include "geometry/cross_product.h"
#include "geometry/handles.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"
#include "geometry/text_pointer.h"
#include "geometry/update.h"

namespace zkann {
namespace {

using Points = std::vector<AnnPointD>;

// Builds the points of a new object while the user presses, moves and clicks. Begin stores the
// press, each later step looks up the type's row in the table of families and runs its Move or
// Click function, and End runs one last move, tidies the list and derives the final shape. The
// phase of a text pointer and the floating XOR picture are kept between steps in an attachment of
// the object. That picture is drawn from the object's points, so each step erases it before it
// changes them.
constexpr size_t kMaxVertices = 16384;
constexpr size_t kMaxStrokePoints = kMaxVertices - 1;

struct Definition : Attachment {
  // Unlike Erase, this needs no object to draw on.
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Picture.Abandon(); }

  TextPointerPhase Phase = TextPointerPhase::Complete;
  XorPicture Picture;
};

Definition& DefinitionOf(AnnObjectRecord& object) { return object.Attachments.Get<Definition>(); }

// Never empty, although the host may have emptied the list between two steps.
Points PointsOf(const AnnObjectRecord& object, AnnPointD at) {
  Points points = object.Points.ToVector();
  if (points.empty()) points.push_back(at);
  return points;
}

// Whatever else the list held is dropped: only the press and the pointer remain.
void FollowCorner(AnnObjectRecord&, Points& points, AnnPointD at) { points = {points[0], at}; }

void FollowPoint(AnnObjectRecord&, Points& points, AnnPointD at) { points = {at}; }

void AddPoint(AnnObjectRecord&, Points& points, AnnPointD at) { points.push_back(at); }

void FollowLastVertex(AnnObjectRecord&, Points& points, AnnPointD at) {
  // The first move adds a point, so the press is not overwritten. Press A, move to B and click
  // there gives A, B, B; the next move to C turns this into A, B, C.
  if (points.size() == 1) points.emplace_back();
  points.back() = at;
}

// A protractor begins at its vertex, which becomes the second point as soon as there is a first arm.
void FollowProtractorArm(AnnObjectRecord&, Points& points, AnnPointD at) {
  // Press V and move to A: the list becomes V, V and then A, V. Once a third point exists, the
  // pointer moves that one and the first arm stays.
  if (points.size() == 1) points.push_back(points[0]);
  (points.size() == 2 ? points.front() : points.back()) = at;
}

void FixProtractorArm(AnnObjectRecord&, Points& points, AnnPointD at) {
  // The click fixes the first arm and starts the second on top of it: A, V becomes A, V, A.
  points = points.size() == 1 ? Points{at, points[0]} : Points{at, points[1], at};
}

void FollowTextPointer(AnnObjectRecord& object, Points& points, AnnPointD at) {
  TextPointerPhase& phase = DefinitionOf(object).Phase;
  if (phase == TextPointerPhase::Box) return FollowCorner(object, points, at);
  if (phase == TextPointerPhase::Complete) return;
  // Only BoxDone and Tip get this far, so the corners of the box no longer follow the pointer.
  phase = TextPointerPhase::Tip;
  // The places before the tip are filled with the press until FinishTextPointer computes them.
  points.resize(kTextPointerTip + 1, points[0]);
  points[kTextPointerTip] = at;
}

// Slides the end of an arm towards the crossing point until it lies within the container.
AnnPointD CutAtContainer(const AnnObjectRecord& container, AnnPointD end, AnnPointD otherEnd) {
  const AnnRectD& bounds = container.Derived().LogicalBounds;
  // A child's coordinates start at the container's corner, so the limits are 0 and this size.
  const AnnPointD size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  // Each cut works on the result of the one before. With the other end at (30, 10), an end at
  // (-10, 50) becomes (0, 40). If there is no intersection, the end stays as it was.
  if (end.x < 0) end = AnnIntersectVertical(0, end, otherEnd).value_or(end);
  if (end.x > size.x) end = AnnIntersectVertical(size.x, end, otherEnd).value_or(end);
  if (end.y < 0) end = AnnIntersectHorizontal(0, end, otherEnd).value_or(end);
  if (end.y > size.y) end = AnnIntersectHorizontal(size.y, end, otherEnd).value_or(end);
  return end;
}

void AnnDefineCrossproductPoints(AnnObjectRecord& object, Points& points, AnnPointD at) {
  const AnnPointD start = points[0];
  const AnnPointD crossing = AnnMidPoint(start, at);
  // The second arm is the first turned by a quarter about the crossing. From (0, 0) to (10, 0) the
  // crossing is (5, 0), the half arm (0, 5), and the ends are (5, -5) and (5, 5).
  const AnnPointD halfArm{crossing.y - at.y, at.x - crossing.x};
  const AnnPointD ends[]{crossing - halfArm, crossing + halfArm};
  const auto cut = [&](size_t end) {
    // Both cuts read the uncut ends, so neither depends on the order. An object without a parent
    // is not cut.
    return object.Parent ? CutAtContainer(*object.Parent, ends[end], ends[1 - end]) : ends[end];
  };
  points = {start, at, crossing, cut(0), cut(1)};
}

// The End's own move has usually repeated the last point.
void FinishPath(Points& points) {
  if (points.size() >= 2 && points.back() == points[points.size() - 2]) points.pop_back();
  // A press without a move would leave a single point; it is doubled so that there are two ends.
  // A, A thus shrinks to A and grows back to A, A.
  if (points.size() == 1) points.push_back(points[0]);
}

// Closing vertices that repeat the first are dropped while more than two remain: A, B, C, A
// becomes A, B, C.
void FinishPolygon(Points& points) {
  while (points.size() > 2 && points.back() == points.front()) points.pop_back();
  FinishPath(points);
}

// A tip that was never placed lies at the press.
void FinishTextPointer(Points& points) {
  points.resize(kTextPointerTip + 1, points[0]);
  // The first two points are the dragged corners in any order, and the full set is computed from
  // their bounds and the tip.
  const TextPointerPoints complete = AnnTextPointerPoints(
      AnnTransformedBounds(kIdentityMatrix, std::span{points}.first(2)), points[kTextPointerTip]);
  points.assign(complete.begin(), complete.end());
}

enum class Trace {
  Floating,     // The picture is drawn anew.
  FixesLast,    // The segment under the pointer is painted for good, and a new one floats.
  PaintsAtOnce  // The new segment is painted for good.
};

struct Step {
  // A step without a function is ignored, as with the clicks of a text pointer.
  void (*Change)(AnnObjectRecord&, Points&, AnnPointD) = nullptr;
  Trace Shows = Trace::Floating;
  size_t MaxPoints = SIZE_MAX;
};

struct Family {
  TypeSet Types;
  Step Move;
  Step Click;
  // If null, the points are kept as the last step left them.
  void (*Finish)(Points&) = nullptr;
};

constexpr Step kStroke{AddPoint, Trace::PaintsAtOnce, kMaxStrokePoints};
constexpr Step kNewVertex{AddPoint, Trace::FixesLast, kMaxVertices};

// The first row that has the type wins, so the row for all types must stay last. It also
// guarantees that FamilyOf finds something.
constexpr Family kFamilies[]{
    {{ANNOBJECT_FREEHAND, ANNOBJECT_FREEHANDHOTSPOT}, kStroke, kStroke, FinishPath},
    {{ANNOBJECT_POLYLINE, ANNOBJECT_POLYRULER}, {FollowLastVertex}, kNewVertex, FinishPath},
    {{ANNOBJECT_POLYGON}, {FollowLastVertex}, kNewVertex, FinishPolygon},
    {kCurveTypes, {FollowLastVertex}, {AddPoint, Trace::Floating, kMaxVertices}},
    {{ANNOBJECT_CROSSPRODUCT}, {AnnDefineCrossproductPoints}, {AnnDefineCrossproductPoints}},
    {{ANNOBJECT_POINT}, {FollowPoint}, {FollowPoint}},
    {{ANNOBJECT_PROTRACTOR}, {FollowProtractorArm}, {FixProtractorArm}},
    {{ANNOBJECT_TEXTPOINTER}, {FollowTextPointer}, {}, FinishTextPointer},
    {kAllTypes, {FollowCorner}, {FollowCorner}},
};

const Family& FamilyOf(const AnnObjectRecord& object) {
  return *std::ranges::find_if(kFamilies,
                               [&](const Family& family) { return family.Types.Has(object.Type); });
}

// A box or an arrow is spanned between the first two points.
void DeriveShape(AnnObjectRecord& object) {
  const AnnPointD first = object.Points[0];
  const AnnPointD second = object.Points.size() > 1 ? object.Points[1] : first;
  if (object.Type == ANNOBJECT_POINTER) object.EditGeometry().ArrowSegment = {first, second};
  // Types made of a list of points take no box from their first two points.
  if (!kPointListTypes.Has(object.Type)) object.RectPoints = AnnBoundsFromPoints(first, second);
}

void ShowFloating(AnnObjectRecord& object) {
  // The flag for erasing is not needed: drawing the same thing again with XOR removes it.
  DefinitionOf(object).Picture.Show(
      object, [](AnnObjectRecord& shown, bool) { DrawNewObjectFeedback(shown, Ink::Xor); });
}

void PaintLastSegment(AnnObjectRecord& object) {
  DefinitionOf(object).Picture.Release(object);
  if (object.Window) DrawNewObjectFeedback(object, Ink::Solid);
}

Status Take(const Step& step, AnnObjectRecord& object, POINT point) {
  // A full list is no error; further points are simply not taken.
  if (!step.Change || object.Points.size() >= step.MaxPoints) return ANN_SUCCESS;
  // The fixed segment has to be painted before the change adds the next vertex, because the
  // drawing reads the current points.
  if (step.Shows == Trace::FixesLast) PaintLastSegment(object);
  DefinitionOf(object).Picture.Erase(object);
  const AnnPointD at = Transform(ClientToObject(object), ToPointD(point));
  Points points = PointsOf(object, at);
  step.Change(object, points, at);
  object.Points = points;
  DeriveShape(object);
  if (step.Shows == Trace::PaintsAtOnce) {
    // A stroke is painted after the change, since its new segment exists only now.
    PaintLastSegment(object);
  } else {
    ShowFloating(object);
  }
  return ANN_SUCCESS;
}

// The points were taken through the offsets, and must stay where the user saw them.
void AbsorbOffsets(AnnObjectRecord& object) {
  // The offsets are set to 0 as they are read, so they cannot count twice: a point at 10 with an
  // offset of 5 becomes 15 with none.
  const AnnPointD offset{std::exchange(object.OffsetX, 0), std::exchange(object.OffsetY, 0)};
  if (offset == AnnPointD{}) return;
  AnnTransformPoints(AnnMatrixTranslate(offset), object.Points.Edit());
  AnnTransformUserHandles(AnnMatrixTranslate(offset), object.UserHandles.Edit());
}

}  // namespace

Status BeginNewObject(AnnObjectRecord& object, POINT& point) {
  // A cross-product has its full set from the start, all of it at the press.
  const size_t count = object.Type == ANNOBJECT_CROSSPRODUCT ? std::tuple_size_v<CrossProductPoints> : 1;
  SharedVector<AnnPointD> points = Points(count, Transform(ClientToObject(object), ToPointD(point)));
  Definition& definition = DefinitionOf(object);
  // Any picture left from before must go while the old points are still there.
  definition.Picture.Erase(object);
  definition.Phase = TextPointerPhase::Box;
  if (!object.Derived().DevicePoints.empty()) object.EditDerived().DevicePoints.clear();
  object.Points = std::move(points);
  object.Handles = {};
  object.DefineOperation = ANN_DEFINE_BEGIN_SET;
  // A point can already be seen at the press; the other types show nothing before a later step.
  if (object.Type == ANNOBJECT_POINT) ShowFloating(object);
  return ANN_SUCCESS;
}

Status AppendToNewObject(AnnObjectRecord& object, POINT& point) {
  return Take(FamilyOf(object).Click, object, point);
}

Status UpdateNewObject(AnnObjectRecord& object, POINT& point) {
  return Take(FamilyOf(object).Move, object, point);
}

Status EndNewObject(AnnObjectRecord& object, POINT& point) {
  // The last move must run before the phase becomes Complete, since a text pointer ignores moves
  // from then on.
  Ignore(UpdateNewObject(object, point), kUnansweredGesture);
  Definition& definition = DefinitionOf(object);
  definition.Picture.Erase(object);
  definition.Phase = TextPointerPhase::Complete;
  Points points = PointsOf(object, Transform(ClientToObject(object), ToPointD(point)));
  if (const auto finish = FamilyOf(object).Finish) finish(points);
  object.Points = points;
  // The offsets come first, so that the box and the rotation handles are derived from the points
  // in their final place.
  AbsorbOffsets(object);
  DeriveShape(object);
  AnnCreateRotateHandles(object);
  AnnUpdateAndInvalidate(object, Redraw::Object);
  object.DefineOperation = ANN_DEFINE_IDLE;
  return ANN_SUCCESS;
}

TextPointerPhase AnnGetTextPointerPhase(const AnnObjectRecord& textPointer) {
  // Looks without creating: a text pointer that was not drawn by hand has no definition and counts
  // as complete.
  const Definition* definition = textPointer.Attachments.Find<Definition>();
  return definition ? definition->Phase : TextPointerPhase::Complete;
}

void AnnSetTextPointerPhase(AnnObjectRecord& textPointer, TextPointerPhase phase) {
  DefinitionOf(textPointer).Phase = phase;
}

}  // namespace zkann
