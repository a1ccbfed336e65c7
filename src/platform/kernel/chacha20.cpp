// The ChaCha20 key stream of RFC 8439.
#include "platform/kernel/chacha20.h"

#include <algorithm>
#include <bit>

namespace zkann {
namespace {

// Each block of sixteen words is mixed from a state of four constants, eight key words, a block
// counter and three nonce words. Next hands the words out one at a time and calls Refill when none
// are left, which is also how the first block comes about. The counter starts at 0, so the same
// key and nonce repeat the same stream.
constexpr size_t kKeyWord = 4;
constexpr size_t kCounterWord = 12;
constexpr size_t kNonceWord = 13;
constexpr int kDoubleRounds = 10;

void QuarterRound(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d) {
  d = std::rotl(d ^ (a += b), 16);
  b = std::rotl(b ^ (c += d), 12);
  d = std::rotl(d ^ (a += b), 8);
  b = std::rotl(b ^ (c += d), 7);
}

}  // namespace

// The first four words spell "expand 32-byte k".
ChaCha20::ChaCha20(const std::array<uint32_t, 8>& key, const std::array<uint32_t, 3>& nonce) noexcept
    : state_{0x61707865, 0x3320646E, 0x79622D32, 0x6B206574} {
  std::ranges::copy(key, state_.begin() + kKeyWord);
  std::ranges::copy(nonce, state_.begin() + kNonceWord);
}

void ChaCha20::Refill() noexcept {
  Block x = state_;
  for (int round = 0; round < kDoubleRounds; ++round) {
    for (size_t i = 0; i < 4; ++i) QuarterRound(x[i], x[4 + i], x[8 + i], x[12 + i]);
    // The second half of a double round mixes along diagonals, so that changes spread between the
    // columns.
    for (size_t i = 0; i < 4; ++i)
      QuarterRound(x[i], x[4 + (i + 1) % 4], x[8 + (i + 2) % 4], x[12 + (i + 3) % 4]);
  }
  // Adding the state from before the rounds keeps the mixing from being run backwards to the key.
  for (size_t i = 0; i < x.size(); ++i) block_[i] = x[i] + state_[i];
  ++state_[kCounterWord];
  used_ = 0;
}

}  // namespace zkann
