// Rich text is laid out by Rich Edit inside the object's rectangle, less an inset, and scaled with the view.
#include "draw/rich_text_painter.h"

#include "draw/object_dc.h"
#include "draw/picture_painters.h"
#include "draw/shapes.h"
#include "geometry/matrix.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "richtext/render.h"
#include "richtext/rich_edit.h"

namespace zkann {
namespace {

constexpr int kBorderInset = 5;
constexpr int kBorderlessInset = 2;
constexpr double kZoomPercent = 100.0;

RECT TextRect(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const RECT shape = AnnRectToDeviceRect(toDevice, object.RectPoints)
                         .value_or(UprightDeviceRect(toDevice, object.RectPoints));
  const int inset = object.TextPart().TextShowBorder ? DeviceLineWidth(object, toDevice) / 2 + kBorderInset
                                                     : kBorderlessInset;
  return Inflate(shape, -int64_t{inset});
}

void DrawText(HDC dc, const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  // A view that has no width has no text, and would divide by zero.
  if (toDevice.m11 == 0 || dpiX <= 0) return;
  const double zoom = toDevice.m11 * kZoomPercent / dpiX;
  AnnRenderRtf(dc, object.Rtf().RtfData, TextRect(object, toDevice), zoom);
}

}  // namespace

bool AnnDrawRichText(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (!AnnRichEditReady()) return AnnDrawRtfPlaceholder(dc, clip, object, toDevice);
  if (object.Rtf().RtfData.empty()) return false;
  const ObjectDC prepared{dc, clip, object, toDevice};
  if (object.TextPart().TextShowText) DrawText(dc, object, toDevice);
  if (object.TextPart().TextShowBorder) AnnDrawRectShape(dc, toDevice, object.RectPoints);
  return true;
}

}  // namespace zkann
