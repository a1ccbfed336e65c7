// Hides lock keys, user names and a locked redaction's pixels from a casual look. It is no encryption.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "model/object.h"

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

// A locked redaction would otherwise give away what it covers to anyone who opens the file.
inline bool AnnHasScrambledRows(const AnnObjectRecord& object) {
  return object.Type == ANNOBJECT_REDACT && object.IsLocked();
}

// Each row by itself, the chain starting afresh, so that rows can be read one at a time.
inline void AnnScrambleRows(Bitmap& bitmap) {
  for (int row = 0; row < bitmap.Height(); ++row) AnnScrambleBytes(bitmap.MutableRow(row));
}

inline void AnnUnscrambleRows(Bitmap& bitmap) {
  for (int row = 0; row < bitmap.Height(); ++row) AnnUnscrambleBytes(bitmap.MutableRow(row));
}

}  // namespace zkann
