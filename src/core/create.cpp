// What each type changes in the common defaults, and the copy of a subtree.
#include "core/create.h"

#include <utility>

#include "core/properties.h"
#include "core/shape.h"
#include "geometry/rotate_handles.h"
#include "geometry/update.h"
#include "model/hit_index.h"
#include "model/pictures.h"
#include "model/prefetch.h"
#include "picture_ids.h"
#include "platform/multimedia/availability.h"
#include "richtext/rich_edit.h"

namespace zkann {
namespace {

constexpr TypeSet kTypesWithFace = kMeasuringTypes.With(
    {ANNOBJECT_BUTTON, ANNOBJECT_NOTE, ANNOBJECT_TEXT, ANNOBJECT_AUTOMATION, ANNOBJECT_PUSHPIN});

// What carries rich text from its creation: the automation, for the colours of the rich text that it makes.
constexpr TypeSet kTypesWithRtf{ANNOBJECT_RTF, ANNOBJECT_AUTOMATION};
// And options for points: the automation's are for the points that it makes.
constexpr TypeSet kTypesWithPointOptions{ANNOBJECT_POINT, ANNOBJECT_AUTOMATION};
// And text: every type that shows some, which are also those that colour it.
constexpr TypeSet kTypesWithText = kTextColorTypes;
static_assert(kTypesWithText.With(kTypesWithFace) == kTypesWithText,
              "a type with a face of its own shows text");
// And how to measure: the automation's are for the measuring objects that it makes.
constexpr TypeSet kTypesWithMeasureOptions = kMeasuringTypes.With({ANNOBJECT_AUTOMATION});
// And pictures: every type that shows or keeps one, the automation for those that it makes, and what takes a
// resolution, the page among them.
constexpr TypeSet kTypesWithPictures = kBitmapTypes.With(kMetafileTypes)
                                           .With(kTransparencyTypes)
                                           .With(kResolutionTypes)
                                           .With({ANNOBJECT_PUSHPIN});
// And how to encrypt.
constexpr TypeSet kTypesWithEncryption = kEncryptOptionTypes;
// And the geometry that few types keep: a pointer's shaft.
constexpr TypeSet kTypesWithRareGeometry{ANNOBJECT_POINTER};

// Being active means holding a window or a device, which a copy does not.
constexpr TypeSet kTypesActiveByResource{ANNOBJECT_AUTOMATION, ANNOBJECT_AUDIO, ANNOBJECT_VIDEO};

// A copy drags, plays and subclasses nothing.
void MakeIdle(AnnObjectRecord& copy) {
  copy.DefineOperation = ANN_DEFINE_IDLE;
  if (kTypesActiveByResource.Has(copy.Type)) copy.ActiveState = ANN_INACTIVE;
}

void FillWithoutOutline(AnnObjectRecord& object, COLORREF color, uint32_t fillMode) {
  object.BackColor = color;
  object.FillMode = fillMode;
  object.LineStyle = ANN_LINESTYLE_NULL;
}

void InitPushpin(AnnObjectRecord& object) {
  FillWithoutOutline(object, kYellow, ANN_FILLMODE_OPAQUE);
  object.EditPictures().Bitmap = ResourceBitmap(IDB_PUSHPIN_OPEN);
  object.EditPictures().SecondaryBitmap = ResourceBitmap(IDB_PUSHPIN_CLOSED);
  object.EditPictures().Transparent = true;
}

void InitTypeDefaults(AnnObjectRecord& object) {
  switch (object.Type) {
    case ANNOBJECT_CONTAINER:
      object.LineStyle = ANN_LINESTYLE_NULL;
      object.LineWidth = 0;
      break;
    case ANNOBJECT_POINTER:
      object.EditGeometry().ArrowFactor = 3;
      object.EditGeometry().ArrowAddend = 2;
      break;
    case ANNOBJECT_HILITE:
      FillWithoutOutline(object, kYellow, ANN_FILLMODE_TRANSLUCENT);
      object.Rop2 = ANN_ROP2_MASK;
      break;
    case ANNOBJECT_REDACT:
      FillWithoutOutline(object, kBlack, ANN_FILLMODE_OPAQUE);
      object.ForeColor = kWhite;
      break;
    case ANNOBJECT_POINT:
      object.EditPictures().Bitmap = PredefinedBitmap();
      object.EditPictures().Transparent = true;
      object.EditPoint().PointRadius = 1;
      break;
    case ANNOBJECT_RULER:
    case ANNOBJECT_CROSSPRODUCT:
    case ANNOBJECT_POLYRULER:
      object.EditPictures().BitmapDpiX = object.EditPictures().BitmapDpiY = kDefaultDpi;
      break;
    case ANNOBJECT_PROTRACTOR: object.EditMeasureOptions().ShowFlags = 0; break;
    case ANNOBJECT_BUTTON: object.BackColor = GetSysColor(COLOR_BTNFACE); break;
    case ANNOBJECT_NOTE: FillWithoutOutline(object, kYellow, ANN_FILLMODE_OPAQUE); break;
    case ANNOBJECT_PUSHPIN: InitPushpin(object); break;
    case ANNOBJECT_AUTOMATION: object.ForeColor = kRed; break;
    default: break;
  }
}

}  // namespace

ObjectPtr NewObject(AnnObjectType type, RotateHandles handles) {
  auto object = std::make_unique<AnnObjectRecord>();
  object->Type = type;
  // What the host chose for the library stands for every new object, and not for the record's members.
  object->FontSize = object->NameFontSize = Library().DefaultFontSize;
  object->ShowRotateHandles = HasOption(ANN_OPTION_ROTATE_HANDLES);
  AnnGiveTypeParts(*object);
  if (kTypesWithFace.Has(type)) object->EditTextPart().FontName = kDefaultFace;
  AnnInitTypeArea(*object);
  InitTypeDefaults(*object);
  if (handles == RotateHandles::Made) AnnCreateRotateHandles(*object);
  return RegisterObject(std::move(object));
}

Status AnnCreateObject(AnnObjectType type, ObjectPtr& object) {
  if (type == ANNOBJECT_VIDEO && !IsMultimediaAvailable()) return ANN_ERR_NO_MULTIMEDIA;
  if (type == ANNOBJECT_RTF && !AnnRichEditModule()) return ANN_ERR_NOT_SUPPORTED;
  object = NewObject(type);
  return ANN_SUCCESS;
}

ObjectPtr AnnCreateContainer(HWND window, const AnnRectD* rect, bool visible) {
  ObjectPtr container = NewObject(ANNOBJECT_CONTAINER);
  container->Window = window;
  if (rect)
    Ignore(AnnSetRect(*container, *rect),
           "a container derives nothing from its rectangle that could overflow");
  container->Visible = visible;
  AnnUpdateAndInvalidate(*container, Redraw::Object);
  return container;
}

ObjectPtr AnnCopyObject(const AnnObjectRecord& source) {
  ObjectPtr copy = RegisterObject(std::make_unique<AnnObjectRecord>(source));
  MakeIdle(*copy);
  for (const AnnObjectRecord* child = source.FirstChild; child; child = child->NextSibling) {
    PrefetchAfter(*child);
    AnnLinkObject(*copy, *AnnCopyObject(*child).release());
  }
  return copy;
}

void AnnRecopyObject(AnnObjectRecord& copy, const AnnObjectRecord& source) {
  static_cast<ObjectValues&>(copy) = source;
  AnnRefreshHitBox(copy);
  MakeIdle(copy);
  copy.SetSelected(source.IsSelected());
  AnnObjectRecord* reused = copy.FirstChild;
  for (const AnnObjectRecord* child = source.FirstChild; child; child = child->NextSibling) {
    AnnObjectRecord* next = reused ? reused->NextSibling : nullptr;
    // Attachments are few, and each decides for itself what a copy gets, so those records are made anew.
    if (reused && reused->Attachments.Empty() && child->Attachments.Empty()) {
      AnnRecopyObject(*reused, *child);
    } else {
      AnnLinkObject(copy, *AnnCopyObject(*child).release(), reused);
      if (reused) AnnFreeObject(*reused);
    }
    reused = next;
  }
  while (reused) AnnFreeObject(*std::exchange(reused, reused->NextSibling));
}

void AnnGiveTypeParts(AnnObjectRecord& object) {
  const AnnObjectType type = object.Type;
  if (kTypesWithRtf.Has(type)) object.EditRtf();
  if (kTypesWithPointOptions.Has(type)) object.EditPoint();
  if (kTypesWithText.Has(type)) object.EditTextPart();
  if (kTypesWithMeasureOptions.Has(type)) object.EditMeasureOptions();
  if (kTypesWithPictures.Has(type)) object.EditPictures();
  if (kTypesWithEncryption.Has(type)) object.EditEncryption();
  if (kTypesWithRareGeometry.Has(type)) object.EditGeometry();
}

void AnnInitTypeArea(AnnObjectRecord& object) {
  if (object.IsContainer()) {
    ContainerArea area;
    area.MultiSelectRotateHandles = HasOption(ANN_OPTION_ROTATE_HANDLES);
    object.Area.Emplace<ContainerArea>(std::move(area));
  } else if (object.IsAutomation()) {
    object.Area.Emplace<AnnAutomationArea>();
  } else if (kMeasuringTypes.Has(object.Type)) {
    object.Area.Emplace<MeasureArea>();
  } else {
    object.Area.Reset();
  }
}

}  // namespace zkann
