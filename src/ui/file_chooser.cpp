// The system's file dialogs.
#include "ui/file_chooser.h"

#include <commdlg.h>

#include <algorithm>

#include "model/library.h"
#include "model/lifetime.h"

namespace zkann {
namespace {

// A full path, with room for the default extension that the dialog may append to it.
constexpr size_t kExtensionRoom = 4;
// Shows the system's open and save dialogs through one shared function, Choose, which takes the
// system call to make as a parameter. The two public functions differ in that call, in their flags
// and in the default extension. One buffer of this size carries the suggestion in and the chosen
// path out.
constexpr size_t kNameCapacity = MAX_PATH + kExtensionRoom;

std::wstring AnnConvertFilterString(std::wstring filter) {
  // The system wants null-separated strings with an empty one at the end. "Text|*.txt" becomes
  // "Text", null, "*.txt", null, and the string's own terminator closes the list.
  std::ranges::replace(filter, L'|', L'\0');
  return filter + L'\0';
}

// An empty title or filter leaves the system's own.
std::optional<std::wstring> Choose(BOOL(APIENTRY* chooser)(OPENFILENAMEW*), HWND owner,
                                   const std::wstring& title, const std::wstring& filter,
                                   const std::wstring& suggestion, DWORD flags,
                                   const std::wstring& defaultExtension = L"") {
  const std::wstring patterns = AnnConvertFilterString(filter);
  wchar_t name[kNameCapacity];
  // Cuts a suggestion that is too long and still terminates it.
  lstrcpynW(name, suggestion.c_str(), std::size(name));
  // The request only points to these strings and the buffer, so they must stay alive until the
  // chooser returns.
  OPENFILENAMEW request{.lStructSize = sizeof request,
                        .hwndOwner = owner,
                        .hInstance = LibraryModule(),
                        .lpstrFilter = filter.empty() ? nullptr : patterns.c_str(),
                        .lpstrFile = name,
                        .nMaxFile = std::size(name),
                        .lpstrTitle = title.empty() ? nullptr : title.c_str(),
                        .Flags = flags,
                        .lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str()};
  const HostCall call;
  // The system also answers FALSE on an error, for instance a path too long for the buffer, so
  // callers cannot tell that from a cancel.
  if (!chooser(&request)) return std::nullopt;
  return name;
}

}  // namespace

std::optional<std::wstring> ChooseFileToOpen(HWND owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& suggestion) {
  return Choose(GetOpenFileNameW, owner, title, filter, suggestion,
                OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
}

std::optional<std::wstring> ChooseFileToSave(HWND owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& suggestion,
                                             bool askBeforeReplacing, const std::wstring& defaultExtension) {
  return Choose(GetSaveFileNameW, owner, title, filter, suggestion,
                OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN |
                    (askBeforeReplacing ? OFN_OVERWRITEPROMPT : 0),
                defaultExtension);
}

}  // namespace zkann
