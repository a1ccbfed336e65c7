// Plays the sounds of audio objects, one at a time in each tree.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Plays from the start, also when the object is active already. A file that cannot be played is no error:
// the object just becomes inactive again.
Status AnnActivateAudio(AnnObjectRecord& audio);

// Silences the tree of which the object is part.
void AnnStopActiveAudio(AnnObjectRecord& object);

// For the MM_MCINOTIFY that reaches the container's window, with the message's second parameter.
void AnnOnSoundEnded(AnnObjectRecord& container, LPARAM device);

}  // namespace zkann
