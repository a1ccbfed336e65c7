// Everything that exists only for old versions of Windows.
#pragma once

#include <windows.h>

#include "platform/kernel/gdi.h"

namespace zkann {

// NT 4 and older, which cannot blend.
bool AnnIsOldNT() noexcept;
// Windows 95, 98 and Me, whose enhanced metafiles are unreliable.
bool AnnIsWin9x() noexcept;

// Loads a library by its plain name or, failing that, from the folder of `neighbour`. Empty when neither
// works.
Module AnnLoadLibraryNearModule(HMODULE neighbour, const wchar_t* fileName);

// Before version 4, dialogs get their three-dimensional look from a library. Later versions load nothing.
class Ctl3dRegistration : Pinned {
 public:
  explicit Ctl3dRegistration(HINSTANCE instance);
  ~Ctl3dRegistration();

  // For WM_INITDIALOG.
  void SubclassDialog(HWND dialog) const noexcept;

 private:
  HINSTANCE instance_;
  Module library_;
};

}  // namespace zkann
