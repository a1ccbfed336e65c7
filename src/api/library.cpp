// The entry procedure, start-up and shut-down.
#include "zkann/library.h"

namespace {
HINSTANCE g_hInstance = nullptr;
}

int ZKANN_CALL K_AnnInitLibrary(HINSTANCE instance) {
  if (g_hInstance) return ANN_FAILURE;
  g_hInstance = instance;
  return ANN_SUCCESS;
}

void ZKANN_CALL K_AnnTermLibrary(void) { g_hInstance = nullptr; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) K_AnnInitLibrary(instance);
  if (reason == DLL_PROCESS_DETACH) K_AnnTermLibrary();
  return TRUE;
}
