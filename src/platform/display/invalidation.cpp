// Gathers the invalidations of a call that changes many objects, so that the window system hears of them
// once.
#include "platform/display/invalidation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace zkann {
namespace {

// The changed area is judged on a grid of at most this many cells a side, one bit a cell, so that the
// handles of ten thousand objects cost one pass and a few words, whatever their number.
constexpr int kCells = 64;
// One rectangle while it covers no more than this many times the area that changed: the region would save
// the host less painting than it costs to make.
constexpr double kFewTimes = 4;

struct PendingWindow {
  HWND Window = nullptr;
  RECT Bounds{};
  std::vector<RECT> Rects;
  bool WholeWindow = false;
  bool LostRects = false;  // Out of memory: Bounds stands for them all.
};

constinit int openBatches = 0;
constinit std::vector<PendingWindow> pending;
constinit std::vector<RepaintBarrier::Area> areasAhead;
constinit uint64_t paints = 0;

// Unlike assigning {}, which keeps the memory.
template <typename T>
void Release(std::vector<T>& items) noexcept {
  std::vector<T>{}.swap(items);
}

int64_t Width(const RECT& rect) { return int64_t{rect.right} - rect.left; }
int64_t Height(const RECT& rect) { return int64_t{rect.bottom} - rect.top; }
// A double: over the whole range of coordinates the product of two sides needs more than 64 bits.
double Area(const RECT& rect) { return static_cast<double>(Width(rect)) * static_cast<double>(Height(rect)); }

bool IsInside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT Unite(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The cells touched by any of the rectangles, row by row.
class Cover {
 public:
  explicit Cover(const RECT& bounds)
      : bounds_(bounds),
        cellWidth_((Width(bounds) + kCells - 1) / kCells),
        cellHeight_((Height(bounds) + kCells - 1) / kCells) {}

  void Mark(const RECT& rect) {
    const int first = Column(rect.left), last = Column(rect.right - 1);
    const uint64_t columns = (~uint64_t{0} >> (kCells - 1 - last)) & (~uint64_t{0} << first);
    for (int row = Row(rect.top); row <= Row(rect.bottom - 1); ++row) rows_[row] |= columns;
  }

  // Each run of touched cells in a row, cut to the bounds.
  std::vector<RECT> Runs() const {
    std::vector<RECT> runs;
    for (int row = 0; row < kCells; ++row) {
      for (uint64_t bits = rows_[row]; bits;) {
        const int first = std::countr_zero(bits);
        const int end = first + std::countr_one(bits >> first);
        runs.push_back(Cell(row, first, end));
        bits &= end < kCells ? ~uint64_t{0} << end : 0;
      }
    }
    return runs;
  }

 private:
  int Column(LONG x) const { return static_cast<int>((x - int64_t{bounds_.left}) / cellWidth_); }
  int Row(LONG y) const { return static_cast<int>((y - int64_t{bounds_.top}) / cellHeight_); }

  RECT Cell(int row, int first, int end) const {
    const auto at = [](LONG start, int64_t size, int index, LONG limit) {
      return static_cast<LONG>(std::min<int64_t>(start + size * index, limit));
    };
    return {at(bounds_.left, cellWidth_, first, bounds_.right),
            at(bounds_.top, cellHeight_, row, bounds_.bottom),
            at(bounds_.left, cellWidth_, end, bounds_.right),
            at(bounds_.top, cellHeight_, row + 1, bounds_.bottom)};
  }

  RECT bounds_;
  int64_t cellWidth_;
  int64_t cellHeight_;
  std::array<uint64_t, kCells> rows_{};
};

Region RegionOf(const std::vector<RECT>& rects, const RECT& bounds) {
  std::vector<std::byte> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  const RGNDATAHEADER header{.dwSize = sizeof(RGNDATAHEADER),
                             .iType = RDH_RECTANGLES,
                             .nCount = static_cast<DWORD>(rects.size()),
                             .nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT)),
                             .rcBound = bounds};
  std::memcpy(data.data(), &header, sizeof(header));
  std::memcpy(data.data() + sizeof(header), rects.data(), rects.size() * sizeof(RECT));
  return Region{
      ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()))};
}

// One rectangle, or the touched cells where that rectangle would be mostly unchanged.
void InvalidateCover(HWND window, const RECT& bounds, const std::vector<RECT>& rects) {
  Cover cover{bounds};
  for (const RECT& rect : rects) cover.Mark(rect);
  const std::vector<RECT> runs = cover.Runs();
  double changed = 0;
  for (const RECT& run : runs) changed += Area(run);
  const Region region = Area(bounds) > kFewTimes * changed ? RegionOf(runs, bounds) : Region{};
  if (region) {
    InvalidateRgn(window, region.get(), FALSE);
  } else {
    InvalidateRect(window, &bounds, FALSE);
  }
}

void Send(const PendingWindow& entry) noexcept {
  if (entry.WholeWindow) {
    InvalidateRect(entry.Window, nullptr, FALSE);
  } else if (entry.LostRects || entry.Rects.size() == 1) {
    InvalidateRect(entry.Window, &entry.Bounds, FALSE);
  } else {
    try {
      InvalidateCover(entry.Window, entry.Bounds, entry.Rects);
    } catch (const std::bad_alloc&) {
      InvalidateRect(entry.Window, &entry.Bounds, FALSE);
    }
  }
}

// Null, without memory for a new window's entry.
PendingWindow* EntryOf(HWND window) noexcept {
  if (!pending.empty() && pending.back().Window == window) return &pending.back();
  for (PendingWindow& entry : pending) {
    if (entry.Window == window) return &entry;
  }
  try {
    return &pending.emplace_back(PendingWindow{.Window = window});
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Add(PendingWindow& entry, const RECT& rect) noexcept {
  if (entry.WholeWindow) return;
  const bool first = entry.Rects.empty() && !entry.LostRects;
  // The handles of one object come one after another, and a frame often repeats the last rectangle.
  if (!first && !entry.Rects.empty() && IsInside(rect, entry.Rects.back())) return;
  entry.Bounds = first ? rect : Unite(entry.Bounds, rect);
  if (entry.LostRects) return;
  try {
    entry.Rects.push_back(rect);
  } catch (const std::bad_alloc&) {
    entry.LostRects = true;
    Release(entry.Rects);
  }
}

// Until the host paints, what went out is still invalid.
bool IsAhead(HWND window, const RECT& rect) {
  for (const RepaintBarrier::Area& area : areasAhead) {
    const bool invalid = !area.Sent || area.PaintsWhenSent == paints;
    if (area.Window == window && invalid && IsInside(rect, area.Rect)) return true;
  }
  return false;
}

// Also gives the memory back, so that nothing is held between calls.
void SendPending() noexcept {
  for (RepaintBarrier::Area& area : areasAhead) {
    if (std::exchange(area.Sent, true)) continue;
    area.PaintsWhenSent = paints;
    if (PendingWindow* entry = EntryOf(area.Window)) {
      Add(*entry, area.Rect);
    } else {
      InvalidateRect(area.Window, &area.Rect, FALSE);
    }
  }
  if (pending.empty()) return;
  const std::vector<PendingWindow> taken = std::exchange(pending, {});
  for (const PendingWindow& entry : taken) Send(entry);
}

}  // namespace

void InvalidateLater(HWND window, const RECT& rect) noexcept {
  if (!window || rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (openBatches && IsAhead(window, rect)) return;
  PendingWindow* entry = openBatches ? EntryOf(window) : nullptr;
  if (entry) {
    Add(*entry, rect);
  } else {
    InvalidateRect(window, &rect, FALSE);
  }
}

void InvalidateLater(HWND window) noexcept {
  if (!window) return;
  PendingWindow* entry = openBatches ? EntryOf(window) : nullptr;
  if (entry) {
    entry->WholeWindow = true;
    Release(entry->Rects);
  } else {
    InvalidateRect(window, nullptr, FALSE);
  }
}

void InvalidateLater(HWND window, std::span<const RECT> rects) noexcept {
  std::optional<RECT> bounds;
  double area = 0;
  for (const RECT& rect : rects) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
    bounds = bounds ? Unite(*bounds, rect) : rect;
    area += Area(rect);
  }
  if (!bounds) return;
  if (Area(*bounds) <= kFewTimes * area) return InvalidateLater(window, *bounds);
  for (const RECT& rect : rects) InvalidateLater(window, rect);
}

void InvalidateAllWithin(HWND window, const RECT& area) noexcept {
  if (!window || area.left >= area.right || area.top >= area.bottom) return;
  if (openBatches) {
    try {
      areasAhead.push_back({.Window = window, .Rect = area, .Sent = false, .PaintsWhenSent = 0});
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  InvalidateLater(window, area);
}

void NotePainted() noexcept { ++paints; }

RepaintBatch::RepaintBatch() noexcept { ++openBatches; }

RepaintBatch::~RepaintBatch() {
  if (--openBatches > 0) return;
  SendPending();
  Release(areasAhead);
}

RepaintBarrier::RepaintBarrier() noexcept : outerBatches_(std::exchange(openBatches, 0)) {
  SendPending();
  outerAreas_ = std::exchange(areasAhead, {});
}

RepaintBarrier::~RepaintBarrier() {
  SendPending();
  areasAhead = std::move(outerAreas_);
  openBatches = outerBatches_;
}

}  // namespace zkann
