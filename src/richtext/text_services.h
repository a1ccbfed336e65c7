// Rich Edit's windowless text services, for the devices into which the control itself does not render.
#pragma once

#include <windows.h>

#include <string_view>

namespace zkann {

// Draws the RTF laid out in `bounds`, in the context's logical units, with a transparent background. False
// when the text services are missing or refuse the RTF.
bool AnnTextServicesDraw(HDC dc, std::string_view rtf, const RECT& bounds);

// The height that the RTF takes when laid out `width` logical units wide; 0 when it cannot be had.
LONG AnnTextServicesHeight(HDC dc, std::string_view rtf, LONG width);

}  // namespace zkann
