// Drives the library's failure countdowns.
#include "support/failure_sweep.h"

#include <gtest/gtest.h>

#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Runs an operation with the countdown at 1, then 2 and so on, until a run ends before the
// countdown does or the test has failed. RunFailingAt arms the countdown and disarms it again
// before the check. An operation with three allocations, each of which ends it when it fails, runs
// four times and gives 3.
bool RunFailingAt(uint32_t n, FailureCountdown& countdown, const SweptOperation& operation,
                  const SweepCheck& check) {
  SCOPED_TRACE("with number " + std::to_string(n) + " failing");
  countdown = n;
  const int status = operation();
  // Reads and disarms in one step, so that nothing fails inside the check. Zero means that the
  // countdown ran out during the operation.
  const bool failed = countdown.exchange(0) == 0;
  check(status, failed);
  return failed;
}

uint32_t Sweep(FailureCountdown& countdown, const SweptOperation& operation, const SweepCheck& check) {
  uint32_t n = 1;
  while (RunFailingAt(n, countdown, operation, check) && !testing::Test::HasFailure()) ++n;
#ifdef ZKANN_CHECKED
  EXPECT_TRUE(n > 1 || testing::Test::HasFailure())
      << "The operation does nothing that could be made to fail.";
#endif
  return n - 1;
}

}  // namespace

uint32_t SweepAllocations(const SweptOperation& operation, const SweepCheck& check) {
  return Sweep(Tracking().AllocationCountdown, operation, check);
}

uint32_t SweepWrites(const SweptOperation& operation, const SweepCheck& check) {
  return Sweep(Tracking().WriteCountdown, operation, check);
}

}  // namespace zkann::test
