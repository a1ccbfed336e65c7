// Starts the operation that a rotation handle stands for, shows the line, and leaves the handle where it
// lands.
#include "automation/define/rotate_handle_drag.h"

#include <array>
#include <optional>

#include "automation/define/define.h"
#include "automation/define/feedback.h"
#include "automation/define/xor_picture.h"
#include "automation/unanswered.h"
#include "geometry/handles.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"
#include "model/events.h"

namespace zkann {
namespace {

// An object's rotation handles, or those of the frame that a container shows.
class HandlePair {
 public:
  static std::optional<HandlePair> Of(AnnObjectRecord& owner) {
    const HandlePair pair{owner};
    // Whoever gets a pair can rely on both the centre and the grip being in the list, and indexes
    // it without a check.
    return owner.IsAlive() && pair.List().size() > kRotateGrip ? std::optional{pair} : std::nullopt;
  }

  AnnPointD InWindow(size_t which) const { return Transform(toClient_, List()[which].ObjectPoint); }

  // Only the grip moves here, while moving the centre takes the grip along, because a shift covers
  // the handles from the given one on.
  void MoveGripTo(POINT point) const { Shift(kRotateGrip, point); }
  void MoveCenterTo(POINT point) const { Shift(kRotateCenter, point); }

 private:
  // A frame's handles lie in the coordinates of the container's children, an object's own in those
  // of the object. The choice is made once, so that list and matrix always match.
  explicit HandlePair(AnnObjectRecord& owner)
      : owner_(owner),
        ofFrame_(owner.IsContainer() && AnnIsMultiSelectActive(owner)),
        toClient_(ofFrame_ ? ChildrenToClient(owner) : owner.Derived().ObjectToClient) {}

  RotateHandleView List() const {
    if (ofFrame_) return RotateHandleView{owner_.Container().MultiSelectRotateList};
    return owner_.RotateHandles();
  }

  // The handles from `first` on, by as much as brings that one to the point.
  void Shift(size_t first, POINT point) const {
    const AnnPointD target = Transform(AnnMatrixInvert(toClient_), ToPointD(point));
    const auto shift = [&](std::span<AnnUserHandle> handles) {
      const std::span<AnnUserHandle> moved = handles.subspan(first);
      // The others keep their distance from the first: with the centre at (10, 10) and the grip at
      // (10, 40), moving the centre to (20, 10) puts the grip at (20, 40).
      AnnTransformUserHandles(AnnMatrixTranslate(target - moved.front().ObjectPoint), moved);
    };
    if (ofFrame_) {
      shift(owner_.Container().MultiSelectRotateList);
      return AnnUpdateMultiSelect(owner_, Redraw::Object);
    }
    // An object's handles are shared with its copies until it changes them.
    owner_.EditRotateHandles(shift);
    AnnUpdateAndInvalidate(owner_, Redraw::Object);
  }

  AnnObjectRecord& owner_;
  bool ofFrame_;
  AnnMatrix toClient_;
};

// Kept by the automation.
struct HandleDrag : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Line.Abandon(); }

  ObjectRef Owner;
  bool ByGrip = false;
  XorPicture Line;
};

void ShowLine(HandleDrag& drag, AnnPointD center, AnnPointD grip) {
  drag.Line.Show(*drag.Owner,
                 [ends = std::array{AnnRound(center), AnnRound(grip)}](AnnObjectRecord& owner, bool erase) {
                   AnnDrawRotateLine(owner, ends, erase);
                 });
}

}  // namespace

void AnnAutoBeginHandleRotate(AnnObjectRecord& automation, POINT point, uint32_t handleId) {
  AnnObjectRecord* owner = automation.Automation().CurrentObject.get();
  const std::optional<HandlePair> pair = owner ? HandlePair::Of(*owner) : std::nullopt;
  if (!pair) return;
  HandleDrag& drag = automation.Attachments.Get<HandleDrag>();
  // A line left from an earlier drag may belong to another owner, so it is dropped before the new
  // owner is set.
  drag.Line.Abandon();
  drag.Owner = *owner;
  drag.ByGrip = handleId == ANN_HANDLE_ID_ROTATE_GRIP;
  const AnnPointD center = pair->InWindow(kRotateCenter);
  ShowLine(drag, center, pair->InWindow(kRotateGrip));
  // Drawing may have ended the owner's life, so it is checked again before it is used.
  if (!owner->IsAlive()) return;

  uint32_t state = ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER;
  if (drag.ByGrip) {
    // The rotation takes its pivot from this field, so the object turns about the centre that the
    // line shows.
    owner->EditGeometry().UserRotateCenter = Transform(ClientToObject(*owner), center);
    state =
        AnnGetRoot(*owner).SelectedCount() > 1 ? ANN_DEFINE_BEGIN_ROTATE_SELECTED : ANN_DEFINE_BEGIN_ROTATE;
  }
  Ignore(AnnDefine(*owner, point, state), kUnansweredGesture);
}

void AnnDragRotateHandle(AnnObjectRecord& automation, POINT point) {
  // The drag exists only after a begin, and its owner may have gone since.
  HandleDrag* drag = automation.Attachments.Find<HandleDrag>();
  const std::optional<HandlePair> pair = drag && drag->Owner ? HandlePair::Of(*drag->Owner) : std::nullopt;
  if (!pair) return;
  const AnnPointD center = pair->InWindow(kRotateCenter);
  if (drag->ByGrip) return ShowLine(*drag, center, ToPointD(point));
  // A dragged centre shifts the line parallel to itself. The handles are not changed until the
  // end, so the offset is always measured from where the drag began.
  ShowLine(*drag, ToPointD(point), pair->InWindow(kRotateGrip) + (ToPointD(point) - center));
}

void AnnEndHandleRotate(AnnObjectRecord& automation, POINT point) {
  HandleDrag* drag = automation.Attachments.Find<HandleDrag>();
  if (!drag) return;
  // Clearing the owner first ends the drag, so that a later move finds nothing to follow.
  AnnObjectRecord* owner = std::exchange(drag->Owner, {}).get();
  if (!owner) return drag->Line.Abandon();
  const std::optional<HandlePair> pair = HandlePair::Of(*owner);
  // After a cancel the grip stays where it was and only the line goes. A dragged centre is stored
  // by EndRotateCenterMove instead.
  if (pair && drag->ByGrip && !AnnGetEscapeCancelFlag(*owner)) pair->MoveGripTo(point);
  drag->Line.Erase(*owner);
}

Status EndRotateCenterMove(AnnObjectRecord& object, POINT& point) {
  const std::optional<HandlePair> pair = HandlePair::Of(object);
  if (pair && !AnnGetEscapeCancelFlag(object)) pair->MoveCenterTo(point);
  // The operation ends here even after a cancel or when the handles have gone.
  object.DefineOperation = ANN_DEFINE_IDLE;
  return ANN_SUCCESS;
}

}  // namespace zkann
