// The painters of the objects whose look is mostly their text: text, note, pushpin and text pointer.
#include "draw/text_painters.h"

#include "draw/dashes.h"
#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "draw/primitives.h"
#include "draw/shapes.h"
#include "draw/text_layout.h"
#include "geometry/matrix.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/text_pointer.h"
#include "model/library.h"
#include "platform/display/bitmap_paint.h"

namespace zkann {
namespace {

constexpr int kNoteShadow = 4;
constexpr int kTextMargin = 5;
constexpr int kTextInsetOfBorder = 5;

bool ShowsBorder(const AnnObjectRecord& object) {
  return HasOption(ANN_OPTION_TEXT_OPTIONS) && object.TextPart().TextShowBorder;
}

// Keeps the clip that the painter narrows for its text apart from the one it draws the rest in, outside a
// paint session: into a metafile it saves the context, whose records then stay as they were.
class ClipGuard : Pinned {
 public:
  explicit ClipGuard(HDC dc)
      : dc_{dc}, backMode_{GetBkMode(dc)}, textAlign_{GetTextAlign(dc)}, saved_{SaveDC(dc)} {}
  ~ClipGuard() {
    if (saved_ != 0) {
      RestoreDC(dc_, saved_);
      return;
    }
    SelectClipRgn(dc_, nullptr);
    SetTextAlign(dc_, textAlign_);
    SetBkMode(dc_, backMode_);
  }

 private:
  HDC dc_;
  int backMode_;
  UINT textAlign_;
  int saved_;
};

// Selects a pen for a while. Within a paint session it selects through the session, which then still knows
// what is selected; the pen that it puts back is known as it was.
class PenFor : Pinned {
 public:
  PenFor(HDC dc, HGDIOBJ pen) : dc_{dc}, session_{PaintSession::Of(dc)} {
    if (!session_) {
      previous_ = SelectObject(dc, pen);
      NoteGuardedSelection();
      return;
    }
    previous_ = session_->Selected(OBJ_PEN);
    look_ = session_->SelectedPenLook();
    session_->Select(OBJ_PEN, pen);
  }
  ~PenFor() {
    if (!session_) {
      if (previous_) SelectObject(dc_, previous_);
      NoteGuardedSelection();
    } else if (look_) {
      session_->SelectPen(static_cast<HPEN>(previous_), *look_);
    } else {
      session_->Select(OBJ_PEN, previous_);
    }
  }

 private:
  HDC dc_;
  PaintSession* session_;
  HGDIOBJ previous_ = nullptr;
  std::optional<LOGPEN> look_;
};

// A box from a damaged file may lie at the very edge of 32 bits, where the shadow's offset would overflow.
LONG Shifted(LONG edge, int64_t by) { return Saturate(int64_t{edge} + by); }

// A box with its shadow along the bottom and the right, in the selected brush.
void DrawShadowedBox(HDC dc, const RECT& rect) {
  {
    const PenFor box{dc, GetStockObject(BLACK_PEN)};
    Rectangle(dc, rect.left, rect.top, Shifted(rect.right, -kNoteShadow), Shifted(rect.bottom, -kNoteShadow));
  }
  const int64_t width = Width(rect) - kNoteShadow;
  const int64_t height = Height(rect) - kNoteShadow;
  const std::array<RECT, 2> shadow{{{Shifted(rect.left, kNoteShadow), Shifted(rect.bottom, -kNoteShadow),
                                     Shifted(rect.left, kNoteShadow + width), rect.bottom},
                                    {Shifted(rect.right, -kNoteShadow), Shifted(rect.top, kNoteShadow),
                                     rect.right, Shifted(rect.top, kNoteShadow + height)}}};
  AnnFillTranslucent(dc, shadow);
}

// The last that its painters draw: within a paint session, what the text changes is put back with the rest of
// the painter's state. `clip` is the painter's, which the text is cut to as well where it is not narrowed.
void DrawLinesIn(HDC dc, const RECT& clip, const AnnObjectRecord& object, const AnnMatrix& toDevice,
                 const RECT& box, std::wstring_view text) {
  if (text.empty() || IsEmpty(box)) return;
  const SharedFont font = AnnCreateObjectFont(
      toDevice, object, static_cast<int>(object.TextPart().TextRotate) * kTenthsPerDegree);
  const TextFont inUse{dc, font};
  std::optional<ClipGuard> guard;
  if (!PaintSession::Of(dc)) guard.emplace(dc);
  std::optional<RECT> cut;
  if (CutsTextAsWritten(dc, object)) {
    cut = Intersection(clip, box);
  } else {
    ClipTo(dc, box);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  AnnDrawTextLines(dc, font, text, box, object.TextPart().TextAlign, object.TextPart().TextRotate,
                   cut ? &*cut : nullptr);
}

// The size of a picture of the pushpin under the matrix's turn and scale.
RECT PictureRect(const Bitmap& picture, const AnnMatrix& toDevice, POINT at) {
  const double w = picture.Width();
  const double h = picture.Height();
  return RectAt(
      at, {AnnRound(w * toDevice.m11 + h * toDevice.m12), AnnRound(w * toDevice.m21 + h * toDevice.m22)});
}

void DrawPushpinText(HDC dc, const AnnObjectRecord& pin, const AnnMatrix& toDevice, const RECT& inner,
                     const RECT& picture) {
  const std::wstring text = ShownText(pin);
  if (text.empty()) return;
  const SharedFont font = AnnCreateObjectFont(toDevice, pin);
  const TextFont inUse{dc, font};
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const RECT beside{picture.right, inner.top, inner.right, picture.bottom};
  LaidOutText first{0, inner.top};
  if (!IsEmpty(beside)) first = AnnDrawTextLines(dc, font, text, beside, pin.TextPart().TextAlign, 0);
  const RECT below{inner.left, std::max<LONG>(first.PenY, inner.top), inner.right, inner.bottom};
  AnnDrawTextLines(dc, font, std::wstring_view{text}.substr(first.Consumed), below, pin.TextPart().TextAlign,
                   0);
}

}  // namespace

bool AnnDrawText(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // An upright text is cut to its box as it is written, which leaves the clip to the border; the border lies
  // in the box like a rectangle's.
  const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, object.RectPoints);
  const std::optional<RECT> cut =
      upright && CutsTextAsWritten(dc, object) ? std::optional{Intersection(clip, *upright)} : std::nullopt;
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::Anything, cut ? upright : std::nullopt};
  const bool border = ShowsBorder(object);
  if (border) AnnDrawRectShape(dc, toDevice, object.RectPoints);
  const std::wstring text = ShownText(object);
  if (text.empty()) return true;
  if (upright && !cut) {
    ClipTo(dc, *upright);
  } else if (!upright) {
    ClipToPolygon(dc, ToDevice(toDevice, AnnRectToCorners(kIdentityMatrix, object.RectPoints)));
  }
  SetBkMode(dc, TRANSPARENT);
  const ThreePointRect rect =
      border ? AnnInsetRectPoints(object, toDevice, object.RectPoints, kTextInsetOfBorder)
             : object.RectPoints;
  AnnDrawRectText(dc, object, toDevice, rect, text, cut ? &*cut : nullptr);
  return true;
}

bool AnnDrawNote(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const RECT rect = UprightDeviceRect(toDevice, object.RectPoints);
  // The box and its shadow lie in the rectangle once it is wider and higher than the shadow, and the text
  // is cut as it is written.
  const bool covers =
      Width(rect) > kNoteShadow && Height(rect) > kNoteShadow && CutsTextAsWritten(dc, object);
  const ObjectDC prepared{
      dc, clip, object, toDevice, Drawn::Anything, covers ? std::optional{rect} : std::nullopt};
  DrawShadowedBox(dc, rect);
  const RECT box{rect.left, rect.top, Shifted(rect.right, -kNoteShadow), Shifted(rect.bottom, -kNoteShadow)};
  DrawLinesIn(dc, clip, object, toDevice, Inflate(box, -kTextMargin), ShownText(object));
  return true;
}

bool AnnDrawPushpin(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const bool open = object.UserMode == ANN_USER_DESIGN || object.ActiveState == ANN_ACTIVE;
  const RECT rect = UprightDeviceRect(toDevice, object.RectPoints);
  if (open) DrawShadowedBox(dc, rect);
  const RECT inner = Inflate(rect, -kTextMargin);
  ClipTo(dc, inner);
  const auto shown = open ? &PictureValues::Bitmap : &PictureValues::SecondaryBitmap;
  RECT placed{inner.left, inner.top, inner.left, inner.top};
  if (const Bitmap& picture = object.Pictures().*shown; !picture.empty()) {
    placed = PictureRect(picture, toDevice, {inner.left, inner.top});
    AnnPaintBitmap(dc, object, shown, nullptr, placed, PictureRasterOperation(object.Rop2));
    placed = WithFarEdges(placed);
  }
  if (open) DrawPushpinText(dc, object, toDevice, inner, placed);
  return true;
}

bool AnnPaintTextPointer(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (object.Type != ANNOBJECT_TEXTPOINTER) return false;
  const ObjectDC prepared{dc, clip, object, toDevice};
  const bool drawn = AnnDrawRectShape(dc, toDevice, object.RectPoints);
  if (object.Points.size() > kTextPointerAttachment) {
    const std::array<POINT, 2> pointer{ToDevice(toDevice, object.Points[kTextPointerTip]),
                                       ToDevice(toDevice, object.Points[kTextPointerAttachment])};
    AnnDashedPolyline(dc, pointer);
  }
  const RECT box = UprightDeviceRect(toDevice, object.RectPoints);
  DrawLinesIn(dc, clip, object, toDevice,
              Inflate(box, -(DeviceLineWidth(object, toDevice) / 2 + kTextMargin)), ShownText(object));
  return drawn;
}

}  // namespace zkann
