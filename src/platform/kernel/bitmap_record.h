// How bitmaps cross the interface: the host's AnnBitmapRecord, owned or borrowed.
#pragma once

#include <functional>

#include "platform/kernel/bitmap.h"
#include "zkann/imaging.h"

namespace zkann {

// ANN_ERR_INVALID_PARAMETER for no record, ANN_ERR_STRUCT_SIZE for a size other than the record's.
Status CheckRecordOut(const AnnBitmapRecord* record, uint32_t size) noexcept;

// A view that the host may read while `bitmap` lives unchanged, and need not free. A stale view is empty.
AnnBitmapRecord LendBitmap(const Bitmap& bitmap) noexcept;
// A copy that the host owns until K_BitmapFree.
AnnBitmapRecord GiveBitmap(Bitmap bitmap);

// A copy of the picture of an owned or borrowed record; empty for null and for a record without pixels.
Bitmap BitmapFromRecord(const AnnBitmapRecord* record) noexcept;

// Lets `change` work on the bitmap of a record that the host owns, and answers its status. Copies that share
// the pixels keep the old ones. ANN_ERR_INVALID_PARAMETER for a null, empty or borrowed record.
Status ChangeRecordBitmap(AnnBitmapRecord* record, const std::function<Status(Bitmap&)>& change);

// Ends the host's ownership, if it has any, and leaves the record empty.
void KernelBitmapFree(AnnBitmapRecord& record) noexcept;

}  // namespace zkann
