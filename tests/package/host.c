/* Calls the installed DLL from C, through the installed headers and import library. */
#include <stdio.h>
#include <zkann/library.h>

int main(void) {
  const HMODULE library = GetModuleHandleA("zkann.dll");
  const int whileStarted = K_AnnInitLibrary(library);
  K_AnnTermLibrary();
  const int afterStopping = K_AnnInitLibrary(library);
  printf("The installed library answers %d, then %d.\n", whileStarted, afterStopping);
  return whileStarted == ANN_FAILURE && afterStopping == ANN_SUCCESS ? 0 : 1;
}
