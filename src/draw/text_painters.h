// The painters of the objects whose look is mostly their text: text, note, pushpin and text pointer.
#pragma once

#include "draw/painter.h"

namespace zkann {

bool AnnDrawText(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawNote(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawPushpin(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnPaintTextPointer(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

}  // namespace zkann
