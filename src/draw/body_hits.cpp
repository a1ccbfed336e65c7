// Whether a window point lies on the body of one object.
#include "draw/body_hits.h"

#include <map>

#include "draw/measure_hit_test.h"
#include "draw/picture_painters.h"
#include "draw/shapes.h"
#include "geometry/bounds.h"
#include "geometry/ellipse.h"
#include "geometry/line_hits.h"
#include "geometry/text_pointer.h"
#include "geometry/update.h"
#include "model/pictures.h"
#include "picture_ids.h"

namespace zkann {
namespace {

// The width at which a mask is drawn once; OnMask scales points to it, so the zoom doesn't matter.
constexpr int kMaskWidth = 256;
// In window pixels, and therefore the same at every zoom.
constexpr int kPinInset = 5;

// In window pixels, so it follows the zoom, and an object can pass the limit of HasWidePen when
// the view is enlarged.
int PenWidth(const AnnObjectRecord& object) {
  return DeviceLineWidth(object, object.Derived().ObjectToClient);
}

// A thinner pen reaches no further than the fill.
bool HasWidePen(const AnnObjectRecord& object) { return PenWidth(object) >= 2; }

// A pattern counts as a fill even when the fill mode is transparent.
bool IsFilled(const AnnObjectRecord& object) {
  return object.FillMode != ANN_FILLMODE_TRANSPARENT || object.FillPattern != ANN_FILLPATTERN_NONE;
}

bool OnOutline(const AnnObjectRecord& box, POINT point) {
  return AnnHitTestRectOutline(box.Derived().ObjectToClient, box.RectPoints, PenWidth(box), point);
}

bool InBox(const AnnObjectRecord& box, POINT point) {
  // An upright box needs only a rectangle test; any other is tested as the polygon of its four
  // transformed corners.
  if (const auto upright = AnnRectToDeviceRect(box.Derived().ObjectToClient, box.RectPoints))
    return Contains(*upright, point);
  return IsInsidePolygon(
      ToDevice(box.Derived().ObjectToClient, AnnRectToCorners(kIdentityMatrix, box.RectPoints)), point);
}

// The border matters only for the part of the pen that lies outside the box, since the inside is a
// hit anyway. A picture suppresses the border unless ShowStampBorder is set.
bool OnFilledBox(const AnnObjectRecord& box, POINT point) {
  const bool hasPicture = !box.Pictures().Bitmap.empty() || !box.Pictures().MetaBitmap.empty();
  const bool hasBorder =
      box.LineStyle != ANN_LINESTYLE_NULL && (box.Pictures().ShowStampBorder || !hasPicture);
  return (hasBorder && OnOutline(box, point)) || InBox(box, point);
}

// Pixels are tested at their centres: pixel (0, 0) counts when (0.5, 0.5) lies in the ellipse. The
// rectangle test comes first because it is cheaper and settles most distant points.
bool InEllipse(const RECT& bounds, POINT point) {
  constexpr AnnPointD kPixelCenter{0.5, 0.5};
  return Contains(bounds, point) &&
         IsInsideEllipse(AnnRectToParallelogram(ToRectD(bounds)), ToPointD(point) + kPixelCenter);
}

// The pen straddles the bounds. With a width of 4, bounds from 10 to 110 give an outer ellipse
// from 8 to 112 and, if hollow, an inner one from 12 to 108 that doesn't count.
bool OnUprightEllipse(const RECT& bounds, int width, bool hollow, POINT point) {
  const RECT outer = Inflate(bounds, width / 2);
  return InEllipse(outer, point) && !(hollow && InEllipse(Inflate(outer, -int64_t{width}), point));
}

bool OnEllipse(const AnnObjectRecord& object, bool hollow, POINT point) {
  const AnnMatrix& toClient = object.Derived().ObjectToClient;
  const int width = std::max(PenWidth(object), kThinnestForHits);
  if (const auto upright = AnnRectToDeviceRect(toClient, object.RectPoints)) {
    return OnUprightEllipse(*upright, width, hollow, point);
  }
  const auto holds = [&](int64_t growth) {
    return IsInsideEllipse(GrownEllipse(toClient, object.RectPoints, growth), ToPointD(point));
  };
  return holds(width) && !(hollow && holds(-HalfPen(width) - 1));
}

// A bitmap is hit anywhere in its rectangle, whatever it shows there. A point of fixed size takes
// its line width as pixels, without the zoom that PenWidth would apply.
bool OnPointObject(const AnnObjectRecord& object, POINT point) {
  const RECT place = AnnGetPointObjectRect(object.Derived().ObjectToClient, object);
  if (object.Point().PointUseBitmap) return Contains(place, point);
  if (!object.Point().PointFixedSize) return OnEllipse(object, object.Point().PointTransparentFill, point);
  return OnUprightEllipse(place, Truncate(object.LineWidth), object.Point().PointTransparentFill, point);
}

bool AnnHitTestArrow(const AnnObjectRecord& pointer, POINT point) {
  const AnnMatrix& toClient = pointer.Derived().ObjectToClient;
  const int width = PenWidth(pointer);
  const ArrowPoints arrow = AnnPointerArrowPoints(toClient, pointer.Geometry().ArrowSegment,
                                                  AnnPointerArrowSize(pointer, toClient));
  // With a thin pen only the arrow's lines are hit; its inside counts from a width of 2 pixels on.
  return AnnHitPolyline(arrow, width, point, true) || (HasWidePen(pointer) && IsInsidePolygon(arrow, point));
}

bool InPolygon(const AnnObjectRecord& object, POINT point) {
  return IsInsidePolygon(AnnPointsToDevice(object.Derived().ObjectToClient, object.Points), point);
}

// The inside is tested first. The outline is then needed only if there is no fill, or if the pen
// is wide enough to reach beyond it.
bool OnPolygon(const AnnObjectRecord& polygon, POINT point) {
  if (IsFilled(polygon) && InPolygon(polygon, point)) return true;
  return (!IsFilled(polygon) || HasWidePen(polygon)) &&
         AnnHitTestPolyline(polygon, polygon.Points, point, true);
}

bool OnCurve(const AnnObjectRecord& curve, POINT point) {
  // An open curve is never treated as filled, whatever its fill mode says, so only its line can be
  // hit.
  const bool filled = curve.Type == ANNOBJECT_CURVECLOSED && IsFilled(curve);
  if (filled && IsInsideCurve(curve.Derived().BezierPoints, point, curve.PolyFillMode)) return true;
  return (!filled || HasWidePen(curve)) &&
         AnnHitTestCurveSegment(curve.Derived().BezierPoints, PenWidth(curve), point);
}

bool OnTextPointer(const AnnObjectRecord& object, POINT point) {
  // Two points starting at the tip form an open line; the box that holds the text is hit both on
  // its outline and inside. AnnHitTestBody checks the number of points before it comes here.
  return AnnHitTestPolyline(object, {&object.Points[kTextPointerTip], 2}, point, false) ||
         OnOutline(object, point) || InBox(object, point);
}

// Closed, a pushpin shows nothing but its pin.
bool OnPushpin(const AnnObjectRecord& pushpin, POINT point) {
  if (!Contains(AnnIconRect(pushpin), point)) return false;
  // Only a closed pushpin in run mode is narrowed to its pin; otherwise the whole icon rectangle
  // counts.
  if (pushpin.UserMode != ANN_USER_RUN || pushpin.ActiveState != ANN_INACTIVE) return true;
  const Bitmap& pin = pushpin.Pictures().SecondaryBitmap;
  const RECT inside =
      Inflate(UprightDeviceRect(pushpin.Derived().ObjectToClient, pushpin.RectPoints), -kPinInset);
  // The pin grows with the zoom while its inset does not. At double zoom, a pin of 20 by 20
  // becomes 40 by 40, still 5 pixels in from the corner.
  const POINT size =
      AnnRound(TransformVector(pushpin.Derived().ObjectToClient, ToPointD({pin.Width(), pin.Height()})));
  return Contains(RectAt({inside.left, inside.top}, {size.x, size.y}), point);
}

// A type of its own, so that LibraryOwned can be asked for exactly this map. The key is the
// resource identifier of the mask.
struct HitMasks : std::map<int, Bitmap> {};

// The mask is black where its picture counts. Without it, the whole place does.
bool OnMask(int maskId, const RECT& place, POINT point) {
  // This must come before the scaling below: a place that holds the point has a width and height
  // above zero to divide by, and the offsets stay inside the mask.
  if (!Contains(place, point)) return false;
  // An identifier not seen before gets an empty bitmap here, which the next step draws; later hits
  // reuse it.
  Bitmap& mask = LibraryOwned<HitMasks>()[maskId];
  if (mask.empty() &&
      Failed(DisplayMetafileToBitmap(ResourceMetafile(maskId), {kMaskWidth, 0}, kWhite, mask))) {
    return true;
  }
  // In a place 100 pixels wide that starts at 10, a point at 60 falls on column 50 * 256 / 100 =
  // 128 of a mask 256 wide. The product is taken in 64 bits so that a large zoom can't overflow
  // it.
  const int64_t column = (int64_t{point.x} - place.left) * mask.Width() / Width(place);
  const int64_t row = (int64_t{point.y} - place.top) * mask.Height() / Height(place);
  return mask.PixelColor(Saturate(column), Saturate(row)) == kBlack;
}

bool OnMedia(const AnnObjectRecord& object, POINT point) {
  const RECT place = UprightDeviceRect(object.Derived().ObjectToClient, object.RectPoints);
  return object.Type == ANNOBJECT_AUDIO ? OnMask(IDR_AUDIO_MASK, StoppedAudioRect(place), point)
                                        : OnMask(IDR_VIDEO_MASK, place, point);
}

}  // namespace

// The order matters: an object still short of points is never hit, and measuring types go to their
// own test before the switch, where some could otherwise end in the default case.
bool AnnHitTestBody(const AnnObjectRecord& object, POINT point) {
  if (!HasEnoughPoints(object)) return false;
  if (kMeasuringTypes.Has(object.Type)) return AnnHitTestMeasuringObject(object, point);
  switch (object.Type) {
    // A nested container is not hit itself; only one without a parent is, anywhere in its
    // InvalidRect.
    case ANNOBJECT_CONTAINER: return !object.Parent && Contains(object.Derived().InvalidRect, point);
    case ANNOBJECT_POINTER: return AnnHitTestArrow(object, point);
    case ANNOBJECT_AUDIO:
    case ANNOBJECT_VIDEO: return OnMedia(object, point);
    case ANNOBJECT_ELLIPSE: return OnEllipse(object, !IsFilled(object), point);
    case ANNOBJECT_FREEHAND:
    case ANNOBJECT_LINE:
    case ANNOBJECT_POLYLINE: return AnnHitTestPolyline(object, object.Points, point, false);
    case ANNOBJECT_POLYGON: return OnPolygon(object, point);
    case ANNOBJECT_RECT:
    // Without a fill, a click inside passes through and only the border is hit. Text, below, is
    // hit inside in either case.
    case ANNOBJECT_RTF: return IsFilled(object) ? OnFilledBox(object, point) : OnOutline(object, point);
    case ANNOBJECT_TEXT: return OnOutline(object, point) || InBox(object, point);
    case ANNOBJECT_STAMP: return OnFilledBox(object, point);
    case ANNOBJECT_HILITE:
    case ANNOBJECT_REDACT: return InBox(object, point);
    case ANNOBJECT_POINT: return OnPointObject(object, point);
    case ANNOBJECT_PUSHPIN: return OnPushpin(object, point);
    case ANNOBJECT_FREEHANDHOTSPOT: return InPolygon(object, point);
    case ANNOBJECT_CURVE:
    case ANNOBJECT_CURVECLOSED: return OnCurve(object, point);
    case ANNOBJECT_TEXTPOINTER: return OnTextPointer(object, point);
    default: return Contains(AnnIconRect(object), point);
  }
}

// Thin pens are widened to kThinnestForHits, so that they can be hit at all. With a resulting
// width of 3, an upright box from 10 to 50 is hit in the band between the rectangles 9 to 51 and
// 12 to 48.
bool AnnHitTestRectOutline(const AnnMatrix& toDevice, const ThreePointRect& rect, int width, POINT point) {
  width = std::max(width, kThinnestForHits);
  if (const auto upright = AnnRectToDeviceRect(toDevice, rect)) {
    const RECT outer = Inflate(*upright, width / 2);
    return Contains(outer, point) && !Contains(Inflate(outer, -width), point);
  }
  // A rotated box is tested as a closed line through its corners, with the same widened pen.
  return AnnHitPolyline(ToDevice(toDevice, AnnRectToCorners(kIdentityMatrix, rect)), width, point, true)
      .has_value();
}

}  // namespace zkann
