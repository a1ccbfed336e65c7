// The private tags of TIFF pages: reading them, and queuing them for the next save.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/file/image_source.h"

namespace zkann {

// TIFF's own numbers for the types whose values are single bytes.
enum class TiffType : uint16_t { Byte = 1, Ascii = 2, Undefined = 7 };

struct TiffTag {
  uint16_t Number = 0;
  TiffType Type = TiffType::Byte;
  Bytes Data;
};

struct TiffPageInfo {
  uint32_t Width = 0;
  uint32_t Height = 0;
  // As the file states it, whatever its unit.
  std::optional<double> YResolution;
};

// Whether the data begins with one of TIFF's two byte-order marks.
bool IsTiff(const ImageSource& source) noexcept;

// Pages count from 1, and 0 stands for 1. Both answer ANN_ERR_PAGE_NOT_FOUND for a page that is not there and
// ANN_ERR_FILE_FORMAT for a damaged file.

// All bytes of a private tag, zeros in text included. ANN_ERR_TAG_NOT_FOUND when the page lacks it.
Status FileLibReadTag(const ImageSource& source, int page, uint16_t tag, Bytes& data);
Status FileLibReadPageInfo(const ImageSource& source, int page, TiffPageInfo& info);

struct QueuedTag {
  uint16_t Number;
  TiffType Type;
  ByteView Data;
};

// Queues private tags for the next TIFF save, each in place of one of the same number; no data takes a tag
// off the queue. When memory runs out, the queue stays as it was.
void FileLibSetSaveTags(std::span<const QueuedTag> tags);
std::span<const TiffTag> FileLibSaveTags() noexcept;
// After a successful TIFF save, and at shut-down.
void FileLibClearSaveTags() noexcept;

}  // namespace zkann
