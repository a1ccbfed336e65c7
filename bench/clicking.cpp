// A click on a crowded page: the hit test walks every object whose bounds might hold the point.
#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

constexpr int kColumns = 400;
constexpr double kPitch = 10;
constexpr double kSide = 6;
// Between the boxes of the grid, so that every object is asked and none is hit.
constexpr POINT kBetweenBoxes{8, 8};
constexpr int kClicksPerRun = 20;

double SecondsPerClick(int objectCount) {
  const AnnRectD bounds{0, 0, kPitch * kColumns, kPitch * (objectCount / kColumns + 1)};
  AnnHandle page = nullptr;
  Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  for (int i = 0; i < objectCount; ++i) {
    const double x = kPitch * (i % kColumns);
    const double y = kPitch * (i / kColumns);
    const AnnRectD rect{x, y, x + kSide, y + kSide};
    AnnHandle object = nullptr;
    Require(K_AnnCreateItem(page, ANNOBJECT_RECT, TRUE, &object) == ANN_SUCCESS &&
                K_AnnSetRect(object, &rect) == ANN_SUCCESS,
            "an object is made");
  }
  const double seconds = Seconds([&] {
    for (int i = 0; i < kClicksPerRun; ++i) {
      POINT point = kBetweenBoxes;
      uint32_t code = ANN_HIT_NONE;
      AnnHandle found = nullptr;
      Require(K_AnnHitTest(page, &point, &code, &found, nullptr, 0) == ANN_SUCCESS, "a point is tested");
    }
  });
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  return seconds / kClicksPerRun;
}

const Benchmark kClick{"a click among 100,000 objects / among 10,000", 12.0, [] {
                         return Comparison{SecondsPerClick(100'000), SecondsPerClick(10'000)};
                       }};

}  // namespace
}  // namespace zkann::bench
