// The operations on a whole tree, which must take time in proportion to the objects that they touch.
#include <functional>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Times five operations on flat pages of equal rectangles and divides each time by the number of
// objects. Each operation gets a new page of its own, fills it as it needs and hands only the work
// in question to Seconds, with a second callable where a run needs preparing. The cost per object
// at 100,000 is then compared with that at 10,000: linear work gives about 1, quadratic work about
// 10.
constexpr int kFewObjects = 10'000;
constexpr int kManyObjects = 100'000;

// A hidden window, so that every change also invalidates as it would for a host.
class Page {
 public:
  Page() : window_{CreateHostWindow(0, 0, 0, HWND_MESSAGE)} {
    Require(window_ != nullptr, "the window is made");
    Renew();
  }
  ~Page() {
    // The page was created with the window's handle, so it goes before the window does.
    Clear();
    DestroyWindow(window_);
  }

  AnnHandle get() const { return page_; }

  // Replaces the page by an empty one, which makes any handle obtained from get() before stale.
  // The operations therefore call get() again in each run.
  void Renew() {
    Clear();
    const AnnRectD bounds{0, 0, 1000, 1000};
    Require(K_AnnCreateContainer(window_, &bounds, TRUE, &page_) == ANN_SUCCESS, "the page is made");
  }

  void Fill(int count) {
    const AnnRectD rect{10, 20, 110, 70};
    for (int i = 0; i < count; ++i) {
      AnnHandle object = nullptr;
      Require(K_AnnCreateItem(page_, ANNOBJECT_RECT, TRUE, &object) == ANN_SUCCESS &&
                  K_AnnSetRect(object, &rect) == ANN_SUCCESS,
              "an object is made");
    }
  }

 private:
  void Clear() {
    if (page_) K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    page_ = nullptr;
  }

  HWND window_;
  // Must be null before the constructor's body runs, because Renew first calls Clear, which tests
  // it.
  AnnHandle page_ = nullptr;
};

using Operation = std::function<double(Page&, int count)>;

double Filling(Page& page, int count) {
  // Without the renewal, each run would add to the objects of the run before, and the time would
  // no longer belong to count objects.
  return Seconds([&] { page.Fill(count); }, [&] { page.Renew(); });
}

double Selecting(Page& page, int count) {
  page.Fill(count);
  int selected = FALSE;
  return Seconds([&] {
    // Flips between selected and not selected, so that no run finds its work already done.
    selected = !selected;
    Require(K_AnnSetSelected(page.get(), selected, ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS) == ANN_SUCCESS,
            "all is selected");
  });
}

double SettingRecursively(Page& page, int count) {
  page.Fill(count);
  COLORREF color = 0;
  return Seconds([&] {
    // Alternates between 0 and 0xFF, which is full red in a COLORREF, so each run sets a different
    // colour from the last.
    color ^= 0xFF;
    Require(K_AnnSetForeColor(page.get(), color, ANN_FLAG_RECURSE) == ANN_SUCCESS, "the colour is set");
  });
}

double Copying(Page& page, int count) {
  page.Fill(count);
  AnnHandle copy = nullptr;
  const auto forget = [&] {
    // There is no copy yet before the first run, hence the test.
    if (copy) K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
    copy = nullptr;
  };
  const double seconds =
      Seconds([&] { Require(K_AnnCopy(page.get(), &copy) == ANN_SUCCESS, "the page is copied"); }, forget);
  // The copy of the last run is still alive here.
  forget();
  return seconds;
}

double Destroying(Page& page, int count) {
  return Seconds(
      [&] {
        // ANN_FLAG_CHILDREN empties the page but leaves the page itself, which the next Renew
        // destroys.
        Require(K_AnnDestroy(page.get(), ANN_FLAG_CHILDREN | ANN_FLAG_NO_NOTIFY) == ANN_SUCCESS,
                "the children are destroyed");
      },
      [&] {
        page.Renew();
        page.Fill(count);
      });
}

double SecondsPerObject(const Operation& operation, int count) {
  Page page;
  return operation(page, count) / count;
}

Comparison Ratio(const Operation& operation) {
  return {SecondsPerObject(operation, kManyObjects), SecondsPerObject(operation, kFewObjects)};
}

const Benchmark kFilling{"create and insert 100,000 / 10,000 objects, each", 2.0,
                         [] { return Ratio(Filling); }};
const Benchmark kSelecting{"select 100,000 / 10,000 objects, each", 2.0, [] { return Ratio(Selecting); }};
const Benchmark kSetting{"set a colour on 100,000 / 10,000 objects, each", 2.0,
                         [] { return Ratio(SettingRecursively); }};
const Benchmark kCopying{"copy 100,000 / 10,000 objects, each", 2.0, [] { return Ratio(Copying); }};
const Benchmark kDestroying{"destroy 100,000 / 10,000 objects, each", 2.0, [] { return Ratio(Destroying); }};

}  // namespace
}  // namespace zkann::bench
