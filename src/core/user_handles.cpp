// A handle is stored with the point that was given; the update derives the other one.
#include "core/user_handles.h"

#include "geometry/points.h"
#include "geometry/update.h"

namespace zkann {
namespace {

void TakeFlaggedFields(AnnUserHandle& handle, const AnnUserHandle& given) {
  if (given.Flags & ANN_HANDLE_FLAG_ID) handle.Id = given.Id;
  if (given.Flags & ANN_HANDLE_FLAG_POINT) {
    handle.ObjectPoint = given.ObjectPoint;
    handle.WindowPoint = given.WindowPoint;
    handle.Flags = given.Flags & ANN_HANDLE_FLAG_OBJECT_COORDS;
  }
  if (given.Flags & ANN_HANDLE_FLAG_VISIBLE) handle.Visible = given.Visible;
  if (given.Flags & ANN_HANDLE_FLAG_PEN_COLOR) handle.PenColor = given.PenColor;
  if (given.Flags & ANN_HANDLE_FLAG_FILL_COLOR) handle.FillColor = given.FillColor;
  if (given.Flags & ANN_HANDLE_FLAG_SHAPE) handle.Shape = given.Shape;
  handle.Value = given.Value;
}

// Counts are read afresh at every step: the host should not add or delete handles meanwhile, but it can.
class HandleEnumeration {
 public:
  HandleEnumeration(AnnObjectRecord& object, FunctionRef<int(AnnEnumHandleRecord&)> visit)
      : object_(object),
        visit_(visit),
        total_(object.Derived().DevicePoints.size() + object.UserHandles.size() +
               object.RotateHandles().size()) {}

  void VisitOwnHandles() {
    for (size_t i = 0; GoesOn() && i < object_.Derived().DevicePoints.size(); ++i) {
      AnnUserHandle handle = object_.Handles[i];
      handle.WindowPoint = object_.Derived().DevicePoints[i];
      handle.ObjectPoint = Transform(ClientToObject(object_), ToPointD(handle.WindowPoint));
      if (Offer(ANN_HIT_HANDLE, i, handle)) TakeChanges(object_.Handles.Edit(i));
    }
  }

  // The host may copy the page while it is offered a handle, so a shared list is made the object's own only
  // for each change that it takes.
  template <typename List>
  void VisitList(uint32_t group, List& list, size_t shown = SIZE_MAX) {
    for (size_t i = 0; GoesOn() && i < std::min(list.size(), shown); ++i) {
      if (Offer(group, i, list[i]) && i < list.size()) TakeChanges(Editable(list)[i]);
    }
  }

  // A change that gives a handle a look of its own makes the object a list of them on the side.
  void VisitRotateHandles() {
    for (size_t i = 0; GoesOn() && i < object_.RotateHandles().size(); ++i) {
      if (Offer(ANN_HIT_ROTATE_HANDLE, i, object_.RotateHandles()[i]) && i < object_.RotateHandles().size())
        object_.EditRotateHandles([&](std::span<AnnUserHandle> handles) { TakeChanges(handles[i]); });
    }
  }

  bool Changed() const { return changed_; }
  bool Stopped() const { return stopped_; }

 private:
  static AnnUserHandleList& Editable(AnnUserHandleList& list) { return list; }
  static std::span<AnnUserHandle> Editable(SharedVector<AnnUserHandle>& list) { return list.Edit(); }

  bool GoesOn() const { return !stopped_ && object_.IsAlive(); }

  bool Offer(uint32_t group, size_t index, const AnnUserHandle& handle) {
    group_ = group;
    record_ = {.Size = sizeof(AnnEnumHandleRecord),
               .Group = group,
               .Id = handle.Id,
               .Index = static_cast<uint32_t>(index),
               .ObjectX = handle.ObjectPoint.x,
               .ObjectY = handle.ObjectPoint.y,
               .WindowPoint = handle.WindowPoint,
               .Visible = handle.Visible,
               .PenColor = handle.PenColor,
               .FillColor = handle.FillColor,
               .Shape = handle.Shape,
               .Value = handle.Value,
               .Total = static_cast<uint32_t>(total_)};
    const int answer = visit_(record_);
    stopped_ = answer != ANN_ENUM_CHANGE && answer != ANN_ENUM_KEEP;
    return answer == ANN_ENUM_CHANGE;
  }

  // The automation tells the two rotation handles apart by their identifiers.
  void TakeChanges(AnnUserHandle& handle) {
    if (group_ != ANN_HIT_ROTATE_HANDLE && group_ != ANN_HIT_MULTISELECT_ROTATE_HANDLE)
      handle.Id = record_.Id;
    handle.Visible = record_.Visible;
    handle.PenColor = record_.PenColor;
    handle.FillColor = record_.FillColor;
    handle.Shape = record_.Shape;
    handle.Value = record_.Value;
    changed_ = true;
  }

  AnnObjectRecord& object_;
  FunctionRef<int(AnnEnumHandleRecord&)> visit_;
  size_t total_;
  uint32_t group_ = 0;
  AnnEnumHandleRecord record_{};
  bool changed_ = false;
  bool stopped_ = false;
};

void InvalidateUserHandle(const AnnObjectRecord& object, const AnnUserHandle& handle) {
  if (object.Window) AnnInvalidateHandleBox(object.Window, handle.WindowPoint);
}

}  // namespace

void AnnAddUserHandle(AnnObjectRecord& object, const AnnUserHandle& given) {
  AnnUserHandleList handles = object.UserHandles.ToVector();
  TakeFlaggedFields(handles.emplace_back(kDefaultHandle), given);
  object.UserHandles = handles;
  AnnUpdateAndInvalidate(object, Redraw::Handles);
}

void AnnChangeUserHandle(AnnObjectRecord& object, size_t index, const AnnUserHandle& given) {
  InvalidateUserHandle(object, object.UserHandles[index]);
  TakeFlaggedFields(object.UserHandles.Edit()[index], given);
  AnnUpdateAndInvalidate(object, Redraw::Handles);
}

void AnnDeleteUserHandle(AnnObjectRecord& object, size_t index) {
  InvalidateUserHandle(object, object.UserHandles[index]);
  AnnUserHandleList handles = object.UserHandles.ToVector();
  handles[index] = handles.back();
  handles.pop_back();
  object.UserHandles = handles;
  AnnUpdateAndInvalidate(object, Redraw::Handles);
}

void AnnDeleteAllUserHandles(AnnObjectRecord& object) {
  for (const AnnUserHandle& handle : object.UserHandles) InvalidateUserHandle(object, handle);
  object.UserHandles.clear();
  AnnUpdateAndInvalidate(object, Redraw::Handles);
}

bool AnnEnumerateHandles(AnnObjectRecord& object, FunctionRef<int(AnnEnumHandleRecord&)> visit) {
  HandleEnumeration enumeration{object, visit};
  enumeration.VisitOwnHandles();
  enumeration.VisitList(ANN_HIT_USER_HANDLE, object.UserHandles);
  enumeration.VisitRotateHandles();
  if (object.IsContainer()) {
    // The frame keeps its edge handles while the option hides them, so that they come back in place.
    enumeration.VisitList(ANN_HIT_MULTISELECT_HANDLE, object.Container().MultiSelectHandles,
                          RectHandleCount());
    enumeration.VisitList(ANN_HIT_MULTISELECT_ROTATE_HANDLE, object.Container().MultiSelectRotateList);
  }
  if (enumeration.Changed()) AnnUpdateAndInvalidate(object, Redraw::Handles);
  return !enumeration.Stopped();
}

}  // namespace zkann
