// Dialog templates whose dialog units grow with a dialog font that needs more room than the template's own.
#pragma once

#include <windows.h>

#include <vector>

namespace zkann {

// A copy of the library's template, its font's size raised so that text in `font` fits where the template's
// font would; empty when the template needs no more room, or cannot be read, and is to be used as it is.
std::vector<DWORD> AnnFittedDialogTemplate(int templateId, HFONT font);

}  // namespace zkann
