// The system's file dialogs.
#include "ui/file_chooser.h"

#include <commdlg.h>

#include <algorithm>

#include "model/library.h"
#include "model/lifetime.h"

namespace zkann {
namespace {

std::wstring AnnConvertFilterString(std::wstring filter) {
  std::ranges::replace(filter, L'|', L'\0');
  return filter + L'\0';
}

}  // namespace

std::optional<std::wstring> ChooseFileToSave(HWND owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& suggestion) {
  const std::wstring patterns = AnnConvertFilterString(filter);
  wchar_t name[MAX_PATH];
  lstrcpynW(name, suggestion.c_str(), std::size(name));
  OPENFILENAMEW request{
      .lStructSize = sizeof request,
      .hwndOwner = owner,
      .hInstance = LibraryModule(),
      .lpstrFilter = patterns.c_str(),
      .lpstrFile = name,
      .nMaxFile = std::size(name),
      .lpstrTitle = title.c_str(),
      .Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_OVERWRITEPROMPT};
  const HostCall call;
  if (!GetSaveFileNameW(&request)) return std::nullopt;
  return name;
}

}  // namespace zkann
