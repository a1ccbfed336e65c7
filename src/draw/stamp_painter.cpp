// The painter of rubber stamps: a picture stretched, turned and sheared into the stamp's rectangle, or its
// text.
#include "draw/stamp_painter.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "draw/object_dc.h"
#include "draw/primitives.h"
#include "draw/shapes.h"
#include "draw/text_layout.h"
#include "geometry/matrix.h"
#include "geometry/object_angle.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/vectors.h"
#include "platform/display/bitmap_paint.h"
#include "platform/kernel/bitmap_transform.h"

namespace zkann {
namespace {

// Below this many hundredths of a degree a turn or a shear is not worth resampling the picture.
constexpr int kSmallestTurn = 50;
// In radians, or as a shear: below it a metafile stamp is played upright.
constexpr double kSmallestAngle = 0.005;
// Corners closer than this in both coordinates count as one.
constexpr double kSamePoint = 0.9;
// Drawn on a picture that is turned through a bitmap: a colour that pictures hardly use.
constexpr COLORREF kKeyColor = RGB(0, 0xFE, 0xFF);
// A picture larger than this in either direction is not resampled.
constexpr int64_t kLargestSide = 1 << 15;

bool SamePoint(AnnPointD a, AnnPointD b) {
  return std::abs(a.x - b.x) <= kSamePoint && std::abs(a.y - b.y) <= kSamePoint;
}

bool IsDegenerate(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect)) {
    return Width(*upright) <= 2 || Height(*upright) <= 2;
  }
  return SamePoint(rect[0], rect[1]) || SamePoint(rect[1], rect[2]);
}

int Hundredths(double radians) { return AnnRound(radians * 18000 / kPi); }

double Length(AnnPointD a, AnnPointD b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Into [-pi/2, pi/2].
double NormalShear(double shear) {
  shear = std::remainder(shear, kPi);
  if (shear > kPi / 2) shear -= kPi;
  if (shear < -kPi / 2) shear += kPi;
  return shear;
}

bool IsMetafileDC(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE; }

// The stamp's rectangle, widened by half its border when that is shown.
void ClipToStamp(HDC dc, const AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  if (IsMetafileDC(dc)) return;
  const int border = stamp.ShowStampBorder ? std::max(DeviceLineWidth(stamp, toDevice), 3) / 2 : 0;
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, stamp.RectPoints)) {
    ClipTo(dc, Inflate(*upright, border));
    return;
  }
  const ThreePointRect wider = AnnInsetRectPoints(stamp, toDevice, stamp.RectPoints, -2 * border);
  ClipToPolygon(dc, ToDevice(toDevice, AnnRectToCorners(kIdentityMatrix, wider)));
}

ThreePointRect PictureRect(const AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  return stamp.ShowStampBorder ? AnnInsetRectPoints(stamp, toDevice, stamp.RectPoints, 0) : stamp.RectPoints;
}

// A widening shear in one step, refused before it is tried when its result could not be held.
Status AnnShearBitmap(Bitmap& bitmap, double angle, COLORREF fill) {
  if (std::abs(angle) >= kPi / 2) return ANN_ERR_INVALID_PARAMETER;
  const double growth = std::abs(std::tan(angle)) * bitmap.UprightSize().cy;
  if (!(growth + bitmap.UprightSize().cx < static_cast<double>(kLargestSide))) return ANN_ERR_NO_MEMORY;
  return KernelBitmapShear(bitmap, Hundredths(angle), fill);
}

// `upright` is the picture as it is to be seen when the stamp is not mirrored.
bool PaintTurnedBitmap(HDC dc, const AnnObjectRecord& stamp, const AnnMatrix& toDevice, Bitmap upright) {
  const RectDirections turned = AnnRectDirections(Transform(toDevice, PictureRect(stamp, toDevice)));
  const auto& [topLeft, bottomLeft, bottomRight] = turned.Rect;
  const double shear = NormalShear(kPi / 2 - turned.Bottom + turned.Left);
  const double width = std::round(Length(bottomLeft, bottomRight));
  const double height = std::round(std::cos(shear) * Length(bottomLeft, topLeft));
  if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) return false;

  Bitmap work = std::move(upright);
  if (Failed(KernelBitmapResize(work, {static_cast<LONG>(width), static_cast<LONG>(height)}))) return false;
  if (turned.Mirrored && Failed(KernelBitmapReverse(work))) return false;
  const int turn = Hundredths(turned.Bottom);
  const bool turns = std::abs(turn) >= kSmallestTurn;
  // A sheared picture that also turns is resampled once only, by the turn.
  if (!turns && std::abs(Hundredths(shear)) >= kSmallestTurn && Failed(AnnShearBitmap(work, shear, kWhite)))
    return false;
  if (turns && Failed(KernelBitmapRotate(work, turn, stamp.TransparentColor))) return false;
  const RECT destination =
      WithFarEdges(AnnTransformedIntBounds(kIdentityMatrix, AnnRectToCorners(kIdentityMatrix, turned.Rect)));
  AnnPaintBitmap(dc, stamp, work, nullptr, destination, PictureRasterOperation(stamp.Rop2));
  return true;
}

bool DrawBitmapStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  if (stamp.Transparent && stamp.MetaBitmap.empty() && !DisplayBitmapHasRegion(stamp.Bitmap))
    DisplayBitmapRegionFromColor(stamp.Bitmap, stamp.TransparentColor);
  Bitmap upright = stamp.Bitmap;
  // A mirrored stamp's picture is held upside down.
  if (AnnIsRectMirrored(stamp) && Failed(KernelBitmapFlip(upright))) return false;
  return PaintTurnedBitmap(dc, stamp, toDevice, std::move(upright));
}

bool CanTurnWorld(HDC dc) {
  XFORM current;
  return GetWorldTransform(dc, &current) != 0 && GetROP2(dc) == R2_COPYPEN;
}

// Plays the picture into the parallelogram under a world transform, so that it stays a vector picture.
void PlayTurned(HDC dc, const AnnMetafileRecord& picture, const ThreePointRect& device) {
  const auto& [topLeft, bottomLeft, bottomRight] = device;
  constexpr float kUnit = 1024;
  const XFORM onto{.eM11 = static_cast<float>((bottomRight.x - bottomLeft.x) / kUnit),
                   .eM12 = static_cast<float>((bottomRight.y - bottomLeft.y) / kUnit),
                   .eM21 = static_cast<float>((bottomLeft.x - topLeft.x) / kUnit),
                   .eM22 = static_cast<float>((bottomLeft.y - topLeft.y) / kUnit),
                   .eDx = static_cast<float>(topLeft.x),
                   .eDy = static_cast<float>(topLeft.y)};
  const int mode = SetGraphicsMode(dc, GM_ADVANCED);
  if (!mode) return;
  XFORM old;
  GetWorldTransform(dc, &old);
  if (ModifyWorldTransform(dc, &onto, MWT_LEFTMULTIPLY))
    DisplayPlayMetafile(dc, picture, {0, 0, static_cast<LONG>(kUnit), static_cast<LONG>(kUnit)});
  SetWorldTransform(dc, &old);
  SetGraphicsMode(dc, mode);
}

// Through a bitmap, with the key colour around the picture left transparent.
bool PaintMetafileThroughBitmap(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice,
                                const ThreePointRect& device) {
  const double width = std::round(Length(device[1], device[2]));
  const double height = std::round(Length(device[1], device[0]));
  if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) return false;
  Bitmap picture;
  if (Failed(DisplayMetafileToBitmap(stamp.MetaBitmap, {static_cast<LONG>(width), static_cast<LONG>(height)},
                                     kKeyColor, picture))) {
    return false;
  }
  DisplayBitmapRegionFromColor(picture, kKeyColor);
  AnnObjectRecord keyed = stamp;
  keyed.Transparent = true;
  keyed.TransparentColor = kKeyColor;
  return PaintTurnedBitmap(dc, keyed, toDevice, std::move(picture));
}

bool DrawMetafileStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  const ThreePointRect rect = PictureRect(stamp, toDevice);
  bool drawn = true;
  const ObjectAngle angle = AnnGetObjectAngle(stamp);
  const bool turned = std::abs(angle.Angle) > kSmallestAngle || std::abs(angle.Shear) > kSmallestAngle;
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect);
      upright && !turned && !AnnIsRectMirrored(stamp)) {
    DisplayPlayMetafile(dc, stamp.MetaBitmap, *upright);
  } else if (const ThreePointRect device = Transform(toDevice, rect); CanTurnWorld(dc)) {
    PlayTurned(dc, stamp.MetaBitmap, device);
  } else {
    drawn = PaintMetafileThroughBitmap(dc, stamp, toDevice, device);
  }
  if (stamp.ShowStampBorder) AnnDrawRectShape(dc, toDevice, stamp.RectPoints);
  return drawn;
}

std::vector<std::wstring_view> StampLines(std::wstring_view text) {
  std::vector<std::wstring_view> lines;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != L'\n' && text[at] != L'\r') continue;
    lines.push_back(text.substr(start, at - start));
    if (at + 1 < text.size() && (text[at + 1] == L'\n' || text[at + 1] == L'\r') && text[at + 1] != text[at])
      ++at;
    start = at + 1;
  }
  return lines;
}

void DrawTextStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  if (!HasOption(ANN_OPTION_TEXT_OPTIONS) || stamp.TextShowBorder)
    AnnDrawRectShape(dc, toDevice, stamp.RectPoints);
  const std::wstring text = ShownText(stamp);
  if (text.empty()) return;
  ClipToStamp(dc, stamp, toDevice);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const RectDirections turned = AnnRectDirections(Transform(toDevice, stamp.RectPoints));
  const auto& [topLeft, bottomLeft, bottomRight] = turned.Rect;
  const SharedFont font = AnnCreateObjectFont(toDevice, stamp, EscapementOf(turned.Bottom));
  const Selected inUse{dc, font.get()};
  const TextMeasure measure{dc, font};
  const std::vector<std::wstring_view> lines = StampLines(text);
  const double lineHeight = measure.LineHeight();
  const AnnPointD along{std::cos(turned.Bottom), std::sin(turned.Bottom)};
  const AnnPointD down{-along.y, along.x};
  const double first = (Length(bottomLeft, topLeft) - lineHeight * static_cast<double>(lines.size())) / 2;
  const double width = Length(bottomLeft, bottomRight);
  for (size_t index = 0; index < lines.size(); ++index) {
    const double across = (width - measure.Width(lines[index])) / 2;
    const double below = first + lineHeight * static_cast<double>(index);
    const POINT at = AnnRound(AnnPointD{topLeft.x + down.x * below + along.x * across,
                                        topLeft.y + down.y * below + along.y * across});
    TextOutW(dc, at.x, at.y, lines[index].data(), static_cast<int>(lines[index].size()));
  }
}

}  // namespace

bool AnnDrawStamp(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  if (IsDegenerate(toDevice, object.RectPoints)) {
    AnnDrawRectShape(dc, toDevice, object.RectPoints);
    return true;
  }
  if (!object.Bitmap.empty()) {
    ClipToStamp(dc, object, toDevice);
    return DrawBitmapStamp(dc, object, toDevice);
  }
  if (!object.MetaBitmap.empty()) {
    ClipToStamp(dc, object, toDevice);
    return DrawMetafileStamp(dc, object, toDevice);
  }
  DrawTextStamp(dc, object, toDevice);
  return true;
}

}  // namespace zkann
