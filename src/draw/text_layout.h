// Breaking text into lines and drawing them in a box, upright or in a turned rectangle.
#pragma once

#include <string_view>

#include "geometry/fonts.h"
#include "model/object_fwd.h"
#include "platform/kernel/gdi.h"

namespace zkann {

class PaintSession;

// Measures in the context when it can, else on the screen with the font selected.
class TextMeasure : Pinned {
 public:
  TextMeasure(HDC dc, const SharedFont& font);
  ~TextMeasure();

  // The cell height and the extra space that the font asks for between lines; 0 when unknown.
  int LineHeight() const { return lineHeight_; }
  int Width(std::wstring_view text) const;
  // The width of a line in its alignment: its trailing spaces do not count.
  int RunWidth(std::wstring_view line) const;
  // The length of the longest start of `text` that fits `width`, and at least 1.
  size_t Fit(std::wstring_view text, int width) const;

 private:
  HDC dc_;
  HDC screen_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int lineHeight_ = 0;
  // Within a paint session, where measuring the same text in the same font gives the same.
  PaintSession* session_ = nullptr;
  HFONT font_ = nullptr;
};

// Where the line [start, end) of a paragraph ends: at the last space that fits, or where the word is cut.
size_t AnnBreakTextLine(const TextMeasure& measure, std::wstring_view paragraph, size_t start, int width);

// The offset of a line of width `line` in `width`, by an ANN_TEXTALIGN_ value.
int AlignmentOffset(uint32_t align, int width, int line);

struct LaidOutText {
  size_t Consumed = 0;  // Code units of the text that were drawn or passed over.
  int PenY = 0;         // Where the next line would start.
};

// Draws the text with the font, which is selected, from the corner of `box` that the rotation (0, 90, 180 or
// 270 degrees) starts at, until the text or the box ends. Lines break at carriage returns and at spaces.
// Every line is cut to `cut` as it is written, where one is given.
LaidOutText AnnDrawTextLines(HDC dc, const SharedFont& font, std::wstring_view text, const RECT& box,
                             uint32_t align, uint32_t rotation, const RECT* cut = nullptr);

// The text of a text object along its three-point rectangle, in device units, which may be turned or
// sheared but is drawn readable. Every line is drawn: the caller clips, or gives `cut`.
void AnnDrawRectText(HDC dc, const AnnObjectRecord& object, const AnnMatrix& toDevice,
                     const ThreePointRect& rect, std::wstring_view text, const RECT* cut = nullptr);

// Whether the object's text may be cut to its box as it is written, rather than by narrowing the clip, which
// costs more than writing a short text and as much again to put back. Only within a paint session on a
// context whose units are its pixels, where both cut the same pixels, and only in a font without underline
// or strikeout, whose lines are drawn apart from the glyphs.
bool CutsTextAsWritten(HDC dc, const AnnObjectRecord& object);
// Writes a line at `at`, cut to `cut` where one is given.
void AnnWriteLine(HDC dc, POINT at, std::wstring_view line, const RECT* cut);

// The direction of the bottom edge of a device rectangle, the one of its left edge upwards, and whether it is
// mirrored; a mirrored rectangle is turned into its readable twin.
struct RectDirections {
  ThreePointRect Rect;
  double Left = 0;
  double Bottom = 0;
  bool Mirrored = false;
};
RectDirections AnnRectDirections(ThreePointRect deviceRect);

// Fonts take their escapement in tenths of a degree.
inline constexpr int kTenthsPerDegree = 10;

// Tenths of a degree, anticlockwise, for text along a bottom edge of that direction.
int EscapementOf(double bottomDirection);

}  // namespace zkann
