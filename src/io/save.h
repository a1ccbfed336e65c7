// Saves a tree. The whole result is built in memory before a file or block is touched.
#pragma once

#include "io/save_request.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"

namespace zkann {

// `existing` is the data that a page goes into. A format that has nothing to write leaves `result` empty.
Status AnnSaveStream(AnnObjectRecord& object, const SaveRequest& request, ByteView existing, Bytes& result);

Status AnnSaveToFile(AnnObjectRecord& object, const SaveRequest& request, const wchar_t* name);
Status AnnSaveToRegion(AnnObjectRecord& object, const SaveRequest& request, int descriptor, uint32_t offset,
                       size_t& size);
// With nothing to write, `block` stays empty and `size` is 0.
Status AnnSaveToNewBlock(AnnObjectRecord& object, const SaveRequest& request, GlobalBlock& block,
                         size_t& size);
// Into the host's block, or a new one when `block` is null. With nothing to write, `size` is 0 and the block
// stays as it was.
Status AnnSaveToMemory(AnnObjectRecord& object, const SaveRequest& request, HGLOBAL& block, size_t& size);
// Queues the data for the next TIFF save.
Status AnnSaveToTag(AnnObjectRecord& object, const SaveRequest& request);

}  // namespace zkann
