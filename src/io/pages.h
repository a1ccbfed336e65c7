// Counts and deletes the pages of annotation data. A failed deletion changes nothing.
#pragma once

#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"
#include "zkann/files.h"

namespace zkann {

// Fills in the version, the format and the pages.
Status AnnStreamFileInfo(ByteView data, AnnFileInfo& info);

Status DeletePageOfFile(const wchar_t* name, int page);
Status DeletePageOfRegion(int descriptor, uint32_t offset, int page);
// `size` receives the length of what is left.
Status DeletePageOfBlock(HGLOBAL block, int page, size_t& size);

}  // namespace zkann
