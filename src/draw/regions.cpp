// The inside of an object as a Windows region, and the number of pixels in it.
#include "draw/regions.h"

#include "geometry/bounds.h"
#include "geometry/ellipse.h"
#include "geometry/line_hits.h"
#include "platform/display/bitmap_paint.h"
#include "platform/display/curve.h"

namespace zkann {
namespace {

// Turns an object's geometry into a GDI region, if asked moved onto an image by a scale, an offset
// and a view direction, and counts the pixels of such a region. AnnCreateObjectRegion first
// refuses unsuitable types, missing points, unusable transforms and extents that are too large;
// only then does RegionOf choose a builder by type. Each builder receives one matrix that holds
// the whole way to the target. Upright rectangles and ellipses become the GDI regions of that
// shape, turned ones become polygons, and curves go through a path.
constexpr TypeSet kTypesWithRegion =
    kBoxTypes.Without({ANNOBJECT_CONTAINER, ANNOBJECT_AUDIO, ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN})
        .With(kNodeTypes)
        .With({ANNOBJECT_TEXTPOINTER});

// GDI keeps coordinates in 28 bits, and a rectangle or more for every row of a region.
constexpr RECT kGdiSpace = Inflate({}, 1 << 27);
constexpr int64_t kLongestSide = 1 << 20;

// The position and the size are limited separately: a box 2,000,000 pixels wide is refused even at
// the origin, because a side may have at most 1,048,576.
bool FitsRegion(const RECT& bounds) {
  return Contains(kGdiSpace, {bounds.left, bounds.top}) &&
         Contains(kGdiSpace, {bounds.right, bounds.bottom}) &&
         std::max(Width(bounds), Height(bounds)) <= kLongestSide;
}

Region PolygonRegion(std::span<const POINT> corners) {
  return Region{CreatePolygonRgn(corners.data(), static_cast<int>(corners.size()), WINDING)};
}

// The corners are taken with the identity matrix, so that `toDevice` is applied to them just once.
Region AnnCreateRectRegion(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  if (const auto upright = AnnRectToDeviceRect(toDevice, rect))
    return Region{CreateRectRgnIndirect(&*upright)};
  return PolygonRegion(ToDevice(toDevice, AnnRectToCorners(kIdentityMatrix, rect)));
}

Region AnnCreateEllipseRegion(const AnnObjectRecord& ellipse, const AnnMatrix& toDevice) {
  const int width = std::max(DeviceLineWidth(ellipse, toDevice), kThinnestForHits);
  if (const auto upright = AnnRectToDeviceRect(toDevice, ellipse.RectPoints)) {
    const RECT outer = Inflate(*upright, width / 2);
    return Region{CreateEllipticRgnIndirect(&outer)};
  }
  return PolygonRegion(
      AnnEllipseOutlinePoints(kIdentityMatrix, GrownEllipse(toDevice, ellipse.RectPoints, width)));
}

// An open curve is closed for this.
Region AnnCreateCurveRegion(const AnnObjectRecord& curve, const AnnMatrix& toDevice) {
  const std::vector<POINT> bezier = DisplayCurveToBezier(AnnPointsToDevice(toDevice, curve.Points), true);
  const MemoryDC dc{CreateCompatibleDC(nullptr)};
  // PathToRegion fills by the mode of the context, so this has to come before it. Alternate leaves
  // a hole where the curve encloses a spot twice; winding fills it if both loops run the same way.
  SetPolyFillMode(dc.get(), curve.PolyFillMode == ANN_POLYFILL_ALTERNATE ? ALTERNATE : WINDING);
  const bool traced = BeginPath(dc.get()) &&
                      PolyBezier(dc.get(), bezier.data(), static_cast<DWORD>(bezier.size())) &&
                      EndPath(dc.get());
  return Region{traced ? PathToRegion(dc.get()) : nullptr};
}

Region RegionOf(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (object.Type == ANNOBJECT_ELLIPSE) return AnnCreateEllipseRegion(object, toDevice);
  if (kCurveTypes.Has(object.Type)) return AnnCreateCurveRegion(object, toDevice);
  if (kNodeTypes.Has(object.Type)) return PolygonRegion(AnnPointsToDevice(toDevice, object.Points));
  return AnnCreateRectRegion(toDevice, object.RectPoints);
}

// The scale comes first and the offset is not scaled: 3/2 with an offset of 10 shifts by 10, not
// by 15. The division is done in doubles, as 1/2 would be 0 in integers.
std::optional<AnnMatrix> ToImage(const AnnObjectRecord& object, const AnnRgnXform& xform) {
  if (xform.XDenominator == 0 || xform.YDenominator == 0) return std::nullopt;
  const AnnMatrix placed =
      AnnMatrixMultiply(AnnScaleAboutPoint(static_cast<double>(xform.XNumerator) / xform.XDenominator,
                                           static_cast<double>(xform.YNumerator) / xform.YDenominator),
                        AnnMatrixTranslate(ToPointD({xform.XOffset, xform.YOffset})));
  // Mirroring and turning go about the middle of the object's own placed box, so they leave that
  // middle where the scale and offset put it.
  const AnnPointD center = CenterOf(ToRectD(AnnGetDeviceRect(object, placed)));
  switch (xform.ViewPerspective) {
    case ANN_VIEW_TOP_LEFT: return placed;
    case ANN_VIEW_BOTTOM_LEFT: return AnnMatrixMultiply(placed, AnnMirrorYAboutPoint(center));
    case ANN_VIEW_RIGHT_TOP: return AnnMatrixMultiply(placed, AnnRotateAboutPoint(kPi / 2, center));
    case ANN_VIEW_LEFT_BOTTOM: return AnnMatrixMultiply(placed, AnnRotateAboutPoint(-kPi / 2, center));
    default: return std::nullopt;
  }
}

}  // namespace

// After ANN_ERR_INVALID_PARAMETER `region` still holds what it held before; after
// ANN_ERR_NO_MEMORY it is empty.
Status AnnCreateObjectRegion(const AnnObjectRecord& object, const AnnRgnXform* xform, Region& region) {
  // A text pointer's region is its box alone.
  const bool hasShape = object.Type == ANNOBJECT_TEXTPOINTER || HasEnoughPoints(object);
  if (!kTypesWithRegion.Has(object.Type) || !hasShape) return ANN_ERR_INVALID_PARAMETER;
  const std::optional<AnnMatrix> toImage = xform ? ToImage(object, *xform) : kIdentityMatrix;
  if (!toImage) return ANN_ERR_INVALID_PARAMETER;
  const RECT extent = kNodeTypes.Has(object.Type) ? AnnTransformedIntBounds(*toImage, object.Points)
                                                  : AnnGetRectDeviceBounds(*toImage, object.RectPoints);
  // The pen's margin is included because an ellipse's region grows beyond its rectangle.
  if (!FitsRegion(Inflate(extent, PenMargin(object, *toImage)))) return ANN_ERR_INVALID_PARAMETER;
  region = RegionOf(object, *toImage);
  return region ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
}

// Counts in object coordinates, so the zoom of the view does not matter. A region of 65,536 by
// 65,536 pixels has 4,294,967,296, one more than the result can hold, and is refused. `pixels` is
// written on success only.
Status AnnGetArea(const AnnObjectRecord& object, uint32_t& pixels) {
  Region region;
  if (const Status status = AnnCreateObjectRegion(object, nullptr, region); Failed(status)) return status;
  const uint64_t area = DisplayRegionArea(region.get());
  if (area > UINT32_MAX) return ANN_ERR_INVALID_PARAMETER;
  pixels = static_cast<uint32_t>(area);
  return ANN_SUCCESS;
}

}  // namespace zkann
