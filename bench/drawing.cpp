// Drawing many outlined shapes, against the GDI loop that a host would write by hand, and finding nothing
// among them, against drawing them.
#include <array>
#include <random>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Registers two benchmarks over the same random scene of rectangles, ellipses and lines. One times
// the library drawing the page into a memory bitmap against a plain GDI loop over the same shapes;
// the other times hit tests that find no shape against that library drawing. Both fill the page
// through AddShape before the clock starts, and the timed drawings end with GdiFlush, so that
// calls GDI has batched are paid for inside the measure.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapeCount = 10000;
constexpr int kSmallestSide = 10;
constexpr int kLargestSide = 120;

struct Shape {
  AnnObjectType Type;
  RECT Box;
  COLORREF Color;
};

// The generator keeps its default seed, so each call returns the same shapes and both benchmarks
// see the same scene.
std::vector<Shape> RandomShapes() {
  static constexpr std::array kTypes{ANNOBJECT_RECT, ANNOBJECT_ELLIPSE, ANNOBJECT_LINE};
  std::minstd_rand random;
  const auto between = [&](int low, int high) { return std::uniform_int_distribution{low, high}(random); };
  std::vector<Shape> shapes;
  for (int i = 0; i < kShapeCount; ++i) {
    // Holding back the largest side keeps the boxes on the page: x is at most 1920 - 120 = 1800,
    // so a right edge is at most 1920.
    const int x = between(0, kWidth - kLargestSide);
    const int y = between(0, kHeight - kLargestSide);
    const RECT box{x, y, x + between(kSmallestSide, kLargestSide), y + between(kSmallestSide, kLargestSide)};
    // The types take turns, 3334 rectangles and 3333 of each other type, and the upper bound
    // 0xFFFFFF keeps the colour's high byte zero.
    shapes.push_back({kTypes[i % kTypes.size()], box, static_cast<COLORREF>(between(0, RGB(255, 255, 255)))});
  }
  return shapes;
}

void DrawByHand(HDC dc, const std::vector<Shape>& shapes) {
  // Without a brush Rectangle and Ellipse leave their insides alone and draw outlines only.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const auto& [type, box, color] : shapes) {
    const HPEN pen = CreatePen(PS_SOLID, 1, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    // Rectangle and Ellipse stop one pixel short of the right and bottom they are given, so a box
    // that ends at 100 is passed 101.
    if (type == ANNOBJECT_LINE) {
      MoveToEx(dc, box.left, box.top, nullptr);
      LineTo(dc, box.right, box.bottom);
    } else {
      (type == ANNOBJECT_RECT ? Rectangle : Ellipse)(dc, box.left, box.top, box.right + 1, box.bottom + 1);
    }
    // The pen has to leave the DC before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
  }
  GdiFlush();
}

void AddShape(AnnHandle page, const Shape& shape) {
  AnnHandle object = nullptr;
  Require(K_AnnCreateItem(page, shape.Type, TRUE, &object) == ANN_SUCCESS, "a shape is made");
  const AnnRectD rect{1.0 * shape.Box.left, 1.0 * shape.Box.top, 1.0 * shape.Box.right,
                      1.0 * shape.Box.bottom};
  // A line runs from the box's top left to its bottom right, the same diagonal that DrawByHand
  // draws.
  const AnnPointD ends[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  const int placed =
      shape.Type == ANNOBJECT_LINE ? K_AnnSetPoints(object, ends, 2) : K_AnnSetRect(object, &rect);
  Require(placed == ANN_SUCCESS && K_AnnSetForeColor(object, shape.Color, 0) == ANN_SUCCESS,
          "a shape is set up");
}

Comparison DrawingRatio() {
  const std::vector<Shape> shapes = RandomShapes();
  const AnnRectD bounds{0, 0, kWidth, kHeight};
  AnnHandle page = nullptr;
  Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  for (const Shape& shape : shapes) AddShape(page, shape);

  // The negative height makes the rows run from the top down.
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32}};
  void* pixels = nullptr;
  const HBITMAP surface = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  const HDC dc = CreateCompatibleDC(nullptr);
  Require(surface && SelectObject(dc, surface), "the surface is made");

  const double library = Seconds([&] {
    Require(K_AnnDraw(dc, nullptr, page) == ANN_SUCCESS, "the page is drawn");
    GdiFlush();
  });
  const double byHand = Seconds([&] { DrawByHand(dc, shapes); });

  // The DC goes first, since a bitmap can't be deleted while it is selected into one.
  DeleteDC(dc);
  DeleteObject(surface);
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  return {library, byHand};
}

const Benchmark kDrawing{"draw 10,000 shapes / GDI loop", 3.0, DrawingRatio};

// Points between the outlines, where every shape whose bounds hold the point has to be asked.
Comparison MissRatio() {
  constexpr size_t kMostMisses = 100;
  constexpr size_t kFewestMisses = 20;
  const std::vector<Shape> shapes = RandomShapes();
  const AnnRectD bounds{0, 0, kWidth, kHeight};
  AnnHandle page = nullptr;
  Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  for (const Shape& shape : shapes) AddShape(page, shape);
  const auto find = [&](POINT point) {
    uint32_t code = ANN_HIT_NONE;
    AnnHandle found = nullptr;
    Require(K_AnnHitTest(page, &point, &code, &found, nullptr, 0) == ANN_SUCCESS, "a point is tested");
    return found;
  };
  std::vector<POINT> misses;
  // Both loops check the count, so the hundredth miss ends the scan even in the middle of a row.
  for (int y = 7; y < kHeight && misses.size() < kMostMisses; y += 11) {
    for (int x = 5; x < kWidth && misses.size() < kMostMisses; x += 13) {
      const AnnHandle found = find({x, y});
      // Bare page counts as a miss whether the hit test reports nothing or the page itself.
      if (!found || found == page) misses.push_back({x, y});
    }
  }
  // This also keeps the division by the number of misses away from zero.
  Require(misses.size() >= kFewestMisses, "enough points miss every shape");

  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32}};
  void* pixels = nullptr;
  const HBITMAP surface = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  const HDC dc = CreateCompatibleDC(nullptr);
  Require(surface && SelectObject(dc, surface), "the surface is made");
  const double drawing = Seconds([&] {
    Require(K_AnnDraw(dc, nullptr, page) == ANN_SUCCESS, "the page is drawn");
    GdiFlush();
  });
  const double missing = Seconds([&] {
    for (const POINT point : misses) find(point);
  });

  DeleteDC(dc);
  DeleteObject(surface);
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  // The average of one miss against one whole drawing: 100 misses in 50 ms are 0.5 ms each, which
  // against a drawing of 10 ms gives 0.05.
  return {missing / static_cast<double>(misses.size()), drawing};
}

const Benchmark kMissing{"miss among 10,000 shapes / draw them", 0.1, MissRatio};

}  // namespace
}  // namespace zkann::bench
