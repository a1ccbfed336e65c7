// The host's own handles on an object, and the enumeration of every handle that an object has.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/function_ref.h"
#include "platform/kernel/status.h"
#include "zkann/handles.h"

namespace zkann {

void AnnAddUserHandle(AnnObjectRecord& object, const AnnUserHandle& given);
void AnnChangeUserHandle(AnnObjectRecord& object, size_t index, const AnnUserHandle& given);
// The last handle takes the place of the deleted one.
void AnnDeleteUserHandle(AnnObjectRecord& object, size_t index);
void AnnDeleteAllUserHandles(AnnObjectRecord& object);

// `visit` gives an ANN_ENUM_ answer. False when it stopped the enumeration.
bool AnnEnumerateHandles(AnnObjectRecord& object, FunctionRef<int(AnnEnumHandleRecord&)> visit);

}  // namespace zkann
