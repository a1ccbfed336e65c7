// Moving a whole page of selected groups, which must take time in proportion to its objects.
#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

constexpr int kGroupSize = 4;
constexpr int kFewGroups = 500;
constexpr int kManyGroups = 5000;

AnnHandle Add(AnnHandle container, AnnObjectType type, const AnnRectD& rect) {
  AnnHandle object = nullptr;
  // The && stops at a failed creation, so the rectangle is only set on an object that was made.
  Require(K_AnnCreateItem(container, type, TRUE, &object) == ANN_SUCCESS &&
              K_AnnSetRect(object, &rect) == ANN_SUCCESS,
          "an object is made");
  return object;
}

double SecondsPerGroup(int groupCount) {
  const HWND window = CreateHostWindow(0, 0, 0, HWND_MESSAGE);
  const AnnRectD bounds{0, 0, 1000, 1000};
  AnnHandle page = nullptr;
  Require(window && K_AnnCreateContainer(window, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  for (int i = 0; i < groupCount; ++i) {
    // Groups share the page's bounds and members one 100 by 50 rectangle, so the two runs differ
    // only in object count: 5,000 groups hold 20,000 members.
    const AnnHandle group = Add(page, ANNOBJECT_CONTAINER, bounds);
    for (int member = 0; member < kGroupSize; ++member) Add(group, ANNOBJECT_RECT, {10, 20, 110, 70});
  }
  Require(K_AnnSetSelected(page, TRUE, ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS) == ANN_SUCCESS,
          "all is selected");

  // Only the move is on the clock; building and selecting are already done.
  const double seconds =
      Seconds([&] { Require(K_AnnMove(page, 1, 1, ANN_FLAG_RECURSE) == ANN_SUCCESS, "the page is moved"); });
  // The page was created on the window, so it goes first.
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  DestroyWindow(window);
  return seconds / groupCount;
}

// Both figures are per group: proportional time gives a ratio near 1, quadratic time about 10.
const Benchmark kMoving{"move a group among 5,000 / among 500", 2.0, [] {
                          return Comparison{SecondsPerGroup(kManyGroups), SecondsPerGroup(kFewGroups)};
                        }};

}  // namespace
}  // namespace zkann::bench
