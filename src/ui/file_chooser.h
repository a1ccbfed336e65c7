// The system's file dialogs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zkann {

// The filter's descriptions and patterns are separated by "|". Asks before it answers a file that exists;
// nothing when the user cancels. Any object may be gone afterwards.
std::optional<std::wstring> ChooseFileToSave(HWND owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& suggestion);

}  // namespace zkann
