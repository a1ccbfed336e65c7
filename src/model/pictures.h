// The library's own pictures, each read from the resources once, and the host's replacements for them.
#pragma once

#include "platform/display/metafile.h"
#include "platform/kernel/bitmap.h"
#include "zkann/types.h"

namespace zkann {

// By an identifier of picture_ids.h. Empty when the resource cannot be loaded; the next call tries again.
const AnnMetafileRecord& ResourceMetafile(int id);
const Bitmap& ResourceBitmap(int id);

// What an object of the type shows while its metafile is empty; empty for types without a default.
AnnMetafileRecord DefaultMetafile(AnnObjectType type, bool secondary);

// The host's replacement, else the library's picture (for a stamp, from the set that the options choose).
AnnMetafileRecord PredefinedMetafile(AnnPicture picture);
// An empty record brings the library's picture back.
void ReplacePredefinedMetafile(AnnPicture picture, AnnMetafileRecord replacement);
void ForgetPredefinedMetafiles();

// The picture of new points.
Bitmap PredefinedBitmap();
// An empty bitmap brings the library's picture back.
void ReplacePredefinedBitmap(Bitmap replacement);

}  // namespace zkann
