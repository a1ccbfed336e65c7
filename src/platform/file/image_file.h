// Loads and saves images, and the option records that go with them.
#pragma once

#include "platform/file/image_source.h"
#include "platform/kernel/bitmap.h"
#include "zkann/imaging.h"

namespace zkann {

// Pages count from 1, and 0 stands for 1. A page that is not there answers ANN_ERR_PAGE_NOT_FOUND, and data
// that is no readable image ANN_ERR_FILE_FORMAT. A failure leaves the bitmap as it was.

// At the stored depth when a bitmap can have it, else in true colour. A metafile becomes 24-bit pixels on
// white at its natural size; one that is both wider and taller than `metafileLimit` takes that size instead.
Status FileLibLoadImage(const ImageSource& source, int page, Bitmap& bitmap,
                        const SIZE* metafileLimit = nullptr);

// `format` is an ANN_IMAGE_ value; see K_BitmapSave.
Status FileLibSaveImage(const wchar_t* fileName, const Bitmap& bitmap, uint32_t format,
                        const FileLibSaveOptions& options);

FileLibLoadOptions FileLibDefaultLoadOptions() noexcept;
FileLibSaveOptions FileLibDefaultSaveOptions() noexcept;

}  // namespace zkann
