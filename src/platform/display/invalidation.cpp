// Gathers the invalidations of a call that changes many objects, so that the window system hears of them
// once.
//
// Nothing here allocates: gathering must neither fail nor make an operation fail, and a lack of memory must
// not change what the host is told.
#include "platform/display/invalidation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

namespace zkann {
namespace {

// A few rectangles are kept as they are. Beyond them the client area is judged on a grid of at most this many
// cells a side, one bit a cell, so that the handles of ten thousand objects cost a few words.
constexpr size_t kExactRects = 16;
constexpr int kCells = 64;
// One rectangle while it covers no more than this many times the area that changed: a region would save the
// host less painting than it costs to make.
constexpr double kFewTimes = 4;
// Windows that one call changes at once; any further one is invalidated at once.
constexpr size_t kWindows = 4;
// Each row of the grid holds at most half its cells as runs.
constexpr size_t kMostRuns = kCells * kCells / 2;

using Rows = std::array<uint64_t, kCells>;

int64_t Width(const RECT& rect) { return int64_t{rect.right} - rect.left; }
int64_t Height(const RECT& rect) { return int64_t{rect.bottom} - rect.top; }
// A double: over the whole range of coordinates the product of two sides needs more than 64 bits.
double Area(const RECT& rect) { return static_cast<double>(Width(rect)) * static_cast<double>(Height(rect)); }
bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

bool IsInside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT Unite(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

RECT Cut(const RECT& rect, const RECT& to) {
  return {std::max(rect.left, to.left), std::max(rect.top, to.top), std::min(rect.right, to.right),
          std::min(rect.bottom, to.bottom)};
}

// The cells of the client area, which is all that a request can reach.
class Grid {
 public:
  explicit Grid(const RECT& client)
      : client_(client),
        cellWidth_(std::max<int64_t>(1, (Width(client) + kCells - 1) / kCells)),
        cellHeight_(std::max<int64_t>(1, (Height(client) + kCells - 1) / kCells)) {}

  // `rect` lies within the client area.
  void Mark(Rows& rows, const RECT& rect) const {
    const int first = Column(rect.left), last = Column(rect.right - 1);
    const uint64_t columns = (~uint64_t{0} >> (kCells - 1 - last)) & (~uint64_t{0} << first);
    for (int row = Row(rect.top); row <= Row(rect.bottom - 1); ++row) rows[row] |= columns;
  }

  // Each run of marked cells in a row, cut to the client area.
  template <typename Visit>
  void ForEachRun(const Rows& rows, const Visit& visit) const {
    for (int row = 0; row < kCells; ++row) {
      for (uint64_t bits = rows[row]; bits;) {
        const int first = std::countr_zero(bits);
        const int end = first + std::countr_one(bits >> first);
        visit(Cell(row, first, end));
        bits &= end < kCells ? ~uint64_t{0} << end : 0;
      }
    }
  }

 private:
  int Column(LONG x) const { return static_cast<int>((x - int64_t{client_.left}) / cellWidth_); }
  int Row(LONG y) const { return static_cast<int>((y - int64_t{client_.top}) / cellHeight_); }

  RECT Cell(int row, int first, int end) const {
    const auto at = [](LONG start, int64_t size, int index, LONG limit) {
      return static_cast<LONG>(std::min<int64_t>(start + size * index, limit));
    };
    return {at(client_.left, cellWidth_, first, client_.right),
            at(client_.top, cellHeight_, row, client_.bottom),
            at(client_.left, cellWidth_, end, client_.right),
            at(client_.top, cellHeight_, row + 1, client_.bottom)};
  }

  RECT client_;
  int64_t cellWidth_;
  int64_t cellHeight_;
};

struct PendingWindow {
  HWND Window = nullptr;
  RECT Client{};
  RECT Bounds{};  // Of all that was gathered, within Client.
  std::array<RECT, kExactRects> Exact{};
  size_t ExactCount = 0;
  bool OnGrid = false;  // The exact rectangles ran over, and all are marked in Marks.
  Rows Marks{};
  bool WholeWindow = false;
};

// One region's rectangles, for the one call that builds it; nothing calls out meanwhile.
struct RegionData {
  RGNDATAHEADER Header;
  std::array<RECT, kMostRuns> Rects;
};

constinit int openBatches = 0;
constinit std::array<PendingWindow, kWindows> pending{};
constinit size_t pendingCount = 0;
constinit RepaintBarrier::Areas areasAhead{};
constinit uint64_t paints = 0;
constinit RegionData regionData{};

void InvalidateRegion(HWND window, const RECT& bounds, size_t count) {
  regionData.Header = {.dwSize = sizeof(RGNDATAHEADER),
                       .iType = RDH_RECTANGLES,
                       .nCount = static_cast<DWORD>(count),
                       .nRgnSize = static_cast<DWORD>(count * sizeof(RECT)),
                       .rcBound = bounds};
  const DWORD size = static_cast<DWORD>(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
  const Region region{ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(&regionData))};
  if (region) {
    InvalidateRgn(window, region.get(), FALSE);
  } else {
    InvalidateRect(window, &bounds, FALSE);
  }
}

// One rectangle where it covers little more than what changed; otherwise the region of what changed.
void InvalidateChanged(HWND window, const RECT& bounds, size_t count, double changed) {
  if (count == 1 || Area(bounds) <= kFewTimes * changed) {
    InvalidateRect(window, &bounds, FALSE);
  } else {
    InvalidateRegion(window, bounds, count);
  }
}

void Send(const PendingWindow& entry) {
  if (IsEmpty(entry.Client)) return;
  if (entry.WholeWindow) return static_cast<void>(InvalidateRect(entry.Window, nullptr, FALSE));
  size_t count = 0;
  double changed = 0;
  const auto keep = [&](const RECT& rect) {
    regionData.Rects[count++] = rect;
    changed += Area(rect);
  };
  if (entry.OnGrid) {
    Grid{entry.Client}.ForEachRun(entry.Marks, keep);
  } else {
    std::for_each_n(entry.Exact.begin(), entry.ExactCount, keep);
  }
  if (count > 0) InvalidateChanged(entry.Window, entry.Bounds, count, changed);
}

// Null when as many windows as can be kept have something pending.
PendingWindow* EntryOf(HWND window) {
  const auto taken = std::span(pending.data(), pendingCount);
  const auto found = std::ranges::find(taken, window, &PendingWindow::Window);
  if (found != taken.end()) return &*found;
  if (pendingCount == kWindows) return nullptr;
  RECT client{};
  GetClientRect(window, &client);
  PendingWindow& entry = pending[pendingCount++];
  entry = PendingWindow{.Window = window, .Client = client};
  return &entry;
}

// A window without a client area (gone, minimised, or for messages only) shows nothing of it.
void Add(PendingWindow& entry, const RECT& rect) {
  if (entry.WholeWindow || IsEmpty(entry.Client)) return;
  const RECT shown = Cut(rect, entry.Client);
  if (IsEmpty(shown)) return;
  const bool first = !entry.OnGrid && entry.ExactCount == 0;
  entry.Bounds = first ? shown : Unite(entry.Bounds, shown);
  if (entry.OnGrid) return Grid{entry.Client}.Mark(entry.Marks, shown);
  // The boxes of one object often come one after another, and a frame may repeat the last rectangle.
  if (!first && IsInside(shown, entry.Exact[entry.ExactCount - 1])) return;
  if (entry.ExactCount < kExactRects) {
    entry.Exact[entry.ExactCount++] = shown;
    return;
  }
  const Grid grid{entry.Client};
  for (const RECT& exact : entry.Exact) grid.Mark(entry.Marks, exact);
  grid.Mark(entry.Marks, shown);
  entry.OnGrid = true;
}

// Until the host paints, what went out is still invalid.
bool IsAhead(HWND window, const RECT& rect) {
  for (const RepaintBarrier::Area& area : std::span(areasAhead.Items.data(), areasAhead.Count)) {
    const bool invalid = !area.Sent || area.PaintsWhenSent == paints;
    if (area.Window == window && invalid && IsInside(rect, area.Rect)) return true;
  }
  return false;
}

void InvalidateNowOrLater(HWND window, const RECT& rect) {
  if (PendingWindow* entry = EntryOf(window)) {
    Add(*entry, rect);
  } else {
    InvalidateRect(window, &rect, FALSE);
  }
}

void SendPending() noexcept {
  for (RepaintBarrier::Area& area : std::span(areasAhead.Items.data(), areasAhead.Count)) {
    if (std::exchange(area.Sent, true)) continue;
    area.PaintsWhenSent = paints;
    InvalidateNowOrLater(area.Window, area.Rect);
  }
  // The count goes first: sending does not call out, but nothing must find the entries half sent.
  const size_t count = std::exchange(pendingCount, 0);
  for (const PendingWindow& entry : std::span(pending.data(), count)) Send(entry);
}

}  // namespace

void InvalidateLater(HWND window, const RECT& rect) noexcept {
  if (!window || IsEmpty(rect)) return;
  if (!openBatches) return static_cast<void>(InvalidateRect(window, &rect, FALSE));
  if (!IsAhead(window, rect)) InvalidateNowOrLater(window, rect);
}

void InvalidateLater(HWND window) noexcept {
  if (!window) return;
  PendingWindow* entry = openBatches ? EntryOf(window) : nullptr;
  if (entry) {
    entry->WholeWindow = true;
  } else {
    InvalidateRect(window, nullptr, FALSE);
  }
}

void InvalidateLater(HWND window, std::span<const RECT> rects) noexcept {
  std::optional<RECT> bounds;
  double area = 0;
  for (const RECT& rect : rects) {
    if (IsEmpty(rect)) continue;
    bounds = bounds ? Unite(*bounds, rect) : rect;
    area += Area(rect);
  }
  if (!bounds) return;
  if (Area(*bounds) <= kFewTimes * area) return InvalidateLater(window, *bounds);
  for (const RECT& rect : rects) InvalidateLater(window, rect);
}

void InvalidateAllWithin(HWND window, const RECT& area) noexcept {
  if (!window || IsEmpty(area)) return;
  if (!openBatches || areasAhead.Count == areasAhead.Items.size()) return InvalidateLater(window, area);
  areasAhead.Items[areasAhead.Count++] = {.Window = window, .Rect = area, .Sent = false, .PaintsWhenSent = 0};
}

void NotePainted() noexcept { ++paints; }

RepaintBatch::RepaintBatch() noexcept { ++openBatches; }

RepaintBatch::~RepaintBatch() {
  if (--openBatches > 0) return;
  SendPending();
  areasAhead.Count = 0;
}

RepaintBarrier::RepaintBarrier() noexcept : outerBatches_(std::exchange(openBatches, 0)) {
  SendPending();
  outerAreas_ = std::exchange(areasAhead, {});
}

RepaintBarrier::~RepaintBarrier() {
  SendPending();
  areasAhead = outerAreas_;
  openBatches = outerBatches_;
}

}  // namespace zkann
