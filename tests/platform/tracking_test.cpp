// The tracker, which every other test relies on to find leaks and memory faults.
#include "platform/kernel/tracking.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/failure_sweep.h"
#include "support/leak_check.h"
#include "support/tested_module.h"
#include "zkann/base.h"

namespace zkann::test {
namespace {

using testing::HasSubstr;

TEST(Tracking, ReportsMemoryAndObjectsUntilTheyAreFreed) {
  const LeakCheck leaks;
  {
    const auto memory = std::make_unique<char[]>(37);
    [[maybe_unused]] const int line = __LINE__ + 1;
    KernelTrackAdd(TrackedKind::Brush, memory.get());
    KernelTrackAdd(TrackedKind::Pen, nullptr);

    const std::string report = leaks.Report();
    EXPECT_THAT(report, HasSubstr("1 block(s) of memory and 1 Windows object(s)"));
#ifdef ZKANN_CHECKED
    EXPECT_THAT(report, HasSubstr("37 bytes"));
    EXPECT_THAT(report, HasSubstr("tracking_test.cpp:" + std::to_string(line)));
#endif
    KernelTrackRemove(TrackedKind::Brush, memory.get());
  }
  EXPECT_EQ(leaks.Report(), "");
}

TEST(Tracking, APoolKeepsFreedBlocksOfItsSizeAsFreedAndGivesThemBack) {
  // Pools stay listed until the module unloads.
  static constinit RecycledBlocks pool{64, 1};
  const LeakCheck leaks;
  void* first = pool.Allocate(64);
  void* second = pool.Allocate(64);
  void* other = pool.Allocate(32);
  pool.Free(first, 64);
  pool.Free(second, 64);
  pool.Free(other, 32);
  EXPECT_EQ(leaks.Report(), "");
  void* again = pool.Allocate(64);
#ifndef ZKANN_CHECKED
  EXPECT_EQ(again, second);
  EXPECT_EQ(pool.Chunks(), 1u);
#endif
  EXPECT_THAT(leaks.Report(), HasSubstr("1 block(s)"));
  pool.Free(again, 64);
  RecycledBlocks::ReleaseAll();
  EXPECT_EQ(leaks.Report(), "");
  EXPECT_EQ(pool.Chunks(), 0u);
}

// Blocks as large as records, enough of them to fill many chunks, freed in an order unlike the one they came
// in, as the objects of an edited page are.
TEST(Tracking, APoolGivesEachBlockOnceAndReturnsWhollyFreeChunksBeyondThoseItKeeps) {
  constexpr size_t kSize = 432;
  constexpr size_t kKept = 2;
  constexpr size_t kBlocks = 3'000;
  static constinit RecycledBlocks pool{kSize, kKept};
  std::vector<void*> blocks(kBlocks);
  std::vector<size_t> order;
  order.reserve(kBlocks);
  const LeakCheck leaks;
  const auto fill = [](void* block, size_t i) { std::memset(block, static_cast<int>(i % 251), kSize); };
  const auto holds = [](const void* block, size_t i) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + kSize, [&](unsigned char byte) { return byte == i % 251; });
  };

  for (size_t i = 0; i < kBlocks; ++i) fill(blocks[i] = pool.Allocate(kSize), i);
  // Every other block, then the rest backwards, each half freed and taken again: chunks empty in part.
  for (size_t i = 0; i < kBlocks; i += 2) order.push_back(i);
  for (size_t i = kBlocks - 1; i < kBlocks; i -= 2) order.push_back(i);
  for (const size_t start : {size_t{0}, kBlocks / 2}) {
    for (size_t i = start; i < start + kBlocks / 2; ++i) {
      ASSERT_TRUE(holds(blocks[order[i]], order[i])) << "block " << order[i] << " was written by another";
      pool.Free(blocks[order[i]], kSize);
    }
    for (size_t i = start; i < start + kBlocks / 2; ++i)
      fill(blocks[order[i]] = pool.Allocate(kSize), order[i]);
  }
  for (size_t i = 0; i < kBlocks; ++i)
    ASSERT_TRUE(holds(blocks[i], i)) << "block " << i << " was written by another";
#ifndef ZKANN_CHECKED
  const size_t inUse = pool.Chunks();
  EXPECT_LT(inUse * RecycledBlocks::kChunkBytes, kBlocks * kSize * 3 / 2)
      << "freed blocks were not taken back";
#endif
  EXPECT_THAT(leaks.Report(), HasSubstr(std::to_string(kBlocks) + " block(s)"));

  for (size_t i = kBlocks; i-- > 0;) pool.Free(blocks[(i * 7) % kBlocks], kSize);
  EXPECT_EQ(leaks.Report(), "");
#ifndef ZKANN_CHECKED
  EXPECT_EQ(pool.Chunks(), kKept);
#endif
  RecycledBlocks::ReleaseAll();
  EXPECT_EQ(pool.Chunks(), 0u);
}

TEST(Tracking, RefusesASizeThatCannotBeHad) {
  volatile size_t size = SIZE_MAX - 8;
  EXPECT_THROW(operator delete(operator new(size)), std::bad_alloc);
}

#ifdef ZKANN_CHECKED

TEST(Tracking, SweepsFailEachStepOnce) {
  std::string outcomes;
  const auto note = [&](int status, bool failed) {
    outcomes += std::to_string(status) + (failed ? "! " : " ");
  };
  SweepAllocations(
      [] {
        const std::unique_ptr<int> first(new (std::nothrow) int);
        const std::unique_ptr<int[]> second(new (std::nothrow) int[2]);
        return (first ? 10 : 0) + (second ? 1 : 0);
      },
      note);
  SweepWrites([] { return KernelShouldFailWrite() ? ANN_ERR_FILE_WRITE : ANN_SUCCESS; }, note);
  EXPECT_EQ(outcomes, "1! 10! 11 -5! 1 ");
}

void Misuse(const std::string& fault) {
  char* volatile bytes = new char[10];
  if (fault == "write past the end") bytes[10] = 0;
  if (fault == "write before the start") bytes[-1] = 0;
  delete[] bytes;
  if (fault == "write after free") bytes[9] = 0;
  if (fault == "freed twice") delete[] bytes;
  Tracking().VerifyMemory();
}

// Death tests keep memory of their own, which would count as a leak in this program.
class TrackingDeathTest : public testing::Test {
  void TearDown() override { Tracking().LiveBlocks = blocksBefore_; }

  const intptr_t blocksBefore_ = Tracking().LiveBlocks;
};

TEST_F(TrackingDeathTest, EndsTheProgramOnAMemoryFault) {
  for (const char* fault :
       {"write past the end", "write before the start", "write after free", "freed twice"}) {
    EXPECT_DEATH(Misuse(fault), fault);
  }
}

#endif

}  // namespace
}  // namespace zkann::test
