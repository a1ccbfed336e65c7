// The user-interface texts, and the menu permissions that go by the same numbers.
#pragma once

#include <optional>
#include <string>

#include "zkann/text_ids.h"

namespace zkann {

struct AnnObjectRecord;

// The item that permits an operation under ANN_FLAG_CHECK_MENU.
using MenuItem = std::optional<AnnTextId>;
inline constexpr MenuItem kNoMenuItem;

const wchar_t* BuiltInText(AnnTextId id);

// The automation's own text, else the library's. Never null; copy it before calling the host.
const wchar_t* AnnAutoText(const AnnObjectRecord* automation, AnnTextId id);

// A null text takes the automation's own text away; library-wide it is the empty text.
void AnnSetAutoText(AnnObjectRecord* automation, AnnTextId id, const wchar_t* text);

// Null when the item has no text or is not permitted for the object.
const wchar_t* AnnGetMenuItemText(const AnnObjectRecord& automation, const AnnObjectRecord& object,
                                  AnnTextId item);

bool AnnIsMenuItemEnabled(const AnnObjectRecord& object, AnnTextId item);

}  // namespace zkann
