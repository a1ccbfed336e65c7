// What one call of drawing makes once for all the objects that it draws.
#include "draw/paint_session.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "draw/primitives.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// A page of many colours would otherwise hold a pen for each object until the end of the call.
constexpr size_t kMostKept = 256;
constexpr size_t kMostFonts = 64;
constexpr size_t kLongestTextKept = 64;
constexpr size_t kMostTextsKept = 4096;

enum BrushKind { kSolid, kHatch };

// Drawing runs on the host's interface thread, and a call may draw into another context within its own.
thread_local PaintSession* innermost = nullptr;

// A screen or bitmap that maps a logical unit onto a pixel, shifted by whole pixels at most.
bool IsPixelForPixel(HDC dc) {
  if (GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY || GetMapMode(dc) != MM_TEXT ||
      (GetLayout(dc) & LAYOUT_RTL) != 0)
    return false;
  XFORM world;
  if (GetGraphicsMode(dc) == GM_COMPATIBLE) return true;
  return GetWorldTransform(dc, &world) && world.eM11 == 1 && world.eM12 == 0 && world.eM21 == 0 &&
         world.eM22 == 1 && world.eDx == std::floor(world.eDx) && world.eDy == std::floor(world.eDy);
}

// What was measured in each font, for `Kept` and `Find` below.
template <typename Measures>
using ByFont = std::vector<std::pair<HFONT, Measures>>;

template <typename Measures, typename Query>
std::optional<typename Measures::mapped_type> Find(const ByFont<Measures>& byFont, HFONT font,
                                                   const Query& query) {
  const auto ofFont = std::ranges::find(byFont, font, &std::pair<HFONT, Measures>::first);
  if (ofFont == byFont.end()) return std::nullopt;
  const auto known = ofFont->second.find(query);
  if (known == ofFont->second.end()) return std::nullopt;
  return known->second;
}

// Within bounds: a page of many texts measures each once, and keeps no more than a few thousand.
template <typename Measures, typename Key>
void Keep(ByFont<Measures>& byFont, HFONT font, Key&& key, typename Measures::mapped_type measured) {
  auto ofFont = std::ranges::find(byFont, font, &std::pair<HFONT, Measures>::first);
  if (ofFont == byFont.end()) ofFont = byFont.insert(byFont.end(), {font, {}});
  if (ofFont->second.size() == kMostTextsKept) return;
  ofFont->second.emplace(std::forward<Key>(key), measured);
}

}  // namespace

void HostState::Capture(HDC dc) {
  Pen = GetCurrentObject(dc, OBJ_PEN);
  Brush = GetCurrentObject(dc, OBJ_BRUSH);
  TextColor = GetTextColor(dc);
  BackColor = GetBkColor(dc);
  BackMode = GetBkMode(dc);
  Rop2 = GetROP2(dc);
  PolyFillMode = GetPolyFillMode(dc);
  TextAlign = GetTextAlign(dc);
  GetBrushOrgEx(dc, &BrushOrigin);
  GetCurrentPositionEx(dc, &Position);
  Clip.reset(CreateRectRgn(0, 0, 0, 0));
  if (!Clip) throw std::bad_alloc{};
  if (GetClipRgn(dc, Clip.get()) != 1) Clip.reset();
}

void HostState::PutBack(HDC dc, bool selections, bool clip) const {
  if (!Pen) return;
  if (selections) {
    SelectObject(dc, Pen);
    SelectObject(dc, Brush);
  }
  AnnSetTextColor(dc, TextColor);
  AnnSetBkColor(dc, BackColor);
  SetBkMode(dc, BackMode);
  SetROP2(dc, Rop2);
  SetPolyFillMode(dc, PolyFillMode);
  SetTextAlign(dc, TextAlign);
  SetBrushOrgEx(dc, BrushOrigin.x, BrushOrigin.y, nullptr);
  POINT position;
  if (!GetCurrentPositionEx(dc, &position) || position.x != Position.x || position.y != Position.y)
    MoveToEx(dc, Position.x, Position.y, nullptr);
  if (clip) SelectClipRgn(dc, Clip.get());
}

// Reading a colour costs nothing beside setting one, which goes to the driver even when it is unchanged.
void AnnSetTextColor(HDC dc, COLORREF color) {
  if (GetTextColor(dc) != color) SetTextColor(dc, color);
}

void AnnSetBkColor(HDC dc, COLORREF color) {
  if (GetBkColor(dc) != color) SetBkColor(dc, color);
}

// A session within another on the same context selects behind the outer one's back.
// Painters look for the session many times an object, and a context cannot become a metafile.
PaintSession::PaintSession(HDC dc)
    : dc_{dc}, outer_{innermost}, recording_{IsMetafileContext(dc)}, pixelForPixel_{IsPixelForPixel(dc)} {
  innermost = this;
  NoteGuardedSelection();
}

PaintSession::~PaintSession() {
  // Before the pens and brushes that painters left selected are deleted.
  if (hostKnown_ && host_.Pen) {
    SelectObject(dc_, host_.Pen);
    SelectObject(dc_, host_.Brush);
  }
  PutBackHostFont();
  innermost = outer_;
  NoteGuardedSelection();
}

HGDIOBJ& PaintSession::Remembered(UINT kind) {
  return selected_[kind == OBJ_PEN ? 0 : kind == OBJ_BRUSH ? 1 : 2];
}

HGDIOBJ PaintSession::Selection(UINT kind) {
  if (selectedAt_ != GuardedSelections()) {
    ForgetSelections();
    selectedAt_ = GuardedSelections();
  }
  HGDIOBJ& remembered = Remembered(kind);
  if (!remembered) remembered = GetCurrentObject(dc_, kind);
  return remembered;
}

void PaintSession::Select(UINT kind, HGDIOBJ object) {
  // The pen's make is known only where SelectPen gave it, for the pen that it selected.
  if (kind == OBJ_PEN && object != penLookOf_) penLookOf_ = nullptr;
  if (Selection(kind) == object) return;
  SelectObject(dc_, object);
  Remembered(kind) = object;
}

void PaintSession::SelectPen(HPEN pen, const LOGPEN& look) {
  Select(OBJ_PEN, pen);
  penLookOf_ = pen;
  penLook_ = look;
}

std::optional<LOGPEN> PaintSession::SelectedPenLook() {
  const HGDIOBJ pen = Selection(OBJ_PEN);
  if (!penLookOf_ || pen != penLookOf_) return std::nullopt;
  return penLook_;
}

const LOGPEN& PaintSession::NullPenLook() {
  if (!nullPenLook_) {
    LOGPEN look{PS_NULL};
    GetObjectW(GetStockObject(NULL_PEN), sizeof look, &look);
    nullPenLook_ = look;
  }
  return *nullPenLook_;
}

PaintSession* PaintSession::Of(HDC dc) {
  for (PaintSession* session = innermost; session; session = session->outer_) {
    if (session->dc_ == dc) return session->recording_ ? nullptr : session;
  }
  return nullptr;
}

const HostState& PaintSession::Host() {
  if (!hostKnown_) {
    host_.Capture(dc_);
    hostKnown_ = true;
  }
  return host_;
}

std::optional<int> PaintSession::LineHeight(HFONT font) const {
  const auto known = std::ranges::find(lineHeights_, font, &std::pair<HFONT, int>::first);
  if (known == lineHeights_.end()) return std::nullopt;
  return known->second;
}

// Only a font that the session keeps alive is measured for later, since no other font can take its handle
// meanwhile.
bool PaintSession::KeepsAlive(HFONT font) const {
  return std::ranges::any_of(fonts_, [&](const SharedFont& kept) { return kept.get() == font; });
}

void PaintSession::KeepLineHeight(HFONT font, int height) {
  if (KeepsAlive(font)) lineHeights_.emplace_back(font, height);
}

// Like a line height, and only of short texts.
bool PaintSession::KeepsMeasuresOf(HFONT font, std::wstring_view text) const {
  return text.size() <= kLongestTextKept && KeepsAlive(font);
}

std::optional<SIZE> PaintSession::TextExtent(HFONT font, std::wstring_view text) const {
  return Find(extents_, font, text);
}

void PaintSession::KeepTextExtent(HFONT font, std::wstring_view text, SIZE size) {
  if (KeepsMeasuresOf(font, text)) Keep(extents_, font, std::wstring{text}, size);
}

template <typename Kept, typename Key>
void PaintSession::MakeRoom(Kept& kept, std::deque<Key>& made, UINT kind) {
  if (kept.size() < kMostKept) return;
  const HGDIOBJ selected = Selection(kind);
  for (size_t tried = 0; tried < made.size(); ++tried) {
    const Key oldest = made.front();
    made.pop_front();
    const auto found = kept.find(oldest);
    if (HandleOf(found->second) == selected) {
      made.push_back(oldest);
      continue;
    }
    // A pen made later may be given the same handle, which must not be taken for this one.
    if (HandleOf(found->second) == penLookOf_) penLookOf_ = nullptr;
    kept.erase(found);
    return;
  }
}

std::optional<int> PaintSession::Measured(HFONT font, int room, std::wstring_view text) const {
  return Find(measured_, font, MeasureQuery{room, text});
}

void PaintSession::KeepMeasured(HFONT font, int room, std::wstring_view text, int measured) {
  if (KeepsMeasuresOf(font, text)) Keep(measured_, font, MeasureKey{room, std::wstring{text}}, measured);
}

HPEN PaintSession::Pen(int style, int width, COLORREF color, std::optional<LOGPEN>* look) {
  const PenKey key{style, width, color};
  auto found = pens_.find(key);
  if (found == pens_.end()) {
    if (pens_.empty()) pens_.reserve(kMostKept);
    MakeRoom(pens_, pensMade_, OBJ_PEN);
    if (pens_.size() == kMostKept) return nullptr;
    KeptPen kept{zkann::Pen{CreatePen(style, width, color)}, std::nullopt};
    if (!kept.Owner) return nullptr;
    // As the context would answer for it, asked once.
    LOGPEN made{};
    if (GetObjectW(kept.Owner.get(), sizeof made, &made) == sizeof made) kept.Look = made;
    found = pens_.emplace(key, std::move(kept)).first;
    pensMade_.push_back(key);
  }
  if (look) *look = found->second.Look;
  return found->second.Owner.get();
}

HBRUSH PaintSession::FindBrush(const BrushKey& key) {
  if (const auto found = brushes_.find(key); found != brushes_.end()) return found->second.get();
  if (brushes_.empty()) brushes_.reserve(kMostKept);
  MakeRoom(brushes_, brushesMade_, OBJ_BRUSH);
  if (brushes_.size() == kMostKept) return nullptr;
  const auto [kind, style, color] = key;
  Brush brush{kind == kHatch ? CreateHatchBrush(style, color) : CreateSolidBrush(color)};
  if (!brush) return nullptr;
  brushesMade_.push_back(key);
  return brushes_.emplace(key, std::move(brush)).first->second.get();
}

HBRUSH PaintSession::SolidBrush(COLORREF color) { return FindBrush({kSolid, 0, color}); }

HBRUSH PaintSession::HatchBrush(int style, COLORREF color) { return FindBrush({kHatch, style, color}); }

HBRUSH PaintSession::CheckerBrush() {
  if (!checker_) checker_ = CreateCheckerBrush();
  return checker_.get();
}

HDC PaintSession::ColorSource(COLORREF color) {
  if (!colorSource_) {
    BITMAPINFO info{};
    info.bmiHeader = {
        .biSize = sizeof info.bmiHeader, .biWidth = 1, .biHeight = 1, .biPlanes = 1, .biBitCount = 32};
    void* bits = nullptr;
    GdiBitmap pixel{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    MemoryDC source{CreateCompatibleDC(nullptr)};
    if (!pixel || !source) return nullptr;
    SelectObject(source.get(), pixel.get());
    colorPixel_ = std::move(pixel);
    colorSource_ = std::move(source);
    colorBits_ = static_cast<RGBQUAD*>(bits);
    *colorBits_ = EntryOfColor(sourceColor_);
  }
  if (color != sourceColor_) {
    // A blend that Windows has batched may not have read the old colour yet.
    GdiFlush();
    *colorBits_ = EntryOfColor(color);
    sourceColor_ = color;
  }
  return colorSource_.get();
}

bool PaintSession::SelectFont(const SharedFont& font) {
  // A painter may have put back a state that it saved before, which the count of guarded selections tells.
  const HGDIOBJ current = Selection(OBJ_FONT);
  if (!font) {
    if (hostFont_ && current != hostFont_) Select(OBJ_FONT, hostFont_);
    return true;
  }
  if (current == font.get()) return true;
  // A state saved while a font was selected may select it again, so every font selected stays alive.
  const bool kept =
      std::ranges::any_of(fonts_, [&](const SharedFont& each) { return each.get() == font.get(); });
  if (!kept) {
    if (fonts_.size() == kMostFonts) return false;
    fonts_.push_back(font);
  }
  const HGDIOBJ previous = SelectObject(dc_, font.get());
  Remembered(OBJ_FONT) = font.get();
  if (!hostFont_) hostFont_ = previous;
  return true;
}

SIZE AnnSessionTextExtent(HDC dc, const SharedFont& font, std::wstring_view text) {
  PaintSession* session = PaintSession::Of(dc);
  if (!session) return AnnTextExtent(dc, font, text);
  if (const std::optional<SIZE> known = session->TextExtent(font.get(), text)) return *known;
  const SIZE size = AnnTextExtent(dc, font, text);
  session->KeepTextExtent(font.get(), text, size);
  return size;
}

TextFont::TextFont(HDC dc, const SharedFont& font) : dc_{dc} {
  PaintSession* session = PaintSession::Of(dc);
  if (session && session->SelectFont(font)) return;
  if (font) {
    previous_ = SelectObject(dc, font.get());
  }
}

TextFont::~TextFont() {
  if (previous_) SelectObject(dc_, previous_);
}

}  // namespace zkann
