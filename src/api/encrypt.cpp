// The export that applies encrypt objects.
#include "zkann/encrypt.h"

#include "api/boundary.h"
#include "core/encryption.h"

using namespace zkann;

int ZKANN_CALL K_AnnEncryptApply(AnnHandle handle, uint32_t actions, uint32_t flags) {
  if (!(actions & (ANN_ENCRYPT_APPLY_ENCRYPT | ANN_ENCRYPT_APPLY_DECRYPT))) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle,
                    [&](AnnObjectRecord& start) { return AnnApplyEncryptObjects(start, actions, flags); });
}
