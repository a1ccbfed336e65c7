// What one call of drawing makes once for all the objects that it draws: pens, brushes, the source of alpha
// fills, and the font that the last text was written in.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "geometry/fonts.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// What a painter may change in a screen or memory context (selections, colours, modes, alignment, brush
// origin, position and clip), as the host had it.
struct HostState {
  // Throws std::bad_alloc when no region is left to hold the clip, without which it could not be put back.
  void Capture(HDC dc);
  // Without `selections`, the pen and brush stay selected: those of a session live until it ends. Without
  // `clip`, the clip stays, which the caller left as it was.
  void PutBack(HDC dc, bool selections = true, bool clip = true) const;

  HGDIOBJ Pen = nullptr;
  HGDIOBJ Brush = nullptr;
  COLORREF TextColor = 0;
  COLORREF BackColor = 0;
  int BackMode = 0;
  int Rop2 = 0;
  int PolyFillMode = 0;
  UINT TextAlign = 0;
  POINT BrushOrigin{};
  POINT Position{};
  Region Clip;  // Empty when the context had no clip.
};

// Set a colour of a screen or memory context, only where it differs. Never for a metafile context, whose
// records must stay as they were.
void AnnSetTextColor(HDC dc, COLORREF color);
void AnnSetBkColor(HDC dc, COLORREF color);

// Lives for one call that draws a tree onto a context, and frees all it made at the end. Painters find it by
// their context; outside such a call (a drag's feedback, a hit test) they find none and make their own. A
// metafile context gets none, so that what it records stays as it was, object for object.
class PaintSession : Pinned {
 public:
  explicit PaintSession(HDC dc);
  ~PaintSession();

  // The innermost session on this context, or null.
  static PaintSession* Of(HDC dc);

  // What they answer stays owned by the session. Null when the session keeps no more of them or Windows has
  // none left: the caller then makes its own.
  // `look` receives what the pen is made of, as the context would answer, where it is known.
  HPEN Pen(int style, int width, COLORREF color, std::optional<LOGPEN>* look = nullptr);
  HBRUSH SolidBrush(COLORREF color);
  HBRUSH HatchBrush(int style, COLORREF color);
  HBRUSH CheckerBrush();
  // A context holding one pixel of the colour, for AlphaBlend to stretch; valid until the next call.
  HDC ColorSource(COLORREF color);

  // The font stays selected after the text is written, since selecting one costs more than writing a short
  // text; the next object that writes in the same font finds it selected. An empty font is the host's. False,
  // selecting nothing, when the session keeps no more fonts.
  bool SelectFont(const SharedFont& font);
  // Before anything that may write in whatever font is selected, such as a picture that is played.
  void PutBackHostFont() { SelectFont({}); }

  // Selects a pen, brush or font unless the session saw it selected last; asking the context which is
  // selected costs about as much as selecting. A painter that selects in another way, or puts back what the
  // host had, calls ForgetSelections.
  void Select(UINT kind, HGDIOBJ object);
  void ForgetSelections() {
    selected_ = {};
    penLookOf_ = nullptr;
  }
  // A pen whose make is known, which spares the figures that ask for it asking the context.
  void SelectPen(HPEN pen, const LOGPEN& look);
  // What the selected pen is made of, as GetObjectW would answer; empty where the session does not know.
  std::optional<LOGPEN> SelectedPenLook();
  // What the context has selected of the kind: the session remembers it, where GDI would be asked.
  HGDIOBJ Selected(UINT kind) { return Selection(kind); }
  // The stock null pen, and what it is made of, asked once.
  const LOGPEN& NullPenLook();

  // Every painter leaves the context as the host had it, so the state is read once for all of them.
  const HostState& Host();
  // Whether the context is a screen or a bitmap whose logical units are its pixels, where only the pixels
  // that the calls leave count, and no scale moves an edge that a call excludes.
  bool DrawsPixelForPixel() const { return pixelForPixel_; }

  // What measuring text in the context gives does not change within the call: whether it can measure at all,
  // and the line height of each font. Empty while unknown.
  std::optional<bool> CanMeasure;
  std::optional<int> LineHeight(HFONT font) const;
  void KeepLineHeight(HFONT font, int height);
  // Likewise the extent of a short text in a font, as the context measures it.
  std::optional<SIZE> TextExtent(HFONT font, std::wstring_view text) const;
  void KeepTextExtent(HFONT font, std::wstring_view text, SIZE size);
  // And what a text layout measured of a short text: how much of it fits `room`, or its width for a room of
  // kWholeWidth.
  static constexpr int kWholeWidth = -1;
  std::optional<int> Measured(HFONT font, int room, std::wstring_view text) const;
  void KeepMeasured(HFONT font, int room, std::wstring_view text, int measured);

 private:
  bool KeepsAlive(HFONT font) const;
  bool KeepsMeasuresOf(HFONT font, std::wstring_view text) const;

  using PenKey = std::tuple<int, int, COLORREF>;
  using BrushKey = std::tuple<int, int, COLORREF>;  // Kind, hatch style, colour.
  // A page of many colours looks one up for each object: a tree of them costs a wait on memory at each level.
  struct KeyHash {
    size_t operator()(const std::tuple<int, int, COLORREF>& key) const {
      const auto [first, second, color] = key;
      return std::hash<uint64_t>{}((uint64_t(uint32_t(first)) << 48) ^ (uint64_t(uint32_t(second)) << 32) ^
                                   color);
    }
  };

  HBRUSH FindBrush(const BrushKey& key);
  // Makes room for one more in `kept`, whose keys `made` holds oldest first: the oldest that the context
  // does not have selected goes, so that a page of many colours costs no more than making each once.
  template <typename Kept, typename Key>
  void MakeRoom(Kept& kept, std::deque<Key>& made, UINT kind);
  // What the context has selected of the kind, as the session last saw it.
  HGDIOBJ Selection(UINT kind);
  HGDIOBJ& Remembered(UINT kind);

  HDC dc_;
  PaintSession* outer_;
  bool recording_;  // Into a metafile, for which the session does nothing.
  bool pixelForPixel_;
  HostState host_;
  bool hostKnown_ = false;
  HGDIOBJ hostFont_ = nullptr;         // Null until a font of ours is selected.
  std::array<HGDIOBJ, 3> selected_{};  // Pen, brush and font; null while unknown.
  uint32_t selectedAt_ = 0;            // The count of guarded selections that they hold at.
  HGDIOBJ penLookOf_ = nullptr;        // The selected pen, while `penLook_` is what it is made of.
  LOGPEN penLook_{};
  std::optional<LOGPEN> nullPenLook_;
  std::vector<SharedFont> fonts_;                   // All that were selected, kept alive until the end.
  std::vector<std::pair<HFONT, int>> lineHeights_;  // Of fonts in `fonts_` only.
  using Extents = std::map<std::wstring, SIZE, std::less<>>;
  std::vector<std::pair<HFONT, Extents>> extents_;  // Likewise.
  struct MeasureKey {
    int Room;
    std::wstring Text;
  };
  struct MeasureQuery {
    int Room;
    std::wstring_view Text;
  };
  struct MeasureOrder {
    using is_transparent = void;
    static std::pair<int, std::wstring_view> Of(const MeasureKey& key) { return {key.Room, key.Text}; }
    static std::pair<int, std::wstring_view> Of(const MeasureQuery& query) {
      return {query.Room, query.Text};
    }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return Of(a) < Of(b);
    }
  };
  using Measures = std::map<MeasureKey, int, MeasureOrder>;
  std::vector<std::pair<HFONT, Measures>> measured_;  // Likewise.
  struct KeptPen {
    zkann::Pen Owner;
    std::optional<LOGPEN> Look;
  };
  static HGDIOBJ HandleOf(const KeptPen& pen) { return pen.Owner.get(); }
  static HGDIOBJ HandleOf(const Brush& brush) { return brush.get(); }
  std::unordered_map<PenKey, KeptPen, KeyHash> pens_;
  std::unordered_map<BrushKey, Brush, KeyHash> brushes_;
  std::deque<PenKey> pensMade_;
  std::deque<BrushKey> brushesMade_;
  Brush checker_;
  GdiBitmap colorPixel_;  // Declared before its context, so that it is no longer selected when it is deleted.
  MemoryDC colorSource_;
  RGBQUAD* colorBits_ = nullptr;
  COLORREF sourceColor_ = 0;
};

// The extent of a text in `font`, which is selected in the context: within a paint session, measured once for
// all the objects that write it.
SIZE AnnSessionTextExtent(HDC dc, const SharedFont& font, std::wstring_view text);

// Selects a font for writing. Within a session it stays selected (see PaintSession::SelectFont); otherwise
// the previous font is selected again on leaving. An empty font selects nothing, which leaves the host's.
class TextFont : Pinned {
 public:
  TextFont(HDC dc, const SharedFont& font);
  ~TextFont();

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace zkann
