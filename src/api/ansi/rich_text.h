// The 8-bit form of what the rich-text getter gives.
#pragma once

#include <cstring>
#include <vector>

#include "api/ansi/conversions.h"
#include "zkann/rich_text.h"

namespace zkann {

// `get(buffer, size)` is the rich-text getter with its handle and format bound. Its size is only written, and
// its buffer must hold what it measured, so it is asked first for the size and never given the caller's
// buffer: plain text goes through a wide buffer of its own, and RTF, whose stored bytes are already 8-bit, is
// copied only when it fits.
template <typename Get>
Status GiveNarrowRichText(Get&& get, uint32_t format, void* buffer, uint32_t* size) noexcept {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  if (format != ANN_RTF_FORMAT_RTF)
    return GiveNarrowText(get, static_cast<char*>(buffer), size, {.Size = WideSize::Written});
  if (!buffer) return get(nullptr, size);
  return Guarded([&]() -> Status {
    const uint32_t room = *size;
    if (const Status status = get(nullptr, size); Failed(status)) return status;
    std::vector<char> bytes(*size);
    if (const Status status = get(bytes.data(), size); Failed(status)) return status;
    if (bytes.size() > room) return ANN_ERR_INVALID_PARAMETER;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return ANN_SUCCESS;
  });
}

}  // namespace zkann
