// Runs every test on a freshly started library, and fails those that leave anything behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "support/crash_report.h"
#include "support/leak_check.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// What a test put there belongs to Windows until the next owner empties it, and would count as left behind.
void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

class FreshLibrary : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    RestartWatchdog();
    StopLibrary();
    leaks_.emplace();
    StartLibrary();
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    Tracking().AllocationCountdown = 0;
    Tracking().WriteCountdown = 0;
    StopLibrary();
    EmptyTheClipboard();
    if (Tracking().VerifyMemory) Tracking().VerifyMemory();
    // A test that stopped early had no chance to clean up.
    if (test.result()->Passed()) {
      const std::string report = leaks_->Report();
      if (!report.empty()) ADD_FAILURE_AT(test.file(), test.line()) << report;
    }
    StartLibrary();
  }

  std::optional<LeakCheck> leaks_;
};

// GoogleTest keeps the memory of its trace stack. Where it shares the tracked allocator, growing that stack
// during a test would look like a leak.
void GrowTraceStack(int depth) {
  SCOPED_TRACE("");
  if (depth > 1) GrowTraceStack(depth - 1);
}

}  // namespace
}  // namespace zkann::test

int main(int argc, char** argv) {
  using namespace zkann::test;
  InstallCrashReports();
  testing::InitGoogleMock(&argc, argv);
  GrowTraceStack(16);
  MakeWhatWindowsKeeps();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshLibrary);
  return RUN_ALL_TESTS();
}
