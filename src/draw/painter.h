// What all painters have in common, and the choice of painter by type.
#pragma once

#include <string>

#include "model/object.h"

namespace zkann {

// Draws one object, without its children, and leaves the context as it found it. `clip` and what `toDevice`
// gives are in the context's logical units. Answers whether the name label is to follow. The object is not
// const because some painters keep a cache with it.
using Painter = bool (*)(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

// The type's painter, then the name label. Nothing for an object that is short of points.
void AnnDrawObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

// What a painter shows of the object's text: with its tokens expanded, and empty while the text is hidden.
std::wstring ShownText(const AnnObjectRecord& object);

}  // namespace zkann
