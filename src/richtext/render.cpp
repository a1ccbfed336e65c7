// The control renders where it can; where it draws nothing, the text services draw the same text in the same
// rectangle, and into a metafile their records are replayed in a form that plays as it was drawn.
#include "richtext/render.h"

#include <richedit.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/pixels.h"
#include "richtext/rich_edit.h"
#include "richtext/text_services.h"

namespace zkann {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kMaxExtent = 10000;
constexpr int kHundredthsPerMillimetre = 100;  // The unit of a metafile's frame.
constexpr UINT kUtf16CodePage = 1200;
constexpr wchar_t kDocumentName[] = L"(Untitled)";

struct DeviceSize {
  explicit DeviceSize(HDC dc)
      : Width(GetDeviceCaps(dc, HORZRES)),
        Height(GetDeviceCaps(dc, VERTRES)),
        DpiX(GetDeviceCaps(dc, LOGPIXELSX)),
        DpiY(GetDeviceCaps(dc, LOGPIXELSY)) {}

  // Whole inches, as the control's page is measured.
  RECT PageTwips() const {
    return {0, 0, DpiX > 0 ? Width / DpiX * kTwipsPerInch : 0, DpiY > 0 ? Height / DpiY * kTwipsPerInch : 0};
  }

  int Width, Height, DpiX, DpiY;
};

// Coordinates from a file can be anything, so the product is taken in doubles and saturates.
LONG ToTwips(LONG pixels, int dpi, double zoom) {
  return Truncate(static_cast<double>(pixels) * kTwipsPerInch / (dpi * zoom));
}

// Both as close to the same ratio as 32 bits hold.
std::pair<LONG, LONG> Ratio(int64_t numerator, int64_t denominator) {
  if (const int64_t common = std::gcd(numerator, denominator)) numerator /= common, denominator /= common;
  while (std::max(std::abs(numerator), std::abs(denominator)) > INT32_MAX) numerator /= 2, denominator /= 2;
  return {static_cast<LONG>(numerator), static_cast<LONG>(denominator)};
}

// A host's own scale stays under the zoom's, so that the text lands where the host's units put its rectangle.
// A Windows metafile, which cannot be asked for its mapping, takes the zoom alone.
void ZoomMapping(HDC dc, LONG window, LONG viewport) {
  SIZE hostWindow{}, hostViewport{};
  POINT hostOrigin{};
  const bool known = GetWindowExtEx(dc, &hostWindow) && GetViewportExtEx(dc, &hostViewport) &&
                     GetWindowOrgEx(dc, &hostOrigin);
  SetMapMode(dc, MM_ANISOTROPIC);
  if (!known) {
    SetWindowExtEx(dc, window, window, nullptr);
    SetViewportExtEx(dc, viewport, viewport, nullptr);
    return;
  }
  const auto [windowX, viewportX] =
      Ratio(int64_t{hostWindow.cx} * window, int64_t{hostViewport.cx} * viewport);
  const auto [windowY, viewportY] =
      Ratio(int64_t{hostWindow.cy} * window, int64_t{hostViewport.cy} * viewport);
  SetWindowExtEx(dc, windowX, windowY, nullptr);
  SetViewportExtEx(dc, viewportX, viewportY, nullptr);
  // The host's window origin, in the units of the zoom.
  if (hostOrigin.x != 0 || hostOrigin.y != 0) {
    const auto zoomed = [&](LONG at) { return AnnRound(static_cast<double>(at) * window / viewport); };
    SetWindowOrgEx(dc, zoomed(hostOrigin.x), zoomed(hostOrigin.y), nullptr);
  }
}

// Under a world transform the mapping comes after it, so the zoom goes before it.
void ZoomWorld(HDC dc, LONG window, LONG viewport) {
  const auto scale = static_cast<FLOAT>(static_cast<double>(viewport) / window);
  const XFORM zoom{.eM11 = scale, .eM12 = 0, .eM21 = 0, .eM22 = scale, .eDx = 0, .eDy = 0};
  ModifyWorldTransform(dc, &zoom, MWT_LEFTMULTIPLY);
}

// Answers the first character that did not fit; 0 when the control drew nothing.
LRESULT FormatRange(HWND control, FORMATRANGE& range) {
  const LRESULT next = SendMessageW(control, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  SendMessageW(control, EM_FORMATRANGE, FALSE, 0);
  return next;
}

LRESULT RenderWithControl(HDC dc, const RECT& device, double zoom) {
  const DeviceSize size{dc};
  FORMATRANGE range{dc, dc, {}, size.PageTwips(), {0, -1}};
  range.rc = {ToTwips(device.left, size.DpiX, zoom), ToTwips(device.top, size.DpiY, zoom),
              ToTwips(device.right, size.DpiX, zoom), ToTwips(device.bottom, size.DpiY, zoom)};
  const ZoomMapMode zoomed{dc, zoom};
  return FormatRange(AnnHiddenRichEdit(), range);
}

// The text services record glyphs with pairs of advances but write only half of the pairs, so the text plays
// scattered. Recorded again with the font's own advances, it plays where the text services put it.
std::vector<DWORD> WithOwnAdvances(HDC dc, const ENHMETARECORD* record) {
  const auto& text = *reinterpret_cast<const EMREXTTEXTOUTW*>(record);
  const size_t count = text.emrtext.nChars, stringAt = text.emrtext.offString;
  if (stringAt % sizeof(DWORD) != 0 || stringAt + count * sizeof(WCHAR) > record->nSize) return {};
  const size_t dxAt = (stringAt + count * sizeof(WCHAR) + sizeof(DWORD) - 1) / sizeof(DWORD);
  std::vector<DWORD> copy(dxAt + count);
  std::memcpy(copy.data(), record, stringAt + count * sizeof(WCHAR));
  auto& changed = *reinterpret_cast<EMREXTTEXTOUTW*>(copy.data());
  changed.emr.nSize = static_cast<DWORD>(copy.size() * sizeof(DWORD));
  changed.emrtext.fOptions &= ~static_cast<DWORD>(ETO_PDY);
  changed.emrtext.offDx = static_cast<DWORD>(dxAt * sizeof(DWORD));
  std::vector<WORD> glyphs(count);
  std::memcpy(glyphs.data(), reinterpret_cast<const BYTE*>(record) + stringAt, count * sizeof(WCHAR));
  std::vector<INT> ends(count);
  SIZE extent{};
  const bool measured =
      (text.emrtext.fOptions & ETO_GLYPH_INDEX)
          ? GetTextExtentExPointI(dc, glyphs.data(), static_cast<int>(count), 0, nullptr, ends.data(),
                                  &extent)
          : GetTextExtentExPointW(dc, reinterpret_cast<LPCWSTR>(glyphs.data()), static_cast<int>(count), 0,
                                  nullptr, ends.data(), &extent);
  if (!measured) return {};
  for (size_t i = 0; i < count; ++i) copy[dxAt + i] = static_cast<DWORD>(ends[i] - (i > 0 ? ends[i - 1] : 0));
  return copy;
}

// An exception must not unwind the player, which would then never free the objects of its handle table: a
// lack of memory stops the replay, and is thrown again once the player has returned.
int CALLBACK Replay(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles,
                    LPARAM outOfMemory) {
  const bool scattered = record->iType == EMR_EXTTEXTOUTW &&
                         (reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext.fOptions & ETO_PDY);
  std::vector<DWORD> mended;
  try {
    if (scattered) mended = WithOwnAdvances(dc, record);
  } catch (const std::bad_alloc&) {
    *reinterpret_cast<bool*>(outOfMemory) = true;
    return 0;
  }
  if (scattered && mended.empty()) return 1;
  PlayEnhMetaFileRecord(dc, table, scattered ? reinterpret_cast<const ENHMETARECORD*>(mended.data()) : record,
                        handles);
  return 1;
}

void DrawWithTextServices(HDC dc, std::string_view rtf, const RECT& device, double zoom) {
  const SavedDC saved{dc};
  IntersectClipRect(dc, device.left, device.top, device.right, device.bottom);
  const ZoomMapMode zoomed{dc, zoom};
  AnnTextServicesDraw(dc, rtf, zoomed.ToLogical(device));
}

// Recorded aside at the screen's resolution, with a frame that maps its units one to one onto the target's.
void ReplayTextServices(HDC dc, std::string_view rtf, const RECT& device, double zoom) {
  const ScreenDC screen;
  const RECT extent{0, 0, device.right + 1, device.bottom + 1};
  const int perPixelX = GetDeviceCaps(screen.get(), HORZSIZE) * kHundredthsPerMillimetre,
            pixelsX = GetDeviceCaps(screen.get(), HORZRES);
  const int perPixelY = GetDeviceCaps(screen.get(), VERTSIZE) * kHundredthsPerMillimetre,
            pixelsY = GetDeviceCaps(screen.get(), VERTRES);
  if (extent.right <= 0 || extent.bottom <= 0 || pixelsX <= 0 || pixelsY <= 0) return;
  const RECT frame{0, 0, MulDiv(extent.right, perPixelX, pixelsX), MulDiv(extent.bottom, perPixelY, pixelsY)};
  const HDC recorder = CreateEnhMetaFileW(screen.get(), nullptr, &frame, nullptr);
  if (!recorder) return;
  try {
    DrawWithTextServices(recorder, rtf, device, zoom);
  } catch (const std::bad_alloc&) {
    const EnhMetafile dropped{CloseEnhMetaFile(recorder)};
    throw;
  }
  const EnhMetafile recorded{CloseEnhMetaFile(recorder)};
  const SavedDC saved{dc};
  IntersectClipRect(dc, device.left, device.top, device.right, device.bottom);
  bool outOfMemory = false;
  if (recorded) EnumEnhMetaFile(dc, recorded.get(), Replay, &outOfMemory, &extent);
  if (outOfMemory) throw std::bad_alloc{};
}

// The part of the text that starts `skip` logical units down, in the page's body.
void DrawPageWithTextServices(HDC dc, std::string_view rtf, const RECT& body, LONG skip, LONG height) {
  const SavedDC saved{dc};
  IntersectClipRect(dc, body.left, body.top, body.right, body.bottom);
  AnnTextServicesDraw(dc, rtf, {body.left, body.top - skip, body.right, body.top - skip + height});
}

void PrintWithTextServices(HDC printer, HWND control, const RECT& body) {
  const std::string rtf = AnnRichEditStreamOut(control, kStreamRtf).value_or(std::string{});
  const LONG pageHeight = body.bottom - body.top;
  const LONG height = AnnTextServicesHeight(printer, rtf, body.right - body.left);
  const LONG pages = pageHeight > 0 && height > pageHeight ? (height + pageHeight - 1) / pageHeight : 1;
  for (LONG page = 0; page < pages; ++page) {
    StartPage(printer);
    if (height > 0) DrawPageWithTextServices(printer, rtf, body, page * pageHeight, height);
    EndPage(printer);
  }
}

void PrintWithControl(HDC printer, HWND control, FORMATRANGE& range, LONG total) {
  for (;;) {
    StartPage(printer);
    const auto next =
        static_cast<LONG>(SendMessageW(control, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
    EndPage(printer);
    if (next >= total || next <= range.chrg.cpMin) break;
    range.chrg = {next, -1};
  }
  SendMessageW(control, EM_FORMATRANGE, FALSE, 0);
}

}  // namespace

ZoomMapMode::ZoomMapMode(HDC dc, double zoom) : saved_{dc} {
  const bool shrinks = zoom <= 1.0;
  const LONG window = shrinks ? kMaxExtent : static_cast<LONG>(std::trunc(kMaxExtent / zoom));
  const LONG viewport = shrinks ? static_cast<LONG>(std::trunc(kMaxExtent * zoom)) : kMaxExtent;
  window_ = {window, window};
  viewport_ = {viewport, viewport};
  if (GetGraphicsMode(dc) == GM_ADVANCED) {
    ZoomWorld(dc, window, viewport);
  } else {
    ZoomMapping(dc, window, viewport);
  }
}

RECT ZoomMapMode::ToLogical(const RECT& device) const {
  const auto scale = [](LONG value, LONG window, LONG viewport) {
    return viewport != 0 ? static_cast<LONG>(static_cast<long long>(value) * window / viewport) : 0;
  };
  return {scale(device.left, window_.cx, viewport_.cx), scale(device.top, window_.cy, viewport_.cy),
          scale(device.right, window_.cx, viewport_.cx), scale(device.bottom, window_.cy, viewport_.cy)};
}

void AnnRenderRtf(HDC dc, std::string_view rtf, const RECT& device, double zoom) {
  const DeviceSize size{dc};
  if (!(zoom > 0) || size.DpiX <= 0 || size.DpiY <= 0 || !AnnLoadHiddenRtf(rtf)) return;
  if (RenderWithControl(dc, device, zoom) > 0) return;
  IsMetafileContext(dc) ? ReplayTextServices(dc, rtf, device, zoom)
                        : DrawWithTextServices(dc, rtf, device, zoom);
}

bool AnnPrintRichEdit(HDC printer, HWND control) {
  const DeviceSize size{printer};
  SetMapMode(printer, MM_TEXT);
  const RECT page = size.PageTwips();
  FORMATRANGE range{printer,
                    printer,
                    {kTwipsPerInch, kTwipsPerInch, page.right - kTwipsPerInch, page.bottom - kTwipsPerInch},
                    page,
                    {0, -1}};
  const DOCINFOW document{sizeof(DOCINFOW), kDocumentName, nullptr, nullptr, 0};
  if (StartDocW(printer, &document) <= 0) return false;
  GETTEXTLENGTHEX precise{GTL_PRECISE, kUtf16CodePage};
  const auto total =
      static_cast<LONG>(SendMessageW(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&precise), 0));
  const bool rendersItself =
      total == 0 || SendMessageW(control, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range)) > 0;
  if (rendersItself) {
    PrintWithControl(printer, control, range, total);
  } else {
    SendMessageW(control, EM_FORMATRANGE, FALSE, 0);
    const RECT body{size.DpiX, size.DpiY, (page.right - kTwipsPerInch) * size.DpiX / kTwipsPerInch,
                    (page.bottom - kTwipsPerInch) * size.DpiY / kTwipsPerInch};
    PrintWithTextServices(printer, control, body);
  }
  EndDoc(printer);
  return true;
}

}  // namespace zkann
