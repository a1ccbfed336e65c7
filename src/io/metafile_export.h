// Saves annotations as a picture: a placeable Windows metafile or an enhanced one.
#pragma once

#include "io/save_request.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann {

Status AnnSaveMetafileFormat(AnnObjectRecord& object, const SaveRequest& request, Bytes& result);

// Makes an enhanced metafile state the size and resolution of the image under the object, not the screen's.
void AnnFixEmfFileHeader(Bytes& metafile, const AnnObjectRecord& object);

}  // namespace zkann
