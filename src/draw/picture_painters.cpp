// The painters of the objects that show a picture or a button, and of the lock icon.
#include "draw/picture_painters.h"

#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "draw/primitives.h"
#include "draw/shapes.h"
#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/points.h"
#include "model/pictures.h"
#include "picture_ids.h"
#include "platform/display/bitmap_paint.h"
#include "zkann/draw.h"

namespace zkann {
namespace {

// The stopped picture is the speaker of the playing one, without its sound waves.
constexpr double kStoppedAudioShare = 7813.0 / 14982;
constexpr int kPlaceholderMargin = 2;
// What a button's shadow takes from its face.
constexpr SIZE kButtonShadow{3, 2};

bool InRunMode(const AnnObjectRecord& object) { return object.UserMode != ANN_USER_DESIGN; }

AnnMetafileRecord PictureOf(const AnnObjectRecord& object, bool secondary) {
  const AnnMetafileRecord& own = secondary ? object.Pictures().MetaBitmap2 : object.Pictures().MetaBitmap;
  return own.empty() ? DefaultMetafile(object.Type, secondary) : own;
}

// False for a picture that could not be loaded.
bool Play(HDC dc, const AnnMetafileRecord& picture, const RECT& place) {
  if (picture.empty()) return false;
  Ignore(DisplayPlayMetafile(dc, picture, place), kPaintingAnswersNoOne);
  return true;
}

void DrawButtonText(HDC dc, const AnnObjectRecord& button, const AnnMatrix& toDevice, const RECT& face,
                    bool pressed) {
  const std::wstring text = ShownText(button);
  if (text.empty()) return;
  const SharedFont font = AnnCreateObjectFont(toDevice, button);
  const TextFont inUse{dc, font};
  const SIZE size = AnnTextExtent(dc, font, text);
  const int64_t x = face.left + (Width(face) - size.cx - kButtonShadow.cx) / 2 + pressed;
  const int64_t y = face.top + (Height(face) - size.cy - kButtonShadow.cy) / 2 + pressed;
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  ExtTextOutW(dc, Saturate(x), Saturate(y), ETO_CLIPPED, &face, text.data(), static_cast<UINT>(text.size()),
              nullptr);
}

}  // namespace

RECT StoppedAudioRect(RECT rect) {
  rect.right = Saturate(int64_t{rect.left} + AnnRound(static_cast<double>(Width(rect)) * kStoppedAudioShare));
  return rect;
}

bool AnnDrawHotspot(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (InRunMode(object)) return true;
  const ObjectDC prepared{dc, clip, object, toDevice};
  const AnnMetafileRecord picture = PictureOf(object, false);
  if (object.Type == ANNOBJECT_HOTSPOT)
    return Play(dc, picture, UprightDeviceRect(toDevice, object.RectPoints));
  ClipToPolygon(dc, AnnPointsToDevice(toDevice, object.Points));
  return Play(dc, picture, AnnTransformedIntBounds(toDevice, object.Points));
}

bool AnnDrawAudio(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const RECT place = UprightDeviceRect(toDevice, object.RectPoints);
  if (object.ActiveState == ANN_INACTIVE) {
    Play(dc, ResourceMetafile(IDR_AUDIO_STOPPED), StoppedAudioRect(place));
  } else {
    Play(dc, ResourceMetafile(IDR_AUDIO_PLAYING), place);
  }
  return true;
}

bool AnnDrawVideo(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const int picture = object.ActiveState == ANN_INACTIVE ? IDR_VIDEO_STOPPED : IDR_VIDEO_PLAYING;
  Play(dc, ResourceMetafile(picture), UprightDeviceRect(toDevice, object.RectPoints));
  return true;
}

bool AnnDrawEncrypt(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (InRunMode(object) || object.Encryption().RenderMode == ANN_RENDER_REALIZING) return true;
  const ObjectDC prepared{dc, clip, object, toDevice};
  return Play(dc, PictureOf(object, !object.Encryption().Encryptor),
              AnnGetRectDeviceBounds(toDevice, object.RectPoints));
}

bool AnnDrawButton(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const RECT face = UprightDeviceRect(toDevice, object.RectPoints);
  const bool pressed = object.ActiveState == ANN_ACTIVE;
  AnnDrawFrame3D(dc, face, pressed);
  DrawButtonText(dc, object, toDevice, face, pressed);
  return true;
}

bool AnnDrawRtfPlaceholder(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const ObjectDC prepared{dc, clip, object, toDevice};
  const RECT frame = UprightDeviceRect(toDevice, object.RectPoints);
  if (!Play(dc, ResourceMetafile(IDR_RICH_TEXT_PLACEHOLDER), Inflate(frame, -kPlaceholderMargin)))
    return false;
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  return true;
}

void AnnDrawLockIcon(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (!object.IsLocked() || !object.ShowLockedIcon) return;
  if (kHotspotTypes.Has(object.Type) && InRunMode(object)) return;
  const Bitmap& lock = ResourceBitmap(IDB_LOCK);
  const RECT shape = AnnGetDeviceRect(object, toDevice);
  const POINT size = AnnRound(TransformVector(toDevice, ToPointD({lock.Width(), lock.Height()})));
  Ignore(
      DisplayPaintBitmapRegion(dc, lock, nullptr, RectAt({shape.left, shape.top}, {size.x, size.y}), &clip),
      kPaintingAnswersNoOne);
}

}  // namespace zkann
