/* Starting and stopping the library. */
#ifndef ZKANN_LIBRARY_H
#define ZKANN_LIBRARY_H

#include "base.h"

/* Starts the library; loading the DLL does so already. Answers 1, or 0 when it was started before. */
ZKANN_API int ZKANN_CALL K_AnnInitLibrary(HINSTANCE instance);

/* Releases everything that the library holds; unloading the DLL does so too. */
ZKANN_API void ZKANN_CALL K_AnnTermLibrary(void);

#endif
