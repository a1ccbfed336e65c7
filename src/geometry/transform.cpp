// Changes to the stored geometry of one object.
#include "geometry/transform.h"

#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/finite.h"
#include "geometry/handles.h"
#include "geometry/text_pointer.h"
#include "model/events.h"
#include "platform/display/bitmap_paint.h"
#include "platform/kernel/bitmap_transform.h"

namespace zkann {
namespace {

// Moves, scales, turns and mirrors the stored points, boxes and handles of an object. The public
// functions build a matrix and pass it through ChangeAndUpdate, which keeps the old geometry,
// applies the change, then the pixels, and updates last; a failure on the way restores what was
// kept. TransformGeometry is the bare change, with neither update nor way back. Boxes without
// width or height take a path of their own, since a matrix alone cannot open them. The types in
// this first set never tilt: their box is only shifted.
constexpr TypeSet kUprightTypes = kFixedBoxTypes.With({ANNOBJECT_ENCRYPT, ANNOBJECT_TEXTPOINTER});
constexpr TypeSet kAlignedTypes{ANNOBJECT_NOTE, ANNOBJECT_BUTTON, ANNOBJECT_ENCRYPT};

// False as soon as two corners coincide. Without width the first two do, without height the last
// two, and in a folded rectangle the first and last.
bool HasArea(const ThreePointRect& rect) {
  return !IsNear(rect[0], rect[1]) && !IsNear(rect[1], rect[2]) && !IsNear(rect[0], rect[2]);
}

// For a rectangle whose first two corners coincide, above or below the third.
ThreePointRect SpanVertical(ThreePointRect rect, const ThreePointRect& moved) {
  // The corner that did not move tells which end was dragged. From (5, 0), (5, 0), (5, 10), a
  // first corner carried to (2, 1) gives (2, 1), (5, 1), (5, 10). A third corner carried to (8,
  // 12) gives (8, 0), (5, 0), (5, 12) instead.
  if (IsNear(rect[2], moved[2])) {
    rect[0] = moved[0];
    rect[1].y = moved[0].y;
  } else {
    rect[2].y = moved[2].y;
    rect[0].x = moved[2].x;
  }
  return rect;
}

// Turns the line upright about its middle, spans it there as a vertical one and turns the result
// back, so that the new rectangle keeps the slant of the line.
ThreePointRect SpanSlanted(const ThreePointRect& rect, const ThreePointRect& moved) {
  const AnnPointD edge = rect[1] - rect[2];
  // With x as the first argument, the angle is measured from the vertical: an edge of (3, 3) gives
  // 45 degrees.
  const AnnMatrix toVertical = AnnRotateAboutPoint(std::atan2(edge.x, edge.y), AnnMidPoint(rect[1], rect[2]));
  return Transform(AnnMatrixInvert(toVertical),
                   SpanVertical(Transform(toVertical, rect), Transform(toVertical, moved)));
}

// For a rectangle whose first two corners coincide.
ThreePointRect SpanFromLine(ThreePointRect rect, const ThreePointRect& moved) {
  const bool sameColumn = IsNear(rect[0].x, rect[2].x);
  if (!IsNear(rect[0].y, rect[2].y)) return sameColumn ? SpanVertical(rect, moved) : SpanSlanted(rect, moved);
  // From here on the line is horizontal, or all three corners are one point. A line (0, 5), (0,
  // 5), (10, 5) whose first corner goes to (-2, 3) becomes (-2, 3), (-2, 5), (10, 5). A point at
  // (5, 5) carried to (8, 9) becomes (5, 5), (8, 5), (8, 9).
  if (IsNear(rect[2], moved[2])) {
    rect[0] = moved[0];
    rect[1].x = moved[0].x;
  } else if (sameColumn) {
    rect[1].x = moved[1].x;
    rect[2] = moved[1];
  } else {
    rect[2].x = moved[2].x;
    rect[0].y = moved[2].y;
  }
  return rect;
}

// For a rectangle whose first and last corners coincide.
ThreePointRect SpanFromFold(const ThreePointRect& rect, const ThreePointRect& moved, bool align) {
  // The first edge moves and the third corner stays, then is lined up with the first so that the
  // sides meet squarely. Unaligned, (0, 0), (10, 0), (0, 0) moved by (2, 5) gives (2, 5), (12, 5),
  // (2, 0).
  ThreePointRect spanned{moved[0], moved[1], rect[2]};
  if (IsNear(moved[0].y, moved[1].y)) spanned[2].x = moved[0].x;
  if (IsNear(moved[0].x, moved[1].x) || align) spanned[2].y = moved[0].y;
  return spanned;
}

// Keeps the pointer's points in step with a new box.
void SetBox(AnnObjectRecord& object, const ThreePointRect& box, const AnnMatrix& forTip) {
  // The attachment is the corner nearest to the tip, so it has to be found again for each new box.
  // Without enough points there is no tip to read, and only the box is stored.
  if (object.Type == ANNOBJECT_TEXTPOINTER && HasEnoughPoints(object)) {
    SetTextPointerPoints(object, AnnTextPointerPoints(AnnGetRectBounds(kIdentityMatrix, box),
                                                      Transform(forTip, object.Points[kTextPointerTip])));
  }
  object.RectPoints = box;
}

void TransformBox(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options) {
  const ThreePointRect box =
      options.KeepShape ? ResizedBox(matrix, object) : Transform(matrix, object.RectPoints);
  // A fixed pointer's tip stays where it is while its box moves, unless the caller asks for it to
  // follow.
  SetBox(object, box, options.TipFollows || !object.TextPart().PointerFixed ? matrix : kIdentityMatrix);
}

void TransformPointList(const AnnMatrix& matrix, AnnObjectRecord& object) {
  if (object.Type != ANNOBJECT_POINTER) return AnnTransformPoints(matrix, object.Points.Edit());
  // A pointer's line is transformed in ArrowSegment and then copied over Points, so that both
  // agree afterwards. With any other number of points neither changes.
  if (object.Points.size() != object.Geometry().ArrowSegment.size()) return;
  const std::span<AnnPointD> points = object.Points.Edit();
  std::array<AnnPointD, 2>& arrow = object.EditGeometry().ArrowSegment;
  arrow = Transform(matrix, arrow);
  std::ranges::copy(arrow, points.begin());
}

void TransformHandles(const AnnMatrix& matrix, AnnObjectRecord& object) {
  AnnTransformUserHandles(matrix, object.UserHandles.Edit());
  object.EditRotateHandles(
      [&](std::span<AnnUserHandle> handles) { AnnTransformUserHandles(matrix, handles); });
}

void TransformCrossProduct(const AnnMatrix& matrix, AnnObjectRecord& object) {
  const std::span<AnnPointD> points = object.Points.Edit();
  const bool firstArm = object.MovedPointIndex == kMovingFirstArm;
  // While one arm is dragged, only its two ends go through the matrix; they lie before or after
  // the crossing point, which is then repaired from the arms. The rotate handles are left alone
  // here. The caller must have checked that there are enough points, as subspan does not.
  if (object.DefineOperation == ANN_DEFINE_BEGIN_MOVE &&
      (firstArm || object.MovedPointIndex == kMovingSecondArm)) {
    AnnTransformPoints(matrix, points.subspan(firstArm ? 0 : kCrossingPoint + 1, 2));
    std::ranges::copy(RepairCrossingPoint(points), points.begin());
    AnnTransformUserHandles(matrix, object.UserHandles.Edit());
  } else {
    std::ranges::copy(AnnCrossProductGeometry(matrix, points), points.begin());
    TransformHandles(matrix, object);
  }
}

void TransformShape(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options = {}) {
  kPointListTypes.Has(object.Type) ? TransformPointList(matrix, object)
                                   : TransformBox(matrix, object, options);
  TransformHandles(matrix, object);
}

constexpr auto kNoPixels = []() -> Status { return ANN_SUCCESS; };

// A change that carries the geometry beyond the doubles is taken back whole: a file could not hold it, and
// the object would vanish from the screen. Pixels change only once the geometry is known to be good, and a
// lack of memory for them takes the geometry back too.
Status ChangeAndUpdate(AnnObjectRecord& object, Redraw redraw, FunctionRef<void()> changeShape,
                       FunctionRef<Status()> changePixels) {
  KeptGeometry kept{object};
  // A copy of a bitmap shares its pixels until one of them changes.
  const Bitmap keptPixels = object.Pictures().Bitmap;
  Status status = ANN_SUCCESS;
  // Pixels that cannot be changed take the geometry back either way, but bad_alloc goes on to the
  // caller while a failed status is returned. The update below has an undo of its own.
  try {
    changeShape();
    if (!kept.Confirm(object)) return ANN_ERR_INVALID_PARAMETER;
    status = changePixels();
  } catch (const std::bad_alloc&) {
    kept.Restore(object);
    throw;
  }
  if (Failed(status)) {
    kept.Restore(object);
    return status;
  }
  // The update needs memory where the object shares what it derived with a copy, as with an undo step. The
  // pixels that changed went into the object's own part, so that putting them back takes none.
  AnnUpdateOrUndo(object, redraw, [&] {
    kept.Restore(object);
    const Bitmap& now = object.Pictures().Bitmap;
    // The kept copy still holds the old pixels, so changed ones must lie at another address. Where
    // address and format are the same, there is nothing to put back.
    if (now.Pixels().data() != keptPixels.Pixels().data() || now.Format() != keptPixels.Format())
      object.EditPictures().Bitmap = keptPixels;
  });
  return ANN_SUCCESS;
}

Status TransformAndUpdate(const AnnMatrix& matrix, AnnObjectRecord& object, Redraw redraw,
                          FunctionRef<Status()> changePixels = kNoPixels) {
  if (object.IsAutomation()) return ANN_SUCCESS;
  // Scrambled pixels must stay under their object, so a resize or a mirroring ends here as a
  // success that changed nothing. Moves and turns are refused before they get this far.
  if (IsScrambled(object)) {
    AnnUpdateAndInvalidate(object, redraw);
    return ANN_SUCCESS;
  }
  return ChangeAndUpdate(
      object, redraw, [&] { TransformShape(matrix, object); }, changePixels);
}

Status OrbitAndUpdate(const AnnMatrix& matrix, const AnnMatrix& forTip, AnnObjectRecord& object,
                      Redraw redraw, std::optional<ThreePointRect> turned = std::nullopt) {
  return ChangeAndUpdate(
      object, redraw,
      [&] {
        // SavedRect receives the truly turned corners, while RectPoints is only shifted and stays
        // upright. The handles go through the whole matrix.
        if (turned) object.EditGeometry().SavedRect = turned;
        SetBox(object, Transform(OrbitOf(matrix, object.RectPoints), object.RectPoints), forTip);
        TransformHandles(matrix, object);
      },
      kNoPixels);
}

// The region keeps the corners that the turn adds from ever being painted back.
Status TurnSavedPixels(Bitmap& saved, double radians) {
  constexpr double kFullTurn = 36000;
  // Without it, a quarter turn may come out a hair short and be cut to 89.99 degrees.
  constexpr double kSlack = 1e-6;
  // The sign survives fmod, and whole turns drop out: 450 degrees make 45000 hundredths, of which
  // 9000 remain.
  const double hundredths = std::fmod(radians / DegreesToRadians(360) * kFullTurn, kFullTurn);
  // Works on a copy, so that a failed rotation leaves the saved bitmap as it was.
  Bitmap turned = saved;
  // A bitmap that already has a region keeps it: a fresh rectangle would take in the corners that
  // an earlier turn added.
  if (!DisplayBitmapHasRegion(turned)) DisplayBitmapRectRegion(turned);
  const Status status =
      KernelBitmapRotate(turned, Truncate(hundredths + std::copysign(kSlack, radians)), kBlack);
  if (!Failed(status)) saved = std::move(turned);
  return status;
}

Status Mirror(const AnnMatrix& matrix, Status (*mirrorPixels)(Bitmap&), AnnObjectRecord& object,
              Redraw redraw) {
  // The box only follows with its centre, but the tip goes through the mirroring itself and so
  // changes sides. A scrambled object falls through to TransformAndUpdate, which leaves it in
  // place.
  if (kUprightTypes.Has(object.Type) && !IsScrambled(object)) {
    return OrbitAndUpdate(matrix, matrix, object, redraw);
  }
  return TransformAndUpdate(matrix, object, redraw, [&]() -> Status {
    if (object.Type == ANNOBJECT_REDACT && !object.Pictures().Bitmap.empty())
      return mirrorPixels(object.EditPictures().Bitmap);
    // Files hold a mirrored stamp's picture upside down, whichever way it was mirrored.
    if (object.Type == ANNOBJECT_STAMP && !object.Pictures().Bitmap.empty())
      return KernelBitmapFlip(object.EditPictures().Bitmap);
    return ANN_SUCCESS;
  });
}

}  // namespace

bool IsScrambled(const AnnObjectRecord& object) {
  // The type is tested first, so Encryption is asked only of an encrypt object.
  return object.Type == ANNOBJECT_ENCRYPT && !object.Encryption().Encryptor &&
         !object.Encryption().NeverEncrypted;
}

Status AnnMoveObjectBy(AnnObjectRecord& object, AnnPointD by, Redraw redraw) {
  if (IsScrambled(object)) return ANN_ERR_INVALID_PARAMETER;
  return TransformAndUpdate(AnnMatrixTranslate(by), object, redraw);
}

Status AnnResizeObjectBy(AnnObjectRecord& object, double scaleX, double scaleY,
                         std::optional<AnnPointD> center, Redraw redraw) {
  // AnnRotateCenter answers the origin for an object that is not updated, so the default centre
  // means something only after an update.
  return TransformAndUpdate(AnnScaleAboutPoint(scaleX, scaleY, center.value_or(AnnRotateCenter(object))),
                            object, redraw);
}

Status AnnRotateObjectBy(AnnObjectRecord& object, double radians, std::optional<AnnPointD> center,
                         Redraw redraw) {
  if (IsScrambled(object)) return ANN_ERR_NOT_SUPPORTED;
  const AnnMatrix turn = AnnRotateAboutPoint(radians, center.value_or(AnnRotateCenter(object)));
  if (kUprightTypes.Has(object.Type)) {
    // The tip gets the same shift as the box and keeps its place relative to it, unlike in a
    // mirroring.
    return OrbitAndUpdate(turn, OrbitOf(turn, object.RectPoints), object, redraw,
                          Transform(turn, object.RectPoints));
  }
  return TransformAndUpdate(turn, object, redraw, [&] {
    return object.Type == ANNOBJECT_REDACT && !object.Pictures().Bitmap.empty()
               ? TurnSavedPixels(object.EditPictures().Bitmap, radians)
               : Status{ANN_SUCCESS};
  });
}

Status AnnReverseObject(AnnObjectRecord& object, std::optional<AnnPointD> center, Redraw redraw) {
  return Mirror(AnnMirrorXAboutPoint(center.value_or(AnnRotateCenter(object))), KernelBitmapReverse, object,
                redraw);
}

Status AnnFlipObject(AnnObjectRecord& object, std::optional<AnnPointD> center, Redraw redraw) {
  return Mirror(AnnMirrorYAboutPoint(center.value_or(AnnRotateCenter(object))), KernelBitmapFlip, object,
                redraw);
}

void TransformGeometry(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options) {
  // A cross-product with too few points is treated like any other shape, which spares
  // TransformCrossProduct from reading points that are not there.
  if (object.Type == ANNOBJECT_CROSSPRODUCT && HasEnoughPoints(object)) {
    TransformCrossProduct(matrix, object);
  } else if (!object.IsAutomation()) {
    TransformShape(matrix, object, options);
  }
}

void AnnApplyMatrixToObject(const AnnMatrix& matrix, AnnObjectRecord& object, TransformOptions options) {
  if (AnnGetEscapeCancelFlag(object)) return;
  // Only the status is dropped; a lack of memory still reaches the caller as an exception.
  Ignore(ChangeAndUpdate(
             object, Redraw::Object, [&] { TransformGeometry(matrix, object, options); }, kNoPixels),
         "a transform whose result is not finite is taken back whole");
}

ThreePointRect AnnTransformRectKeepShape(const AnnMatrix& matrix, const ThreePointRect& rect, bool align,
                                         const AnnMatrix& unmoved) {
  if (HasArea(rect)) return Transform(matrix, rect);
  // Without height the last two corners coincide. Reordering puts the pair first, so that
  // SpanFromLine can serve both cases: (0, 5), (10, 5), (10, 5) becomes (10, 5), (10, 5), (0, 5).
  // The result keeps this new order.
  const ThreePointRect ordered = IsNear(rect[1], rect[2]) ? ThreePointRect{rect[1], rect[1], rect[0]} : rect;
  const ThreePointRect moved = Transform(matrix, ordered);
  const ThreePointRect staying = Transform(unmoved, ordered);
  return IsNear(ordered[0], ordered[1]) ? SpanFromLine(staying, moved) : SpanFromFold(staying, moved, align);
}

ThreePointRect ResizedBox(const AnnMatrix& matrix, const AnnObjectRecord& object) {
  return AnnTransformRectKeepShape(matrix, object.RectPoints, kAlignedTypes.Has(object.Type));
}

AnnMatrix OrbitOf(const AnnMatrix& matrix, const ThreePointRect& rect) {
  // The centre is that of the upright bounds. For a box from (0, 0) to (4, 2) it is (2, 1); a
  // matrix that carries it to (18, 1) yields a shift by (16, 0).
  const AnnPointD center = CenterOf(AnnGetRectBounds(kIdentityMatrix, rect));
  return AnnMatrixTranslate(Transform(matrix, center) - center);
}

void AnnNormalizeRectPoints(AnnObjectRecord& object, AnnPointD grabbed) {
  ThreePointRect& rect = object.RectPoints;
  if (!kBoxTypes.Has(object.Type) || HasArea(rect)) return;
  const auto isGrabbedAlone = [&](size_t corner) {
    return IsNear(rect[corner], grabbed) && !IsNear(rect[corner], rect[(corner + 1) % rect.size()]) &&
           !IsNear(rect[corner], rect[(corner + 2) % rect.size()]);
  };
  // The corner beside the grabbed one is laid upon it, so that the pair moves and the far corner
  // stays. With (0, 5), (10, 5), (10, 5) and the first corner grabbed, the box becomes (0, 5), (0,
  // 5), (10, 5). If no corner is grabbed alone, nothing changes.
  if (isGrabbedAlone(0)) {
    rect[1] = rect[0];
  } else if (isGrabbedAlone(1)) {
    rect[0] = rect[1];
  } else if (isGrabbedAlone(2)) {
    rect[1] = rect[2];
  }
}

}  // namespace zkann
