// The 8-bit twins of the rich-text exports.
#include "api/ansi/rich_text.h"

#include "zkann/ansi.h"

using namespace zkann;

// Binds the handle and format into a getter of two arguments, so that the shared narrowing code
// can run it once to measure and again to fill.
int ZKANN_CALL K_AnnGetTextRTFA(AnnHandle handle, uint32_t format, void* buffer, uint32_t* size) {
  return GiveNarrowRichText(
      [&](void* wide, uint32_t* wideSize) { return K_AnnGetTextRTF(handle, format, wide, wideSize); }, format,
      buffer, size);
}

int ZKANN_CALL K_AnnSetTextRTFA(AnnHandle handle, uint32_t format, const char* text, uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnSetTextRTF(handle, format, wide, flags); }, text);
}
