// The short forms of the exports that most tests need.
#include "support/objects.h"

#include <cmath>

namespace {

// Wraps the exports so that a test gets a value back instead of a status. Most helpers check the
// status with EXPECT_EQ, which records a failure but does not stop, so the caller then goes on
// with a null handle or a zeroed value. Create, CreateContainer and CopyOf return an Owned that
// destroys the object, while AddBox and AddPoints return bare handles. The comparisons and
// printers let GoogleTest compare and show points and rectangles.
bool IsClose(double a, double b) { return std::abs(a - b) <= 1e-6; }

template <typename Rect>
void PrintRect(const Rect& rect, std::ostream* out) {
  *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

}  // namespace

// The tolerance is absolute: 1 equals 1.0000005 but not 1.000002, however large the numbers are.
// NaN equals nothing, itself included.
bool operator==(const AnnPointD& a, const AnnPointD& b) { return IsClose(a.x, b.x) && IsClose(a.y, b.y); }

bool operator==(const AnnRectD& a, const AnnRectD& b) {
  return IsClose(a.left, b.left) && IsClose(a.top, b.top) && IsClose(a.right, b.right) &&
         IsClose(a.bottom, b.bottom);
}

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
// GoogleTest finds these through the type of the argument, so they stay outside the namespace of
// the tests.
void PrintTo(const AnnPointD& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }
void PrintTo(const POINT& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }
void PrintTo(const AnnRectD& rect, std::ostream* out) { PrintRect(rect, out); }
void PrintTo(const RECT& rect, std::ostream* out) { PrintRect(rect, out); }

namespace zkann::test {
namespace {

AnnHandle AddItem(AnnHandle container, AnnObjectType type) {
  AnnHandle object = nullptr;
  EXPECT_EQ(K_AnnCreateItem(container, type, TRUE, &object), ANN_SUCCESS);
  return object;
}

int ZKANN_CALL Collect(AnnHandle object, void* handles) {
  static_cast<Handles*>(handles)->push_back(object);
  return ANN_SUCCESS;
}

}  // namespace

Owned Create(AnnObjectType type) {
  AnnHandle object = nullptr;
  EXPECT_EQ(K_AnnCreate(type, &object), ANN_SUCCESS);
  return Owned(object);
}

Owned CreateContainer(const AnnRectD& rect, HWND window) {
  AnnHandle container = nullptr;
  EXPECT_EQ(K_AnnCreateContainer(window, &rect, TRUE, &container), ANN_SUCCESS);
  return Owned(container);
}

Owned CopyOf(AnnHandle object) { return Owned(Get(K_AnnCopy, object)); }

AnnHandle AddBox(AnnHandle container, AnnObjectType type, const AnnRectD& rect) {
  const AnnHandle object = AddItem(container, type);
  EXPECT_EQ(K_AnnSetRect(object, &rect), ANN_SUCCESS);
  return object;
}

AnnHandle AddPoints(AnnHandle container, AnnObjectType type, const Points& points) {
  const AnnHandle object = AddItem(container, type);
  EXPECT_EQ(K_AnnSetPoints(object, points.data(), static_cast<uint32_t>(points.size())), ANN_SUCCESS);
  return object;
}

// The status is the answer here, so a handle that is gone does not fail the test.
bool Exists(AnnHandle object) { return K_AnnDumpObject(object) == ANN_SUCCESS; }

Handles ChildrenOf(AnnHandle container) {
  Handles children;
  EXPECT_EQ(K_AnnEnumerate(container, Collect, &children, ANN_FLAG_CHILDREN, nullptr), ANN_SUCCESS);
  return children;
}

AnnRectD RectOf(AnnHandle object) {
  AnnRectD rect{};
  EXPECT_EQ(K_AnnGetRect(object, &rect, nullptr), ANN_SUCCESS);
  return rect;
}

RECT BoundsOf(AnnHandle object) {
  RECT bounds{};
  EXPECT_EQ(K_AnnGetBoundingRect(object, &bounds, nullptr), ANN_SUCCESS);
  return bounds;
}

std::wstring TextOf(AnnHandle object) {
  // The length leaves out the terminating null: four characters need a buffer of five. The buffer
  // starts zeroed, so a failed read gives an empty string.
  uint32_t size = Get(K_AnnGetTextLen, object) + 1;
  std::vector<wchar_t> buffer(size);
  EXPECT_EQ(K_AnnGetText(object, buffer.data(), &size), ANN_SUCCESS);
  return buffer.data();
}

// Runs after host, page and automation have been made, in that order. They are destroyed in
// reverse, the window last.
PageTest::PageTest() { EXPECT_EQ(K_AnnSetAutoContainer(automation, page), ANN_SUCCESS); }

// The handlers refer to the test's own variables, which are gone before the objects are destroyed.
PageTest::~PageTest() {
  host.OnEvent = nullptr;
  host.OnNotify = nullptr;
  host.OnMessage = nullptr;
}

void PageTest::Cancel(uint32_t event, AnnHandle object) {
  // Takes the place of any handler set before, so a second Cancel ends the first. The event and
  // the object are captured by value, as the handler outlives this call.
  host.OnEvent = [=](AnnEventRecord& record) {
    const bool meant = record.Event == event && (!object || record.Object == object);
    if (meant && record.When == ANN_EVENT_BEFORE) record.Continue = FALSE;
  };
}

}  // namespace zkann::test
