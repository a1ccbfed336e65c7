// Images in the formats for which the Windows Imaging Component has codecs.
#pragma once

#include "platform/kernel/bitmap.h"

namespace zkann {

// `page` counts from 1.
Status LoadWicImage(ByteView file, int page, Bitmap& bitmap);

// The contents of a file in ANN_IMAGE_PNG or ANN_IMAGE_JPEG.
Status EncodeWicImage(Bitmap bitmap, uint32_t format, Bytes& file);

}  // namespace zkann
