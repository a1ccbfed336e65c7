// The classic look is built from masks with GDI's raster operations; the flat look blends each picture
// onto the colour of its state, since a tool bar's pictures carry their own alpha.
#include "automation/toolbar/drawing.h"

#include <algorithm>

#include "draw/primitives.h"
#include "platform/display/bitmap_paint.h"
#include "platform/kernel/bitmap_transform.h"

namespace zkann {
namespace {

// Paints the buttons in both looks and keeps the palettes that displays with few colours need.
// AnnPaintToolBar asks the layout for each button's rectangle, skips what lies outside the update
// area and passes the rest to the flat or the classic drawing. Palettes are prepared beforehand by
// AnnRealizeToolBarPalettes and found by button index, so they have to be made again when the
// buttons change. The classic drawing shares two memory surfaces among all buttons of one paint,
// and each mask made there replaces the one before.
constexpr SIZE kClassicPicture{16, 15};
// Holds a 16 by 15 picture at the largest offset used, 3: it then ends at 19 across and 18 down.
constexpr SIZE kClassicMask{22, 20};
constexpr int kFlatPicture = 24;
// The frame lies outside the picture's square, so whatever invalidates or clips a flat button must
// reach 3 pixels further on each side.
constexpr int kFlatFrameMargin = 3;
constexpr int kFlatCorner = 5;
// The strip's ground, which stands for the button face.
constexpr COLORREF kClassicGround = RGB(192, 192, 192);
// Where the mask is black, the brush; elsewhere the destination stays.
constexpr DWORD kBrushThroughMask = 0xB8074A;
// Where the mask is white, the brush; elsewhere the destination stays.
constexpr DWORD kBrushBehindMask = 0xE20746;

// Colours are COLORREF values with blue in the high byte: 0xDAE1E2 is red 0xE2, green 0xE1 and
// blue 0xDA. Shift moves the picture right and down, in pixels.
struct FlatState {
  COLORREF Ground;
  COLORREF Frame;
  int Shift;
};

// The order of the tests is the precedence: a checked button that is being pressed looks pressed,
// and a checked one under the mouse looks checked.
FlatState FlatStateOf(const ToolButton& button) {
  if (button.Has(ANN_BUTTON_PRESSED)) return {0xDAE1E2, 0x929D9D, 1};
  if (button.Has(ANN_BUTTON_CHECKED)) return {0xFFFFFF, 0xAF987A, 0};
  if (button.Has(ANN_BUTTON_HOT)) return {0xF1F6F6, 0xC3CECE, 0};
  // The frame in the ground colour erases the frame of a state before.
  return {kFlatGround, kFlatGround, 0};
}

// The difference is a signed int, so a ground lighter than the value works: value 0 on ground 241
// with alpha 96 gives 241 - 90 = 151. Alpha 0 gives the ground and 255 the value.
uint8_t Blend(uint8_t value, uint8_t ground, uint8_t alpha) {
  return static_cast<uint8_t>(ground + alpha * (value - ground) / 255);
}

// Of a blue, green, red pixel, weighted as the eye sees them.
uint8_t Lightness(const uint8_t* pixel) {
  // The weights add up to 1000, so white stays 255.
  return static_cast<uint8_t>((114 * pixel[0] + 587 * pixel[1] + 299 * pixel[2]) / 1000);
}

// Straight alpha over the ground; the result is opaque. A disabled picture turns grey and lets the ground
// through, so that it reads as out of reach; a 24-bit one, which has no alpha of its own, fades the same.
Bitmap BlendOnto(Bitmap picture, COLORREF ground, bool disabled) {
  constexpr int kDisabledOpacity = 96;
  const int bytes = picture.BitsPerPixel() / 8;
  // An enabled 24-bit picture is opaque already and has nothing to blend. Other depths are passed
  // through untouched.
  if (bytes != 4 && !(bytes == 3 && disabled)) return picture;
  const uint8_t blue = GetBValue(ground), green = GetGValue(ground), red = GetRValue(ground);
  for (int row = 0; row < picture.Height(); ++row) {
    std::span<uint8_t> pixels = picture.MutableRow(row);
    for (int x = 0; x < picture.Width(); ++x) {
      uint8_t* pixel = &pixels[static_cast<size_t>(x) * bytes];
      uint8_t alpha = bytes == 4 ? pixel[3] : 255;
      if (disabled) {
        // The grey is worked out before the fill overwrites the three bytes it is read from.
        std::fill_n(pixel, 3, Lightness(pixel));
        // Scales the picture's own alpha, so soft edges stay soft: 255 becomes 96, and 128 becomes
        // 48.
        alpha = static_cast<uint8_t>(alpha * kDisabledOpacity / 255);
      }
      pixel[0] = Blend(pixel[0], blue, alpha);
      pixel[1] = Blend(pixel[1], green, alpha);
      pixel[2] = Blend(pixel[2], red, alpha);
      // The alpha has been used up by the blend; if it stayed, a painter that honours it would
      // apply it a second time.
      if (bytes == 4) pixel[3] = 255;
    }
  }
  return picture;
}

bool IsFlatPicture(const Bitmap& picture) {
  return picture.Width() == kFlatPicture && picture.Height() == kFlatPicture &&
         (picture.BitsPerPixel() == 24 || picture.BitsPerPixel() == 32);
}

// A picture that cannot be fitted stays as it is, and is not painted.
void FitFlatPicture(Bitmap& picture) {
  if (picture.empty()) return;
  if (picture.Width() != kFlatPicture || picture.Height() != kFlatPicture) {
    // The depth is left alone when the resize fails, as IsFlatPicture will turn the picture down
    // for its size anyway.
    if (Failed(KernelBitmapResize(picture, {kFlatPicture, kFlatPicture}))) return;
  }
  if (picture.BitsPerPixel() != 24 && picture.BitsPerPixel() != 32)
    Ignore(KernelBitmapChangeColorDepth(picture, 24), "a picture that cannot be converted is drawn as it is");
}

void FitFlatPictures(ToolButton& button) {
  // Must be asked before Image is fitted, because a fitted Image no longer shares its pixels with
  // ActiveImage.
  const bool shared = button.ActiveImage.IsCopyOf(button.Image);
  FitFlatPicture(button.Image);
  if (shared) {
    // Sharing the fitted picture again saves a second resize and keeps IsCopyOf true for the
    // palettes and the export.
    button.ActiveImage = button.Image;
  } else {
    FitFlatPicture(button.ActiveImage);
  }
}

// GDI reports -1 colours for a device with more than 8 bits per pixel.
bool IsPaletteDisplay(HDC dc) { return GetDeviceCaps(dc, NUMCOLORS) != -1; }

void DrawFlatButton(HDC dc, POINT at, const ToolButton& button, HPALETTE palette) {
  const SelectedPalette realized{dc, palette};
  const FlatState state = FlatStateOf(button);
  const Brush ground{CreateSolidBrush(IsPaletteDisplay(dc) ? RGB(255, 255, 255) : kFlatGround)};
  // One pixel wider and higher than the picture, so that the last row and column of a pressed
  // picture, which is shifted by 1, are erased when the button comes up.
  const RECT square{at.x, at.y, at.x + kFlatPicture + 1, at.y + kFlatPicture + 1};
  FillRect(dc, &square, ground.get());
  const Bitmap& picture = button.Picture();
  const int x = at.x + state.Shift, y = at.y + state.Shift;
  if (IsFlatPicture(picture)) {
    Ignore(DisplayPaintBitmap(dc, BlendOnto(picture, state.Ground, button.Has(ANN_BUTTON_DISABLED)), nullptr,
                              {x, y, x + kFlatPicture, y + kFlatPicture}),
           kPaintingAnswersNoOne);
  }
  const Pen pen{CreatePen(PS_SOLID, 1, state.Frame)};
  const Selected withPen{dc, pen};
  // Without the hollow brush RoundRect would fill its inside and cover the picture just painted.
  const Selected noFill{dc, GetStockObject(NULL_BRUSH)};
  // RoundRect leaves out its right and bottom edge, so the frame covers 30 pixels, from 3 before
  // the picture to 26 after its start. That fits the flat cell of 31 without touching the
  // neighbour.
  RoundRect(dc, at.x - kFlatFrameMargin, at.y - kFlatFrameMargin, at.x + kFlatPicture + kFlatFrameMargin,
            at.y + kFlatPicture + kFlatFrameMargin, kFlatCorner, kFlatCorner);
}

void PaintClassicPicture(HDC dc, POINT at, const Bitmap& picture, HPALETTE palette = nullptr) {
  const SelectedPalette realized{dc, palette};
  Ignore(DisplayPaintBitmap(dc, picture, nullptr,
                            {at.x, at.y, at.x + kClassicPicture.cx, at.y + kClassicPicture.cy}),
         kPaintingAnswersNoOne);
}

// White where the picture shows its ground or a highlight, black where it has ink.
void MakeMask(HDC mask, HDC scratch, const Bitmap& picture, POINT at, bool shift) {
  PatBlt(mask, 0, 0, kClassicMask.cx, kClassicMask.cy, WHITENESS);
  PaintClassicPicture(scratch, {0, 0}, picture);
  // In a copy from a colour to a monochrome surface, pixels of the source's background colour turn
  // white and the others black. Setting that colour therefore chooses what counts as ground.
  SetBkColor(scratch, kClassicGround);
  BitBlt(mask, at.x, at.y, kClassicPicture.cx, kClassicPicture.cy, scratch, 0, 0, SRCCOPY);
  SetBkColor(scratch, GetSysColor(COLOR_BTNHIGHLIGHT));
  // SRCPAINT adds the highlight's white to the white already there; a plain copy would lose the
  // ground found by the first pass.
  BitBlt(mask, at.x, at.y, kClassicPicture.cx, kClassicPicture.cy, scratch, 0, 0, SRCPAINT);
  // Black spreads one pixel right and down, so that the mask covers both prints of a disabled
  // picture.
  if (shift) BitBlt(mask, 1, 1, kClassicMask.cx - 1, kClassicMask.cy - 1, mask, 0, 0, SRCAND);
}

void BlitMask(HDC dc, POINT at, SIZE size, HDC mask, HBRUSH brush, DWORD operation) {
  const Selected withBrush{dc, brush};
  // A monochrome source is drawn with the text colour for black and the background colour for
  // white. The raster operations need these to be pure black and white to choose cleanly between
  // brush and destination.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  BitBlt(dc, at.x, at.y, size.cx, size.cy, mask, 0, 0, operation);
}

// Handles borrowed for one paint; AnnPaintToolBar and the tool bar's data own them.
struct ClassicSurfaces {
  HDC Mask;
  HDC Scratch;
  HBRUSH CheckBrush;
};

void DrawClassicButton(HDC dc, POINT at, const ToolButton& button, HPALETTE palette,
                       const ClassicSurfaces& surfaces) {
  const bool down = button.Has(ANN_BUTTON_CHECKED) || button.Has(ANN_BUTTON_PRESSED);
  const bool disabled = button.Has(ANN_BUTTON_DISABLED) && !button.Has(ANN_BUTTON_PRESSED);
  // The frame is 24 by 22 on a grid of 23 by 21, so neighbouring buttons share a border line one
  // pixel wide.
  AnnDrawFrame3D(dc, {at.x, at.y, at.x + 24, at.y + 22}, down);
  const int offset = down ? 3 : 2;
  const Bitmap& picture = button.Picture();
  if (!disabled) PaintClassicPicture(dc, {at.x + 1 + offset, at.y + 1 + offset}, picture, palette);
  // A pressed button gets neither the disabled look nor the check pattern, even if it has those
  // flags.
  if (button.Has(ANN_BUTTON_PRESSED)) return;
  if (disabled) {
    MakeMask(surfaces.Mask, surfaces.Scratch, picture, {offset, offset}, false);
    const Brush light{CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT))};
    const Brush shadow{CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW))};
    // The light print comes first and the shadow goes over it one pixel up and left; the other
    // order would let the light cut into the shadow.
    BlitMask(dc, {at.x + 2, at.y + 2}, kClassicMask, surfaces.Mask, light.get(), kBrushThroughMask);
    BlitMask(dc, {at.x + 1, at.y + 1}, kClassicMask, surfaces.Mask, shadow.get(), kBrushThroughMask);
  }
  if (button.Has(ANN_BUTTON_CHECKED)) {
    // The mask is placed one pixel less deep and printed one pixel further in, so its ink falls on
    // the picture: with offset 3 the mask has it at 2, and printing at 2 gives 4, which is where
    // the picture was painted.
    MakeMask(surfaces.Mask, surfaces.Scratch, picture, {offset - 1, offset - 1}, disabled);
    BlitMask(dc, {at.x + 2, at.y + 2}, {20, 18}, surfaces.Mask, surfaces.CheckBrush, kBrushBehindMask);
  }
}

// A checked or pressed button shows its active picture in that picture's palette; a hot one keeps the
// image's palette.
HPALETTE PaletteOf(const ToolBarData& data, size_t index) {
  // Buttons may have no palettes yet, and are then painted without one.
  if (index >= data.Palettes.size()) return nullptr;
  const ButtonPalettes& palettes = data.Palettes[index];
  const ToolButton& button = data.Buttons[index];
  const bool down = button.Has(ANN_BUTTON_CHECKED) || button.Has(ANN_BUTTON_PRESSED);
  return down && !button.ActiveImage.IsCopyOf(button.Image) ? palettes.Active.get() : palettes.Image.get();
}

// The slot's old palette goes; the first palette that the tool bar makes becomes the window's.
bool MakePalette(HWND window, HDC dc, ToolBarData& data, const Bitmap& picture, Palette& slot) {
  if (picture.empty()) return false;
  slot = DisplayCreatePaintPalette(dc, picture);
  // The first palette serves the window; later ones are just stored for painting their own
  // pictures.
  if (!slot || data.WindowPalette) return false;
  // Borrowed from the slot, which still owns the palette, so it is void as soon as the slot is
  // refilled.
  data.WindowPalette = slot.get();
  const HPALETTE previous = SelectPalette(dc, data.WindowPalette, TRUE);
  const UINT changed = RealizePalette(dc);
  SelectPalette(dc, previous, TRUE);
  // RealizePalette answers how many entries were mapped anew. With none, the colours on the screen
  // still hold and no repaint is needed.
  if (changed == 0 || changed == GDI_ERROR) return false;
  InvalidateRect(window, nullptr, FALSE);
  return true;
}

bool Meets(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b);
}

}  // namespace

void AnnPaintToolBar(HWND window, ToolBarData& data) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const MemoryDC mask{CreateCompatibleDC(dc)};
  const MemoryDC scratch{CreateCompatibleDC(dc)};
  // One bit per pixel is what makes MakeMask's copies turn colours into black and white.
  const GdiBitmap maskBits{CreateBitmap(kClassicMask.cx, kClassicMask.cy, 1, 1, nullptr)};
  // Made for the window's DC, since a new memory DC holds a monochrome bitmap and would give a
  // monochrome one.
  const GdiBitmap scratchBits{CreateCompatibleBitmap(dc, kClassicPicture.cx, kClassicPicture.cy)};
  {
    const Selected maskSelected{mask.get(), maskBits};
    const Selected scratchSelected{scratch.get(), scratchBits};
    const ClassicSurfaces surfaces{mask.get(), scratch.get(), data.CheckBrush.get()};
    for (size_t i = 0; i < data.Buttons.size(); ++i) {
      const std::optional<RECT> rect = AnnToolBarButtonRect(data, i);
      if (!rect) continue;
      // Must match the area that Invalidate marks; otherwise an update touching just the frame
      // would skip the button.
      const RECT reach = data.Style == ToolBarStyle::Flat
                             ? RECT{rect->left - 3, rect->top - 3, rect->right + 3, rect->bottom + 3}
                             : *rect;
      if (!Meets(reach, paint.rcPaint)) continue;
      const POINT at{rect->left, rect->top};
      if (data.Style == ToolBarStyle::Flat) {
        // Changes the stored button, so from the first paint on an export hands out the fitted
        // picture.
        FitFlatPictures(data.Buttons[i]);
        DrawFlatButton(dc, at, data.Buttons[i], PaletteOf(data, i));
      } else {
        DrawClassicButton(dc, at, data.Buttons[i], PaletteOf(data, i), surfaces);
      }
    }
  }
  EndPaint(window, &paint);
}

bool AnnRealizeToolBarPalettes(HWND window, ToolBarData& data) {
  const WindowDC dc{window};
  if (!dc) return false;
  // Cleared before the slots change, as it points into one of them, and so that the first picture
  // can claim the window again.
  data.WindowPalette = nullptr;
  data.Palettes.resize(data.Buttons.size());
  bool changed = false;
  for (size_t i = 0; i < data.Buttons.size(); ++i) {
    const ToolButton& button = data.Buttons[i];
    ButtonPalettes& palettes = data.Palettes[i];
    // The |= runs MakePalette for all buttons, where a short-circuit || would stop at the first
    // change.
    changed |= MakePalette(window, dc.get(), data, button.Image, palettes.Image);
    if (button.ActiveImage.IsCopyOf(button.Image)) {
      palettes.Active.reset();
    } else {
      changed |= MakePalette(window, dc.get(), data, button.ActiveImage, palettes.Active);
    }
  }
  return changed;
}

void AnnToolBarPaletteChanged(HWND window, const ToolBarData& data, HWND changer) {
  // Answering a change that this window caused would realize again and send the message round
  // without end.
  if (changer == window || !data.WindowPalette) return;
  const WindowDC dc{window};
  if (!dc) return;
  const SelectedPalette realized{dc.get(), data.WindowPalette};
  InvalidateRect(window, nullptr, FALSE);
}

Brush AnnCreateCheckBrush() {
  // BITMAPINFO has room for one colour, and a two-colour bitmap needs two entries right after the
  // header.
  struct {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[2];
  } info{{sizeof(BITMAPINFOHEADER), 8, 8, 1, 1, BI_RGB}, {}};
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  info.Colors[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
  info.Colors[1] = {GetBValue(light), GetGValue(light), GetRValue(light), 0};
  uint32_t rows[8];
  // A row of eight 1-bit pixels is padded to four bytes, and its pixels sit in the first, the low
  // byte. 0xAA and 0x55 are each other's inverse, which gives the checkerboard.
  for (int row = 0; row < 8; ++row) rows[row] = row % 2 ? 0x55 : 0xAA;
  const ScreenDC screen;
  const GdiBitmap pattern{CreateDIBitmap(screen.get(), &info.Header, CBM_INIT, rows,
                                         reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS)};
  // The brush keeps its own copy of the pattern, so the bitmap can go at the end of the function.
  return Brush{CreatePatternBrush(pattern.get())};
}

}  // namespace zkann
