// Puts a page into a TIFF file among its other pages.
#pragma once

#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann {

enum class PageEdit { Replace, Insert };

bool IsBigEndianTiff(ByteView file) noexcept;

// Builds a new file from the pages of `file` (which may be empty) and the one page of `newPage`, which has
// the same byte order. `page` counts from 1, or is ANN_PAGE_APPEND. The kept pages are not decoded and keep
// all their tags; nothing of a replaced page is carried over, since it may show what was redacted.
Status SpliceTiffPage(ByteView file, ByteView newPage, PageEdit edit, int page, Bytes& result);

}  // namespace zkann
