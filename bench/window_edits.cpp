// Edits of a whole page of 10,000 objects that a shown window displays, against the same page without a
// window: what the window costs is telling it what to repaint.
#include <windows.h>

#include <functional>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

constexpr int kObjects = 10'000;
constexpr int kSide = 1000;
constexpr double kLimit = 3.0;
constexpr uint32_t kEveryObject = ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS;

// A grid of small opaque boxes on a page, in a visible top-level window or in none. An automation with an
// undo stack governs it for undo; the other edits go without, since its events to the host (two for each
// object) would cost more than the repaint that is measured.
class Page {
 public:
  Page(bool shown, bool governed) {
    if (shown) {
      window_ = CreateHostWindow(WS_POPUP | WS_VISIBLE, kSide, kSide);
      Require(window_ && IsWindowVisible(window_), "the window is shown");
    }
    if (governed) {
      Require(K_AnnCreate(ANNOBJECT_AUTOMATION, &automation_) == ANN_SUCCESS &&
                  K_AnnSetUndoDepth(automation_, 1) == ANN_SUCCESS,
              "the automation is made");
    }
    Renew();
  }

  ~Page() {
    if (automation_) K_AnnDestroy(automation_, ANN_FLAG_NO_NOTIFY);
    K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    if (window_) DestroyWindow(window_);
  }

  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  AnnHandle get() const { return page_; }
  AnnHandle Automation() const { return automation_; }

  void Renew() {
    if (page_) K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    const AnnRectD bounds{0, 0, kSide, kSide};
    Require(K_AnnCreateContainer(window_, &bounds, TRUE, &page_) == ANN_SUCCESS &&
                (!automation_ || K_AnnSetAutoContainer(automation_, page_) == ANN_SUCCESS),
            "the page is made");
    constexpr int kColumns = 100;
    constexpr double kPitch = 9, kSize = 6;
    for (int i = 0; i < kObjects; ++i) {
      const double x = kPitch * (i % kColumns), y = kPitch * (i / kColumns);
      const AnnRectD rect{x, y, x + kSize, y + kSize};
      AnnHandle object = nullptr;
      Require(K_AnnCreateItem(page_, ANNOBJECT_RECT, TRUE, &object) == ANN_SUCCESS &&
                  K_AnnSetRect(object, &rect) == ANN_SUCCESS &&
                  K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, 0, 0) == ANN_SUCCESS,
              "an object is made");
    }
  }

  // As if the host had painted since the last call, so that each call starts from a valid window.
  void Painted() const {
    if (window_) ValidateRect(window_, nullptr);
  }

 private:
  HWND window_ = nullptr;
  AnnHandle page_ = nullptr;
  AnnHandle automation_ = nullptr;
};

// Each edit alternates between two states, so that every run changes every object.
using Edit = std::function<void(Page&, bool there)>;

double SecondsToEdit(bool shown, const Edit& edit) {
  Page page{shown, false};
  bool there = false;
  return Seconds([&] { edit(page, there = !there); }, [&] { page.Painted(); });
}

Comparison WithAndWithoutWindow(const Edit& edit) {
  return {SecondsToEdit(true, edit), SecondsToEdit(false, edit)};
}

void SelectAll(Page& page, bool there) {
  Require(K_AnnSetSelected(page.get(), there, kEveryObject) == ANN_SUCCESS, "all is selected");
}

void ColourAll(Page& page, bool there) {
  Require(K_AnnSetForeColor(page.get(), there ? RGB(255, 0, 0) : 0, kEveryObject) == ANN_SUCCESS,
          "the colour is set");
}

void MoveAll(Page& page, bool there) {
  const double step = there ? 3 : -3;
  Require(K_AnnMove(page.get(), step, step, kEveryObject) == ANN_SUCCESS, "all is moved");
}

double SecondsToDestroy(bool shown) {
  Page page{shown, false};
  return Seconds(
      [&] {
        Require(K_AnnDestroy(page.get(), ANN_FLAG_CHILDREN) == ANN_SUCCESS, "the children are destroyed");
      },
      [&] {
        page.Renew();
        page.Painted();
      });
}

// Each run undoes a colour set on every object, which the undo stack saw coming. The undo brings back the
// colour that the objects were made with, and no object is made with this one, so every run changes them all.
constexpr COLORREF kColourToUndo = RGB(0, 128, 255);

double SecondsToUndo(bool shown) {
  Page page{shown, true};
  return Seconds([&] { Require(K_AnnUndo(page.Automation()) == ANN_SUCCESS, "the page is restored"); },
                 [&] {
                   Require(K_AnnAddUndoNode(page.Automation()) == ANN_SUCCESS, "the page is kept");
                   Require(K_AnnSetForeColor(page.get(), kColourToUndo, kEveryObject) == ANN_SUCCESS,
                           "the colour is set");
                   page.Painted();
                 });
}

const Benchmark kSelecting{"select all 10,000 with a window / without", kLimit,
                           [] { return WithAndWithoutWindow(SelectAll); }};
const Benchmark kColouring{"set a colour on all 10,000 with a window / without", kLimit,
                           [] { return WithAndWithoutWindow(ColourAll); }};
const Benchmark kMoving{"move all 10,000 with a window / without", kLimit,
                        [] { return WithAndWithoutWindow(MoveAll); }};
const Benchmark kDestroying{"destroy all 10,000 with a window / without", kLimit, [] {
                              return Comparison{SecondsToDestroy(true), SecondsToDestroy(false)};
                            }};
const Benchmark kUndoing{"undo all 10,000 with a window / without", kLimit, [] {
                           return Comparison{SecondsToUndo(true), SecondsToUndo(false)};
                         }};

}  // namespace
}  // namespace zkann::bench
