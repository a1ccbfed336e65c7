// A picture to draw into and to read pixels from.
#include "support/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zkann::test {
namespace {

// Keeps a picture in a 32-bit DIB section, which GDI draws into through the memory context while
// the readers reach its pixels through Bits. Colours cross between COLORREF and the order of the
// DIB on the way in and out. InkCount is an area less what Count finds there in the ground colour,
// and the other ink functions build on it. The same header describes the bitmap in memory and the
// saved file.
BITMAPINFOHEADER TopDownHeader(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A negative height puts the top row first, so pixel (x, y) is at y * width + x. With a width of
  // 400, (3, 2) is at 803.
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  return header;
}

// A DIB keeps blue in the low byte, a COLORREF red.
uint32_t SwapRedAndBlue(uint32_t color) { return RGB(GetBValue(color), GetGValue(color), GetRValue(color)); }

}  // namespace

Canvas::Canvas(int width, int height, COLORREF ground)
    : width_{width}, height_{height}, ground_{ground}, dc_{CreateCompatibleDC(nullptr)} {
  const BITMAPINFO info{TopDownHeader(width, height), {}};
  // The memory behind bits_ belongs to the bitmap and goes with it.
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
  if (!bitmap_) throw std::runtime_error("no memory for the canvas");
  SelectObject(dc_, bitmap_);
  Clear();
}

Canvas::~Canvas() {
  // The context goes first, because a bitmap cannot be deleted while it is selected into one.
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

std::span<uint32_t> Canvas::Bits() const {
  // GDI may hold back drawing calls in a batch, so they are finished before anyone touches the
  // memory.
  GdiFlush();
  return {bits_, static_cast<size_t>(width_) * height_};
}

void Canvas::Clear() { std::ranges::fill(Bits(), SwapRedAndBlue(ground_)); }

COLORREF Canvas::At(int x, int y) const {
  // No pixel can be mistaken for this answer: CLR_INVALID has its top byte set, and RGB leaves
  // that byte zero.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return SwapRedAndBlue(Bits()[y * width_ + x]);
}

std::vector<COLORREF> Canvas::Pixels() const {
  std::vector<COLORREF> colors(Bits().size());
  std::ranges::transform(Bits(), colors.begin(), SwapRedAndBlue);
  return colors;
}

int Canvas::Count(COLORREF color, const RECT& area) const {
  const RECT all = Bounds();
  RECT inside;
  // Clips the area to the canvas. One that lies wholly outside becomes empty and counts 0.
  IntersectRect(&inside, &area, &all);
  const uint32_t* const bits = Bits().data();
  const uint32_t wanted = SwapRedAndBlue(color);
  int count = 0;
  for (int y = inside.top; y < inside.bottom; ++y) {
    // The mask drops the fourth byte, which is no part of the colour and which GDI may leave at
    // any value.
    for (int x = inside.left; x < inside.right; ++x) count += (bits[y * width_ + x] & 0xFFFFFF) == wanted;
  }
  return count;
}

bool Canvas::IsInked(int x, int y) const { return InkCount({x, y, x + 1, y + 1}) != 0; }

int Canvas::InkCount(const RECT& area) const {
  const RECT all = Bounds();
  RECT inside;
  IntersectRect(&inside, &area, &all);
  return (inside.right - inside.left) * (inside.bottom - inside.top) - Count(ground_, inside);
}

RECT Canvas::InkBounds() const {
  // Without any ink the loops below would never meet a row to stop at. Right and bottom are
  // exclusive, so a single pixel at (5, 7) gives {5, 7, 6, 8}.
  if (InkCount() == 0) return {};
  RECT ink = Bounds();
  while (InkCount({0, ink.top, width_, ink.top + 1}) == 0) ++ink.top;
  while (InkCount({0, ink.bottom - 1, width_, ink.bottom}) == 0) --ink.bottom;
  while (InkCount({ink.left, 0, ink.left + 1, height_}) == 0) ++ink.left;
  while (InkCount({ink.right - 1, 0, ink.right, height_}) == 0) --ink.right;
  return ink;
}

std::string Canvas::Row(int y, int left, int right) const {
  std::string row;
  for (int x = left; x < right; ++x) row += IsInked(x, y) ? '#' : '.';
  return row;
}

void Canvas::Save(const std::filesystem::path& file) const {
  const BITMAPINFOHEADER header = TopDownHeader(width_, height_);
  const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof header;
  const auto size = static_cast<DWORD>(Bits().size_bytes());
  // The pixels start after both headers, at 14 + 40 = 54 bytes. MAKEWORD puts the B in the low
  // byte, so it comes first in the file.
  const BITMAPFILEHEADER start{MAKEWORD('B', 'M'), offset + size, 0, 0, offset};
  std::ofstream out{file, std::ios::binary};
  out.write(reinterpret_cast<const char*>(&start), sizeof start);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(bits_), size);
}

bool IsNear(COLORREF actual, COLORREF expected, int tolerance) {
  return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
         std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
         std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

}  // namespace zkann::test
