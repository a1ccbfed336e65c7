// Rendering RTF into any device context: the screen, a bitmap, a printer or a metafile.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/kernel/gdi.h"

namespace zkann {

// Scales logical units by the zoom, with no extent of its own above 10,000, on top of whatever mapping and
// world transform the host has set, and puts all of the context back as it was.
class ZoomMapMode : Pinned {
 public:
  ZoomMapMode(HDC dc, double zoom);

  // From the units of the context as the host handed it over to the logical units of the zoom.
  RECT ToLogical(const RECT& device) const;

 private:
  SavedDC saved_;
  SIZE window_{};
  SIZE viewport_{};
};

// Lays the RTF out in `device` (units of the context as the host handed it over) at `zoom` times the
// context's own size, and draws as much as fits, from the first character on. Nothing is drawn outside
// `device`.
void AnnRenderRtf(HDC dc, std::string_view rtf, const RECT& device, double zoom);

// Prints the whole text of a Rich Edit control, page by page, one inch in from every edge of the page.
// False when the printer refuses the document.
bool AnnPrintRichEdit(HDC printer, HWND control);

}  // namespace zkann
