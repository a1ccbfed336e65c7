// Items run from the high bit of each byte to the low bit.
#include "model/menu_bits.h"

#include <algorithm>

namespace zkann {
namespace {

uint8_t BitOf(uint32_t item) { return static_cast<uint8_t>(0x80 >> item % 8); }

bool ReadBit(const uint8_t* bits, uint32_t item) { return (bits[item / 8] & BitOf(item)) != 0; }

void WriteBit(uint8_t* bits, uint32_t item, bool value) {
  bits[item / 8] = static_cast<uint8_t>(value ? bits[item / 8] | BitOf(item) : bits[item / 8] & ~BitOf(item));
}

}  // namespace

uint32_t AnnMenuBits::Get(AnnTextId item) const {
  if (!ReadBit(MenuFlags.data(), item)) return ANN_MENU_STATE_NOT_SET;
  return ReadBit(MenuState.data(), item) ? ANN_MENU_STATE_ENABLED : ANN_MENU_STATE_DISABLED;
}

void AnnMenuBits::Set(AnnTextId item, uint32_t state) {
  WriteBit(MenuFlags.data(), item, state != ANN_MENU_STATE_NOT_SET);
  if (state != ANN_MENU_STATE_NOT_SET) WriteBit(MenuState.data(), item, state == ANN_MENU_STATE_ENABLED);
}

void AnnMenuBitsCopy(uint8_t* to, const uint8_t* from, uint32_t count) {
  for (uint32_t item = 0; item < std::min(count, ANN_MENU_ITEM_COUNT); ++item) {
    WriteBit(to, item, ReadBit(from, item));
  }
}

}  // namespace zkann
