// The define state machine: the one road by which a drag changes geometry.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// One step, by an ANN_DEFINE_ state, at a window point. The operation under way is the object's
// DefineOperation. An object that may not leave its container puts `point` back to where it last fitted.
// Every step may call the host.
Status AnnDefineAt(AnnObjectRecord& object, POINT& point, uint32_t state);

inline Status AnnDefine(AnnObjectRecord& object, POINT point, uint32_t state) {
  return AnnDefineAt(object, point, state);
}

// Whether the state is one of those that look at their point.
bool AnnDefineTakesPoint(uint32_t state);

// The two states that can take their point in object coordinates.
Status AnnDefine2(AnnObjectRecord& object, const AnnPointD* point, uint32_t state);

}  // namespace zkann
