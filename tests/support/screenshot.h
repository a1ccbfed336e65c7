// Pictures of windows, for looking at what a dialog shows.
#pragma once

#include <windows.h>

#include <string>

namespace zkann::test {

// Saves the window as the screen shows it, frame and all, as a PNG file in the working folder.
void SaveWindowPicture(HWND window, const std::wstring& fileName);

}  // namespace zkann::test
