// A user's drag on a crowded page under an active automation, and undoing it, against copying the page.
#include <memory>
#include <utility>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

constexpr int kManyObjects = 10000;
constexpr uint32_t kUndoDepth = 10;
constexpr int kMovesPerRun = 200;

// Where the grid of small boxes leaves room for the one that is dragged, which lies in front.
constexpr AnnRectD kDraggedBox{920, 920, 960, 960};
constexpr POINT kOnDraggedBox{940, 940};

AnnHandle Add(AnnHandle container, const AnnRectD& rect) {
  AnnHandle object = nullptr;
  Require(K_AnnCreateItem(container, ANNOBJECT_RECT, TRUE, &object) == ANN_SUCCESS &&
              K_AnnSetRect(object, &rect) == ANN_SUCCESS &&
              K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, 0, 0) == ANN_SUCCESS,
          "an object is made");
  return object;
}

// A hidden window with a page of `objectCount` boxes, which an automation with an undo stack has taken over.
class Desk {
 public:
  explicit Desk(int objectCount) {
    const AnnRectD bounds{0, 0, 1000, 1000};
    window_ = CreateHostWindow(WS_POPUP, 1000, 1000);
    Require(window_ && K_AnnCreateContainer(window_, &bounds, TRUE, &page_) == ANN_SUCCESS,
            "the page is made");
    constexpr int kColumns = 100;
    constexpr double kPitch = 9;
    for (int i = 0; i + 1 < objectCount; ++i) {
      const double x = kPitch * (i % kColumns);
      const double y = kPitch * (i / kColumns);
      Add(page_, {x, y, x + 6, y + 6});
    }
    Add(page_, kDraggedBox);
    Require(K_AnnCreate(ANNOBJECT_AUTOMATION, &automation_) == ANN_SUCCESS &&
                K_AnnSetAutoContainer(automation_, page_) == ANN_SUCCESS &&
                K_AnnSetAutoSnapCursor(automation_, FALSE) == ANN_SUCCESS &&
                K_AnnSetUndoDepth(automation_, kUndoDepth) == ANN_SUCCESS &&
                K_AnnSetActiveState(automation_, ANN_ACTIVE) == ANN_SUCCESS,
            "the automation takes over");
  }

  ~Desk() {
    K_AnnSetActiveState(automation_, ANN_INACTIVE);
    K_AnnDestroy(automation_, ANN_FLAG_NO_NOTIFY);
    K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    DestroyWindow(window_);
  }

  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  AnnHandle Page() const { return page_; }
  AnnHandle Automation() const { return automation_; }

  void Mouse(UINT message, POINT at, WPARAM keys) {
    SendMessageW(window_, message, keys, MAKELPARAM(at.x, at.y));
  }

  void Press() { Mouse(WM_LBUTTONDOWN, at_, MK_LBUTTON); }
  void Release() { Mouse(WM_LBUTTONUP, at_, 0); }

  // Back and forth, so that the box is always where the next press finds it.
  void MoveOnce() {
    at_.x += step_;
    at_.y += step_;
    step_ = -step_;
    Mouse(WM_MOUSEMOVE, at_, MK_LBUTTON);
  }

  // One gesture, which leaves the box where the next one will find it.
  void DragOnce() {
    Press();
    MoveOnce();
    Release();
  }

 private:
  HWND window_ = nullptr;
  AnnHandle page_ = nullptr;
  AnnHandle automation_ = nullptr;
  POINT at_ = kOnDraggedBox;
  int step_ = 10;
};

// The copies are let go only at the end, since the destruction would disturb the next copy's caches.
double SecondsToCopy(AnnHandle page) {
  std::vector<AnnHandle> copies;
  const double seconds =
      Seconds([&] { Require(K_AnnCopy(page, &copies.emplace_back()) == ANN_SUCCESS, "the page is copied"); });
  for (const AnnHandle copy : copies) K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
  return seconds;
}

Comparison GestureAgainstCopy() {
  Desk desk{kManyObjects};
  // Until the stack is full, so that each press also lets the oldest snapshot go.
  for (uint32_t i = 0; i <= kUndoDepth; ++i) desk.DragOnce();
  const double gesture = Seconds([&] { desk.DragOnce(); });
  uint32_t used = 0;
  K_AnnGetUndoDepth(desk.Automation(), &used, nullptr);
  Require(used == kUndoDepth, "each press pushes a snapshot");
  return {gesture, SecondsToCopy(desk.Page())};
}

double SecondsPerObjectToUndo(int objectCount) {
  Desk desk{objectCount};
  const double seconds =
      Seconds([&] { Require(K_AnnUndo(desk.Automation()) == ANN_SUCCESS, "the page is restored"); },
              [&] {
                desk.DragOnce();
                desk.DragOnce();
              });
  return seconds / objectCount;
}

// Each run is one drag's moves; the press before it and the release after it are off the clock.
double SecondsPerMove(int objectCount) {
  Desk desk{objectCount};
  bool pressed = false;
  const double seconds = Seconds(
      [&] {
        for (int i = 0; i < kMovesPerRun; ++i) desk.MoveOnce();
      },
      [&] {
        if (std::exchange(pressed, true)) desk.Release();
        desk.Press();
      });
  desk.Release();
  return seconds / kMovesPerRun;
}

const Benchmark kGesture{"press, drag and release among 10,000 / copy of the page", 2.0, GestureAgainstCopy};
const Benchmark kUndo{"undo per object among 10,000 / among 1,000", 2.0, [] {
                        return Comparison{SecondsPerObjectToUndo(kManyObjects), SecondsPerObjectToUndo(1000)};
                      }};
const Benchmark kMove{"a move in a drag among 10,000 / among 100", 2.0, [] {
                        return Comparison{SecondsPerMove(kManyObjects), SecondsPerMove(100)};
                      }};

}  // namespace
}  // namespace zkann::bench
