// Whatever mapping and state the host has set in its context, every painter hands the context back so.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

// Hands K_AnnDraw and K_AnnPrint contexts with unusual mappings and settings, and checks that they
// come back unchanged. StateOf turns a context into named strings and Changes lists those that
// differ between two snapshots. ChangesBy ties them together: it saves the context, applies a
// mapping and then HostState, takes a snapshot, calls the painter, compares and restores. The
// remaining tests check where a print lands in the upright mappings, and that handles which are no
// live context are refused.
constexpr COLORREF kGreenInk = RGB(0, 160, 0);
constexpr SIZE kCanvasSize{400, 300};

// Each piece of state that a host may set, by name, so that a failure says what moved.
using ContextState = std::vector<std::pair<std::string, std::string>>;

// Puts a space after every value, the last one too: Text(3, 5) gives "3 5 ". Changes relies on
// that space before its arrow.
template <typename... Values>
std::string Text(const Values&... values) {
  std::ostringstream out;
  ((out << values << ' '), ...);
  return out.str();
}

// Sums a region up as rectangle count, bounds and a hash of all its bytes, so that a changed hole
// shows even when the bounds stay the same. "none" covers both a context without such a region and
// a failed query, as GetRandomRgn returns 1 only when it has filled the region in.
std::string ClipOf(HDC dc, int which) {
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  std::string text = "none";
  if (GetRandomRgn(dc, region, which) == 1) {
    // The first call, without a buffer, returns the size needed.
    std::vector<char> bytes(GetRegionData(region, 0, nullptr));
    GetRegionData(region, static_cast<DWORD>(bytes.size()), reinterpret_cast<RGNDATA*>(bytes.data()));
    const auto& header = reinterpret_cast<const RGNDATA*>(bytes.data())->rdh;
    size_t hash = 0;
    // The cast keeps the sum independent of whether char is signed; overflow of the unsigned hash
    // simply wraps.
    for (const char byte : bytes) hash = hash * 31 + static_cast<unsigned char>(byte);
    text = Text(header.nCount, "rects in", header.rcBound.left, header.rcBound.top, header.rcBound.right,
                header.rcBound.bottom, "#", hash);
  }
  DeleteObject(region);
  return text;
}

ContextState StateOf(HDC dc) {
  // Everything is zeroed first, so a query that a context does not support yields the same text in
  // both snapshots rather than stray memory.
  SIZE windowExtent{}, viewportExtent{};
  POINT windowOrigin{}, viewportOrigin{}, brushOrigin{}, position{};
  GetWindowExtEx(dc, &windowExtent);
  GetViewportExtEx(dc, &viewportExtent);
  GetWindowOrgEx(dc, &windowOrigin);
  GetViewportOrgEx(dc, &viewportOrigin);
  GetBrushOrgEx(dc, &brushOrigin);
  GetCurrentPositionEx(dc, &position);
  XFORM world{};
  GetWorldTransform(dc, &world);
  FLOAT miter = 0;
  GetMiterLimit(dc, &miter);
  // Spacing between characters and justification show only in what text measures.
  SIZE spaced{};
  GetTextExtentPoint32W(dc, L"a b c", 5, &spaced);
  // SaveDC returns the new level, and restoring it at once leaves the stack as it was. In a
  // context saved once before, this reads 2; a painter that forgot one RestoreDC would make it 3.
  const int depth = SaveDC(dc);
  RestoreDC(dc, depth);
  return {
      {"map mode", Text(GetMapMode(dc))},
      {"window extent", Text(windowExtent.cx, windowExtent.cy)},
      {"viewport extent", Text(viewportExtent.cx, viewportExtent.cy)},
      {"window origin", Text(windowOrigin.x, windowOrigin.y)},
      {"viewport origin", Text(viewportOrigin.x, viewportOrigin.y)},
      {"graphics mode", Text(GetGraphicsMode(dc))},
      {"world transform", Text(world.eM11, world.eM12, world.eM21, world.eM22, world.eDx, world.eDy)},
      {"pen", Text(GetCurrentObject(dc, OBJ_PEN))},
      {"brush", Text(GetCurrentObject(dc, OBJ_BRUSH))},
      {"font", Text(GetCurrentObject(dc, OBJ_FONT))},
      {"bitmap", Text(GetCurrentObject(dc, OBJ_BITMAP))},
      {"palette", Text(GetCurrentObject(dc, OBJ_PAL))},
      {"text colour", Text(GetTextColor(dc))},
      {"back colour", Text(GetBkColor(dc))},
      {"pen colour", Text(GetDCPenColor(dc))},
      {"brush colour", Text(GetDCBrushColor(dc))},
      {"back mode", Text(GetBkMode(dc))},
      {"raster operation", Text(GetROP2(dc))},
      {"text alignment", Text(GetTextAlign(dc))},
      {"stretch mode", Text(GetStretchBltMode(dc))},
      {"polygon fill mode", Text(GetPolyFillMode(dc))},
      {"brush origin", Text(brushOrigin.x, brushOrigin.y)},
      {"position", Text(position.x, position.y)},
      {"clip", ClipOf(dc, 1)},
      {"meta region", ClipOf(dc, 2)},
      {"arc direction", Text(GetArcDirection(dc))},
      {"miter limit", Text(miter)},
      {"character extra", Text(GetTextCharacterExtra(dc))},
      {"spaced text", Text(spaced.cx, spaced.cy)},
      {"layout", Text(GetLayout(dc))},
      {"saved levels", Text(depth)},
  };
}

// Pairs entries by index, so both snapshots must come from StateOf, whose order and length are
// fixed. An empty result means that nothing moved; a back mode left transparent would read "back
// mode: 2 -> 1".
std::string Changes(const ContextState& before, const ContextState& after) {
  std::string changes;
  for (size_t index = 0; index < before.size(); ++index) {
    const auto& [name, was] = before[index];
    if (after[index].second != was) changes += name + ": " + was + "-> " + after[index].second + "\n";
  }
  return changes;
}

struct Mapping {
  const char* Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*Apply)(HDC dc);
  bool Upright;  // Keeps the axes' directions, so that a picture lands where its corners map.
};

void Fixed(HDC dc, int mode) {
  SetMapMode(dc, mode);
  // Its y axis runs up: with the origin at the bottom, the page lies above it, on the canvas.
  SetViewportOrgEx(dc, 0, kCanvasSize.cy, nullptr);
}

const Mapping kMappings[] = {
    {"text", [](HDC) {}, true},
    {"text moved", [](HDC dc) { SetWindowOrgEx(dc, 37, -21, nullptr); }, true},
    {"low metric", [](HDC dc) { Fixed(dc, MM_LOMETRIC); }, false},
    {"high metric", [](HDC dc) { Fixed(dc, MM_HIMETRIC); }, false},
    {"twips", [](HDC dc) { Fixed(dc, MM_TWIPS); }, false},
    {"isotropic",
     [](HDC dc) {
       SetMapMode(dc, MM_ISOTROPIC);
       // In this mode the window extent has to be set before the viewport extent, because GDI
       // shrinks the latter to keep both units equal. Here 1301/997 is about 1.30 and 1517/1013
       // about 1.50, so the vertical extent gives way.
       SetWindowExtEx(dc, 997, 1013, nullptr);
       SetViewportExtEx(dc, 1301, 1517, nullptr);
       SetWindowOrgEx(dc, -23, 41, nullptr);
       SetViewportOrgEx(dc, 13, -7, nullptr);
     },
     true},
    {"anisotropic",
     [](HDC dc) {
       SetMapMode(dc, MM_ANISOTROPIC);
       SetWindowExtEx(dc, 997, 1613, nullptr);
       SetViewportExtEx(dc, 1301, 1277, nullptr);
       SetWindowOrgEx(dc, 29, -31, nullptr);
       SetViewportOrgEx(dc, -11, 17, nullptr);
     },
     true},
    {"anisotropic upside down",
     [](HDC dc) {
       SetMapMode(dc, MM_ANISOTROPIC);
       SetWindowExtEx(dc, 773, 419, nullptr);
       // The negative extent turns the y axis upwards, so the origin goes near the bottom edge to
       // keep the page on the canvas.
       SetViewportExtEx(dc, 811, -331, nullptr);
       SetViewportOrgEx(dc, 5, kCanvasSize.cy - 3, nullptr);
     },
     false},
    {"right to left", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }, false},
    {"world transform",
     [](HDC dc) {
       // SetWorldTransform fails unless the advanced graphics mode is already on.
       SetGraphicsMode(dc, GM_ADVANCED);
       const XFORM world{0.9f, 0.25f, -0.3f, 1.1f, 47, -13};
       SetWorldTransform(dc, &world);
     },
     false},
    {"world scale",
     [](HDC dc) {
       SetGraphicsMode(dc, GM_ADVANCED);
       const XFORM world{1.25f, 0, 0, 0.75f, 23, 19};
       SetWorldTransform(dc, &world);
     },
     true},
};

// All that a host may have set besides the mapping, each away from what a fresh context holds.
class HostState {
 public:
  // Keeps no record of what was selected before, so the caller must bracket it with SaveDC and
  // RestoreDC. It comes after the mapping, since the current position is given in logical units.
  void Apply(HDC dc) const {
    SelectObject(dc, pen_);
    SelectObject(dc, brush_);
    SelectObject(dc, font_);
    SelectPalette(dc, palette_, TRUE);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetDCPenColor(dc, RGB(7, 8, 9));
    SetDCBrushColor(dc, RGB(10, 11, 12));
    SetBkMode(dc, OPAQUE);
    SetROP2(dc, R2_NOTXORPEN);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    SetStretchBltMode(dc, WHITEONBLACK);
    SetPolyFillMode(dc, WINDING);
    SetBrushOrgEx(dc, 3, 5, nullptr);
    MoveToEx(dc, 7, 9, nullptr);
    // GDI copies the region into the context, so the same clip_ serves every context and remains
    // this object's to delete.
    SelectClipRgn(dc, clip_);
    SetArcDirection(dc, AD_CLOCKWISE);
    SetMiterLimit(dc, 7, nullptr);
    SetTextCharacterExtra(dc, 2);
    // Spreads five units over two break characters, as many as there are spaces in the text that
    // StateOf measures.
    SetTextJustification(dc, 5, 2);
  }

  // The objects must no longer be selected anywhere by now, as GDI does not delete a pen or brush
  // in use; ChangesBy sees to that by restoring each context.
  ~HostState() {
    for (const HGDIOBJ object :
         {HGDIOBJ(pen_), HGDIOBJ(brush_), HGDIOBJ(font_), HGDIOBJ(palette_), HGDIOBJ(clip_)})
      DeleteObject(object);
  }

 private:
  HPEN pen_ = CreatePen(PS_DOT, 0, RGB(0, 0, 128));
  HBRUSH brush_ = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  HFONT font_ = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  HPALETTE palette_ = CreateHalftonePalette(nullptr);
  // In device units: a hole in it shows any clip that is not put back exactly.
  HRGN clip_ = [] {
    const HRGN outer = CreateRectRgn(2, 3, kCanvasSize.cx - 4, kCanvasSize.cy - 5);
    const HRGN hole = CreateEllipticRgn(150, 100, 250, 200);
    // The result may overwrite its own source. The hole can go afterwards, while the outer region
    // passes to clip_.
    CombineRgn(outer, outer, hole, RGN_DIFF);
    DeleteObject(hole);
    return outer;
  }();
};

// The canvas in logical units, left to right; top and bottom as the mapping has them.
RECT LogicalCanvas(HDC dc) {
  // All four corners are needed, since under a sheared world transform two opposite ones do not
  // span the canvas. With the window origin at (37, -21) the result is {37, -21, 437, 279}.
  POINT corners[] = {{0, 0}, {kCanvasSize.cx, 0}, {0, kCanvasSize.cy}, {kCanvasSize.cx, kCanvasSize.cy}};
  DPtoLP(dc, corners, 4);
  // Starting from a real corner keeps the logical origin out of the bounds; zeros would have won
  // over a left edge of 37.
  RECT bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const POINT& corner : corners) {
    bounds.left = std::min(bounds.left, corner.x);
    bounds.right = std::max(bounds.right, corner.x);
    bounds.top = std::min(bounds.top, corner.y);
    bounds.bottom = std::max(bounds.bottom, corner.y);
  }
  return bounds;
}

// The colour table opens with an empty default entry, so \\cf1 picks the blue that the landing
// test counts. The size is in half-points: 28 means 14 points.
const std::wstring kBlueText =
    L"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1\\fs28 Blue text that wraps inside its box and goes "
    L"on}";

class HostContexts : public DrawingTest {
 protected:
  // Two of the type: one filled with alpha, selected, named and turned; one hatched, locked and dashed.
  Owned PageOf(uint32_t type) {
    Owned typed = CreatePage();
    for (const bool alpha : {true, false}) {
      AnnHandle object = nullptr;
      // A type that cannot be created this way is skipped, and its page is then drawn without it.
      if (K_AnnCreateItem(typed, type, TRUE, &object) != ANN_SUCCESS) continue;
      const double x = alpha ? 30 : 200, y = alpha ? 40 : 150;
      const AnnRectD rect{x, y, x + 150, y + 100};
      const Points points{{x, y}, {x + 150, y + 100}, {x + 75, y + 20}, {x + 10, y + 100}, {x + 140, y}};
      // Offers five points, then one fewer each time until the type accepts them. A type that
      // takes exactly two ends at count 2, and one that takes none ends the loop at 0.
      for (uint32_t count = 5; count > 0 && K_AnnSetPoints(object, points.data(), count) != ANN_SUCCESS;)
        --count;
      K_AnnSetRect(object, &rect);
      Dress(object, type, alpha);
    }
    return typed;
  }

  // Applies the same settings to every type and leaves most results unchecked, so a type may
  // refuse what does not suit it. Locking comes last, so no setter here meets a locked object.
  void Dress(AnnHandle object, uint32_t type, bool alpha) {
    K_AnnSetFillMode(object, alpha ? ANN_FILLMODE_ALPHA : ANN_FILLMODE_OPAQUE, 60, 0);
    K_AnnSetFillPattern(object, alpha ? ANN_FILLPATTERN_NONE : ANN_FILLPATTERN_CROSS, 0);
    K_AnnSetLineStyle(object, alpha ? ANN_LINESTYLE_SOLID : ANN_LINESTYLE_DASH, 0);
    K_AnnSetLineWidth(object, alpha ? 4 : 1, 0);
    K_AnnSetText(object, L"Some text\r\nin two lines", 0);
    K_AnnSetShowFlags(object, ANN_SHOW_LENGTH | ANN_SHOW_GAUGE | ANN_SHOW_TICMARKS, 0);
    switch (type) {
      case ANNOBJECT_STAMP: alpha ? SetPicture(object) : SetMetafile(object); break;
      case ANNOBJECT_HOTSPOT: SetMetafile(object); break;
      case ANNOBJECT_POINT: {
        AnnPointOptions options{.Size = sizeof options, .Flags = ANN_POINT_USE_BITMAP, .UseBitmap = alpha};
        K_AnnSetPointOptions(object, &options, 0);
        break;
      }
      case ANNOBJECT_CONTAINER: Fill(AddBox(object, ANNOBJECT_RECT, {40, 50, 90, 80}), kRedInk); break;
      case ANNOBJECT_RTF: {
        K_AnnSetTextRTF(object, ANN_RTF_FORMAT_RTF, kBlueText.c_str(), 0);
        const AnnTextOptions border{sizeof border, ANN_TEXTOPTION_SHOW_BORDER, 0, !alpha, 0, 0};
        K_AnnSetTextOptions(object, &border, 0);
        break;
      }
      default: break;
    }
    wchar_t label[] = L"Name";
    const AnnNameOptions name{
        .Size = sizeof name, .Flags = ANN_NAME_SHOW | ANN_NAME_TEXT, .ShowName = TRUE, .Text = label};
    K_AnnSetNameOptions(object, &name, 0);
    K_AnnSetSelected(object, alpha, 0);
    if (alpha) K_AnnRotate(object, 30, nullptr, 0);
    if (!alpha) K_AnnLock(object, L"key", 0);
  }

  static void SetPicture(AnnHandle object) {
    AnnBitmapRecord bitmap{};
    ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 16, 16, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
              ANN_SUCCESS);
    // Uses the library's own row size, which may include padding. Equal bytes make a grey, so the
    // channel order does not matter.
    std::string rows(size_t{bitmap.BytesPerLine} * 16, '\x40');
    K_BitmapPutRows(&bitmap, 0, 16, rows.data(), rows.size());
    EXPECT_EQ(K_AnnSetBitmap(object, &bitmap, 0), ANN_SUCCESS);
    K_BitmapFree(&bitmap);
  }

  static void SetMetafile(AnnHandle object) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Ellipse(recorder, 0, 0, 60, 40);
    // Closing also frees the recording context and yields a metafile handle that must be deleted
    // separately.
    const HENHMETAFILE picture = CloseEnhMetaFile(recorder);
    EXPECT_EQ(K_AnnSetMetafile(object, picture, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
    DeleteEnhMetaFile(picture);
  }
};

// One way in which a host hands its context over.
struct Entry {
  const char* Name;
  int (*Call)(HDC dc, AnnHandle page);
};

// An entry added here is run with every mapping, object type and kind of target.
const Entry kEntries[] = {
    {"K_AnnDraw", [](HDC dc, AnnHandle page) { return K_AnnDraw(dc, nullptr, page); }},
    {"K_AnnPrint",
     [](HDC dc, AnnHandle page) {
       // Has to be worked out inside the call, when the mapping is already applied, because
       // K_AnnPrint gets its destination in logical units.
       const RECT destination = LogicalCanvas(dc);
       return K_AnnPrint(dc, &destination, page);
     }},
};

class HostContextsInEachMapping : public HostContexts, public ::testing::WithParamInterface<Mapping> {
 protected:
  // What `entry` changes in a context that holds the mapping under test and all of the host's state.
  std::string ChangesBy(HDC dc, const Entry& entry, AnnHandle drawn) {
    const int level = SaveDC(dc);
    GetParam().Apply(dc);
    host_.Apply(dc);
    const ContextState before = StateOf(dc);
    EXPECT_EQ(entry.Call(dc, drawn), ANN_SUCCESS) << entry.Name;
    const std::string changes = Changes(before, StateOf(dc));
    // Restoring to this level also drops any levels saved above it, so one painter's leftovers
    // cannot spoil the next run. The comparison has to come before it.
    RestoreDC(dc, level);
    return changes;
  }

  HostState host_;
  HostWindow window_{kCanvasSize.cx, kCanvasSize.cy};
};

TEST_P(HostContextsInEachMapping, EveryPainterLeavesTheContextAsItWas) {
  window_.Show();
  const HDC screen = GetDC(window_.get());
  // Each type gets six calls per mapping: two entries on a bitmap, a window and a metafile. The
  // bitmap and window contexts are reused, so they depend on ChangesBy restoring them.
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    const Owned typed = PageOf(type);
    for (const Entry& entry : kEntries) {
      SCOPED_TRACE(Text(entry.Name, "type", type));
      EXPECT_EQ(ChangesBy(canvas.dc(), entry, typed), "") << "on a bitmap";
      EXPECT_EQ(ChangesBy(screen, entry, typed), "") << "on a window";
      const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
      EXPECT_EQ(ChangesBy(recorder, entry, typed), "") << "into a metafile";
      DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
    }
  }
  ReleaseDC(window_.get(), screen);
}

INSTANTIATE_TEST_SUITE_P(, HostContextsInEachMapping, ::testing::ValuesIn(kMappings), [](const auto& info) {
  std::string name = info.param.Name;
  // Test names may hold only letters, digits and underscores: "low metric" becomes "low_metric".
  for (char& letter : name) letter = std::isalnum(letter) ? letter : '_';
  return name;
});

TEST_F(HostContexts, RichTextAndWhatFollowsItLandWhereTheMappingPutsThem) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF, {20, 10, 220, 110});
  ASSERT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, kBlueText.c_str(), 0), ANN_SUCCESS);
  // Added after the rich text, so that a mapping disturbed by the text would show in where this
  // box lands.
  Fill(AddBox(page, ANNOBJECT_RECT, {250, 150, 350, 250}), kRedInk);
  for (const Mapping& mapping : kMappings) {
    // The checks below use page coordinates as canvas pixels, which does not hold where an axis is
    // flipped or turned.
    if (!mapping.Upright) continue;
    SCOPED_TRACE(mapping.Name);
    Canvas shown{kCanvasSize.cx, kCanvasSize.cy, kGreenInk};
    const HDC dc = shown.dc();
    mapping.Apply(dc);
    const RECT destination = LogicalCanvas(dc);
    ASSERT_EQ(K_AnnPrint(dc, &destination, page), ANN_SUCCESS);
    // The host's own drawing after the call.
    const RECT mark{destination.left, destination.top, destination.left + 20, destination.top + 20};
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Saved before the checks, so the picture is there to look at when one of them fails.
    shown.Save(std::string{"host_context_"} + mapping.Name + ".bmp");

    // The page fills the canvas, so each object lies where it lies on the page.
    EXPECT_GT(shown.Count(kRedInk, {250, 150, 350, 250}), 95 * 95);
    // Equal counts mean no red outside the box, with two pixels of margin for rounding. The line
    // above asks for 9025 of its 10000 pixels.
    EXPECT_EQ(shown.Count(kRedInk, shown.Bounds()), shown.Count(kRedInk, {248, 148, 352, 252}));
    int blue = 0, blueOutside = 0;
    for (int y = 0; y < kCanvasSize.cy; ++y) {
      for (int x = 0; x < kCanvasSize.cx; ++x) {
        const COLORREF color = shown.At(x, y);
        // Passes only strong blue: white and red have too much red, and the green canvas has no
        // blue. Smoothed letter edges that are mostly background drop out too.
        if (GetBValue(color) < 150 || GetRValue(color) > 100) continue;
        const bool inside = x >= 20 && x < 221 && y >= 10 && y < 111;
        ++(inside ? blue : blueOutside);
      }
    }
    EXPECT_GT(blue, 300);
    EXPECT_EQ(blueOutside, 0);
    // Two pixels inward avoids rounding at the edge. The mark is large enough for that in every
    // upright mapping: at the smallest scale, 0.75, its 20 units are still 15 pixels.
    POINT corner{mark.left, mark.top};
    LPtoDP(dc, &corner, 1);
    EXPECT_EQ(shown.At(corner.x + 2, corner.y + 2), kInk) << "the host draws on where it means to";
  }
}

TEST_F(HostContexts, ContextsThatCannotBeDrawnOnAreRefused) {
  // Gives the page something to paint, so a refusal cannot be put down to an empty page.
  Fill(AddBox(page, ANNOBJECT_RECT), kRedInk);
  const HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  const HBRUSH notAContext = CreateSolidBrush(kRedInk);
  // One handle is already deleted, the other is live but of another kind. Only the brush is left
  // to free afterwards.
  for (const HDC dc : {gone, reinterpret_cast<HDC>(notAContext)}) {
    const RECT destination{0, 0, 400, 300};
    EXPECT_EQ(K_AnnPrint(dc, &destination, page), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(K_AnnDraw(dc, nullptr, page), ANN_ERR_INVALID_PARAMETER);
  }
  DeleteObject(notAContext);
}

}  // namespace
}  // namespace zkann::test
