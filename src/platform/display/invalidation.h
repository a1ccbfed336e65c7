// Gathers the invalidations of a call that changes many objects, so that the window system hears of them
// once.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>

#include "platform/kernel/gdi.h"

namespace zkann {

// Without erasing; at once unless a batch is open, else when the outermost one ends.
void InvalidateLater(HWND window, const RECT& rect) noexcept;
// The whole client area.
void InvalidateLater(HWND window) noexcept;
// Close together, such as the handles of one object: as one rectangle where that covers no more than a few
// times their area.
void InvalidateLater(HWND window, std::span<const RECT> rects) noexcept;

// For a batch whose every change lies within `area`, and which tells the host of each object: the area goes
// out with the first request, and spares the requests for the changes within it until the host next paints.
void InvalidateAllWithin(HWND window, const RECT& area) noexcept;

// The host paints the objects through the library, and painting is what validates an area that went out.
void NotePainted() noexcept;

// Each request to invalidate costs a round trip to the window system, against next to nothing for gathering
// it, so a walk over thousands of objects opens one of these and sends one region a window at its end.
class RepaintBatch : Pinned {
 public:
  RepaintBatch() noexcept;
  ~RepaintBatch();
};

// Around every call out to the host, which may paint at once (UpdateWindow in a handler) and must find the
// window invalid wherever something has changed so far. What the host calls meanwhile batches on its own and
// is invalidated before control goes back to the host.
class RepaintBarrier : Pinned {
 public:
  RepaintBarrier() noexcept;
  ~RepaintBarrier();

  struct Area {
    HWND Window;
    RECT Rect;
    bool Sent;
    uint64_t PaintsWhenSent;
  };
  // Those of one call, whatever the host calls meanwhile. A call has few trees to walk.
  static constexpr size_t kMostAreas = 4;
  struct Areas {
    std::array<Area, kMostAreas> Items;
    size_t Count;
  };

 private:
  int outerBatches_;
  Areas outerAreas_;
};

}  // namespace zkann
