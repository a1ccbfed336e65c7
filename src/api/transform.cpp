// The exports that transform objects or fix them in the window.
#include "zkann/transform.h"

#include "api/property_exports.h"
#include "core/fixed_state.h"
#include "core/rotate_options.h"
#include "geometry/finite.h"
#include "geometry/multi_select.h"
#include "geometry/object_angle.h"
#include "geometry/transform.h"

using namespace zkann;

namespace {

// The common path of the move, resize, rotate, reverse and flip exports. It finds the start object
// and lets AnnWalkObjects apply the transform to the objects that the flags choose. Numbers must
// be checked before the call, as nothing is tested here.
Status TransformEach(AnnHandle handle, uint32_t flags, Visitor transform) {
  return WithObject(handle, [&](AnnObjectRecord& start) {
    // A named local, so it lasts until the walk in the return statement is done; a temporary would
    // end at once.
    const FrameBatch batch{start};
    // Deferred to the end of the walk, so the frame is fitted once, around where the objects went.
    if (start.IsContainer() || start.IsSelected()) AnnRebuildMultiSelect(start);
    return AnnWalkObjects(start, {flags}, transform);
  });
}

// Turns the optional pointer into an optional copy, so that no pointer of the caller's goes
// further down.
std::optional<AnnPointD> Given(const AnnPointD* center) {
  return center ? std::optional{*center} : std::nullopt;
}

// A missing centre passes, since it is a valid choice.
bool IsFiniteCenter(const AnnPointD* center) { return !center || IsFinite(*center); }

// The range is tested while the value is still a number. SetProperty turns it into a bool, where a
// 2 would silently become true.
Status SetZeroOrOne(AnnHandle handle, const Property<bool>& property, uint32_t value, uint32_t flags) {
  return value > 1 ? Status{ANN_ERR_INVALID_PARAMETER} : SetProperty(handle, property, value, flags);
}

}  // namespace

int ZKANN_CALL K_AnnMove(AnnHandle handle, double dx, double dy, uint32_t flags) {
  // Refused before the walk starts, so that bad numbers cannot change some of the objects and then
  // fail.
  if (!IsFinite(AnnPointD{dx, dy})) return ANN_ERR_INVALID_PARAMETER;
  return TransformEach(handle, flags, [&](AnnObjectRecord& object) {
    return AnnMoveObjectBy(object, {dx, dy}, RedrawFor(flags));
  });
}

int ZKANN_CALL K_AnnResize(AnnHandle handle, double scaleX, double scaleY, const AnnPointD* center,
                           uint32_t flags) {
  const AnnObjectRecord* start = FindObject(handle);
  // Only the start object is tested here, not the ones the walk meets. An unknown handle passes
  // this line and is reported by TransformEach.
  if (start && start->Type == ANNOBJECT_POINT) return ANN_ERR_INVALID_PARAMETER;
  if (!IsFinite(AnnPointD{scaleX, scaleY}) || !IsFiniteCenter(center)) return ANN_ERR_INVALID_PARAMETER;
  return TransformEach(handle, flags, [&](AnnObjectRecord& object) {
    return AnnResizeObjectBy(object, scaleX, scaleY, Given(center), RedrawFor(flags));
  });
}

// Takes degrees and converts them for the object: 180 becomes about 3.14159. K_AnnGetRotateAngle
// answers in radians, so its result must be converted before it is passed in here.
int ZKANN_CALL K_AnnRotate(AnnHandle handle, double degrees, const AnnPointD* center, uint32_t flags) {
  if (!IsFinite(degrees) || !IsFiniteCenter(center)) return ANN_ERR_INVALID_PARAMETER;
  return TransformEach(handle, flags, [&](AnnObjectRecord& object) {
    return AnnRotateObjectBy(object, DegreesToRadians(degrees), Given(center), RedrawFor(flags));
  });
}

int ZKANN_CALL K_AnnReverse(AnnHandle handle, const AnnPointD* center, uint32_t flags) {
  if (!IsFiniteCenter(center)) return ANN_ERR_INVALID_PARAMETER;
  return TransformEach(handle, flags, [&](AnnObjectRecord& object) {
    return AnnReverseObject(object, Given(center), RedrawFor(flags));
  });
}

int ZKANN_CALL K_AnnFlip(AnnHandle handle, const AnnPointD* center, uint32_t flags) {
  if (!IsFiniteCenter(center)) return ANN_ERR_INVALID_PARAMETER;
  return TransformEach(handle, flags, [&](AnnObjectRecord& object) {
    return AnnFlipObject(object, Given(center), RedrawFor(flags));
  });
}

int ZKANN_CALL K_AnnGetRotateAngle(AnnHandle handle, double* radians) {
  return ReadObject(handle, radians,
                    [](const AnnObjectRecord& object) { return AnnGetObjectAngle(object).Angle; });
}

int ZKANN_CALL K_AnnGetRotateOptions(AnnHandle handle, AnnRotateOptions* options, uint32_t size) {
  if (const Status status = PrepareRecord(options, size); Failed(status)) return status;
  // Reserved comes from the caller, who must set it to zero, and is read only after PrepareRecord
  // has accepted the record.
  if (options->Reserved != 0) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](const AnnObjectRecord& object) {
    // Flags is input too: without this flag the field keeps what the caller put there, and the
    // call still succeeds.
    if (options->Flags & ANN_ROTATE_SHOW_HANDLES) options->ShowHandles = object.ShowRotateHandles;
  });
}

int ZKANN_CALL K_AnnSetRotateOptions(AnnHandle handle, const AnnRotateOptions* options, uint32_t flags) {
  if (const Status status = CheckRecord(options); Failed(status)) return status;
  if (options->Reserved != 0) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle,
                    [&](AnnObjectRecord& object) { return AnnApplyRotateOptions(object, *options, flags); });
}

int ZKANN_CALL K_AnnGetFixed(AnnHandle handle, uint32_t* fixed) {
  // Types outside kFixableTypes are turned away by ReadObjectOf, before the field is read.
  return ReadObjectOf(kFixableTypes, handle, fixed,
                      [](const AnnObjectRecord& object) { return object.Fixed; });
}

int ZKANN_CALL K_AnnSetFixed(AnnHandle handle, uint32_t fixed, uint32_t adjust, uint32_t flags) {
  return WithObject(handle,
                    [&](AnnObjectRecord& object) { return AnnSetFixed(object, fixed, adjust, flags); });
}

// A value of 2 or more is an invalid parameter, whatever the handle.
int ZKANN_CALL K_AnnSetLineFixedWidth(AnnHandle handle, uint32_t fixed, uint32_t flags) {
  return SetZeroOrOne(handle, kLineFixedWidth, fixed, flags);
}

int ZKANN_CALL K_AnnSetTextFixedSize(AnnHandle handle, uint32_t fixed, uint32_t flags) {
  return SetZeroOrOne(handle, kTextFixedSize, fixed, flags);
}

int ZKANN_CALL K_AnnPushFixedState(AnnHandle handle, uint32_t flags) {
  return WithObject(handle, [&](AnnObjectRecord& object) { return AnnPushFixedState(object, flags); });
}

int ZKANN_CALL K_AnnPopFixedState(AnnHandle handle, uint32_t flags) {
  return WithObject(handle, [&](AnnObjectRecord& object) { return AnnPopFixedState(object, flags); });
}

int ZKANN_CALL K_AnnIsFixedInRect(AnnHandle handle, const RECT* rect, uint32_t* found, uint32_t flags) {
  return ReadObject(handle, found,
                    [&](AnnObjectRecord& object) { return AnnIsFixedInRect(object, rect, flags); });
}
