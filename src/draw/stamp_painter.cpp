// The painter of rubber stamps: a picture stretched, turned and sheared into the stamp's rectangle, or its
// text.
#include "draw/stamp_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "draw/primitives.h"
#include "draw/shapes.h"
#include "draw/text_layout.h"
#include "geometry/matrix.h"
#include "geometry/object_angle.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/vectors.h"
#include "model/attachment.h"
#include "platform/display/bitmap_paint.h"
#include "platform/kernel/bitmap_transform.h"

namespace zkann {
namespace {

// Below this many hundredths of a degree a turn or a shear is not worth resampling the picture.
constexpr int kSmallestTurn = 50;
// In radians, or as a shear: below it a metafile stamp is played upright.
constexpr double kSmallestAngle = 0.005;
// Drawn on a picture that is turned through a bitmap: a colour that pictures hardly use.
constexpr COLORREF kKeyColor = RGB(0, 0xFE, 0xFF);
// A picture larger than this in either direction is not resampled.
constexpr int64_t kLargestSide = 1 << 15;
// A turned picture of more pixels than this is made again for each drawing rather than held.
constexpr int64_t kLargestKeptPixels = 4096 * 4096;
// The bitmap turns and shears take their angles in hundredths of a degree.
constexpr int kHundredthsPerHalfTurn = 18000;
constexpr int kHundredthsPerRightAngle = kHundredthsPerHalfTurn / 2;

bool IsDegenerate(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect)) {
    return Width(*upright) <= 2 || Height(*upright) <= 2;
  }
  return IsNear(rect[0], rect[1]) || IsNear(rect[1], rect[2]);
}

int Hundredths(double radians) { return AnnRound(radians * kHundredthsPerHalfTurn / kPi); }

double Radians(int hundredths) { return hundredths * kPi / kHundredthsPerHalfTurn; }

double Length(AnnPointD a, AnnPointD b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Into [-pi/2, pi/2].
double NormalShear(double shear) {
  shear = std::remainder(shear, kPi);
  if (shear > kPi / 2) shear -= kPi;
  if (shear < -kPi / 2) shear += kPi;
  return shear;
}

bool IsMetafileDC(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE; }

// The stamp's rectangle, widened by half the border around its picture when `widen`.
void ClipToStamp(HDC dc, const AnnObjectRecord& stamp, const AnnMatrix& toDevice, bool widen) {
  if (IsMetafileDC(dc)) return;
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, stamp.RectPoints)) {
    const int border = widen ? std::max(DeviceLineWidth(stamp, toDevice), 3) / 2 : 0;
    ClipTo(dc, Inflate(*upright, border));
    return;
  }
  // Turned, the border is widened in the stamp's own units, as the matrix then scales it.
  const double border = widen ? AnnRound(stamp.LineWidth / 2) : 0;
  const ThreePointRect wider = AnnInflateRectPoints(stamp, stamp.RectPoints, border);
  ClipToPolygon(dc, ToDevice(toDevice, AnnRectToCorners(kIdentityMatrix, wider)));
}

ThreePointRect PictureRect(const AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  return stamp.Pictures().ShowStampBorder ? AnnInsetRectPoints(stamp, toDevice, stamp.RectPoints, 0)
                                          : stamp.RectPoints;
}

int ShearGrowth(int hundredths, LONG height) {
  return static_cast<int>(std::min<double>(std::round(std::abs(std::tan(Radians(hundredths))) * height),
                                           std::numeric_limits<int>::max()));
}

// A widening shear in one step, refused before it is tried when its result could not be held: near a
// quarter turn, a nearly flat stamp would grow without end.
Status AnnShearBitmap(Bitmap& bitmap, int hundredths, COLORREF fill) {
  if (std::abs(hundredths) >= kHundredthsPerRightAngle) return ANN_ERR_INVALID_PARAMETER;
  const SIZE size = bitmap.UprightSize();
  if (int64_t{size.cx} + ShearGrowth(hundredths, size.cy) > kLargestSide) return ANN_ERR_NO_MEMORY;
  return KernelBitmapShear(bitmap, hundredths, fill);
}

// Everything that a turned picture is made from besides its source: while these and the source stay the
// same, so does the picture.
struct TurnRecipe {
  LONG Width = 0;
  LONG Height = 0;
  bool Flip = false;     // The source is held upside down.
  bool Reverse = false;  // The rectangle is mirrored on the device.
  int Shear = 0;         // As the bitmap shear takes it, or 0 when too small to be worth it; so is the turn.
  int Turn = 0;
  COLORREF Fill = 0;

  bool operator==(const TurnRecipe&) const = default;
};

Status MakeTurned(const Bitmap& source, const TurnRecipe& recipe, Bitmap& turned) {
  Bitmap work = source;
  Status status = KernelBitmapResize(work, {recipe.Width, recipe.Height});
  if (!Failed(status) && recipe.Flip) status = KernelBitmapFlip(work);
  if (!Failed(status) && recipe.Reverse) status = KernelBitmapReverse(work);
  if (!Failed(status) && recipe.Shear) status = AnnShearBitmap(work, recipe.Shear, kWhite);
  if (!Failed(status) && recipe.Turn) status = KernelBitmapRotate(work, recipe.Turn, recipe.Fill);
  if (Failed(status)) return status;
  turned = std::move(work);
  return ANN_SUCCESS;
}

// Where the stamp lies in its sheared and then turned picture. Sheared, the picture is a frame that holds the
// stamp as a parallelogram; turning turns both about the frame's centre, which stays the turned picture's.
RECT StampInTurnedFrame(const TurnRecipe& recipe, SIZE turned) {
  const double width = recipe.Width;
  const double slant = ShearGrowth(recipe.Shear, recipe.Height);
  const double left = -(width + slant) / 2;
  const double top = -recipe.Height / 2.0;
  // A positive shear moves the bottom edge to the right.
  const double topStart = left + (recipe.Shear > 0 ? 0 : slant);
  const double bottomStart = left + (recipe.Shear > 0 ? slant : 0);
  const AnnPointD corners[] = {
      {topStart, top}, {topStart + width, top}, {bottomStart + width, -top}, {bottomStart, -top}};
  const double angle = Radians(recipe.Turn);
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const auto& [x, y] : corners) {
    const double turnedX = x * cosine - y * sine;
    const double turnedY = x * sine + y * cosine;
    minX = std::min(minX, turnedX), maxX = std::max(maxX, turnedX);
    minY = std::min(minY, turnedY), maxY = std::max(maxY, turnedY);
  }
  const auto cut = [](double v, LONG most) {
    return static_cast<LONG>(std::clamp(std::round(v), 0.0, 1.0 * most));
  };
  return {cut(minX + turned.cx / 2.0, turned.cx), cut(minY + turned.cy / 2.0, turned.cy),
          cut(maxX + turned.cx / 2.0, turned.cx), cut(maxY + turned.cy / 2.0, turned.cy)};
}

bool IsTooLargeToKeep(const Bitmap& picture) {
  return int64_t{picture.Width()} * picture.Height() > kLargestKeptPixels;
}

// The turned pictures of a stamp on the screen, kept until what they are made from changes. The sources are
// kept as copies: a changed picture is then never taken for the old one that happened to have its address.
class StampCache : public Attachment {
 public:
  Bitmap* Turned(const Bitmap& source, const TurnRecipe& recipe) {
    const bool same = !turned_.empty() && source.IsCopyOf(turnedFrom_) &&
                      source.RegionMask().IsCopyOf(turnedFrom_.RegionMask()) && recipe == recipe_;
    return same ? &turned_ : nullptr;
  }
  // Both answer the picture that they were given when it is too large to be worth its memory, and then drop
  // the old one all the same.
  Bitmap& KeepTurned(const Bitmap& source, const TurnRecipe& recipe, Bitmap& made) {
    if (IsTooLargeToKeep(made)) {
      turnedFrom_ = turned_ = {};
      return made;
    }
    turnedFrom_ = source;
    recipe_ = recipe;
    turned_ = std::move(made);
    return turned_;
  }

  // A metafile played into a bitmap of `size`, with the key colour around the picture.
  const Bitmap* Played(const AnnMetafileRecord& metafile, SIZE size) const {
    const bool same = !played_.empty() && metafile.Handle() == playedFrom_.Handle() &&
                      size.cx == played_.Width() && size.cy == played_.Height();
    return same ? &played_ : nullptr;
  }
  const Bitmap& KeepPlayed(const AnnMetafileRecord& metafile, Bitmap& played) {
    if (IsTooLargeToKeep(played)) {
      playedFrom_ = {};
      played_ = {};
      return played;
    }
    playedFrom_ = metafile;
    played_ = std::move(played);
    return played_;
  }

 private:
  Bitmap turnedFrom_;
  TurnRecipe recipe_;
  Bitmap turned_;
  AnnMetafileRecord playedFrom_;
  Bitmap played_;
};

// Printing and burning in draw under matrices of their own, once: keeping their pictures would only hold
// memory and push out the screen's.
StampCache* CacheFor(AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  return toDevice == stamp.Derived().ObjectToClient ? &stamp.Attachments.Get<StampCache>() : nullptr;
}

// The object's own picture is held upside down while its rectangle is mirrored; a played metafile is not.
enum class Held : bool { AsSeen, UpsideDownWhenMirrored };

bool PaintTurnedBitmap(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice, const Bitmap& source,
                       Held held, Transparency look) {
  const RectDirections turned = AnnRectDirections(Transform(toDevice, PictureRect(stamp, toDevice)));
  const auto& [topLeft, bottomLeft, bottomRight] = turned.Rect;
  const double shear = NormalShear(kPi / 2 - turned.Bottom + turned.Left);
  const double width = std::round(Length(bottomLeft, bottomRight));
  const double height = std::round(std::cos(shear) * Length(bottomLeft, topLeft));
  if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) return false;

  const auto worthIt = [](int hundredths) { return std::abs(hundredths) >= kSmallestTurn ? hundredths : 0; };
  const TurnRecipe recipe{.Width = static_cast<LONG>(width),
                          .Height = static_cast<LONG>(height),
                          .Flip = held == Held::UpsideDownWhenMirrored && AnnIsRectMirrored(stamp),
                          .Reverse = turned.Mirrored,
                          // On the device, whose y runs down, a stamp that leans right has a positive shear.
                          .Shear = worthIt(-Hundredths(shear)),
                          .Turn = worthIt(Hundredths(turned.Bottom)),
                          .Fill = look.Color};
  // Only a turn or a shear costs enough to be worth the memory.
  StampCache* cache = recipe.Turn || recipe.Shear ? CacheFor(stamp, toDevice) : nullptr;
  Bitmap made;
  Bitmap* picture = cache ? cache->Turned(source, recipe) : nullptr;
  if (!picture) {
    if (Failed(MakeTurned(source, recipe, made))) return false;
    picture = cache ? &cache->KeepTurned(source, recipe, made) : &made;
  }
  const RECT destination =
      WithFarEdges(AnnTransformedIntBounds(kIdentityMatrix, AnnRectToCorners(kIdentityMatrix, turned.Rect)));
  const std::optional<RECT> part = recipe.Turn && recipe.Shear
                                       ? std::optional{StampInTurnedFrame(recipe, picture->UprightSize())}
                                       : std::nullopt;
  AnnPaintBitmap(dc, look, *picture, part ? &*part : nullptr, destination,
                 PictureRasterOperation(stamp.Rop2));
  return true;
}

// Records older than the current version numbered the view perspectives otherwise.
void UpgradeOldPicture(AnnObjectRecord& stamp) {
  if (stamp.Version >= kRecordVersion || stamp.Pictures().Bitmap.empty()) return;
  static constexpr uint32_t kRenumbered[] = {1, 2, 4, 3, 6, 5, 1, 7};
  const uint32_t old = stamp.Pictures().Bitmap.ViewPerspective();
  stamp.EditPictures().Bitmap.RelabelViewPerspective(old < std::size(kRenumbered) ? kRenumbered[old] : 1);
  stamp.Version = kRecordVersion;
}

bool DrawBitmapStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  UpgradeOldPicture(stamp);
  if (stamp.Pictures().Transparent && stamp.Pictures().MetaBitmap.empty() &&
      !DisplayBitmapHasRegion(stamp.Pictures().Bitmap))
    DisplayBitmapRegionFromColor(stamp.EditPictures().Bitmap, stamp.Pictures().TransparentColor);
  return PaintTurnedBitmap(dc, stamp, toDevice, stamp.Pictures().Bitmap, Held::UpsideDownWhenMirrored,
                           {stamp.Pictures().Transparent, stamp.Pictures().TransparentColor});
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
    Ignore(DisplayPlayMetafile(dc, picture, {0, 0, static_cast<LONG>(kUnit), static_cast<LONG>(kUnit)}),
           kPaintingAnswersNoOne);
  SetWorldTransform(dc, &old);
  SetGraphicsMode(dc, mode);
}

Status PlayIntoBitmap(const AnnMetafileRecord& metafile, SIZE size, Bitmap& played) {
  if (const Status status = DisplayMetafileToBitmap(metafile, size, kKeyColor, played); Failed(status))
    return status;
  DisplayBitmapRegionFromColor(played, kKeyColor);
  return ANN_SUCCESS;
}

// Through a bitmap, with the key colour around the picture left transparent.
bool PaintMetafileThroughBitmap(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice,
                                const ThreePointRect& device) {
  const double width = std::round(Length(device[1], device[2]));
  const double height = std::round(Length(device[1], device[0]));
  if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) return false;
  const SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
  StampCache* cache = CacheFor(stamp, toDevice);
  const Bitmap* picture = cache ? cache->Played(stamp.Pictures().MetaBitmap, size) : nullptr;
  Bitmap played;
  if (!picture) {
    if (Failed(PlayIntoBitmap(stamp.Pictures().MetaBitmap, size, played))) return false;
    picture = cache ? &cache->KeepPlayed(stamp.Pictures().MetaBitmap, played) : &played;
  }
  return PaintTurnedBitmap(dc, stamp, toDevice, *picture, Held::AsSeen, {true, kKeyColor});
}

bool DrawMetafileStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice) {
  const ThreePointRect rect = PictureRect(stamp, toDevice);
  bool drawn = true;
  const ObjectAngle angle = AnnGetObjectAngle(stamp);
  const bool turned = std::abs(angle.Angle) > kSmallestAngle || std::abs(angle.Shear) > kSmallestAngle;
  if (const std::optional<RECT> upright = AnnRectToDeviceRect(toDevice, rect);
      upright && !turned && !AnnIsRectMirrored(stamp)) {
    Ignore(DisplayPlayMetafile(dc, stamp.Pictures().MetaBitmap, *upright), kPaintingAnswersNoOne);
  } else if (const ThreePointRect device = Transform(toDevice, rect); CanTurnWorld(dc)) {
    PlayTurned(dc, stamp.Pictures().MetaBitmap, device);
  } else {
    drawn = PaintMetafileThroughBitmap(dc, stamp, toDevice, device);
  }
  if (stamp.Pictures().ShowStampBorder) AnnDrawRectShape(dc, toDevice, stamp.RectPoints);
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

// `cut`, where given, is what the text is cut to as it is written, in place of the clip.
void DrawTextStamp(HDC dc, AnnObjectRecord& stamp, const AnnMatrix& toDevice,
                   const std::optional<RECT>& cut) {
  if (!HasOption(ANN_OPTION_TEXT_OPTIONS) || stamp.TextPart().TextShowBorder)
    AnnDrawRectShape(dc, toDevice, stamp.RectPoints);
  const std::wstring text = ShownText(stamp);
  if (text.empty()) return;
  // The border that widens a picture's clip frames a picture only; text is kept within the rectangle.
  if (!cut) ClipToStamp(dc, stamp, toDevice, false);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const RectDirections turned = AnnRectDirections(Transform(toDevice, stamp.RectPoints));
  const auto& [topLeft, bottomLeft, bottomRight] = turned.Rect;
  const SharedFont font = AnnCreateObjectFont(toDevice, stamp, EscapementOf(turned.Bottom));
  const TextFont inUse{dc, font};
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
    AnnWriteLine(dc, at, lines[index], cut ? &*cut : nullptr);
  }
}

}  // namespace

bool AnnDrawStamp(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  // An upright stamp of text is cut to its rectangle as it is written, which leaves the clip to its border;
  // the border lies in the rectangle like a rectangle's.
  const bool ofText = object.Pictures().Bitmap.empty() && object.Pictures().MetaBitmap.empty() &&
                      !IsDegenerate(toDevice, object.RectPoints);
  const std::optional<RECT> upright =
      ofText ? AnnRectToDeviceRect(toDevice, object.RectPoints) : std::nullopt;
  const std::optional<RECT> cut =
      upright && CutsTextAsWritten(dc, object) ? std::optional{Intersection(clip, *upright)} : std::nullopt;
  const ObjectDC prepared{dc, clip, object, toDevice, Drawn::Anything, cut ? upright : std::nullopt};
  if (IsDegenerate(toDevice, object.RectPoints)) {
    AnnDrawRectShape(dc, toDevice, object.RectPoints);
    return true;
  }
  if (!object.Pictures().Bitmap.empty()) {
    ClipToStamp(dc, object, toDevice, object.Pictures().ShowStampBorder);
    return DrawBitmapStamp(dc, object, toDevice);
  }
  if (!object.Pictures().MetaBitmap.empty()) {
    ClipToStamp(dc, object, toDevice, object.Pictures().ShowStampBorder);
    return DrawMetafileStamp(dc, object, toDevice);
  }
  DrawTextStamp(dc, object, toDevice, cut);
  return true;
}

}  // namespace zkann
