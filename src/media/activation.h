// What being active means for each type: a button held down, a pushpin open, a sound or a video playing.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// For any type but the automation. A video is played to the end of its modal dialog, and then answers
// ANN_FAILURE. The host is called, so the object may be gone afterwards.
Status AnnActivateObject(AnnObjectRecord& object, uint32_t state);

// Tells the user why videos don't work, for when IsMultimediaAvailable() says no.
void AnnShowMultimediaMissing(HWND owner, const AnnObjectRecord& automation);

}  // namespace zkann
