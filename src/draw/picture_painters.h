// The painters of the objects that show a picture or a button, and of the lock icon.
#pragma once

#include "draw/painter.h"

namespace zkann {

// Hotspots and freehand hotspots.
bool AnnDrawHotspot(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawAudio(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawVideo(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawEncrypt(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawButton(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
// Rich text on a system that has no Rich Edit control.
bool AnnDrawRtfPlaceholder(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

// The part of an audio object's rectangle that its picture takes while it is not playing.
RECT StoppedAudioRect(RECT rect);

// Nothing for an object that is not locked or hides its icon.
void AnnDrawLockIcon(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

}  // namespace zkann
