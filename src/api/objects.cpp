// The exports that make, arrange and destroy objects.
#include "zkann/objects.h"

#include "api/boundary.h"
#include "automation/input/activation.h"
#include "core/create.h"
#include "core/destroy.h"
#include "core/grouping.h"
#include "core/insert.h"
#include "core/properties.h"
#include "geometry/finite.h"
#include "media/activation.h"
#include "media/audio.h"

using namespace zkann;

namespace {

Status Create(uint32_t type, ObjectPtr& object) {
  if (type >= ANNOBJECT_COUNT) return ANN_ERR_INVALID_PARAMETER;
  return AnnCreateObject(static_cast<AnnObjectType>(type), object);
}

Status SetActiveState(AnnObjectRecord& object, uint32_t state) {
  if (object.IsAutomation()) return AnnSetAutoActiveState(object, state);
  return AnnActivateObject(object, state);
}

}  // namespace

int ZKANN_CALL K_AnnCreate(uint32_t type, AnnHandle* created) {
  if (!created) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] {
    ObjectPtr object;
    const Status status = Create(type, object);
    if (object) *created = object.release()->Handle;
    return status;
  });
}

int ZKANN_CALL K_AnnCreateContainer(HWND window, const AnnRectD* rect, uint32_t visible, AnnHandle* created) {
  if (!created || (rect && !IsFinite(*rect))) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] { *created = AnnCreateContainer(window, rect, visible).release()->Handle; });
}

int ZKANN_CALL K_AnnCreateItem(AnnHandle container, uint32_t type, uint32_t visible, AnnHandle* created) {
  if (!created) return ANN_ERR_INVALID_PARAMETER;
  *created = nullptr;
  return WithContainer(container, [&](AnnObjectRecord& parent) {
    ObjectPtr object;
    Status status = Create(type, object);
    if (!Failed(status)) status = AnnInsertIntoContainer(parent, *object, ANN_FLAG_NEW_NUMBER);
    if (!Failed(status)) status = AnnSetProperty(*object, kVisible, visible, 0);
    if (!Failed(status)) *created = object.release()->Handle;
    return status;
  });
}

int ZKANN_CALL K_AnnCopy(AnnHandle handle, AnnHandle* copy) {
  return ReadObject(handle, copy, [](auto& object) { return AnnCopyObject(object).release()->Handle; });
}

int ZKANN_CALL K_AnnDestroy(AnnHandle handle, uint32_t flags) {
  return WithObject(handle, [&](auto& object) { return AnnDestroyObjects(object, flags); });
}

int ZKANN_CALL K_AnnInsert(AnnHandle container, AnnHandle handle, uint32_t strip) {
  AnnObjectRecord* object = FindObject(handle);
  if (!object) return ANN_ERR_INVALID_PARAMETER;
  return WithContainer(container, [&](auto& parent) {
    return AnnInsertIntoContainer(parent, *object, strip ? ANN_FLAG_NO_CONTAINERS : 0);
  });
}

int ZKANN_CALL K_AnnRemove(AnnHandle handle) {
  return WithObject(handle, [](auto& object) { AnnRemoveObject(object, 0); });
}

int ZKANN_CALL K_AnnBringToFront(AnnHandle handle) { return WithObject(handle, AnnBringToFront); }

int ZKANN_CALL K_AnnSendToBack(AnnHandle handle) { return WithObject(handle, AnnSendToBack); }

int ZKANN_CALL K_AnnGroup(AnnHandle container, uint32_t flags, const wchar_t* users) {
  return WithContainer(container, [&](auto& object) { return AnnGroup(object, flags, CopyOfText(users)); });
}

int ZKANN_CALL K_AnnUngroup(AnnHandle container, uint32_t flags, const wchar_t* users) {
  return WithContainer(container, [&](auto& object) { return AnnUngroup(object, flags, CopyOfText(users)); });
}

int ZKANN_CALL K_AnnGetItem(AnnHandle handle, AnnHandle* first) {
  return ReadObject(handle, first, [](auto& object) { return HandleOf(object.FirstChild); });
}

int ZKANN_CALL K_AnnGetContainer(AnnHandle handle, AnnHandle* container) {
  return ReadObject(handle, container, [](auto& object) { return HandleOf(object.Parent); });
}

int ZKANN_CALL K_AnnGetTopContainer(AnnHandle handle, AnnHandle* root) {
  return ReadObject(handle, root, [](auto& object) { return AnnGetRoot(object).Handle; });
}

int ZKANN_CALL K_AnnEnumerate(AnnHandle handle, AnnEnumerateCallback callback, void* userData, uint32_t flags,
                              const wchar_t* users) {
  if (!callback) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& start) {
    return AnnWalkObjects(start, {flags, kNoMenuItem, CopyOfText(users)}, [&](AnnObjectRecord& object) {
      const HostCall call;
      return callback(object.Handle, userData);
    });
  });
}

int ZKANN_CALL K_AnnGetObjectFromTag(AnnHandle handle, uint32_t flags, uint32_t tag, AnnHandle* found) {
  if (!found) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& start) {
    *found = nullptr;
    Ignore(AnnWalkObjects(start, {flags},
                          [&](AnnObjectRecord& object) {
                            if (object.Tag == tag) *found = object.Handle;
                            return *found ? kStopWalk : Status{ANN_SUCCESS};
                          }),
           "the answer is what the walk found");
    return *found ? ANN_SUCCESS : ANN_ERR_TAG_NOT_FOUND;
  });
}

int ZKANN_CALL K_AnnGetType(AnnHandle handle, uint32_t* type) {
  return ReadObject(handle, type, [](auto& object) { return object.Type; });
}

int ZKANN_CALL K_AnnGetWnd(AnnHandle handle, HWND* window) {
  return ReadObject(handle, window, [](auto& object) { return object.Window; });
}

int ZKANN_CALL K_AnnSetWnd(AnnHandle handle, HWND window) {
  return WithObject(handle, [&](auto& object) { AnnSetWindow(object, window); });
}

int ZKANN_CALL K_AnnGetUserMode(AnnHandle handle, uint32_t* mode) {
  return ReadObject(handle, mode, [](auto& object) { return object.UserMode; });
}

int ZKANN_CALL K_AnnSetUserMode(AnnHandle handle, uint32_t mode) {
  if (mode > ANN_USER_RUN) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) {
    if (mode == ANN_USER_DESIGN) AnnStopActiveAudio(object);
    if (object.IsAlive()) AnnSetUserMode(object, mode);
  });
}

int ZKANN_CALL K_AnnGetActiveState(AnnHandle handle, uint32_t* state) {
  return ReadObjectOf(kActivatableTypes, handle, state, [](auto& object) { return object.ActiveState; });
}

int ZKANN_CALL K_AnnSetActiveState(AnnHandle handle, uint32_t state) {
  return WithObject(handle, [&](auto& object) { return SetActiveState(object, state); });
}
