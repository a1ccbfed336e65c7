// Dragging the centre or the grip of the current object's rotation handles, with the line between them.
//
// The mouse handlers still send the Append and End steps, and own the capture.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// For ANN_HIT_ROTATE_HANDLE and ANN_HIT_MULTISELECT_ROTATE_HANDLE, with the identifier of the handle hit.
void AnnAutoBeginHandleRotate(AnnObjectRecord& automation, POINT point, uint32_t handleId);

// Before each Append step. Nothing unless such a drag is under way.
void AnnDragRotateHandle(AnnObjectRecord& automation, POINT point);

// After the End step, while the Escape flag still stands. Nothing unless such a drag is under way.
void AnnEndHandleRotate(AnnObjectRecord& automation, POINT point);

// The End step of ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER: the grip keeps its place beside the centre.
Status EndRotateCenterMove(AnnObjectRecord& object, POINT& point);

}  // namespace zkann
