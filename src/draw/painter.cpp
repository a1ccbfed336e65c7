// The choice of painter by type, and the name label that follows it.
#include "draw/painter.h"

#include "draw/measure_painter.h"
#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "draw/picture_painters.h"
#include "draw/rich_text_painter.h"
#include "draw/shape_painters.h"
#include "draw/stamp_painter.h"
#include "draw/text_painters.h"
#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/name_label.h"
#include "model/text_tokens.h"

namespace zkann {
namespace {

struct PainterRow {
  TypeSet Types;
  Painter Paint;
};

// A type without a row shows only its name.
constexpr PainterRow kPainters[] = {
    {{ANNOBJECT_CONTAINER, ANNOBJECT_RECT, ANNOBJECT_HILITE, ANNOBJECT_REDACT}, AnnDrawRectObject},
    {{ANNOBJECT_LINE, ANNOBJECT_POLYLINE, ANNOBJECT_FREEHAND}, AnnDrawLineObject},
    {{ANNOBJECT_ELLIPSE}, AnnDrawEllipse},
    {{ANNOBJECT_POLYGON}, AnnDrawPolygon},
    {kCurveTypes, AnnDrawCurve},
    {{ANNOBJECT_POINTER}, AnnDrawPointer},
    {{ANNOBJECT_POINT}, AnnDrawPoint},
    {kMeasuringTypes, AnnDrawMeasuringObject},
    {kHotspotTypes, AnnDrawHotspot},
    {{ANNOBJECT_AUDIO}, AnnDrawAudio},
    {{ANNOBJECT_VIDEO}, AnnDrawVideo},
    {{ANNOBJECT_ENCRYPT}, AnnDrawEncrypt},
    {{ANNOBJECT_BUTTON}, AnnDrawButton},
    {{ANNOBJECT_RTF}, AnnDrawRichText},
    {{ANNOBJECT_TEXT}, AnnDrawText},
    {{ANNOBJECT_NOTE}, AnnDrawNote},
    {{ANNOBJECT_PUSHPIN}, AnnDrawPushpin},
    {{ANNOBJECT_STAMP}, AnnDrawStamp},
    {{ANNOBJECT_TEXTPOINTER}, AnnPaintTextPointer},
};

// Their pictures may write in whatever font the context has selected, which must be the host's.
constexpr TypeSet kPlayingTypes =
    kHotspotTypes.With({ANNOBJECT_AUDIO, ANNOBJECT_VIDEO, ANNOBJECT_ENCRYPT, ANNOBJECT_RTF, ANNOBJECT_STAMP});

// A stamp of text writes in its own font, and only a stamp's metafile is played; putting the host's font back
// for every stamp would cost a font selection on each side of it.
bool PlaysPicture(const AnnObjectRecord& object) {
  if (object.Type == ANNOBJECT_STAMP)
    return object.Pictures().Bitmap.empty() && !object.Pictures().MetaBitmap.empty();
  return kPlayingTypes.Has(object.Type);
}

Painter PainterOf(AnnObjectType type) {
  for (const PainterRow& row : kPainters) {
    if (row.Types.Has(type)) return row.Paint;
  }
  return nullptr;
}

// Also when keeping the font runs out of memory half way.
class PutBackOnLeaving : Pinned {
 public:
  PutBackOnLeaving(HDC dc, const HostState& host) : dc_{dc}, host_{host} {}
  ~PutBackOnLeaving() { host_.PutBack(dc_, false); }

 private:
  HDC dc_;
  const HostState& host_;
};

// In the font that is selected, within the clip.
void WriteNameLabel(HDC dc, const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const RECT label = NameLabelRect(object, toDevice);
  SetTextColor(dc, object.Name().NameForeColor);
  SetBkColor(dc, object.Name().NameBackColor);
  SetBkMode(dc, object.Name().NameBackTransparent ? TRANSPARENT : OPAQUE);
  AnnSetObjectROP2(dc, object);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  TextOutW(dc, label.left, label.top, object.Name().NameText.data(),
           static_cast<int>(object.Name().NameText.size()));
}

void AnnDrawNameLabel(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const SharedFont font = AnnCreateNameFont(toDevice, object);
  if (!font) return;
  // Within a paint session the label's font stays selected like any other text's, and what the label
  // changes is put back as a painter's is, which costs a small part of saving the whole context.
  if (PaintSession* session = PaintSession::Of(dc)) {
    const PutBackOnLeaving putBack{dc, session->Host()};
    ClipTo(dc, clip);
    const TextFont inUse{dc, font};
    WriteNameLabel(dc, object, toDevice);
    return;
  }
  const SavedDC saved{dc};
  ClipTo(dc, clip);
  SelectObject(dc, font.get());
  WriteNameLabel(dc, object, toDevice);
}

}  // namespace

void AnnDrawObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (!HasEnoughPoints(object)) return;
  const Painter paint = PainterOf(object.Type);
  PaintSession* session = PaintSession::Of(dc);
  if (session && PlaysPicture(object)) session->PutBackHostFont();
  const bool drawn = !paint || paint(dc, clip, object, toDevice);
  if (drawn && ShowsName(object)) AnnDrawNameLabel(dc, clip, object, toDevice);
}

std::wstring ShownText(const AnnObjectRecord& object) {
  if (HasOption(ANN_OPTION_TEXT_OPTIONS) && !object.TextPart().TextShowText) return {};
  return object.TextPart().TextExpandTokens
             ? AnnExpandObjectText(object, object.TextPart().Text).value_or(L"")
             : object.TextPart().Text;
}

}  // namespace zkann
