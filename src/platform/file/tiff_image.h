// The pixels of a TIFF page, for the layouts that a bitmap can hold value for value.
#pragma once

#include "platform/file/image_source.h"
#include "platform/file/tiff_tags.h"
#include "platform/kernel/bitmap.h"

namespace zkann {

// ANN_ERR_NOT_SUPPORTED for a sound page in another layout or compression. The page's orientation becomes the
// view perspective.
Status LoadTiffPage(const ImageSource& source, int page, Bitmap& bitmap);

// A file of one losslessly compressed page, stored upright.
Status EncodeTiffPage(Bitmap bitmap, std::span<const TiffTag> tags, bool bigEndian, Bytes& file);

}  // namespace zkann
