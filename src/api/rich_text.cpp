// The exports for the content of rich text.
#include "zkann/rich_text.h"

#include "api/boundary.h"
#include "core/rich_text.h"

using namespace zkann;

// A null size is let through to AnnGetRtfText, unlike in K_AnnGetText, which refuses it.
int ZKANN_CALL K_AnnGetTextRTF(AnnHandle handle, uint32_t format, void* buffer, uint32_t* size) {
  // Cleared before the handle is looked up, so that a bad handle leaves a length of 0.
  if (size) *size = 0;
  return WithObject(
      handle, [&](const AnnObjectRecord& object) { return AnnGetRtfText(object, format, buffer, size); });
}

int ZKANN_CALL K_AnnSetTextRTF(AnnHandle handle, uint32_t format, const wchar_t* text, uint32_t flags) {
  return WithObject(handle,
                    [&](AnnObjectRecord& object) { return AnnSetRtfText(object, format, text, flags); });
}
