/* Starting and stopping the library, and its options. Call everything from one thread: the windows' own. */
#ifndef ZKANN_LIBRARY_H
#define ZKANN_LIBRARY_H

#include "types.h"

/* Starts the library; loading the DLL does so already. Answers ANN_FAILURE when it is running. Starting sets
 * the C run-time's locale to "C". The resources always come from the DLL, whatever `instance` is. */
ZKANN_API int ZKANN_CALL K_AnnInitLibrary(HINSTANCE instance);

/* Releases everything that the library holds, but not the host's objects; unloading the DLL does so too. */
ZKANN_API void ZKANN_CALL K_AnnTermLibrary(void);

/* ANN_OPTION_ bits; any other bit is an invalid parameter. With an automation, its container is laid out and
 * redrawn for the new options; any other handle is ignored. Changing the set of stamps drops the pictures
 * of K_AnnSetPredefinedMetafile. */
ZKANN_API int ZKANN_CALL K_AnnSetOptions(AnnHandle automation, uint32_t options);
ZKANN_API int ZKANN_CALL K_AnnGetOptions(uint32_t* options);

/* The C run-time's _wsetlocale and setlocale, under the library's lock. The answer is the run-time's own
 * string, which the next call may overwrite, or null when it refuses the locale; never free it. */
ZKANN_API wchar_t* ZKANN_CALL K_AnnSetlocale(int category, const wchar_t* locale);
ZKANN_API char* ZKANN_CALL K_AnnSetlocaleA(int category, const char* locale);

/* For old hosts: the first only tests the handle, the second does nothing. */
ZKANN_API int ZKANN_CALL K_AnnDumpObject(AnnHandle handle);
ZKANN_API void ZKANN_CALL K_AnnDebugMemory(uint32_t unused);

#endif
