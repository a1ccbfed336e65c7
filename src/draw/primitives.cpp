// Small pieces of drawing that do not depend on the selected pen and brush.
#include "draw/primitives.h"

#include <array>

#include "draw/paint_session.h"
#include "geometry/pixels.h"
#include "platform/display/bitmap_paint.h"

namespace zkann {
namespace {

// "Pattern AND destination", for which Windows has no name.
constexpr DWORD kPatternAnd = 0xA000C9;

// Puts back what it changes one by one, which costs a small part of saving the whole context; and selects
// through the session, which then still knows what is selected.
void FillChecker(HDC dc, std::span<const RECT> rects, PaintSession& session) {
  const HBRUSH checker = session.CheckerBrush();
  const COLORREF back = SetBkColor(dc, kBlack);
  const COLORREF text = SetTextColor(dc, kWhite);
  const HGDIOBJ brush = session.Selected(OBJ_BRUSH);
  session.Select(OBJ_BRUSH, checker);
  for (const RECT& rect : rects)
    PatBlt(dc, rect.left, rect.top, Saturate(Width(rect)), Saturate(Height(rect)), kPatternAnd);
  session.Select(OBJ_BRUSH, brush);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

// The corners stay open, which rounds the button.
void DrawButtonBorder(HDC dc, const RECT& rect) {
  const COLORREF color = GetSysColor(COLOR_WINDOWFRAME);
  const RECT inner = Inflate(rect, -1);
  AnnFillSolidRect(dc, {inner.left, rect.top, inner.right, inner.top}, color);
  AnnFillSolidRect(dc, {inner.left, inner.bottom, inner.right, rect.bottom}, color);
  AnnFillSolidRect(dc, {rect.left, inner.top, inner.left, inner.bottom}, color);
  AnnFillSolidRect(dc, {inner.right, inner.top, rect.right, inner.bottom}, color);
}

// Inside the bitmap's region when it is transparent.
void PaintWithRegion(HDC dc, bool transparent, const Bitmap& bitmap, const RECT* source,
                     const RECT& destination, DWORD rasterOperation) {
  Ignore(transparent ? DisplayPaintBitmapRegion(dc, bitmap, source, destination, nullptr, rasterOperation)
                     : DisplayPaintBitmap(dc, bitmap, source, destination, nullptr, rasterOperation),
         kPaintingAnswersNoOne);
}

}  // namespace

Brush CreateCheckerBrush() {
  static constexpr std::array<WORD, 8> kRows{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  const GdiBitmap pattern{CreateBitmap(kRows.size(), kRows.size(), 1, 1, kRows.data())};
  return Brush{CreatePatternBrush(pattern.get())};
}

void AnnFillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
  const Brush brush{CreateSolidBrush(color)};
  if (brush) FillRect(dc, &rect, brush.get());
}

void AnnFillTranslucent(HDC dc, std::span<const RECT> rects) {
  PaintSession* session = PaintSession::Of(dc);
  if (session && session->CheckerBrush()) return FillChecker(dc, rects, *session);
  for (const RECT& rect : rects) AnnFillTranslucent(dc, rect);
}

void AnnFillTranslucent(HDC dc, const RECT& rect) {
  PaintSession* session = PaintSession::Of(dc);
  if (session && session->CheckerBrush()) return FillChecker(dc, {&rect, 1}, *session);
  const Brush checker = CreateCheckerBrush();
  if (!checker) return;
  // Into a metafile, the records stay as they were.
  const SavedDC saved{dc};
  SetBkColor(dc, kBlack);
  SetTextColor(dc, kWhite);
  SelectObject(dc, checker.get());
  PatBlt(dc, rect.left, rect.top, Saturate(Width(rect)), Saturate(Height(rect)), kPatternAnd);
}

void AnnDraw3DFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
  const RECT inner = Inflate(rect, -1);
  AnnFillSolidRect(dc, {rect.left, rect.top, inner.right, inner.top}, topLeft);
  AnnFillSolidRect(dc, {rect.left, rect.top, inner.left, inner.bottom}, topLeft);
  AnnFillSolidRect(dc, {inner.right, rect.top, rect.right, rect.bottom}, bottomRight);
  AnnFillSolidRect(dc, {rect.left, inner.bottom, rect.right, rect.bottom}, bottomRight);
}

void AnnDrawFrame3D(HDC dc, const RECT& rect, bool pressed) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const RECT inner = Inflate(rect, -1);
  DrawButtonBorder(dc, rect);
  AnnFillSolidRect(dc, inner, face);
  if (pressed) return AnnDraw3DFrame(dc, inner, shadow, face);
  AnnDraw3DFrame(dc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), shadow);
  AnnDraw3DFrame(dc, Inflate(inner, -1), face, shadow);
}

void AnnDrawTextBox(HDC dc, POINT at, std::wstring_view text, HFONT font, SIZE size) {
  const GdiBitmap letters{CreateBitmap(size.cx, size.cy, 1, 1, nullptr)};
  const MemoryDC memory{CreateCompatibleDC(dc)};
  if (!letters || !memory) return;
  const Selected surface{memory.get(), letters};
  const Selected face{memory.get(), font};
  PatBlt(memory.get(), 0, 0, size.cx, size.cy, WHITENESS);
  TextOutW(memory.get(), 0, 0, text.data(), static_cast<int>(text.size()));

  // A monochrome source takes these colours, and only white leaves the ground as it is.
  const SavedDC saved{dc};
  SetTextColor(dc, kBlack);
  SetBkColor(dc, kWhite);
  BitBlt(dc, at.x, at.y, size.cx, size.cy, memory.get(), 0, 0, kSourceXnor);
}

DWORD PictureRasterOperation(uint32_t rop2) {
  static constexpr std::array<DWORD, 3> kOperations{SRCCOPY, SRCAND, SRCINVERT};
  return rop2 < kOperations.size() ? kOperations[rop2] : SRCCOPY;
}

void AnnPaintBitmap(HDC dc, AnnObjectRecord& object, Bitmap PictureValues::*picture, const RECT* source,
                    const RECT& destination, DWORD rasterOperation) {
  const bool transparent = object.Pictures().Transparent;
  const COLORREF color = object.Pictures().TransparentColor;
  if (transparent && !DisplayBitmapHasRegion(object.Pictures().*picture))
    DisplayBitmapRegionFromColor(object.EditPictures().*picture, color);
  PaintWithRegion(dc, transparent, object.Pictures().*picture, source, destination, rasterOperation);
}

void AnnPaintBitmap(HDC dc, Transparency look, Bitmap& bitmap, const RECT* source, const RECT& destination,
                    DWORD rasterOperation) {
  if (look.Transparent && !DisplayBitmapHasRegion(bitmap)) DisplayBitmapRegionFromColor(bitmap, look.Color);
  PaintWithRegion(dc, look.Transparent, bitmap, source, destination, rasterOperation);
}

}  // namespace zkann
