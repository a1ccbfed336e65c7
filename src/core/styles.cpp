// Chooses the property, the types or the permission item that a call means.
#include "core/styles.h"

#include "core/properties.h"
#include "model/pictures.h"

namespace zkann {
namespace {

// An encrypt object without an encryptor is a decryptor, and its picture is kept in the second
// property even when the caller asks for the first. The type is tested before Encryption() is
// called, so that accessor is reached for encrypt objects only.
const Property<AnnMetafileRecord>& MetafileProperty(const AnnObjectRecord& object, bool secondary) {
  return secondary || (object.Type == ANNOBJECT_ENCRYPT && !object.Encryption().Encryptor) ? kMetaBitmap2
                                                                                           : kMetaBitmap;
}

// Pictures without a menu item of their own share the general metafile item.
AnnTextId MenuItemOf(AnnPicture picture) {
  switch (picture) {
    case ANN_PICTURE_HOTSPOT: return ANN_TEXT_MENU_HOTSPOT_METAFILE;
    case ANN_PICTURE_ENCRYPT: return ANN_TEXT_MENU_ENCRYPT_METAFILE;
    case ANN_PICTURE_DECRYPT: return ANN_TEXT_MENU_DECRYPT_METAFILE;
    default: return ANN_TEXT_MENU_METAFILE;
  }
}

// Notes and pushpins share one property, so setting the colour for either changes it for both. The
// types without a case share the general back colour in the same way.
const Property<COLORREF>& AutoBackColorProperty(uint32_t type) {
  switch (type) {
    case ANNOBJECT_HILITE: return kHiliteBackColor;
    case ANNOBJECT_NOTE:
    case ANNOBJECT_PUSHPIN: return kNoteBackColor;
    case ANNOBJECT_REDACT: return kRedactBackColor;
    default: return kBackColor;
  }
}

}  // namespace

Status AnnSetFillMode(AnnObjectRecord& start, uint32_t mode, std::optional<uint32_t> alpha, uint32_t flags) {
  if (mode == ANN_FILLMODE_TRANSLUCENT && start.Type == ANNOBJECT_TEXT) return ANN_ERR_INVALID_PARAMETER;
  // Every mode but alpha is a plain property set, and an alpha given along with it is ignored.
  if (mode != ANN_FILLMODE_ALPHA) return AnnSetProperty(start, kFillMode, mode, flags);
  // Tested before the sequence begins, so that a bad opacity leaves the fill mode as it was too.
  if (alpha && !kAlpha.Accepts(*alpha)) return ANN_ERR_INVALID_PARAMETER;
  PropertySequence sequence{start, flags};
  sequence.Set(kFillMode.For(kAlphaFillTypes, kFillMode.Item), mode);
  if (alpha) sequence.Set(kAlpha, *alpha);
  return sequence.Result();
}

Status AnnSetRop2(AnnObjectRecord& start, uint32_t rop2, uint32_t flags) {
  constexpr TypeSet kTypesWithOwnRop2{ANNOBJECT_HILITE, ANNOBJECT_REDACT, ANNOBJECT_TEXT};
  // Only the type of the start object is tested here.
  if (kTypesWithOwnRop2.Has(start.Type)) return ANN_ERR_INVALID_PARAMETER;
  return AnnSetProperty(start, kRop2, rop2, flags);
}

Status AnnSetNodes(AnnObjectRecord& start, bool show, uint32_t gap, uint32_t flags) {
  PropertySequence sequence{start, flags};
  sequence.Set(kShowNodes, show);
  // Hiding the nodes is not meant to touch the gap, so `show` is its condition as well.
  sequence.SetIf(show, kNodeGap, gap);
  return sequence.Result();
}

Status AnnSetMetafile(AnnObjectRecord& start, const AnnMetafileRecord& metafile, bool secondary,
                      uint32_t flags) {
  return AnnSetProperty(start, MetafileProperty(start, secondary), metafile, flags);
}

Status AnnSetPredefinedPicture(AnnObjectRecord& start, AnnPicture picture, uint32_t flags) {
  const AnnMetafileRecord metafile = PredefinedMetafile(picture);
  if (metafile.empty()) return ANN_ERR_NO_DEFAULT_METAFILE;
  // Although false is passed, a decryptor still gets its second metafile.
  return AnnSetProperty(start, MetafileProperty(start, false).For(kMetafileTypes, MenuItemOf(picture)),
                        metafile, flags);
}

COLORREF AnnGetAutoBackColor(const AnnObjectRecord& automation, uint32_t type) {
  return AutoBackColorProperty(type).Of(automation);
}

Status AnnSetAutoBackColor(AnnObjectRecord& automation, uint32_t type, COLORREF color) {
  return AnnSetProperty(automation, AutoBackColorProperty(type), color, 0);
}

}  // namespace zkann
