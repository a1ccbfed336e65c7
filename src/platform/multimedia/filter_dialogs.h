// The dialogs in which devices and compressors offer their own settings.
#pragma once

#include <optional>

#include "platform/multimedia/direct_show.h"

namespace zkann {

// Of a filter or a pin, which may be empty.
bool HasSettingsDialog(const ComPtr<IUnknown>& object);
void ShowSettingsDialog(const ComPtr<IUnknown>& object, HWND owner);

// Offers the uncompressed formats. Nothing when the user cancels.
std::optional<WAVEFORMATEX> ChooseWaveFormat(HWND owner, const WAVEFORMATEX* current);

}  // namespace zkann
