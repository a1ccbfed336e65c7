// The records by which several properties are read or written at once, each field under a flag of its own.
// A setter stops at the first field that fails.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"
#include "zkann/properties.h"
#include "zkann/text.h"

namespace zkann {

inline constexpr uint32_t kAllPointOptions = ANN_POINT_USE_BITMAP | ANN_POINT_BITMAP | ANN_POINT_TRANSPARENT |
                                             ANN_POINT_TRANSPARENT_COLOR | ANN_POINT_RADIUS |
                                             ANN_POINT_BORDER_COLOR | ANN_POINT_FILL_COLOR |
                                             ANN_POINT_TRANSPARENT_FILL | ANN_POINT_FIXED_SIZE;

// Leaves the bitmap to the caller: see AnnPointBitmap.
void AnnGetPointOptions(const AnnObjectRecord& object, AnnPointOptions& options);
// Reads the bitmap, under its flag, from `bitmap` rather than from the record.
Status AnnSetPointOptions(AnnObjectRecord& start, const AnnPointOptions& options, const Bitmap& bitmap,
                          uint32_t flags);
// The point's own, else the picture of new points.
Bitmap AnnPointBitmap(const AnnObjectRecord& object);

// Leaves the text and its size to the caller.
void AnnGetNameOptions(const AnnObjectRecord& object, AnnNameOptions& options);
Status AnnSetNameOptions(AnnObjectRecord& start, const AnnNameOptions& options, uint32_t flags);

void AnnGetTextOptions(const AnnObjectRecord& object, AnnTextOptions& options);
Status AnnSetTextOptions(AnnObjectRecord& start, const AnnTextOptions& options, uint32_t flags);

void AnnGetEncryptOptions(const AnnObjectRecord& object, AnnEncryptOptions& options);
Status AnnSetEncryptOptions(AnnObjectRecord& start, const AnnEncryptOptions& options, uint32_t flags);

}  // namespace zkann
