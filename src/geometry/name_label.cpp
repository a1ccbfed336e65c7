// Where an object's name is shown.
#include "geometry/name_label.h"

#include "geometry/bounds.h"
#include "geometry/fonts.h"

namespace zkann {
namespace {

// The label stands on the anchor's top edge, so its height is taken off the vertical offset. With
// the anchor's top at 100, a height of 16 and an offset of -3, it runs from 81 to 97. The sum is
// 64 bits wide because a saturated offset less the height would overflow an int.
RECT LabelOn(const RECT& anchor, const AnnObjectRecord& object, const AnnMatrix& toDevice, AnnPointD offset) {
  const SIZE size = AnnGetNameExtent(toDevice, object);
  return Offset(RectAt({anchor.left, anchor.top}, size), Truncate(offset.x),
                int64_t{Truncate(offset.y)} - size.cy);
}

// An object without a container rectangle has no limits, and its label stays where it is even with
// NameRestrict set.
RECT KeptInside(const RECT& label, const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  const std::optional<RECT> limits = ContainerDeviceRect(object, toDevice);
  return limits && object.Name().NameRestrict ? AnnKeepRectInside(label, *limits) : label;
}

RECT Anchor(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  return object.Type == ANNOBJECT_TEXTPOINTER ? DeviceBoxWithPen(object, toDevice)
                                              : AnnGetDeviceRect(object, toDevice);
}

// The offset counts in the container's units, but in pixels for a fixed object; without a container, not at
// all.
AnnPointD ScreenOffset(const AnnObjectRecord& object) {
  return object.Parent ? TransformVector(ParentMatrix(object), object.Name().NameOffset) : AnnPointD{};
}

bool IsBeingDragged(const AnnObjectRecord& object) {
  return object.DefineOperation != ANN_DEFINE_IDLE && object.DefineOperation != ANN_DEFINE_BEGIN_SET;
}

}  // namespace

bool ShowsName(const AnnObjectRecord& object) {
  return object.Name().ShowName && !object.Name().NameText.empty() && HasEnoughPoints(object);
}

RECT NameLabelRect(const AnnObjectRecord& object, const AnnMatrix& toDevice) {
  if (!ShowsName(object)) return {};
  AnnPointD offset = ScreenOffset(object);
  // ScreenOffset answers in client pixels. For any other matrix the offset goes back to object
  // units and out again through toDevice, so that it scales with the drawing.
  if (toDevice != object.Derived().ObjectToClient) {
    offset = TransformVector(AnnMatrixMultiply(ClientToObject(object), toDevice), offset);
  }
  return KeptInside(LabelOn(Anchor(object, toDevice), object, toDevice, offset), object, toDevice);
}

void UpdateNameRect(AnnObjectRecord& object) {
  // Cleared first, so that a name which is no longer shown leaves an empty rectangle behind.
  object.NameRect = {};
  if (!ShowsName(object)) return;
  const AnnMatrix& toClient = object.Derived().ObjectToClient;
  const RECT anchor =
      object.Type == ANNOBJECT_TEXTPOINTER ? Anchor(object, toClient) : object.Derived().DeviceShape;
  const RECT label = LabelOn(anchor, object, toClient, ScreenOffset(object));
  object.NameRect = KeptInside(label, object, toClient);
  // An empty rectangle is all zero, and its corner would pass for a huge push.
  if (object.Parent && !object.Fixed && IsBeingDragged(object) && !IsEmpty(object.NameRect)) {
    const AnnPointD pushed =
        ToPointD({object.NameRect.left, object.NameRect.top}) - ToPointD({label.left, label.top});
    // The push is in pixels and NameOffset in the container's units, hence the way back through
    // the parent's matrix. A label 12 pixels beyond the left edge gains 12 pixels' worth of
    // offset, and the next update finds it inside already.
    StoreIfChanged<&NameValues::NameOffset>(
        object, object.Name().NameOffset + TransformVector(ClientToObject(*object.Parent), pushed));
  }
}

}  // namespace zkann
