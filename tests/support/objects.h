// Makes and reads objects through the exports, briefly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/host_window.h"
#include "zkann/zkann.h"

// Doubles compare within 1e-6.
bool operator==(const AnnPointD& a, const AnnPointD& b);
bool operator==(const AnnRectD& a, const AnnRectD& b);
bool operator==(const POINT& a, const POINT& b);
bool operator==(const RECT& a, const RECT& b);
void PrintTo(const AnnPointD& point, std::ostream* out);
void PrintTo(const AnnRectD& rect, std::ostream* out);
void PrintTo(const POINT& point, std::ostream* out);
void PrintTo(const RECT& rect, std::ostream* out);

namespace zkann::test {

using Handles = std::vector<AnnHandle>;
using Points = std::vector<AnnPointD>;

// Destroys its object at the end, unless that is gone already. Converts to the handle.
class Owned {
 public:
  explicit Owned(AnnHandle handle = nullptr) : handle_(handle) {}

  operator AnnHandle() const { return handle_.get(); }

 private:
  struct Destroy {
    void operator()(AnnHandle handle) const { K_AnnDestroy(handle, ANN_FLAG_NO_NOTIFY); }
  };
  std::unique_ptr<AnnOpaqueHandle, Destroy> handle_;
};

Owned Create(AnnObjectType type);
Owned CreateContainer(const AnnRectD& rect = {0, 0, 400, 300}, HWND window = nullptr);
Owned CopyOf(AnnHandle object);

// Visible, in front of the container's children.
AnnHandle AddBox(AnnHandle container, AnnObjectType type, const AnnRectD& rect = {10, 20, 110, 70});
AnnHandle AddPoints(AnnHandle container, AnnObjectType type, const Points& points);

// What a plain getter gives: Get(K_AnnGetLineWidth, line). A failure fails the test.
template <typename T>
T Get(int(ZKANN_CALL* getter)(AnnHandle, T*), AnnHandle object) {
  T value{};
  EXPECT_EQ(getter(object, &value), ANN_SUCCESS);
  return value;
}

bool Exists(AnnHandle object);
Handles ChildrenOf(AnnHandle container);
AnnRectD RectOf(AnnHandle object);
RECT BoundsOf(AnnHandle object);
std::wstring TextOf(AnnHandle object);

// A container that fills a window, under an automation that is not active. Nothing has been received yet.
class PageTest : public ::testing::Test {
 protected:
  PageTest();
  ~PageTest() override;

  // Has the host cancel the event, before the change, for one object or for all.
  void Cancel(uint32_t event, AnnHandle object = nullptr);

  HostWindow host;
  Owned page = CreateContainer({0, 0, 400, 300}, host.get());
  Owned automation = Create(ANNOBJECT_AUTOMATION);
};

}  // namespace zkann::test
