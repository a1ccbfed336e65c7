// The ChaCha20 key stream of RFC 8439.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zkann {

class ChaCha20 {
 public:
  ChaCha20(const std::array<uint32_t, 8>& key, const std::array<uint32_t, 3>& nonce) noexcept;

  // The next four bytes of the stream, from block 0 on.
  uint32_t Next() noexcept {
    if (used_ == block_.size()) Refill();
    return block_[used_++];
  }

 private:
  using Block = std::array<uint32_t, 16>;

  void Refill() noexcept;

  Block state_;
  Block block_{};
  size_t used_ = block_.size();
};

}  // namespace zkann
