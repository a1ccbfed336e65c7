// Hides lock keys, user names and a locked redaction's pixels from a casual look. It is no encryption.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace zkann {

// Part of every stored format: files written with another seed would not unlock.
inline constexpr uint8_t kScrambleSeed = 0x5A;

inline void AnnScrambleBytes(std::span<uint8_t> bytes) {
  uint8_t chain = kScrambleSeed;
  for (uint8_t& byte : bytes) chain = byte ^= chain;
}

inline void AnnUnscrambleBytes(std::span<uint8_t> bytes) {
  uint8_t chain = kScrambleSeed;
  for (uint8_t& byte : bytes) byte ^= std::exchange(chain, byte);
}

}  // namespace zkann
