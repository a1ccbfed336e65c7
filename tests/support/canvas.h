// A picture to draw into and to read pixels from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zkann::test {

// A 32-bit DIB selected into a memory context.
class Canvas {
 public:
  explicit Canvas(int width = 400, int height = 300, COLORREF ground = RGB(255, 255, 255));
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  RECT Bounds() const { return {0, 0, width_, height_}; }

  // Paints everything in the ground colour again.
  void Clear();

  // CLR_INVALID outside the canvas.
  COLORREF At(int x, int y) const;
  // For comparing whole pictures: the colours, row by row from the top.
  std::vector<COLORREF> Pixels() const;
  int Count(COLORREF color, const RECT& area) const;

  // Ink is any pixel that is not of the ground colour.
  bool IsInked(int x, int y) const;
  int InkCount(const RECT& area) const;
  int InkCount() const { return InkCount(Bounds()); }
  // All zero when there is no ink.
  RECT InkBounds() const;
  // A stretch of one row, '#' for ink and '.' for ground.
  std::string Row(int y, int left, int right) const;

  // As a BMP file, for a person to look at.
  void Save(const std::filesystem::path& file) const;

 private:
  std::span<uint32_t> Bits() const;

  int width_;
  int height_;
  COLORREF ground_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Whether no channel differs by more than `tolerance`.
bool IsNear(COLORREF actual, COLORREF expected, int tolerance = 1);

}  // namespace zkann::test
