// Painters that draw more than a plain outline (ruler labels, notes, alpha fills, wide dashes), each against
// the plain GDI that a host would write to draw the same lines, fills, texts and blends.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// A screen, and a letter page scanned at 300 dots an inch for the pages that hold more.
constexpr SIZE kScreen{1920, 1080};
constexpr SIZE kScannedPage{2550, 3300};
constexpr int kColumns = 20;
constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr COLORREF kPaper = RGB(255, 255, 160);

// A true-colour memory context, the kind of surface that a host paints into off the screen.
class Surface {
 public:
  explicit Surface(SIZE size = kScreen) {
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32}};
    bitmap_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels_, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    Require(bitmap_ && dc_ && SelectObject(dc_, bitmap_), "the surface is made");
  }
  ~Surface() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC get() const { return dc_; }
  const uint32_t* Pixels() const {
    GdiFlush();
    return static_cast<const uint32_t*>(pixels_);
  }
  void Clear(SIZE size = kScreen) const {
    PatBlt(dc_, 0, 0, size.cx, size.cy, WHITENESS);
    GdiFlush();
  }

 private:
  void* pixels_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
};

class Page {
 public:
  explicit Page(SIZE size = kScreen) {
    const AnnRectD bounds{0, 0, 1.0 * size.cx, 1.0 * size.cy};
    Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page_) == ANN_SUCCESS, "the page is made");
  }
  ~Page() { K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  AnnHandle Add(AnnObjectType type) const {
    AnnHandle object = nullptr;
    Require(K_AnnCreateItem(page_, type, TRUE, &object) == ANN_SUCCESS, "an object is made");
    return object;
  }

  void Draw(HDC dc) const {
    Require(K_AnnDraw(dc, nullptr, page_) == ANN_SUCCESS, "the page is drawn");
    GdiFlush();
  }
  double SecondsToDraw(HDC dc) const {
    return Seconds([&] { Draw(dc); });
  }

 private:
  AnnHandle page_ = nullptr;
};

// The library's options for the time of one benchmark.
class Options {
 public:
  explicit Options(uint32_t options) {
    K_AnnGetOptions(&saved_);
    Require(K_AnnSetOptions(nullptr, options) == ANN_SUCCESS, "the options are set");
  }
  ~Options() { K_AnnSetOptions(nullptr, saved_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

 private:
  uint32_t saved_ = 0;
};

// Cells of a grid over the page, so that objects overlap as little as on a real page.
RECT Cell(int index, int count, SIZE size, int columns = kColumns, SIZE page = kScreen) {
  const int rows = (count + columns - 1) / columns;
  const int x = index % columns * (page.cx - size.cx) / (columns - 1);
  const int y = index / columns * (page.cy - size.cy) / std::max(rows - 1, 1);
  return {x, y, x + size.cx, y + size.cy};
}

void Place(AnnHandle object, const RECT& box) {
  const AnnRectD rect{1.0 * box.left, 1.0 * box.top, 1.0 * box.right, 1.0 * box.bottom};
  Require(K_AnnSetRect(object, &rect) == ANN_SUCCESS, "an object is placed");
}

std::wstring FontName(AnnHandle object) {
  std::array<wchar_t, LF_FACESIZE> face{};
  uint32_t size = face.size();
  Require(K_AnnGetFontName(object, face.data(), &size) == ANN_SUCCESS, "the font is known");
  return face.data();
}

// The font that the library makes for an object drawn at its own size.
HFONT FontOf(AnnHandle object) {
  double points = 0;
  uint32_t bold = 0;
  Require(K_AnnGetFontSize(object, &points) == ANN_SUCCESS && K_AnnGetFontBold(object, &bold) == ANN_SUCCESS,
          "the font is known");
  const HFONT font = CreateFontW(-static_cast<int>(std::lround(points)), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                                 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, FontName(object).c_str());
  Require(font, "the font is made");
  return font;
}

// Rulers with their length and gauges, as one arm and two bars and the label beside the right end.
constexpr int kRulerCount = 400;
constexpr int kRulerLength = 80;
constexpr int kGaugeHalf = 5;
// How far the label stands off the end of a thin line.
constexpr int kLabelGap = 3;

// The unit is set here, so that the label's text is known.
std::wstring LengthLabel(AnnHandle ruler) {
  constexpr uint32_t kDecimals = 2;
  constexpr wchar_t kInches[] = L"in";
  double length = 0;
  Require(K_AnnSetUnit(ruler, ANNUNIT_INCHES, kInches, kDecimals, 0) == ANN_SUCCESS &&
              K_AnnSetGaugeLength(ruler, 2 * kGaugeHalf, 0) == ANN_SUCCESS &&
              K_AnnGetDistance(ruler, &length, nullptr) == ANN_SUCCESS,
          "the length is known");
  std::array<wchar_t, 64> number{};
  std::swprintf(number.data(), number.size(), L"%.*f", static_cast<int>(kDecimals), length);
  return std::wstring{number.data()} + L" " + kInches;
}

// The colour that labels and texts are written in, which is not the line's.
COLORREF TextColorOf(AnnHandle object) {
  AnnTextOptions options{sizeof options, ANN_TEXTOPTION_COLOR};
  Require(K_AnnGetTextOptions(object, &options, sizeof options) == ANN_SUCCESS, "the text colour is known");
  return options.TextColor;
}

// A baseline that draws another picture measures other work: both are drawn once, off the clock, and must
// give the same pixels.
void RequireSamePicture(const Surface& surface, SIZE size, const std::function<void()>& library,
                        const std::function<void()>& byHand) {
  const auto picture = [&](const std::function<void()>& draw) {
    surface.Clear(size);
    draw();
    return std::vector<uint32_t>(surface.Pixels(), surface.Pixels() + size.cx * size.cy);
  };
  Require(picture(library) == picture(byHand), "the baseline draws the library's picture");
}

// A ruler as plain GDI draws it: the bars, the arm, and the label's text measured and written beside the
// right end, half its height up, and moved back where it would leave the page.
class RulerByHand {
 public:
  explicit RulerByHand(HDC dc) : dc_{dc} {}

  void Draw(const RECT& place, const std::wstring& label) const {
    const int y = place.bottom;
    // Each bar from below, as the library turns the arm's direction.
    const POINT first[] = {{place.left, y + kGaugeHalf}, {place.left, y - kGaugeHalf}};
    const POINT arm[] = {{place.left, y}, {place.right, y}};
    const POINT second[] = {{place.right, y + kGaugeHalf}, {place.right, y - kGaugeHalf}};
    Polyline(dc_, first, 2);
    Polyline(dc_, arm, 2);
    Polyline(dc_, second, 2);
    SIZE size{};
    GetTextExtentPoint32W(dc_, label.data(), static_cast<int>(label.size()), &size);
    const int left = std::min<int>(place.right + kLabelGap, kScreen.cx - size.cx);
    const int top = std::min<int>(y - size.cy / 2, kScreen.cy - size.cy);
    TextOutW(dc_, left, top, label.data(), static_cast<int>(label.size()));
  }

 private:
  HDC dc_;
};

Comparison RulerRatio() {
  const Surface surface;
  const Page page;
  std::vector<RECT> places;
  std::vector<std::wstring> labels;
  HFONT font = nullptr;
  COLORREF textColor = 0;
  for (int i = 0; i < kRulerCount; ++i) {
    const RECT place = Cell(i, kRulerCount, {kRulerLength, 2 * kGaugeHalf});
    const AnnHandle ruler = page.Add(ANNOBJECT_RULER);
    const AnnPointD ends[] = {{1.0 * place.left, 1.0 * place.bottom},
                              {1.0 * place.right, 1.0 * place.bottom}};
    Require(K_AnnSetPoints(ruler, ends, 2) == ANN_SUCCESS &&
                K_AnnSetShowFlags(ruler, ANN_SHOW_LENGTH | ANN_SHOW_GAUGE, 0) == ANN_SUCCESS &&
                K_AnnSetForeColor(ruler, kInk, 0) == ANN_SUCCESS,
            "a ruler is set up");
    places.push_back(place);
    labels.push_back(LengthLabel(ruler));
    if (!font) font = FontOf(ruler);
    textColor = TextColorOf(ruler);
  }
  const HDC dc = surface.get();
  const auto drawByHand = [&] {
    const HPEN pen = CreatePen(PS_SOLID, 0, kInk);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    const RulerByHand ruler{dc};
    for (size_t i = 0; i < places.size(); ++i) ruler.Draw(places[i], labels[i]);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    GdiFlush();
  };
  RequireSamePicture(
      surface, kScreen, [&] { page.SecondsToDraw(dc); }, drawByHand);
  const double library = page.SecondsToDraw(dc);
  const double byHand = Seconds(drawByHand);
  DeleteObject(font);
  return {library, byHand};
}

const Benchmark kRulers{"draw 400 rulers with labels / plain GDI", 1.5, RulerRatio};

// A text broken into the lines that a width holds: as many characters as fit, but at least one, and back to
// the last space where the text goes on.
std::vector<std::wstring> LinesIn(HDC dc, std::wstring_view text, int width) {
  std::vector<std::wstring> lines;
  size_t at = 0;
  while (at < text.size()) {
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.data() + at, static_cast<int>(text.size() - at), std::max(width, 0), &fit,
                          nullptr, &size);
    size_t end = at + std::max(fit, 1);
    for (size_t space = end; end < text.size() && space > at; --space) {
      if (text[space] == L' ') {
        end = space;
        break;
      }
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end;
    while (at < text.size() && text[at] == L' ') ++at;
  }
  return lines;
}

int LineHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

COLORREF BackColorOf(AnnHandle object) {
  COLORREF color = 0;
  Require(K_AnnGetBackColor(object, &color) == ANN_SUCCESS, "the back colour is known");
  return color;
}

// Notes: a box in the back colour with a shadow of every other pixel, and two lines of text in it.
constexpr int kNoteCount = 400;
constexpr SIZE kNoteSize{88, 44};
constexpr int kNoteShadow = 4;
constexpr int kNoteMargin = 5;
constexpr wchar_t kNoteText[] = L"Checked on the second visit";

HBRUSH CheckerBrush() {
  static constexpr std::array<WORD, 8> kRows{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  const HBITMAP pattern = CreateBitmap(kRows.size(), kRows.size(), 1, 1, kRows.data());
  const HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);
  return brush;
}

void WriteLine(HDC dc, int x, int y, const RECT& clip, std::wstring_view line) {
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, line.data(), static_cast<UINT>(line.size()), nullptr);
}

// A note as plain GDI draws it: the paper outlined in black, the shadow below and to the right, and the lines
// of the text that start within the margins. The brushes and the layout are made once, since the notes of a
// page share their size, paper and words; Draw wants the font selected and leaves it so.
class NoteByHand {
 public:
  NoteByHand(HDC dc, HFONT font, COLORREF paper, SIZE size, std::wstring_view text)
      : dc_{dc}, paper_{CreateSolidBrush(paper)}, checker_{CheckerBrush()} {
    const HGDIOBJ oldFont = SelectObject(dc, font);
    lineHeight_ = LineHeight(dc);
    lines_ = LinesIn(dc, text, size.cx + 1 - kNoteShadow - 2 * kNoteMargin);
    SelectObject(dc, oldFont);
  }
  // The brushes must no longer be selected.
  ~NoteByHand() {
    DeleteObject(checker_);
    DeleteObject(paper_);
  }
  NoteByHand(const NoteByHand&) = delete;
  NoteByHand& operator=(const NoteByHand&) = delete;

  void Draw(const RECT& b, COLORREF textColor) const {
    // Pattern AND destination, which blackens the pixels under the pattern's set bits.
    constexpr DWORD kPatternAnd = 0xA000C9;
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, paper_);
    Rectangle(dc_, b.left, b.top, b.right + 1 - kNoteShadow, b.bottom + 1 - kNoteShadow);
    // The shadow's checks are laid from the note's corner, wherever the note lies.
    SetBrushOrgEx(dc_, b.left, b.top, nullptr);
    SelectObject(dc_, checker_);
    SetBkColor(dc_, RGB(0, 0, 0));
    SetTextColor(dc_, RGB(255, 255, 255));
    // Both strips reach the far corner.
    PatBlt(dc_, b.left + kNoteShadow, b.bottom + 1 - kNoteShadow, b.right + 1 - b.left - kNoteShadow,
           kNoteShadow, kPatternAnd);
    PatBlt(dc_, b.right + 1 - kNoteShadow, b.top + kNoteShadow, kNoteShadow,
           b.bottom + 1 - b.top - kNoteShadow, kPatternAnd);
    SetTextColor(dc_, textColor);
    // The lines that start within the box, cut to it.
    const RECT box{b.left + kNoteMargin, b.top + kNoteMargin, b.right + 1 - kNoteShadow - kNoteMargin,
                   b.bottom + 1 - kNoteShadow - kNoteMargin};
    for (size_t i = 0; i < lines_.size() && box.top + static_cast<int>(i) * lineHeight_ < box.bottom; ++i)
      WriteLine(dc_, box.left, box.top + static_cast<int>(i) * lineHeight_, box, lines_[i]);
  }

 private:
  HDC dc_;
  HBRUSH paper_;
  HBRUSH checker_;
  int lineHeight_ = 0;
  std::vector<std::wstring> lines_;
};

Comparison NoteRatio() {
  const Surface surface;
  const Page page;
  std::vector<RECT> boxes;
  HFONT font = nullptr;
  COLORREF paper = 0;
  COLORREF textColor = 0;
  for (int i = 0; i < kNoteCount; ++i) {
    const RECT box = Cell(i, kNoteCount, kNoteSize);
    const AnnHandle note = page.Add(ANNOBJECT_NOTE);
    Place(note, box);
    Require(
        K_AnnSetText(note, kNoteText, 0) == ANN_SUCCESS && K_AnnSetBackColor(note, kPaper, 0) == ANN_SUCCESS,
        "a note is set up");
    boxes.push_back(box);
    if (!font) font = FontOf(note);
    paper = BackColorOf(note);
    textColor = TextColorOf(note);
  }
  const HDC dc = surface.get();
  const auto drawByHand = [&] {
    const NoteByHand note{dc, font, paper, kNoteSize, kNoteText};
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (const RECT& b : boxes) note.Draw(b, textColor);
    RestoreDC(dc, saved);
    GdiFlush();
  };
  RequireSamePicture(
      surface, kScreen, [&] { page.Draw(dc); }, drawByHand);
  const double library = page.SecondsToDraw(dc);
  const double byHand = Seconds(drawByHand);
  DeleteObject(font);
  return {library, byHand};
}

const Benchmark kNotes{"draw 400 notes / plain GDI", 1.5, NoteRatio};

// Boxes with an outline and the back colour blended over what lies under them.
constexpr int kAlphaBoxCount = 400;
constexpr SIZE kAlphaBoxSize{60, 40};
constexpr int kOpacity = 128;

// A colour blended over a box from a source of one pixel, stretched; the source is made once for the page and
// written again only where the colour changes. The outline, drawn after, is the caller's.
class AlphaByHand {
 public:
  explicit AlphaByHand(HDC dc) : dc_{dc}, source_{CreateCompatibleDC(dc)} {
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 1, 1, 1, 32}};
    colour_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits_, nullptr, 0);
    oldSource_ = SelectObject(source_, colour_);
  }
  ~AlphaByHand() {
    SelectObject(source_, oldSource_);
    DeleteDC(source_);
    DeleteObject(colour_);
  }
  AlphaByHand(const AlphaByHand&) = delete;
  AlphaByHand& operator=(const AlphaByHand&) = delete;

  void Blend(const RECT& b, COLORREF color) {
    if (color != written_) {
      // The pixel may still be read by a blend that has not run yet.
      GdiFlush();
      *static_cast<RGBQUAD*>(bits_) = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
      written_ = color;
    }
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, kOpacity, 0};
    // Inside the outline's far edges.
    AlphaBlend(dc_, b.left, b.top, b.right - b.left, b.bottom - b.top, source_, 0, 0, 1, 1, blend);
  }

 private:
  HDC dc_;
  HDC source_;
  HBITMAP colour_ = nullptr;
  void* bits_ = nullptr;
  HGDIOBJ oldSource_ = nullptr;
  // Empty until the first blend, since the new pixel's black may be a box's colour too.
  std::optional<COLORREF> written_;
};

Comparison AlphaRatio() {
  const Surface surface;
  const Page page;
  std::vector<RECT> boxes;
  for (int i = 0; i < kAlphaBoxCount; ++i) {
    const RECT box = Cell(i, kAlphaBoxCount, kAlphaBoxSize);
    const AnnHandle rect = page.Add(ANNOBJECT_RECT);
    Place(rect, box);
    Require(K_AnnSetFillMode(rect, ANN_FILLMODE_ALPHA, kOpacity, 0) == ANN_SUCCESS &&
                K_AnnSetBackColor(rect, kPaper, 0) == ANN_SUCCESS &&
                K_AnnSetForeColor(rect, kInk, 0) == ANN_SUCCESS,
            "a box is set up");
    boxes.push_back(box);
  }
  const HDC dc = surface.get();
  const auto drawByHand = [&] {
    AlphaByHand alpha{dc};
    const HPEN pen = CreatePen(PS_SOLID, 0, kInk);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (const RECT& b : boxes) {
      alpha.Blend(b, kPaper);
      Rectangle(dc, b.left, b.top, b.right + 1, b.bottom + 1);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    GdiFlush();
  };
  // Drawn once each: blending the boxes again would darken them.
  RequireSamePicture(
      surface, kScreen, [&] { page.Draw(dc); }, drawByHand);
  const double library = page.SecondsToDraw(dc);
  const double byHand = Seconds(drawByHand);
  return {library, byHand};
}

const Benchmark kAlpha{"draw 400 alpha-filled boxes / AlphaBlend", 1.5, AlphaRatio};

// Wide dashed outlines, which GDI dashes only with a geometric pen.
constexpr int kDashedBoxCount = 5000;
constexpr int kDashedColumns = 50;
constexpr SIZE kDashedBoxSize{40, 28};
constexpr int kDashedWidth = 3;

Comparison DashRatio() {
  const Options dashes{ANN_OPTION_SOFTWARE_DASHES};
  const Surface surface{kScannedPage};
  const Page page{kScannedPage};
  std::vector<RECT> boxes;
  for (int i = 0; i < kDashedBoxCount; ++i) {
    const RECT box = Cell(i, kDashedBoxCount, kDashedBoxSize, kDashedColumns, kScannedPage);
    const AnnHandle rect = page.Add(ANNOBJECT_RECT);
    Place(rect, box);
    Require(K_AnnSetLineStyle(rect, ANN_LINESTYLE_DASH, 0) == ANN_SUCCESS &&
                K_AnnSetLineWidth(rect, kDashedWidth, 0) == ANN_SUCCESS &&
                K_AnnSetForeColor(rect, kInk, 0) == ANN_SUCCESS,
            "a box is set up");
    boxes.push_back(box);
  }
  const double library = page.SecondsToDraw(surface.get());

  const HDC dc = surface.get();
  const double byHand = Seconds([&] {
    // The library's dashes: as long as the gaps, twice the width each, with the round ends of a wide pen.
    const LOGBRUSH ink{BS_SOLID, kInk, 0};
    const std::array<DWORD, 2> dashAndGap{2 * kDashedWidth, 2 * kDashedWidth};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_ROUND, kDashedWidth, &ink,
                                  dashAndGap.size(), dashAndGap.data());
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (const RECT& b : boxes) Rectangle(dc, b.left, b.top, b.right + 1, b.bottom + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    GdiFlush();
  });
  return {library, byHand};
}

const Benchmark kDashes{"draw 5,000 dashed boxes 3 px wide / geometric dash pen", 2.5, DashRatio};

}  // namespace
}  // namespace zkann::bench

namespace zkann::bench {
namespace {

// A page of many kinds of object, each with its own colour, as a host would have them.
enum class Kind {
  Outline,
  Filled,
  Hilite,
  Redact,
  Ellipse,
  Line,
  Polyline,
  Freehand,
  Polygon,
  Ruler,
  Note,
  Text,
  Alpha,
  Stamp
};
constexpr std::array kKinds{Kind::Outline, Kind::Filled,   Kind::Hilite,   Kind::Redact,  Kind::Ellipse,
                            Kind::Line,    Kind::Polyline, Kind::Freehand, Kind::Polygon, Kind::Ruler,
                            Kind::Note,    Kind::Text,     Kind::Alpha,    Kind::Stamp};
constexpr int kMixedCount = 2000;
constexpr int kMixedColumns = 50;
constexpr SIZE kMixedSize{36, 24};
constexpr int kFreehandPoints = 16;
constexpr COLORREF kHiliteYellow = RGB(255, 255, 0);
constexpr wchar_t kMixedText[] = L"Seen";

struct MixedObject {
  Kind Kind;
  RECT Box;
  COLORREF Color;
  std::vector<POINT> Points;  // Of lines and polygons.
  std::wstring Label;         // Of rulers.
  COLORREF TextColor = 0;     // Of rulers' labels and of texts.
  bool Border = false;        // Around a text.
};

std::vector<POINT> PointsIn(Kind kind, const RECT& box) {
  const LONG midX = (box.left + box.right) / 2;
  const LONG midY = (box.top + box.bottom) / 2;
  switch (kind) {
    case Kind::Line: return {{box.left, box.top}, {box.right, box.bottom}};
    case Kind::Polyline:
      return {{box.left, box.bottom}, {midX, box.top}, {box.right, box.bottom}, {box.right, midY}};
    case Kind::Polygon: return {{midX, box.top}, {box.right, midY}, {midX, box.bottom}, {box.left, midY}};
    case Kind::Freehand: {
      std::vector<POINT> points;
      for (int i = 0; i < kFreehandPoints; ++i)
        points.push_back(
            {box.left + i * (box.right - box.left) / (kFreehandPoints - 1), i % 2 ? box.top : box.bottom});
      return points;
    }
    default: return {};
  }
}

AnnObjectType TypeOf(Kind kind) {
  switch (kind) {
    case Kind::Hilite: return ANNOBJECT_HILITE;
    case Kind::Redact: return ANNOBJECT_REDACT;
    case Kind::Ellipse: return ANNOBJECT_ELLIPSE;
    case Kind::Line: return ANNOBJECT_LINE;
    case Kind::Polyline: return ANNOBJECT_POLYLINE;
    case Kind::Freehand: return ANNOBJECT_FREEHAND;
    case Kind::Polygon: return ANNOBJECT_POLYGON;
    case Kind::Ruler: return ANNOBJECT_RULER;
    case Kind::Note: return ANNOBJECT_NOTE;
    case Kind::Text: return ANNOBJECT_TEXT;
    case Kind::Stamp: return ANNOBJECT_STAMP;
    default: return ANNOBJECT_RECT;
  }
}

void SetUp(AnnHandle object, MixedObject& drawn) {
  const RECT& b = drawn.Box;
  // Not every type takes one.
  K_AnnSetForeColor(object, drawn.Color, 0);
  switch (drawn.Kind) {
    case Kind::Line:
    case Kind::Polyline:
    case Kind::Freehand:
    case Kind::Polygon: {
      std::vector<AnnPointD> points;
      for (const POINT point : drawn.Points) points.push_back({1.0 * point.x, 1.0 * point.y});
      Require(K_AnnSetPoints(object, points.data(), static_cast<uint32_t>(points.size())) == ANN_SUCCESS,
              "points are set");
      if (drawn.Kind == Kind::Polygon)
        Require(K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, 0, 0) == ANN_SUCCESS &&
                    K_AnnSetBackColor(object, drawn.Color, 0) == ANN_SUCCESS,
                "a polygon is filled");
      return;
    }
    case Kind::Ruler: {
      const AnnPointD ends[] = {{1.0 * b.left, 1.0 * b.bottom}, {1.0 * b.right, 1.0 * b.bottom}};
      Require(K_AnnSetPoints(object, ends, 2) == ANN_SUCCESS &&
                  K_AnnSetShowFlags(object, ANN_SHOW_LENGTH | ANN_SHOW_GAUGE, 0) == ANN_SUCCESS,
              "a ruler is set up");
      drawn.Label = LengthLabel(object);
      drawn.TextColor = TextColorOf(object);
      return;
    }
    default: break;
  }
  Place(object, b);
  switch (drawn.Kind) {
    case Kind::Filled:
      Require(K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, 0, 0) == ANN_SUCCESS &&
                  K_AnnSetBackColor(object, drawn.Color, 0) == ANN_SUCCESS,
              "a box is filled");
      return;
    case Kind::Hilite:
      Require(K_AnnSetBackColor(object, kHiliteYellow, 0) == ANN_SUCCESS, "a highlight is set up");
      return;
    case Kind::Alpha:
      Require(K_AnnSetFillMode(object, ANN_FILLMODE_ALPHA, kOpacity, 0) == ANN_SUCCESS &&
                  K_AnnSetBackColor(object, drawn.Color, 0) == ANN_SUCCESS,
              "a box is blended");
      return;
    case Kind::Note:
    case Kind::Text:
    case Kind::Stamp: {
      AnnTextOptions look{sizeof look, ANN_TEXTOPTION_COLOR | ANN_TEXTOPTION_SHOW_BORDER};
      Require(K_AnnSetText(object, kMixedText, 0) == ANN_SUCCESS &&
                  K_AnnGetTextOptions(object, &look, sizeof look) == ANN_SUCCESS,
              "a text is set");
      drawn.TextColor = look.TextColor;
      drawn.Border = look.ShowBorder != 0;
      return;
    }
    default: return;
  }
}

// The fills that every object of a kind shares, in the colours that the library gives the kind.
struct KindColors {
  COLORREF Hilite = 0;
  COLORREF Redaction = 0;
  COLORREF NotePaper = 0;
};

// How far a text stands inside its border, and the room that a line of it then has.
constexpr int kTextInset = 5;
constexpr int kTextRoom = kMixedSize.cx - 2 * kTextInset;

// The library outlines an upright ellipse as four quarter curves whose ends lie on the middles of its box's
// edges, on whole pixels.
std::array<POINT, 13> EllipseCurves(const RECT& b) {
  const double control = (std::sqrt(2.0) - 1) * 2 / 3;
  const LONG kx = static_cast<LONG>((b.right - b.left) * control);
  const LONG ky = static_cast<LONG>((b.bottom - b.top) * control);
  const LONG x = (b.left + b.right) / 2;
  const LONG y = (b.top + b.bottom) / 2;
  return {{{b.left, y},
           {b.left, y - ky},
           {x - kx, b.top},
           {x, b.top},
           {x + kx, b.top},
           {b.right, y - ky},
           {b.right, y},
           {b.right, y + ky},
           {x + kx, b.bottom},
           {x, b.bottom},
           {x - kx, b.bottom},
           {b.left, y + ky},
           {b.left, y}}};
}

// Every object with its own pen, and brush where it is filled; the fills that a kind shares, the fonts and
// the layout of the one text are made once for the page. A font is selected where the next text is written
// in another, since stamps have a face of their own.
class ByHand {
 public:
  ByHand(HDC dc, HFONT font, HFONT stampFont, const KindColors& colors)
      : dc_{dc},
        font_{font},
        stampFont_{stampFont},
        hilite_{CreateSolidBrush(colors.Hilite)},
        redaction_{CreateSolidBrush(colors.Redaction)},
        note_{dc, font, colors.NotePaper, kMixedSize, kMixedText},
        alpha_{dc} {
    oldPen_ = GetCurrentObject(dc, OBJ_PEN);
    oldBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
    GetBrushOrgEx(dc, &oldBrushOrigin_);
    oldFont_ = SelectObject(dc, stampFont);
    stampLineHeight_ = LineHeight(dc);
    SIZE size{};
    GetTextExtentPoint32W(dc, kMixedText, static_cast<int>(std::size(kMixedText) - 1), &size);
    stampTextWidth_ = size.cx;
    SelectObject(dc, font);
    selectedFont_ = font;
    lineHeight_ = LineHeight(dc);
    textLines_ = LinesIn(dc, kMixedText, kTextRoom);
    unframedLines_ = LinesIn(dc, kMixedText, kMixedSize.cx);
    SetBkMode(dc, TRANSPARENT);
  }
  ~ByHand() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    SetBrushOrgEx(dc_, oldBrushOrigin_.x, oldBrushOrigin_.y, nullptr);
    DeleteObject(redaction_);
    DeleteObject(hilite_);
    GdiFlush();
  }
  ByHand(const ByHand&) = delete;
  ByHand& operator=(const ByHand&) = delete;

  void Draw(const MixedObject& object) {
    const RECT& b = object.Box;
    switch (object.Kind) {
      // Fills without an outline, which then stop short of the far edges.
      case Kind::Hilite:
        SetROP2(dc_, R2_MASKPEN);
        FillInside(b, hilite_);
        SetROP2(dc_, R2_COPYPEN);
        return;
      case Kind::Redact: FillInside(b, redaction_); return;
      case Kind::Note: DrawNote(object); return;
      default: break;
    }
    const HPEN pen = CreatePen(PS_SOLID, 0, object.Color);
    const bool filled = object.Kind == Kind::Filled || object.Kind == Kind::Polygon;
    const HBRUSH brush = filled ? CreateSolidBrush(object.Color) : nullptr;
    const HGDIOBJ oldPen = SelectObject(dc_, pen);
    const HGDIOBJ oldBrush = SelectObject(dc_, brush ? brush : GetStockObject(NULL_BRUSH));
    switch (object.Kind) {
      case Kind::Ellipse: {
        const std::array curves = EllipseCurves(b);
        PolyBezier(dc_, curves.data(), curves.size());
        break;
      }
      case Kind::Line:
      case Kind::Polyline:
      case Kind::Freehand: Polyline(dc_, object.Points.data(), static_cast<int>(object.Points.size())); break;
      case Kind::Polygon: Polygon(dc_, object.Points.data(), static_cast<int>(object.Points.size())); break;
      case Kind::Ruler: DrawRuler(object); break;
      case Kind::Alpha: DrawAlpha(object); break;
      case Kind::Text: WriteText(object); break;
      case Kind::Stamp: DrawStamp(object); break;
      default: Rectangle(dc_, b.left, b.top, b.right + 1, b.bottom + 1); break;
    }
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
    if (brush) DeleteObject(brush);
    DeleteObject(pen);
  }

 private:
  void FillInside(const RECT& b, HBRUSH brush) {
    SelectObject(dc_, GetStockObject(NULL_PEN));
    SelectObject(dc_, brush);
    Rectangle(dc_, b.left, b.top, b.right + 1, b.bottom + 1);
  }

  void DrawRuler(const MixedObject& object) {
    UseFont(font_);
    SetTextColor(dc_, object.TextColor);
    RulerByHand{dc_}.Draw(object.Box, object.Label);
  }

  void DrawNote(const MixedObject& object) {
    UseFont(font_);
    note_.Draw(object.Box, object.TextColor);
  }

  void DrawAlpha(const MixedObject& object) {
    const RECT& b = object.Box;
    alpha_.Blend(b, object.Color);
    Rectangle(dc_, b.left, b.top, b.right + 1, b.bottom + 1);
  }

  // Every line, inside the border and cut to the box.
  void WriteText(const MixedObject& object) {
    const RECT& b = object.Box;
    if (object.Border) Rectangle(dc_, b.left, b.top, b.right + 1, b.bottom + 1);
    UseFont(font_);
    SetTextColor(dc_, object.TextColor);
    const RECT box{b.left, b.top, b.right + 1, b.bottom + 1};
    const int inset = object.Border ? kTextInset : 0;
    const std::vector<std::wstring>& lines = object.Border ? textLines_ : unframedLines_;
    for (size_t i = 0; i < lines.size() && b.top + inset + static_cast<int>(i) * lineHeight_ < box.bottom;
         ++i)
      WriteLine(dc_, b.left + inset, b.top + inset + static_cast<int>(i) * lineHeight_, box, lines[i]);
  }

  // One line, in the middle of the box and cut to it.
  void DrawStamp(const MixedObject& object) {
    const RECT& b = object.Box;
    if (object.Border) Rectangle(dc_, b.left, b.top, b.right + 1, b.bottom + 1);
    UseFont(stampFont_);
    SetTextColor(dc_, object.TextColor);
    const int x = b.left + static_cast<int>(std::lround((b.right - b.left - stampTextWidth_) / 2.0));
    const int y = b.top + static_cast<int>(std::lround((b.bottom - b.top - stampLineHeight_) / 2.0));
    WriteLine(dc_, x, y, {b.left, b.top, b.right + 1, b.bottom + 1}, kMixedText);
  }

  void UseFont(HFONT font) {
    if (font != selectedFont_) SelectObject(dc_, font);
    selectedFont_ = font;
  }

  HDC dc_;
  HFONT font_;
  HFONT stampFont_;
  HFONT selectedFont_ = nullptr;
  HBRUSH hilite_;
  HBRUSH redaction_;
  NoteByHand note_;
  AlphaByHand alpha_;
  int lineHeight_ = 0;
  int stampLineHeight_ = 0;
  int stampTextWidth_ = 0;
  std::vector<std::wstring> textLines_;
  std::vector<std::wstring> unframedLines_;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
  POINT oldBrushOrigin_{};
  HGDIOBJ oldFont_ = nullptr;
};

Comparison MixedRatio() {
  const Surface surface;
  const Page page;
  std::vector<MixedObject> objects;
  HFONT font = nullptr;
  HFONT stampFont = nullptr;
  KindColors colors;
  for (int i = 0; i < kMixedCount; ++i) {
    const Kind kind = kKinds[i % kKinds.size()];
    const RECT box = Cell(i, kMixedCount, kMixedSize, kMixedColumns);
    MixedObject drawn{kind, box, RGB(i * 37 % 200, i * 59 % 200, i * 83 % 200), PointsIn(kind, box), {}};
    const AnnHandle object = page.Add(TypeOf(kind));
    SetUp(object, drawn);
    if (!font && kind == Kind::Text) font = FontOf(object);
    if (!stampFont && kind == Kind::Stamp) stampFont = FontOf(object);
    if (kind == Kind::Hilite) colors.Hilite = BackColorOf(object);
    if (kind == Kind::Redact) colors.Redaction = BackColorOf(object);
    if (kind == Kind::Note) colors.NotePaper = BackColorOf(object);
    objects.push_back(std::move(drawn));
  }
  const HDC dc = surface.get();
  const auto drawByHand = [&] {
    ByHand painter{dc, font, stampFont, colors};
    for (const MixedObject& object : objects) painter.Draw(object);
  };
  // Drawn once each: blending the alpha boxes again would darken them.
  RequireSamePicture(
      surface, kScreen, [&] { page.Draw(dc); }, drawByHand);
  const double library = page.SecondsToDraw(dc);
  const double byHand = Seconds(drawByHand);
  DeleteObject(stampFont);
  DeleteObject(font);
  return {library, byHand};
}

const Benchmark kMixed{"draw a page of 2,000 mixed objects / plain GDI", 1.2, MixedRatio};

}  // namespace
}  // namespace zkann::bench
