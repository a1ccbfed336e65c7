// A pointer to a block that copies share, with the count of its sharers kept in the block itself.
#pragma once

#include <atomic>
#include <utility>

namespace zkann {

// `Block` has an atomic `Count`, 1 when made, and a static `Free` that gives the block back. One pointer
// wide, since a record holds several; the count is atomic although the library's calls come one at a time, so
// that a copy freed elsewhere never has to be thought of.
template <typename Block>
class SharedBlock {
 public:
  SharedBlock() = default;
  explicit SharedBlock(Block* block) noexcept : block_(block) {}
  SharedBlock(const SharedBlock& other) noexcept : block_(other.block_) {
    if (block_) block_->Count.fetch_add(1, std::memory_order_relaxed);
  }
  SharedBlock(SharedBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedBlock& operator=(SharedBlock other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedBlock() { reset(); }

  Block* get() const { return block_; }
  bool IsShared() const { return block_ && block_->Count.load(std::memory_order_acquire) != 1; }
  void reset() noexcept {
    if (block_ && block_->Count.fetch_sub(1, std::memory_order_acq_rel) == 1) Block::Free(block_);
    block_ = nullptr;
  }

 private:
  Block* block_ = nullptr;
};

}  // namespace zkann
