// Sets a device context up with an object's pen, brush, colours and modes, and narrows its clip.
#include "draw/object_dc.h"

#include <algorithm>
#include <array>
#include <new>

#include "draw/paint_session.h"
#include "geometry/pixels.h"
#include "geometry/points.h"

namespace zkann {
namespace {

// What a point drawn as a circle takes from its point options, and every other object from its own fields.
struct Look {
  COLORREF ForeColor;
  COLORREF BackColor;
  uint32_t FillMode;
  double LineWidth;
};

Look LookOf(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const bool isPoint = object.Type == ANNOBJECT_POINT;
  const double width = isPoint && object.Point().PointFixedSize
                           ? object.LineWidth
                           : AnnScaleLineWidth(object, object.LineWidth, toDevice);
  if (!isPoint || object.Point().PointUseBitmap)
    return {object.ForeColor, object.BackColor, object.FillMode, width};
  return {object.Point().PointBorderColor, object.Point().PointFillColor,
          object.Point().PointTransparentFill ? ANN_FILLMODE_TRANSPARENT : ANN_FILLMODE_OPAQUE, width};
}

// An alpha fill is not the brush's work.
bool LeavesGround(uint32_t fillMode) {
  return fillMode == ANN_FILLMODE_TRANSPARENT || fillMode == ANN_FILLMODE_ALPHA;
}

// Drawing on with whatever was selected before could leave a redaction open.
template <typename Handle>
Handle Required(Handle handle) {
  if (!handle) throw std::bad_alloc{};
  return handle;
}

int PenStyle(uint32_t lineStyle) {
  static constexpr std::array kStyles{PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  return lineStyle < kStyles.size() ? kStyles[lineStyle] : PS_SOLID;
}

int HatchStyle(uint32_t fillPattern) {
  static constexpr std::array kStyles{HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS,
                                      HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
  const uint32_t index = fillPattern - ANN_FILLPATTERN_BDIAGONAL;
  return index < kStyles.size() ? kStyles[index] : HS_HORIZONTAL;
}

// Null for no outline. Width 0 is one pixel at any scale, and the only width that GDI itself dashes. GDI
// spends time in proportion to a pen's width, and one wider than the cap, which is metres on any device, can
// only come from a damaged file. The session's pen, or else one that `owned` keeps; `made` is what it is
// made of, and `asked` what the context answers for the session's pen.
HPEN AnnCreateObjectPen(PaintSession* session, const AnnObjectRecord& object, const Look& look, Pen& owned,
                        std::optional<LOGPEN>& made, std::optional<LOGPEN>& asked) {
  constexpr int kWidestPen = 1 << 12;
  if (object.LineStyle == ANN_LINESTYLE_NULL) return nullptr;
  const int width = std::min(AnnRound(look.LineWidth), kWidestPen);
  const int style = PenStyle(object.LineStyle);
  const int penWidth = width > 1 ? width : 0;
  made = LOGPEN{static_cast<UINT>(style), {penWidth, 0}, look.ForeColor};
  if (const HPEN kept = session ? session->Pen(style, penWidth, look.ForeColor, &asked) : nullptr)
    return kept;
  owned.reset(Required(CreatePen(style, penWidth, look.ForeColor)));
  return owned.get();
}

// Null for no fill; like the pen, the session's brush or one that `owned` keeps.
HBRUSH AnnCreateFillBrush(PaintSession* session, const AnnObjectRecord& object, const Look& look,
                          Brush& owned) {
  if (object.FillPattern != ANN_FILLPATTERN_NONE) {
    const int style = HatchStyle(object.FillPattern);
    if (const HBRUSH kept = session ? session->HatchBrush(style, look.ForeColor) : nullptr) return kept;
    owned.reset(Required(CreateHatchBrush(style, look.ForeColor)));
    return owned.get();
  }
  if (LeavesGround(look.FillMode)) return nullptr;
  if (const HBRUSH kept = session ? session->SolidBrush(look.BackColor) : nullptr) return kept;
  owned.reset(Required(CreateSolidBrush(look.BackColor)));
  return owned.get();
}

// Within a paint session consecutive objects often share a pen or brush. A metafile records every
// selection, as it always did.
void Select(HDC dc, UINT kind, HGDIOBJ object, PaintSession* session) {
  if (session) return session->Select(kind, object);
  SelectObject(dc, object);
}

// A metafile has no surface, and its clip box is cut to the device that it was modelled on.
RECT MetafileArea(HDC dc) {
  constexpr LONG kFarthest = 1 << 20;
  const RECT area{-kFarthest, -kFarthest, kFarthest, kFarthest};
  const Region clip{CreateRectRgn(0, 0, 0, 0)};
  RECT box;
  if (GetClipRgn(dc, clip.get()) != 1 || GetRgnBox(clip.get(), &box) == ERROR) return area;
  std::array<POINT, 4> corners{
      {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}};
  if (!DPtoLP(dc, corners.data(), corners.size())) return area;
  return Intersection(area, BoundsOf(corners));
}

}  // namespace

PainterState::PainterState(HDC dc) : dc_{dc} {
  if (IsMetafileContext(dc)) {
    level_ = SaveDC(dc);
    return;
  }
  if (PaintSession* session = PaintSession::Of(dc)) {
    host_ = &session->Host();
    session_ = session;
    return;
  }
  own_.Capture(dc);
  host_ = &own_;
}

PainterState::~PainterState() {
  if (level_ != 0) {
    RestoreDC(dc_, GetObjectType(dc_) == OBJ_METADC ? -1 : level_);
    return;
  }
  if (!host_) return;
  host_->PutBack(dc_, !keepSelections_, !keepClip_);
  if (session_ && !keepSelections_) session_->ForgetSelections();
}

ObjectDC::ObjectDC(HDC dc, const RECT& clip, const AnnObjectRecord& object, const AnnMatrix& toDevice,
                   Drawn drawn, const std::optional<RECT>& covered)
    : saved_{dc} {
  PaintSession* session = saved_.Session();
  const bool inSession = session != nullptr;
  const Look look = LookOf(object, toDevice);
  std::optional<LOGPEN> penLook;
  const HPEN pen = AnnCreateObjectPen(session, object, look, pen_, selectedPen_, penLook);
  const HBRUSH brush = AnnCreateFillBrush(session, object, look, brush_);
  // Narrowing the clip and putting it back cost more than drawing a small figure, which the clip would not
  // cut; only where a logical unit is a pixel does the figure cover what it says.
  const bool thinPen = !selectedPen_ || selectedPen_->lopnWidth.x == 0;
  if (session && session->DrawsPixelForPixel() && thinPen && covered && Holds(clip, *covered)) {
    saved_.LeaveClip();
  } else {
    ClipTo(dc, clip);
  }
  SetBrushOrgEx(dc, object.Derived().BrushOrigin.x, object.Derived().BrushOrigin.y, nullptr);
  if (session && penLook) {
    session->SelectPen(pen, *penLook);
  } else if (session && !pen) {
    session->SelectPen(static_cast<HPEN>(GetStockObject(NULL_PEN)), session->NullPenLook());
  } else {
    Select(dc, OBJ_PEN, pen ? pen : GetStockObject(NULL_PEN), session);
  }
  Select(dc, OBJ_BRUSH, brush ? brush : GetStockObject(NULL_BRUSH), session);
  if (inSession && !pen_ && !brush_) saved_.LeaveSessionSelections();
  if (inSession) {
    // The text colour is then not read either, which may lie in a part of the record of its own. A metafile
    // records it all the same, as it always did.
    if (drawn == Drawn::Anything) AnnSetTextColor(dc, ObjectTextColor(object));
    AnnSetBkColor(dc, look.BackColor);
  } else {
    SetTextColor(dc, ObjectTextColor(object));
    SetBkColor(dc, look.BackColor);
  }
  if (look.FillMode <= ANN_FILLMODE_ALPHA) SetBkMode(dc, LeavesGround(look.FillMode) ? TRANSPARENT : OPAQUE);
  AnnSetObjectROP2(dc, object);
  SetPolyFillMode(dc, object.PolyFillMode == ANN_POLYFILL_WINDING ? WINDING : ALTERNATE);
}

COLORREF ObjectTextColor(const AnnObjectRecord& object) {
  return HasOption(ANN_OPTION_TEXT_OPTIONS) ? object.TextPart().TextColor : object.ForeColor;
}

void AnnSetObjectROP2(HDC dc, const AnnObjectRecord& object) {
  static constexpr std::array kModes{R2_COPYPEN, R2_MASKPEN, R2_XORPEN};
  SetROP2(dc, object.Rop2 < kModes.size() ? kModes[object.Rop2] : R2_COPYPEN);
}

void ClipTo(HDC dc, const RECT& clip) { IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom); }

void ClipToPolygon(HDC dc, std::span<const POINT> corners) {
  if (!BeginPath(dc)) return;
  Polygon(dc, corners.data(), static_cast<int>(corners.size()));
  EndPath(dc);
  const int fillMode = SetPolyFillMode(dc, WINDING);
  if (!SelectClipPath(dc, RGN_AND)) ClipTo(dc, {});
  SetPolyFillMode(dc, fillMode);
}

RECT VisibleArea(HDC dc) {
  RECT area;
  if (GetObjectType(dc) == OBJ_ENHMETADC || GetClipBox(dc, &area) == ERROR) return MetafileArea(dc);
  // An axis that runs backwards may give the edges the other way round.
  return BoundsOf(std::array<POINT, 2>{{{area.left, area.top}, {area.right, area.bottom}}});
}

}  // namespace zkann
