// A ruler costs what is seen of it, however long it is.
#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Times the same rounds of moving, drawing and hit-testing a ruler on a 400 by 300 page, once with
// a ruler far longer than the page and once with one as wide as the page. The quotient of the two
// times shows whether the unseen length costs anything.
constexpr int kRounds = 500;

double SecondsToDrawAndHit(double length) {
  const HDC dc = CreateCompatibleDC(nullptr);
  // A new memory DC holds a single monochrome pixel, so drawing needs this bitmap selected first.
  const HBITMAP surface = CreateBitmap(400, 300, 1, 32, nullptr);
  SelectObject(dc, surface);
  PatBlt(dc, 0, 0, 400, 300, WHITENESS);
  const AnnRectD area{0, 0, 400, 300};
  const AnnPointD ends[] = {{0, 100}, {length, 100}};
  AnnHandle page = nullptr;
  AnnHandle ruler = nullptr;
  Require(K_AnnCreateContainer(nullptr, &area, TRUE, &page) == ANN_SUCCESS &&
              K_AnnCreateItem(page, ANNOBJECT_RULER, TRUE, &ruler) == ANN_SUCCESS,
          "a ruler is made");
  K_AnnSetPoints(ruler, ends, 2);
  K_AnnSetShowFlags(ruler, ANN_SHOW_TICMARKS, 0);
  K_AnnSetUnit(ruler, ANNUNIT_INCHES, nullptr, 2, 0);
  const double seconds = Seconds([&] {
    for (int i = 0; i < kRounds; ++i) {
      POINT betweenTicks{205, 88};
      uint32_t code = ANN_HIT_NONE;
      AnnHandle found = nullptr;
      K_AnnSetPoints(ruler, ends, 2);
      K_AnnDraw(dc, nullptr, page);
      K_AnnHitTest(page, &betweenTicks, &code, &found, nullptr, 0);
    }
  });
  K_AnnDestroy(page, 0);
  // The surface began white, so a black pixel 12 above the ruler's line must come from the
  // drawing.
  Require(GetPixel(dc, 150, 88) == RGB(0, 0, 0), "ticks are drawn");
  DeleteDC(dc);
  DeleteObject(surface);
  return seconds;
}

const Benchmark kLongRuler{"ruler of 10^8 pixels / of 400", 2.0, [] {
                             return Comparison{SecondsToDrawAndHit(1e8), SecondsToDrawAndHit(400)};
                           }};

}  // namespace
}  // namespace zkann::bench
