// Loading Wang marks, whose objects find their containers by index: the time per mark must not grow with
// their number.
#include <algorithm>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Builds a page of rectangles in ten groups, saves it as Wang data in memory, and times loading
// that data again. Building and saving happen before the clock starts, so the time per mark is
// that of loading alone. It is compared between 10,000 marks and 1,000 with the number of groups
// unchanged, so only the marks in each group grow, from 100 to 1,000.
constexpr int kManyMarks = 10000;
constexpr int kFewMarks = 1000;
constexpr int kGroups = 10;

// Groups of rectangles, saved with the private blocks that nest them.
std::vector<char> SavedMarks(int count) {
  const AnnRectD bounds{0, 0, 2000, 2000};
  AnnHandle page = nullptr;
  Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  std::vector<AnnHandle> groups(kGroups);
  for (AnnHandle& group : groups) {
    Require(K_AnnCreateItem(page, ANNOBJECT_CONTAINER, TRUE, &group) == ANN_SUCCESS, "a group is made");
    Require(K_AnnSetRect(group, &bounds) == ANN_SUCCESS, "a group is placed");
  }
  for (int i = 0; i < count; ++i) {
    AnnHandle rect = nullptr;
    // Corners stay below 1900, so every box ends within the 2000 by 2000 page: mark 1234 lies at x
    // = 1234, y = 123. The factor 1.0 makes the values doubles, since braces refuse an int
    // variable there.
    const AnnRectD box{1.0 * (i % 1900), 1.0 * (i / 10 % 1900), 1.0 * (i % 1900) + 50,
                       1.0 * (i / 10 % 1900) + 40};
    // Marks go to the groups in turn, so consecutive marks have different containers.
    Require(K_AnnCreateItem(groups[i % kGroups], ANNOBJECT_RECT, TRUE, &rect) == ANN_SUCCESS &&
                K_AnnSetRect(rect, &box) == ANN_SUCCESS,
            "a rectangle is made");
  }
  HGLOBAL block = nullptr;
  uint32_t size = 0;
  Require(K_AnnSaveMemory(page, ANN_FORMAT_WANG, 0, &block, &size, nullptr) == ANN_SUCCESS,
          "the marks are saved");
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  std::vector<char> data(size);
  // Copies by the reported size, because a global block can be larger than what was asked for.
  std::copy_n(static_cast<const char*>(GlobalLock(block)), size, data.begin());
  GlobalUnlock(block);
  GlobalFree(block);
  return data;
}

double SecondsPerMark(int count) {
  const std::vector<char> data = SavedMarks(count);
  AnnHandle loaded = nullptr;
  const auto forget = [&] {
    if (loaded) K_AnnDestroy(loaded, ANN_FLAG_NO_NOTIFY);
    loaded = nullptr;
  };
  const double seconds = Seconds(
      [&] {
        Require(
            K_AnnLoadMemory(data.data(), static_cast<uint32_t>(data.size()), &loaded, nullptr) == ANN_SUCCESS,
            "the marks are loaded");
      },
      forget);
  // Frees the result of the last run, which no later run clears away.
  forget();
  return seconds / count;
}

const Benchmark kWangLoading{"load 10,000 / 1,000 Wang marks with private blocks, each", 2.0, [] {
                               return Comparison{SecondsPerMark(kManyMarks), SecondsPerMark(kFewMarks)};
                             }};

}  // namespace
}  // namespace zkann::bench
