// The open-file dialog for an object's pictures and sound, and for the automation's default pictures.
#pragma once

#include <optional>
#include <string>

#include "model/object_fwd.h"
#include "platform/kernel/bitmap.h"

namespace zkann {

// Each answers whether the object took what the user chose; a file that does not load changes nothing,
// after the snapshot. Any object may be gone afterwards.
bool AnnAutoChooseFile(AnnObjectRecord& automation, HWND owner, int command);
bool AnnAutoChooseDefaultMetafile(AnnObjectRecord& automation, HWND owner, int command);

// An image file, a scalable picture taking the size of the object when it is both wider and taller.
std::optional<Bitmap> AnnLoadBitmapFile(const std::wstring& fileName, const AnnObjectRecord* object);

}  // namespace zkann
