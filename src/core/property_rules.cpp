// The rules that the rows of the property table name.
#include "core/property_rules.h"

#include "core/properties.h"
#include "core/selection.h"
#include "model/pictures.h"
#include "platform/display/bitmap_paint.h"

namespace zkann {
namespace {

// The default picture is not stored, so that files do not carry it.
Status ReplacePictureByMetafile(AnnObjectRecord& object, AnnMetafileRecord& metafile, bool secondary) {
  // Pictures are compared by handle, not by content. The parameter is the very value about to be
  // stored, so emptying it here makes the field empty.
  if (metafile.Handle() == DefaultMetafile(object.Type, secondary).Handle()) metafile = {};
  if (object.Type == ANNOBJECT_STAMP) object.EditTextPart().Text.clear();
  object.EditPictures().Bitmap = {};
  return ANN_SUCCESS;
}

}  // namespace

// Zero passes. NaN would pass this comparison too, but Property::Accepts turns away numbers that
// are not finite before it asks a row's own test.
bool IsNotNegative(const double& value) { return !(value < 0); }

// The strict comparison keeps one place free for the terminating null in a buffer of ANN_FACE_SIZE
// characters.
bool IsFaceName(const std::wstring& face) { return face.size() < ANN_FACE_SIZE; }

bool IsTextAlign(const uint32_t& align) {
  return align >= ANN_TEXTALIGN_LEFT && align <= ANN_TEXTALIGN_RIGHT;
}

// Zero passes as well, since it is a multiple of every step.
bool IsTextRotation(const uint32_t& degrees) {
  return degrees % ANN_TEXTROTATE_90 == 0 && degrees <= ANN_TEXTROTATE_270;
}

// Two separate ranges: numbers between the last library tool and the first user tool are refused.
bool IsTool(const uint32_t& tool) {
  return tool <= ANN_TOOL_LIBRARY_LAST || (tool >= ANN_TOOL_USER_FIRST && tool <= ANN_TOOL_USER_LAST);
}

// Writes FillMode directly, so no second setter runs and the two rules cannot call each other in a
// circle. An object whose fill mode is neither translucent nor opaque keeps it.
void MatchFillToRop2(AnnObjectRecord& object, const uint32_t& rop2) {
  const bool filled = object.FillMode == ANN_FILLMODE_TRANSLUCENT || object.FillMode == ANN_FILLMODE_OPAQUE;
  if (!filled || !kFillMode.AppliesTo(object)) return;
  object.FillMode = rop2 == ANN_ROP2_MASK ? ANN_FILLMODE_TRANSLUCENT : ANN_FILLMODE_OPAQUE;
}

void MatchRop2ToFill(AnnObjectRecord& object, const uint32_t& fillMode) {
  if (!kRop2.AppliesTo(object)) return;
  if (fillMode == ANN_FILLMODE_TRANSLUCENT) object.Rop2 = ANN_ROP2_MASK;
  // Only the mask operation contradicts an opaque fill, so only that one is replaced; an object
  // with another operation keeps it.
  if (fillMode == ANN_FILLMODE_OPAQUE && object.Rop2 == ANN_ROP2_MASK) object.Rop2 = ANN_ROP2_COPY;
}

Status DeselectWhenHidden(AnnObjectRecord& object, bool& visible) {
  if (!visible) AnnDeselectSilently(object);
  return ANN_SUCCESS;
}

Status RaiseLowDpi(AnnObjectRecord&, double& dpi) {
  if (dpi < 1) dpi = kDefaultDpi;
  return ANN_SUCCESS;
}

Status RebuildBitmapRegion(AnnObjectRecord& object, COLORREF& transparent) {
  DisplayBitmapRegionFromColor(object.EditPictures().Bitmap, transparent);
  return ANN_SUCCESS;
}

// Reads the stored Visible, so it has to run after the store, unlike DeselectWhenHidden, which
// looks at the value still to come.
void TellHidden(AnnObjectRecord& object) {
  if (!object.Visible) object.Attachments.Tell(&Attachment::OnHidden, object);
}

void TellViewChanged(AnnObjectRecord& object) {
  if (AnnEventsEnabled(object)) object.Attachments.Tell(&Attachment::OnViewChanged, object);
}

Status MakeRoomForText(AnnObjectRecord& object, std::wstring&) {
  if (object.Type == ANNOBJECT_STAMP) {
    object.EditPictures().Bitmap = {};
    object.EditPictures().MetaBitmap = {};
  }
  return ANN_SUCCESS;
}

// The metafile goes for each type of object, but the text only for a stamp; other types may keep
// text beside a bitmap.
Status MakeRoomForBitmap(AnnObjectRecord& object, Bitmap&) {
  if (object.Type == ANNOBJECT_STAMP) object.EditTextPart().Text.clear();
  object.EditPictures().MetaBitmap = {};
  return ANN_SUCCESS;
}

Status MakeRoomForMetafile(AnnObjectRecord& object, AnnMetafileRecord& metafile) {
  return ReplacePictureByMetafile(object, metafile, false);
}

Status MakeRoomForSecondaryMetafile(AnnObjectRecord& object, AnnMetafileRecord& metafile) {
  return ReplacePictureByMetafile(object, metafile, true);
}

}  // namespace zkann
