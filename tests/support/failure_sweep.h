// Makes each allocation, or each write to a file, of an operation fail in turn.
#pragma once

#include <cstdint>
#include <functional>

namespace zkann::test {

// Runs `operation` with its first allocation failing, then its second, and so on until a run needs no more.
// After each run, with failures off, `check` gets its status and whether something was made to fail: it looks
// at the state, and undoes what the next run must not find. Only the checked build can fail on request; the
// others run the operation once. Both give the number of runs in which something failed.
//
//   SweepAllocations([&] { return K_AnnCopy(original, &copy); },
//                    [&](int status, bool failed) { EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : 1); });
using SweptOperation = std::function<int()>;
using SweepCheck = std::function<void(int status, bool failed)>;
uint32_t SweepAllocations(const SweptOperation& operation, const SweepCheck& check);
uint32_t SweepWrites(const SweptOperation& operation, const SweepCheck& check);

}  // namespace zkann::test
