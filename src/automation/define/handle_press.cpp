// Works out at the press the line that a resize handle keeps to, and lays later points onto it.
#include "automation/define/handle_press.h"

#include <cmath>
#include <optional>

#include "geometry/multi_select.h"
#include "geometry/object_angle.h"
#include "geometry/points.h"

namespace zkann {
namespace {

// In window coordinates.
struct Guide {
  AnnPointD Through;
  AnnPointD Direction;
  bool Diagonal;
};

struct HandlePress : Attachment {
  std::optional<Guide> Line;
};

Guide DiagonalOf(const AnnObjectRecord& box, size_t corner) {
  const std::array<POINT, kCornerCount> corners =
      box.IsContainer() && AnnIsMultiSelectActive(box)
          ? MultiSelectCorners(AnnGetRoot(box))
          : ToDevice(box.Derived().ObjectToClient, AnnRectToCorners(kIdentityMatrix, box.RectPoints));
  const AnnPointD opposite = ToPointD(corners[(corner + 2) % kCornerCount]);
  return {opposite, ToPointD(corners[corner]) - opposite, true};
}

// The left and right edges have the even handles.
Guide AxisOf(const AnnObjectRecord& box, size_t edgeHandle, POINT point) {
  const AnnPointD axis = edgeHandle % 2 == 0 ? AnnPointD{1, 0} : AnnPointD{0, 1};
  return {ToPointD(point), Transform(AnnRotateAboutPoint(AnnGetObjectAngle(box).Angle), axis), false};
}

std::optional<Guide> GuideOf(const AnnObjectRecord* object, size_t handle, POINT point) {
  if (!object || !kBoxTypes.With({ANNOBJECT_TEXTPOINTER}).Has(object->Type)) return std::nullopt;
  if (handle >= std::tuple_size_v<RectHandles>) return std::nullopt;
  return handle < kCornerCount ? DiagonalOf(*object, handle) : AxisOf(*object, handle, point);
}

// Shift and a resize handle can turn an object, which a point kept on a line through its centre never would.
bool IsTurning(const AnnObjectRecord* object) {
  return object && (object->DefineOperation == ANN_DEFINE_BEGIN_ROTATE ||
                    object->DefineOperation == ANN_DEFINE_BEGIN_ROTATE_SELECTED);
}

}  // namespace

void AnnForgetHandlePress(AnnObjectRecord& automation) {
  if (HandlePress* press = automation.Attachments.Find<HandlePress>()) press->Line.reset();
}

void AnnRememberHandlePress(AnnObjectRecord& automation, int handleIndex, POINT point) {
  automation.Attachments.Get<HandlePress>().Line =
      GuideOf(automation.Automation().CurrentObject.get(), static_cast<size_t>(handleIndex), point);
}

POINT AnnConstrainRotatedResize(const AnnObjectRecord& automation, POINT point) {
  const HandlePress* press = automation.Attachments.Find<HandlePress>();
  if (!press || !press->Line || !HasOption(ANN_OPTION_EIGHT_HANDLES)) return point;
  const auto [through, direction, diagonal] = *press->Line;
  if (direction == AnnPointD{} || IsTurning(automation.Automation().CurrentObject.get())) return point;
  const AnnPointD foot =
      through + direction * (VecDot(ToPointD(point) - through, direction) / VecDot(direction, direction));
  return diagonal ? AnnRound(foot) : POINT{Truncate(foot.x), Truncate(foot.y)};
}

}  // namespace zkann
