// Breaking text into lines and drawing them in a box, upright or in a turned rectangle.
#include "draw/text_layout.h"

#include <cmath>
#include <numbers>

#include "draw/paint_session.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/vectors.h"

namespace zkann {
namespace {

constexpr wchar_t kCarriageReturn = L'\r';
constexpr wchar_t kLineFeed = L'\n';
constexpr wchar_t kSpace = L' ';
constexpr int kDegreesPerHalfTurn = 180;

bool CanMeasure(HDC dc) {
  SIZE size;
  return GetTextExtentPoint32W(dc, L" ", 1, &size) != 0;
}

size_t ParagraphEnd(std::wstring_view text, size_t from) {
  const size_t end = text.find(kCarriageReturn, from);
  return end == std::wstring_view::npos ? text.size() : end;
}

// Every carriage return, then one line feed: a lone line feed is part of the paragraph.
size_t SkipParagraphBreak(std::wstring_view text, size_t at) {
  while (at < text.size() && text[at] == kCarriageReturn) ++at;
  if (at < text.size() && text[at] == kLineFeed) ++at;
  return at;
}

size_t SkipSpaces(std::wstring_view text, size_t at, size_t end) {
  while (at < end && text[at] == kSpace) ++at;
  return at;
}

bool PartsPair(std::wstring_view text, size_t at) {
  return at > 0 && at < text.size() && IS_HIGH_SURROGATE(text[at - 1]) && IS_LOW_SURROGATE(text[at]);
}

// The measure counts code units, and would cut a character outside the basic plane in two. At least one
// whole character is taken, however narrow the room.
size_t WholeCharacters(std::wstring_view text, size_t fit) {
  if (fit == 0) fit = 1;
  if (!PartsPair(text, fit)) return fit;
  return fit > 1 ? fit - 1 : fit + 1;
}

struct TextPen {
  POINT At;
  POINT Advance;  // One line further.
  POINT Along;    // The direction in which a line is written.
};

std::optional<TextPen> PenFor(const RECT& box, uint32_t rotation, int lineHeight) {
  switch (rotation) {
    case ANN_TEXTROTATE_0: return TextPen{{box.left, box.top}, {0, lineHeight}, {1, 0}};
    case ANN_TEXTROTATE_90: return TextPen{{box.left, box.bottom}, {lineHeight, 0}, {0, -1}};
    case ANN_TEXTROTATE_180: return TextPen{{box.right, box.bottom}, {0, -lineHeight}, {-1, 0}};
    case ANN_TEXTROTATE_270: return TextPen{{box.right, box.top}, {-lineHeight, 0}, {0, 1}};
    default: return std::nullopt;
  }
}

bool InsideBox(const RECT& box, uint32_t rotation, POINT pen) {
  switch (rotation) {
    case ANN_TEXTROTATE_0: return pen.y < box.bottom;
    case ANN_TEXTROTATE_90: return pen.x < box.right;
    case ANN_TEXTROTATE_180: return pen.y > box.top;
    default: return pen.x > box.left;
  }
}

}  // namespace

void AnnWriteLine(HDC dc, POINT at, std::wstring_view line, const RECT* cut) {
  if (!cut) {
    TextOutW(dc, at.x, at.y, line.data(), static_cast<int>(line.size()));
    return;
  }
  ExtTextOutW(dc, at.x, at.y, ETO_CLIPPED, cut, line.data(), static_cast<UINT>(line.size()), nullptr);
}

bool CutsTextAsWritten(HDC dc, const AnnObjectRecord& object) {
  const PaintSession* session = PaintSession::Of(dc);
  return session && session->DrawsPixelForPixel() && !object.TextPart().FontUnderline &&
         !object.TextPart().FontStrikeThrough;
}

TextMeasure::TextMeasure(HDC dc, const SharedFont& font) : dc_{dc} {
  PaintSession* session = PaintSession::Of(dc);
  if (session && !session->CanMeasure) session->CanMeasure = CanMeasure(dc);
  if (!(session ? *session->CanMeasure : CanMeasure(dc))) {
    screen_ = GetDC(nullptr);
    if (screen_) {
      old_ = SelectObject(screen_, font.get());
      dc_ = screen_;
    }
  }
  // Within a call, asked once for each font in the call's own context.
  const bool keeps = session && font && dc_ == dc;
  if (keeps) {
    session_ = session;
    font_ = font.get();
  }
  if (const std::optional<int> known = keeps ? session->LineHeight(font.get()) : std::nullopt) {
    lineHeight_ = *known;
    return;
  }
  TEXTMETRICW metrics;
  if (GetTextMetricsW(dc_, &metrics)) lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  if (keeps && lineHeight_ != 0) session->KeepLineHeight(font.get(), lineHeight_);
}

TextMeasure::~TextMeasure() {
  if (!screen_) return;
  SelectObject(screen_, old_);
  ReleaseDC(nullptr, screen_);
}

int TextMeasure::Width(std::wstring_view text) const {
  if (text.empty()) return 0;
  if (const std::optional<int> known =
          session_ ? session_->Measured(font_, PaintSession::kWholeWidth, text) : std::nullopt)
    return *known;
  SIZE size{};
  const int width =
      GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size) ? size.cx : 0;
  if (session_) session_->KeepMeasured(font_, PaintSession::kWholeWidth, text, width);
  return width;
}

int TextMeasure::RunWidth(std::wstring_view line) const {
  const size_t last = line.find_last_not_of(kSpace);
  return last == std::wstring_view::npos ? 0 : Width(line.substr(0, last + 1));
}

size_t TextMeasure::Fit(std::wstring_view text, int width) const {
  if (text.empty()) return 0;
  const int room = std::max(width, 0);
  std::optional<int> fit = session_ ? session_->Measured(font_, room, text) : std::nullopt;
  if (!fit) {
    INT fits = 0;
    SIZE size{};
    if (!GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), room, &fits, nullptr, &size))
      fits = 0;
    fit = fits;
    if (session_) session_->KeepMeasured(font_, room, text, fits);
  }
  return WholeCharacters(text, static_cast<size_t>(*fit));
}

size_t AnnBreakTextLine(const TextMeasure& measure, std::wstring_view paragraph, size_t start, int width) {
  const size_t end = start + measure.Fit(paragraph.substr(start), width);
  if (end >= paragraph.size()) return paragraph.size();
  for (size_t space = end; space > start; --space) {
    if (paragraph[space] == kSpace) return space;
  }
  return end;
}

int AlignmentOffset(uint32_t align, int width, int line) {
  switch (align) {
    case ANN_TEXTALIGN_CENTER: return (width - line) / 2;
    case ANN_TEXTALIGN_RIGHT: return width - line;
    default: return 0;
  }
}

namespace {

// A line set flush left needs no measure of its own, which costs as much as a third of writing it.
int LineOffset(const TextMeasure& measure, uint32_t align, int width, std::wstring_view line) {
  if (align != ANN_TEXTALIGN_CENTER && align != ANN_TEXTALIGN_RIGHT) return 0;
  return AlignmentOffset(align, width, measure.RunWidth(line));
}

}  // namespace

LaidOutText AnnDrawTextLines(HDC dc, const SharedFont& font, std::wstring_view text, const RECT& box,
                             uint32_t align, uint32_t rotation, const RECT* cut) {
  if (IsEmpty(box) || text.empty()) return {0, box.top};
  const TextMeasure measure{dc, font};
  std::optional<TextPen> pen = PenFor(box, rotation, measure.LineHeight());
  if (!pen) return {0, box.top};
  const int width = static_cast<int>(
      rotation == ANN_TEXTROTATE_0 || rotation == ANN_TEXTROTATE_180 ? Width(box) : Height(box));
  const auto advance = [&] {
    pen->At.x += pen->Advance.x;
    pen->At.y += pen->Advance.y;
  };

  size_t at = 0;
  while (at < text.size() && InsideBox(box, rotation, pen->At)) {
    const size_t end = ParagraphEnd(text, at);
    const std::wstring_view paragraph = text.substr(0, end);
    if (at == end) advance();
    while (at < end && InsideBox(box, rotation, pen->At)) {
      const size_t lineEnd = AnnBreakTextLine(measure, paragraph, at, width);
      const std::wstring_view line = paragraph.substr(at, lineEnd - at);
      const int offset = LineOffset(measure, align, width, line);
      AnnWriteLine(dc, {pen->At.x + pen->Along.x * offset, pen->At.y + pen->Along.y * offset}, line, cut);
      advance();
      at = SkipSpaces(text, lineEnd, end);
    }
    if (at == end) at = SkipParagraphBreak(text, at);
  }
  return {at, pen->At.y};
}

RectDirections AnnRectDirections(ThreePointRect rect) {
  const auto directions = [](const ThreePointRect& r) {
    const auto& [topLeft, bottomLeft, bottomRight] = r;
    return std::pair{std::atan2(topLeft.y - bottomLeft.y, topLeft.x - bottomLeft.x),
                     std::atan2(bottomRight.y - bottomLeft.y, bottomRight.x - bottomLeft.x)};
  };
  auto [left, bottom] = directions(rect);
  double turn = bottom - left;
  if (turn < 0) turn += 2 * kPi;
  if (turn <= kPi) return {rect, left, bottom, false};

  auto& [topLeft, bottomLeft, bottomRight] = rect;
  topLeft = {topLeft.x + bottomRight.x - bottomLeft.x, topLeft.y + bottomRight.y - bottomLeft.y};
  std::swap(bottomLeft, bottomRight);
  left = directions(rect).first;
  return {rect, left, bottom - kPi, true};
}

int EscapementOf(double bottomDirection) {
  return AnnRound(-bottomDirection * kDegreesPerHalfTurn * kTenthsPerDegree / kPi);
}

void AnnDrawRectText(HDC dc, const AnnObjectRecord& object, const AnnMatrix& toDevice,
                     const ThreePointRect& rect, std::wstring_view text, const RECT* cut) {
  const RectDirections turned = AnnRectDirections(Transform(toDevice, rect));
  const auto& [topLeft, bottomLeft, bottomRight] = turned.Rect;
  const SharedFont font = AnnCreateObjectFont(toDevice, object, EscapementOf(turned.Bottom));
  const TextFont inUse{dc, font};
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const TextMeasure measure{dc, font};
  const double height = measure.LineHeight();
  const AnnPointD step{std::cos(turned.Left) * -height, std::sin(turned.Left) * -height};
  AnnPointD pen = topLeft;
  double turn = turned.Bottom - turned.Left;
  if (turn < 0) turn += 2 * kPi;
  if ((turn > kPi / 2 && turn < kPi) || (turn > 3 * kPi / 2 && turn < 2 * kPi)) {
    const double shift = -height / std::tan(turn);
    pen = {pen.x + std::cos(turned.Bottom) * shift, pen.y + std::sin(turned.Bottom) * shift};
  }
  const int width = AnnRound(std::hypot(bottomRight.x - bottomLeft.x, bottomRight.y - bottomLeft.y));
  const auto advance = [&] { pen = {pen.x + step.x, pen.y + step.y}; };

  size_t at = 0;
  while (at < text.size()) {
    const size_t end = ParagraphEnd(text, at);
    const std::wstring_view paragraph = text.substr(0, end);
    if (at == end) advance();
    while (at < end) {
      const size_t lineEnd = AnnBreakTextLine(measure, paragraph, at, width);
      const std::wstring_view line = paragraph.substr(at, lineEnd - at);
      const int offset = LineOffset(measure, object.TextPart().TextAlign, width, line);
      AnnWriteLine(dc,
                   {AnnRound(pen.x - std::sin(turned.Left) * offset),
                    AnnRound(pen.y + std::cos(turned.Left) * offset)},
                   line, cut);
      advance();
      at = SkipSpaces(text, lineEnd, end);
    }
    at = SkipParagraphBreak(text, at);
  }
}

}  // namespace zkann
