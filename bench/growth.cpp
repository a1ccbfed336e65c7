// How the everyday operations grow with the page, and what an object costs in memory.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

constexpr int kSmallPage = 2'000;
constexpr int kLargePage = 20'000;

// A hidden window with a page, under an automation that keeps an undo step, so that each operation notifies,
// invalidates and pushes as it would for a host.
class Desk {
 public:
  Desk() : window_{CreateHostWindow(WS_POPUP, 0, 0)} {
    Require(window_ && K_AnnCreate(ANNOBJECT_AUTOMATION, &automation_) == ANN_SUCCESS &&
                K_AnnSetUndoDepth(automation_, 1) == ANN_SUCCESS,
            "the desk is made");
    Renew();
  }
  ~Desk() {
    K_AnnDestroy(automation_, ANN_FLAG_NO_NOTIFY);
    K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    DestroyWindow(window_);
  }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  AnnHandle Page() const { return page_; }
  AnnHandle Automation() const { return automation_; }

  void Renew() { Adopt(nullptr); }

  // Takes over a loaded page, or a new empty one.
  void Adopt(AnnHandle page) {
    if (page_) K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    page_ = page;
    const AnnRectD bounds{0, 0, 2000, 2000};
    if (!page_)
      Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page_) == ANN_SUCCESS, "the page is made");
    Require(K_AnnSetWnd(page_, window_) == ANN_SUCCESS &&
                K_AnnSetAutoContainer(automation_, page_) == ANN_SUCCESS,
            "the page is shown");
  }

  // Rectangles, lines and short texts in a grid: what a page of plain marks holds.
  void Fill(int count) {
    constexpr AnnObjectType kTypes[] = {ANNOBJECT_RECT, ANNOBJECT_LINE, ANNOBJECT_TEXT, ANNOBJECT_HILITE};
    for (int i = 0; i < count; ++i) {
      const double x = i % 200 * 10.0, y = i / 200 * 10.0;
      const AnnRectD rect{x, y, x + 8, y + 8};
      AnnHandle object = nullptr;
      Require(K_AnnCreateItem(page_, kTypes[i % std::size(kTypes)], TRUE, &object) == ANN_SUCCESS &&
                  K_AnnSetRect(object, &rect) == ANN_SUCCESS,
              "an object is made");
      if (i % std::size(kTypes) == 2) K_AnnSetText(object, L"Approved", 0);
    }
  }

 private:
  HWND window_;
  AnnHandle automation_ = nullptr;
  AnnHandle page_ = nullptr;
};

std::string Saved(AnnHandle page) {
  HGLOBAL block = nullptr;
  Require(K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &block, nullptr, nullptr) == ANN_SUCCESS,
          "the page is saved");
  std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes;
}

using Timing = std::function<double(Desk&, int count)>;

double Building(Desk& desk, int count) {
  return Seconds([&] { desk.Fill(count); }, [&] { desk.Renew(); });
}

double SelectingAll(Desk& desk, int count) {
  desk.Fill(count);
  int selected = FALSE;
  return Seconds([&] {
    selected = !selected;
    Require(K_AnnSetSelected(desk.Page(), selected, ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS) == ANN_SUCCESS,
            "all is selected");
  });
}

double Moving(Desk& desk, int count) {
  desk.Fill(count);
  K_AnnSetSelected(desk.Page(), TRUE, ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS);
  double step = 1;
  return Seconds([&] {
    step = -step;
    Require(K_AnnMove(desk.Page(), step, step, ANN_FLAG_RECURSE) == ANN_SUCCESS, "the page is moved");
  });
}

double Copying(Desk& desk, int count) {
  desk.Fill(count);
  AnnHandle copy = nullptr;
  const auto forget = [&] { K_AnnDestroy(std::exchange(copy, nullptr), ANN_FLAG_NO_NOTIFY); };
  const double seconds =
      Seconds([&] { Require(K_AnnCopy(desk.Page(), &copy) == ANN_SUCCESS, "the page is copied"); }, forget);
  forget();
  return seconds;
}

double Saving(Desk& desk, int count) {
  desk.Fill(count);
  return Seconds([&] { Saved(desk.Page()); });
}

double Loading(Desk& desk, int count) {
  desk.Fill(count);
  const std::string bytes = Saved(desk.Page());
  AnnHandle loaded = nullptr;
  const double seconds = Seconds(
      [&] {
        Require(K_AnnLoadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &loaded, nullptr) ==
                    ANN_SUCCESS,
                "the page is loaded");
      },
      [&] { K_AnnDestroy(std::exchange(loaded, nullptr), ANN_FLAG_NO_NOTIFY); });
  desk.Adopt(loaded);
  return seconds;
}

double Undoing(Desk& desk, int count) {
  desk.Fill(count);
  return Seconds([&] { Require(K_AnnUndo(desk.Automation()) == ANN_SUCCESS, "the page is restored"); },
                 [&] {
                   Require(K_AnnAddUndoNode(desk.Automation()) == ANN_SUCCESS, "a step is kept");
                   K_AnnSetForeColor(desk.Page(), RGB(0, 0, 255), ANN_FLAG_RECURSE);
                 });
}

double Deleting(Desk& desk, int count) {
  return Seconds(
      [&] {
        Require(K_AnnDestroy(desk.Page(), ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE) == ANN_SUCCESS,
                "the page is emptied");
      },
      [&] { desk.Fill(count); });
}

Comparison Growth(const Timing& timing) {
  const auto seconds = [&](int count) {
    Desk desk;
    return timing(desk, count);
  };
  return {seconds(kLargePage), seconds(kSmallPage)};
}

#define GROWTH(name, timing)                                            \
  const Benchmark k##timing {                                           \
    name " 20,000 / 2,000 objects", 15.0, [] { return Growth(timing); } \
  }

GROWTH("build", Building);
GROWTH("select all", SelectingAll);
GROWTH("move all", Moving);
GROWTH("copy", Copying);
GROWTH("save", Saving);
GROWTH("load", Loading);
GROWTH("undo", Undoing);
GROWTH("delete all", Deleting);

// What every heap of the process has handed out, whichever allocator the objects' parts come from.
size_t BytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  size_t inUse = 0;
  for (const HANDLE heap : heaps) {
    PROCESS_HEAP_ENTRY entry{};
    Require(HeapLock(heap), "a heap is walked");
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return inUse;
}

void AddPlainObjects(AnnHandle page, AnnObjectType type, int count) {
  constexpr AnnRectD kRect{10, 20, 110, 70};
  for (int i = 0; i < count; ++i) {
    AnnHandle object = nullptr;
    Require(K_AnnCreateItem(page, type, TRUE, &object) == ANN_SUCCESS &&
                K_AnnSetRect(object, &kRect) == ANN_SUCCESS,
            "an object is made");
  }
}

// The library keeps up to 48 MiB of freed records for reuse, which a measure would count as free. So many
// records of 260 bytes or more take them all back.
constexpr int kMoreThanKept = 200'000;

// Measured on a second page, since the first takes back the records that earlier work left for reuse.
double BytesPerPlainObject(AnnObjectType type) {
  constexpr int kMeasured = 20'000;
  Desk first;
  AddPlainObjects(first.Page(), ANNOBJECT_RECT, kMoreThanKept);
  const size_t before = BytesInUse();
  Desk second;
  AddPlainObjects(second.Page(), type, kMeasured);
  return static_cast<double>(BytesInUse() - before) / kMeasured;
}

constexpr double kMostForRectangle = 700;
constexpr double kMostForLineOrText = 800;
const Benchmark kPlainRectangle{
    "memory of a plain rectangle / 700 B", 1.0, [] {
      return Comparison{BytesPerPlainObject(ANNOBJECT_RECT), kMostForRectangle, "B"};
    }};
const Benchmark kPlainLine{"memory of a plain line / 800 B", 1.0, [] {
                             return Comparison{BytesPerPlainObject(ANNOBJECT_LINE), kMostForLineOrText, "B"};
                           }};
const Benchmark kPlainText{"memory of a plain text / 800 B", 1.0, [] {
                             return Comparison{BytesPerPlainObject(ANNOBJECT_TEXT), kMostForLineOrText, "B"};
                           }};

// What 20 steps of undo hold for a page of 10,000 marks, each step a copy of the page.
double BytesOfUndoSteps() {
  constexpr int kObjects = 10'000;
  constexpr uint32_t kSteps = 20;
  Desk drain;
  AddPlainObjects(drain.Page(), ANNOBJECT_RECT, kMoreThanKept);
  Desk desk;
  desk.Fill(kObjects);
  Require(K_AnnSetUndoDepth(desk.Automation(), kSteps) == ANN_SUCCESS, "the stack is deep enough");
  const size_t before = BytesInUse();
  for (uint32_t i = 0; i < kSteps; ++i) {
    Require(K_AnnAddUndoNode(desk.Automation()) == ANN_SUCCESS, "a step is kept");
  }
  uint32_t used = 0;
  K_AnnGetUndoDepth(desk.Automation(), &used, nullptr);
  Require(used == kSteps, "every step is kept");
  return static_cast<double>(BytesInUse() - before);
}

// A fixed figure, not a second measure: what BytesOfUndoSteps() gave in one run (64 bits, under Wine) on the
// record that held every field of every type in one shape, before the record was split into parts. A quarter
// of it is what the split sets out to reach.
constexpr double kUndoBytesOfWholeRecord = 472'836'032;
const Benchmark kUndoMemory{"memory of 20 undo steps of 10,000 objects / of the whole record", 0.25, [] {
                              return Comparison{BytesOfUndoSteps(), kUndoBytesOfWholeRecord, "B"};
                            }};

}  // namespace
}  // namespace zkann::bench
