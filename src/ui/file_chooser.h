// The system's file dialogs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zkann {

// The filter's descriptions and patterns are separated by "|". Each answers nothing when the user cancels,
// and any object may be gone afterwards.

std::optional<std::wstring> ChooseFileToOpen(HWND owner, const std::wstring& title,
                                             const std::wstring& filter,
                                             const std::wstring& suggestion = L"");

// Asks before it answers a file that exists, unless told not to. A name typed without an extension gets the
// default one, when there is one.
std::optional<std::wstring> ChooseFileToSave(HWND owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& suggestion,
                                             bool askBeforeReplacing = true,
                                             const std::wstring& defaultExtension = L"");

}  // namespace zkann
