// The 8-bit form of what the rich-text getter gives.
#pragma once

#include <cstring>
#include <vector>

#include "api/ansi/conversions.h"

namespace zkann {

// `get(buffer, size)` is the rich-text getter with its handle and format bound. Its size is only written, and
// its buffer must hold what it measured: plain text (format 1) as characters without the terminator, RTF
// (format 2) as the stored bytes, which go to the caller unconverted.
template <typename Get>
Status GiveNarrowRichText(Get&& get, uint32_t format, void* buffer, uint32_t* size) noexcept {
  if (format != 2) {
    const auto getText = [&](wchar_t* wide, uint32_t* wideSize) { return get(wide, wideSize); };
    return GiveNarrowText(getText, static_cast<char*>(buffer), size, {.Size = WideSize::Written});
  }
  if (!size || !buffer) return get(buffer, size);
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
