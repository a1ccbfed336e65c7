// One enabled, disabled or undecided state for each menu item, in the layout that hosts and files use.
#pragma once

#include <array>
#include <cstdint>

#include "zkann/text_ids.h"

namespace zkann {

using MenuBitSet = std::array<uint8_t, ANN_MENU_ITEM_COUNT / 8>;

struct AnnMenuBits {
  // An ANN_MENU_STATE_ value.
  uint32_t Get(AnnTextId item) const;
  void Set(AnnTextId item, uint32_t state);

  bool operator==(const AnnMenuBits&) const = default;

  MenuBitSet MenuState{};  // Enabled?
  MenuBitSet MenuFlags{};  // Decided here?
};

// Copies the bits of the first `count` items and leaves the others.
void AnnMenuBitsCopy(uint8_t* to, const uint8_t* from, uint32_t count);

}  // namespace zkann
