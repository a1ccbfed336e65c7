// Counts what the library holds (memory, Windows objects, global blocks), so that leaks can be found.
#pragma once

#include <cstdint>
#include <source_location>

namespace zkann {

enum class TrackedKind : uint8_t {
  Pen,
  Brush,
  Font,
  Region,
  Bitmap,
  Palette,
  DeviceContext,
  Metafile,
  EnhMetafile,
  Menu,
  Cursor,
  Icon,
  GlobalBlock,
  Other,
};

// Memory needs no call: the library's operator new and delete are the tracked allocator.
//
// Both calls ignore a null value, never throw, and work on any thread and during static initialisation and
// destruction. Remove an object when it is freed, and also when it is handed to the host or to Windows.
void KernelTrackAdd(TrackedKind kind, const void* value,
                    std::source_location where = std::source_location::current()) noexcept;
void KernelTrackRemove(TrackedKind kind, const void* value) noexcept;

// Ask before each write to a file: true when a test wants this one to fail. Only the checked build ever does.
bool KernelShouldFailWrite() noexcept;

}  // namespace zkann
