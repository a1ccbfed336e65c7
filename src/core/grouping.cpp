// Moves members between a container and its groups, making up for the change of coordinates.
#include "core/grouping.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "core/create.h"
#include "core/destroy.h"
#include "geometry/matrix.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {
namespace {

using Objects = std::vector<AnnObjectRecord*>;

// The event carries the handle of the container it names. AnnGroup uses it both ways round: the
// container hears of the group, and the group then hears of the container.
Event InsertionInto(const AnnObjectRecord& container) {
  return {ANN_EVENT_INSERT, ANN_VALUE_OBJECT, {.Object = container.Handle}};
}

// A container belongs to no user.
bool IsChosen(const AnnObjectRecord& object, const Walk& walk) {
  // The container test counts only under ANN_FLAG_USER; without that flag, a container that passes
  // the walk is chosen like any other object.
  return walk.Passes(object) && !(walk.Has(ANN_FLAG_USER) && object.IsContainer());
}

Walk ChoiceOf(uint32_t flags, AnnTextId item, std::wstring_view users) {
  // ANN_FLAG_NO_CONTAINERS is dropped because a group is itself a container: with it, groups could
  // be neither gathered into another group nor taken apart.
  return {(flags & ~ANN_FLAG_NO_CONTAINERS) | ANN_FLAG_CHILDREN, item, users};
}

// Everything kept in object coordinates has to move together, or handles and arrow would part from
// the outline.
void AnnShiftGeometry(AnnObjectRecord& object, AnnPointD shift) {
  const AnnMatrix matrix = AnnMatrixTranslate(shift);
  AnnTransformPoints(matrix, object.Points.Edit());
  AnnTransformPoints(matrix, object.RectPoints);
  if (object.Type == ANNOBJECT_POINTER) AnnTransformPoints(matrix, object.EditGeometry().ArrowSegment);
  const auto shiftAll = [&](std::span<AnnUserHandle> list) {
    for (AnnUserHandle& handle : list) handle.ObjectPoint = handle.ObjectPoint + shift;
  };
  shiftAll(object.UserHandles.Edit());
  object.EditRotateHandles(shiftAll);
}

// Matrices here only scale and shift, so the member's scalars take up a change of scale and its geometry a
// change of origin.
void RestorePlace(AnnObjectRecord& member, const AnnMatrix& place) {
  const AnnMatrix now = member.Derived().ObjectToClient;
  // Both scales are divisors below.
  if (now.m11 == 0 || now.m22 == 0) return;
  const AnnPointD corner{member.Derived().LogicalBounds.left, member.Derived().LogicalBounds.top};
  const AnnPointD drift = Transform(place, corner) - Transform(now, corner);
  // The drift is in client units. Dividing by the matrix scale without the member's own scalar
  // turns it into units of the geometry, so this must come before the scalars change. With a drift
  // of 20, a scalar of 1 and m11 of 4, the shift is 5; if `place` had m11 of 2, the scalar then
  // becomes 0.5.
  const AnnPointD shift{drift.x * member.ScalarX / now.m11, drift.y * member.ScalarY / now.m22};
  member.ScalarX *= place.m11 / now.m11;
  member.ScalarY *= place.m22 / now.m22;
  if (shift != AnnPointD{}) AnnShiftGeometry(member, shift);
}

// Where a member was, and all that moving it in place changes, so that a move that runs out of memory can be
// taken back.
struct FormerPlace {
  // Taking a pointer lets a vector of places be built straight from a list of members. The member
  // must have a parent.
  explicit FormerPlace(AnnObjectRecord* moving)
      : Member(*moving),
        Parent(*moving->Parent),
        Next(moving->NextSibling),
        ScalarX(moving->ScalarX),
        ScalarY(moving->ScalarY),
        Points(moving->Points),
        RectPoints(moving->RectPoints),
        ArrowSegment(moving->Geometry().ArrowSegment),
        UserHandles(moving->UserHandles),
        RotateHandles(moving->KeepRotateHandles()) {}

  // Works once, since the saved lists are moved out. The links come first, so that the final
  // update sees the old parent together with the old geometry.
  void Restore() {
    AnnLinkObject(Parent, Member, Next);
    Member.ScalarX = ScalarX;
    Member.ScalarY = ScalarY;
    Member.Points = std::move(Points);
    Member.RectPoints = RectPoints;
    StoreIfChanged<&RareGeometry::ArrowSegment>(Member, ArrowSegment);
    Member.UserHandles = std::move(UserHandles);
    Member.PutBackRotateHandles(std::move(RotateHandles));
    AnnUpdateAfterUndo(Member);
  }

  AnnObjectRecord& Member;
  AnnObjectRecord& Parent;
  AnnObjectRecord* Next;
  double ScalarX;
  double ScalarY;
  SharedVector<AnnPointD> Points;
  ThreePointRect RectPoints;
  std::array<AnnPointD, 2> ArrowSegment;
  SharedVector<AnnUserHandle> UserHandles;
  KeptRotateHandles RotateHandles;
};

void MoveInPlace(AnnObjectRecord& container, AnnObjectRecord& member, uint32_t flags) {
  // A copy, since the update after linking computes the matrix anew for the new container.
  // RestorePlace needs both: this one and the fresh one.
  const AnnMatrix place = member.Derived().ObjectToClient;
  AnnLinkObject(container, member);
  AnnUpdateObject(member);
  RestorePlace(member, place);
  AnnUpdateAndInvalidate(member, RedrawFor(flags));
}

// A child's origin is its container's top-left corner, so this rectangle covers the container and shifts
// nothing.
ObjectPtr CreateGroupFor(const AnnObjectRecord& container) {
  const AnnRectD& bounds = container.Derived().LogicalBounds;
  const AnnRectD rect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
  // Without a window for now; AnnGroup gives it the container's once the host has agreed.
  ObjectPtr group = AnnCreateContainer(nullptr, &rect, true);
  group->Grouping = true;
  return group;
}

// All or none: after a lack of memory every member is back where it was, in the order it had.
void MoveAllInPlace(AnnObjectRecord& container, const Objects& members, uint32_t flags) {
  // All places are recorded before the first move, so each Next is the sibling from the original
  // order, and running out of memory here leaves the tree untouched.
  std::vector<FormerPlace> places(members.begin(), members.end());
  // On a failure this is the index of the member that was under way, which may be half moved and
  // so is restored too. If the second of three fails, it is 1, and members 1 and 0 go back.
  size_t moved = 0;
  try {
    for (; moved < places.size(); ++moved) MoveInPlace(container, places[moved].Member, flags);
  } catch (const std::bad_alloc&) {
    // Backwards, so that the sibling that each goes in front of is in place already.
    for (size_t i = std::min(moved + 1, places.size()); i-- > 0;) places[i].Restore();
    throw;
  }
}

// Flattens each chosen child: the objects at any depth below it become members, while containers
// nested in it are left out. A chosen child is not searched for further groups, so no entry of
// `groups` lies inside another, and destroying one cannot free the next.
void CollectForUngrouping(AnnObjectRecord& container, const Walk& walk, Objects& members, Objects& groups) {
  for (AnnObjectRecord* child = container.FirstChild; child; child = child->NextSibling) {
    if (IsChosen(*child, walk)) {
      if (child->IsContainer()) groups.push_back(child);
      const Objects inside = AnnCollectObjects(*child, {ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS});
      members.insert(members.end(), inside.begin(), inside.end());
    } else if (walk.Has(ANN_FLAG_RECURSE)) {
      CollectForUngrouping(*child, walk, members, groups);
    }
  }
}

// The group is one more level between the container and each member's subtree.
bool GroupFits(const AnnObjectRecord& container, const Objects& members) {
  // One level for the group and one for its members. If DepthOf gives 3, members start at 5, and
  // one with a HeightOf of 2 needs a kMaxNesting of at least 7.
  const size_t membersDepth = DepthOf(container) + 2;
  return std::ranges::all_of(members, [&](const AnnObjectRecord* member) {
    return membersDepth + HeightOf(*member) <= kMaxNesting;
  });
}

}  // namespace

Status AnnGroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users) {
  const FrameBatch batch{container};
  ObjectPtr owned = CreateGroupFor(container);
  AnnObjectRecord& group = *owned;
  const Operation gathering{container, InsertionInto(group)};
  // The host's handler may have destroyed the group or put the container inside it; linking would
  // then make a cycle.
  if (gathering.Cancelled() || !group.IsAlive() || IsWithin(container, group)) return ANN_SUCCESS;

  const Walk walk = ChoiceOf(flags, ANN_TEXT_MENU_GROUP, users);
  // Collected only after the host was asked, since its handler may have changed the tree, even by
  // linking the new group into it.
  Objects members = AnnCollectObjects(container, walk);
  std::erase_if(members,
                [&](AnnObjectRecord* member) { return member == &group || !IsChosen(*member, walk); });
  // Checked before the group is linked, so a refusal leaves nothing to undo.
  if (!GroupFits(container, members)) return ANN_ERR_INVALID_PARAMETER;
  group.Window = container.Window;
  group.UserMode = container.UserMode;
  AnnLinkObject(container, group);
  try {
    // The members' new matrices build on the group's, so it has to be up to date before the first
    // one moves.
    AnnUpdateObject(group);
    MoveAllInPlace(group, members, flags);
  } catch (const std::bad_alloc&) {
    // The members are back in their old places by now; only the empty group is left to take out,
    // and `owned` then frees it.
    AnnUnlinkObject(group);
    throw;
  }
  // From here the tree owns the group.
  owned.release();
  gathering.Finish();
  AnnFireEvent(group, InsertionInto(container), ANN_EVENT_AFTER);
  AnnBroadcastEvent(group, ANN_NOTIFY_INSERTED);
  // Takes away containers that the gathering emptied, and the new group itself if nothing was
  // chosen.
  AnnRemoveEmptyContainers(container);
  return ANN_SUCCESS;
}

Status AnnUngroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users) {
  const FrameBatch batch{container};
  const Operation scattering{container, InsertionInto(container)};
  if (scattering.Cancelled()) return ANN_SUCCESS;

  Objects members;
  Objects groups;
  CollectForUngrouping(container, ChoiceOf(flags, ANN_TEXT_MENU_UNGROUP, users), members, groups);
  // Members must leave before the groups are destroyed, since destruction takes the whole subtree.
  // No depth check is needed, as no member ends up deeper than it was.
  MoveAllInPlace(container, members, flags);
  AnnRebuildMultiSelect(container);
  scattering.Finish();
  for (AnnObjectRecord* group : groups) {
    Ignore(AnnDestroyObjects(*group, ANN_FLAG_NO_REDRAW),
           "a group that the host keeps stays empty, as it chose");
  }
  for (AnnObjectRecord* member : members) AnnNotify(*member, ANN_NOTIFY_INSERTED);
  // Containers that were not chosen themselves, but lost all their children to the recursion, go
  // here.
  AnnRemoveEmptyContainers(container);
  return ANN_SUCCESS;
}

}  // namespace zkann
