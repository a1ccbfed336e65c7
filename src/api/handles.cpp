// The exports for user handles.
#include "zkann/handles.h"

#include "api/boundary.h"
#include "core/user_handles.h"
#include "geometry/finite.h"

using namespace zkann;

namespace {

bool HasHandle(const AnnObjectRecord& object, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < object.UserHandles.size();
}

// A handle placed in window coordinates has its object point derived, not taken.
bool IsUsable(const AnnUserHandle* handle) {
  if (!handle) return false;
  constexpr uint32_t kPlacedInObject = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS;
  const AnnPointD point = handle->ObjectPoint;
  return (handle->Flags & kPlacedInObject) != kPlacedInObject || IsFinite(point);
}

AnnUserHandle ForHost(AnnUserHandle handle) {
  constexpr uint32_t kReportedSize = 20;
  handle.Size = kReportedSize;
  handle.Flags = 0;
  return handle;
}

}  // namespace

int ZKANN_CALL K_AnnAddUserHandle(AnnHandle handle, const AnnUserHandle* userHandle) {
  if (!IsUsable(userHandle)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { AnnAddUserHandle(object, *userHandle); });
}

int ZKANN_CALL K_AnnChangeUserHandle(AnnHandle handle, int32_t index, const AnnUserHandle* userHandle) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    if (!IsUsable(userHandle) || !HasHandle(object, index) || !AnnGetRoot(object).IsContainer())
      return ANN_ERR_INVALID_PARAMETER;
    AnnChangeUserHandle(object, index, *userHandle);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnDeleteUserHandle(AnnHandle handle, int32_t index) {
  if (index == ANN_ALL_USER_HANDLES) return WithObject(handle, AnnDeleteAllUserHandles);
  return WithObject(handle, [&](AnnObjectRecord& object) {
    if (!HasHandle(object, index)) return ANN_ERR_INVALID_PARAMETER;
    AnnDeleteUserHandle(object, index);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnGetUserHandle(AnnHandle handle, int32_t index, AnnUserHandle* userHandle) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    if (!userHandle || !HasHandle(object, index)) return ANN_ERR_INVALID_PARAMETER;
    *userHandle = ForHost(object.UserHandles[index]);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnGetUserHandles(AnnHandle handle, AnnUserHandle* userHandles, uint32_t* count) {
  if (!userHandles && !count) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    StoreIfAsked(count, static_cast<uint32_t>(object.UserHandles.size()));
    if (userHandles) std::ranges::transform(object.UserHandles, userHandles, ForHost);
  });
}

int ZKANN_CALL K_AnnEnumerateHandles(AnnHandle handle, AnnHandleCallback callback, void* userData) {
  if (!callback) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    const bool complete = AnnEnumerateHandles(object, [&](AnnEnumHandleRecord& record) {
      const HostCall call;
      return callback(handle, &record, userData);
    });
    return complete ? ANN_SUCCESS : ANN_ENUM_STOPPED;
  });
}
