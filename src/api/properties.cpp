// The exports for outlines, fills, measuring options, links, locks and the host's own data.
#include "zkann/properties.h"

#include "api/property_exports.h"
#include "core/option_records.h"
#include "core/selection.h"
#include "core/settings.h"
#include "core/styles.h"
#include "geometry/finite.h"
#include "model/unit_names.h"
#include "platform/kernel/bitmap_record.h"

using namespace zkann;

namespace {

bool IsUsable(const AnnPointerOptions& options) {
  return options.Reserved == 0 && (options.Flags & ANN_POINTER_ARROW);
}

bool IsUsable(const AnnEncryptOptions* options) {
  return !Failed(CheckRecord(options)) && kViewPerspective.Accepts(options->ViewPerspective);
}

Status GivePointBitmap(const AnnObjectRecord& object, const AnnPointOptions& options) {
  if (!(options.Flags & ANN_POINT_BITMAP) || !options.Bitmap) return ANN_SUCCESS;
  const Status status = CheckRecordOut(options.Bitmap, options.BitmapSize);
  if (!Failed(status)) *options.Bitmap = GiveBitmap(AnnPointBitmap(object));
  return status;
}

// Of the groups that the mask chooses. The fields of a packed record are read by value.
bool HasFiniteNumbers(const AnnDotnetProperties& properties) {
  const uint32_t groups = properties.Mask;
  const AnnRectD rectangle = properties.Location.Rectangle;
  const AnnMatrix transform = properties.Location.Transform;
  return (!(groups & ANN_DOTNET_PEN) || IsFinite(properties.Pen.Width)) &&
         (!(groups & ANN_DOTNET_TEXT) || IsFinite(properties.Text.EdgeMargin)) &&
         (!(groups & ANN_DOTNET_LOCATION) || (IsFinite(rectangle) && IsFinite(transform)));
}

Status GiveHyperlinkText(const AnnObjectRecord& object, wchar_t* text, uint32_t* size) {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  if (!LinkHasText(object.Rare().HyperlinkType)) return ANN_ERR_NOT_SUPPORTED;
  if (text) return CopyString(object.Rare().HyperlinkText, text, *size);
  *size = static_cast<uint32_t>(object.Rare().HyperlinkText.size());
  return ANN_SUCCESS;
}

}  // namespace

int ZKANN_CALL K_AnnGetUserData(AnnHandle handle, void* buffer, uint32_t* length) {
  if (buffer && !length) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    StoreIfAsked(length, static_cast<uint32_t>(object.Rare().UserData.size()));
    if (buffer) std::ranges::copy(object.Rare().UserData, static_cast<uint8_t*>(buffer));
  });
}

int ZKANN_CALL K_AnnSetUserData(AnnHandle handle, const void* bytes, uint32_t length, uint32_t flags) {
  if (!bytes) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    return AnnSetProperty(object, kUserData, std::vector(first, first + length), flags);
  });
}

int ZKANN_CALL K_AnnSetVisible(AnnHandle handle, uint32_t visible, uint32_t flags, const wchar_t* users) {
  return WithObject(handle, [&](auto& object) {
    return AnnSetProperty(object, kVisible, visible, flags, CopyOfText(users));
  });
}

int ZKANN_CALL K_AnnGetSelected(AnnHandle handle, uint32_t* selected) {
  return ReadObject(handle, selected, [](auto& object) { return object.IsSelected(); });
}

int ZKANN_CALL K_AnnSetSelected(AnnHandle handle, uint32_t selected, uint32_t flags) {
  return WithObject(handle, [&](auto& object) { return AnnSetSelected(object, selected, flags); });
}

int ZKANN_CALL K_AnnGetFillMode(AnnHandle handle, uint32_t* mode, uint32_t* alpha) {
  return ReadObjectOf(kFillMode.Types, handle, mode, [&](const AnnObjectRecord& object) {
    if (kFillMode.Of(object) == ANN_FILLMODE_ALPHA) StoreIfAsked(alpha, object.Alpha);
    return kFillMode.Of(object);
  });
}

int ZKANN_CALL K_AnnSetFillMode(AnnHandle handle, uint32_t mode, int32_t alpha, uint32_t flags) {
  const auto opacity = alpha == ANN_KEEP_ALPHA ? std::nullopt : std::optional<uint32_t>(alpha);
  return WithObject(handle, [&](auto& object) { return AnnSetFillMode(object, mode, opacity, flags); });
}

int ZKANN_CALL K_AnnSetROP2(AnnHandle handle, uint32_t rop2, uint32_t flags) {
  return WithObject(handle, [&](auto& object) { return AnnSetRop2(object, rop2, flags); });
}

int ZKANN_CALL K_AnnGetPointerOptions(AnnHandle handle, AnnPointerOptions* options, uint32_t size) {
  if (const Status status = PrepareRecord(options, size); Failed(status)) return status;
  if (!IsUsable(*options)) return ANN_ERR_INVALID_PARAMETER;
  return WithObjectOf(kArrowTypes, handle, [&](AnnObjectRecord& object) {
    options->ArrowFactor = object.Geometry().ArrowFactor;
    options->ArrowAddend = object.Geometry().ArrowAddend;
  });
}

int ZKANN_CALL K_AnnSetPointerOptions(AnnHandle handle, const AnnPointerOptions* options, uint32_t flags) {
  if (const Status status = CheckRecord(options); Failed(status)) return status;
  if (!IsUsable(*options)) return ANN_ERR_INVALID_PARAMETER;
  const Status status = SetProperty(handle, kArrowFactor, options->ArrowFactor, flags);
  return Failed(status) ? status : SetProperty(handle, kArrowAddend, options->ArrowAddend, flags);
}

int ZKANN_CALL K_AnnGetPointOptions(AnnHandle handle, AnnPointOptions* options, uint32_t size) {
  if (const Status status = PrepareRecord(options, size); Failed(status)) return status;
  if (options->Reserved != 0) return ANN_ERR_INVALID_PARAMETER;
  return WithObjectOf(kPointOptionTypes, handle, [&](AnnObjectRecord& object) {
    AnnGetPointOptions(object, *options);
    return GivePointBitmap(object, *options);
  });
}

int ZKANN_CALL K_AnnSetPointOptions(AnnHandle handle, const AnnPointOptions* options, uint32_t flags) {
  if (const Status status = CheckRecord(options); Failed(status)) return status;
  AnnPointOptions given = *options;
  if (!given.Bitmap) given.Flags &= ~ANN_POINT_BITMAP;
  const Bitmap bitmap = given.Flags & ANN_POINT_BITMAP ? BitmapFromRecord(given.Bitmap) : Bitmap();
  return WithObject(handle, [&](auto& object) { return AnnSetPointOptions(object, given, bitmap, flags); });
}

int ZKANN_CALL K_AnnGetEncryptOptions(AnnHandle handle, AnnEncryptOptions* options) {
  if (!IsUsable(options)) return ANN_ERR_INVALID_PARAMETER;
  return WithObjectOf(kEncryptOptionTypes, handle,
                      [&](auto& object) { AnnGetEncryptOptions(object, *options); });
}

int ZKANN_CALL K_AnnSetEncryptOptions(AnnHandle handle, const AnnEncryptOptions* options, uint32_t flags) {
  if (!IsUsable(options)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnSetEncryptOptions(object, *options, flags); });
}

int ZKANN_CALL K_AnnGetUnit(AnnHandle handle, uint32_t* unit, wchar_t* abbreviation, uint32_t* size,
                            uint32_t* precision) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    if (!kRulerOptionTypes.Has(object.Type)) return ANN_ERR_NOT_SUPPORTED;
    StoreIfAsked(unit, object.MeasureOptions().Unit);
    StoreIfAsked(precision, object.MeasureOptions().Precision);
    return size ? GiveString(object.MeasureOptions().UnitAbbrev, abbreviation, size) : Status{ANN_SUCCESS};
  });
}

int ZKANN_CALL K_AnnGetUnitLen(AnnHandle handle, uint32_t* size) {
  return ReadObjectOf(kRulerOptionTypes, handle, size,
                      [](auto& object) { return StringSize(object.MeasureOptions().UnitAbbrev); });
}

int ZKANN_CALL K_AnnSetUnit(AnnHandle handle, uint32_t unit, const wchar_t* abbreviation, uint32_t precision,
                            uint32_t flags) {
  if (unit > ANNUNIT_SMART_ENGLISH) return ANN_ERR_INVALID_PARAMETER;
  const wchar_t* text = abbreviation ? abbreviation : DefaultUnitAbbreviation(unit);
  return WithObject(handle, [&](auto& object) { return AnnSetUnit(object, {unit, text, precision}, flags); });
}

int ZKANN_CALL K_AnnGetProtractorOptions(AnnHandle handle, uint32_t* acute, uint32_t* angleUnit,
                                         uint32_t* size, wchar_t* abbreviation, uint32_t* precision,
                                         double* radius) {
  return WithObjectOf(kProtractorOptionTypes, handle, [&](AnnObjectRecord& object) {
    StoreIfAsked(acute, object.MeasureOptions().ProtractorAcute);
    StoreIfAsked(angleUnit, object.MeasureOptions().AngleUnit);
    StoreIfAsked(precision, object.MeasureOptions().AnglePrecision);
    StoreIfAsked(radius, object.MeasureOptions().ProtractorRadius);
    const uint32_t capacity =
        size ? std::exchange(*size, StringSize(object.MeasureOptions().AngleAbbrev)) : 0;
    return abbreviation ? CopyString(object.MeasureOptions().AngleAbbrev, abbreviation, capacity)
                        : Status{ANN_SUCCESS};
  });
}

int ZKANN_CALL K_AnnSetProtractorOptions(AnnHandle handle, uint32_t acute, uint32_t angleUnit,
                                         const wchar_t* abbreviation, uint32_t precision, double radius,
                                         uint32_t flags) {
  const wchar_t* text = abbreviation ? abbreviation : DefaultAngleAbbreviation(angleUnit);
  return WithObject(handle, [&](auto& object) {
    return AnnSetProtractorOptions(object, {acute != 0, angleUnit, text, precision, radius}, flags);
  });
}

int ZKANN_CALL K_AnnGetAngle(AnnHandle handle, double* angle) {
  return ReadObjectOf({ANNOBJECT_PROTRACTOR}, handle, angle,
                      [](auto& object) { return object.Measure().Angle; });
}

int ZKANN_CALL K_AnnGetHyperlink(AnnHandle handle, uint32_t* type, uint32_t* message, uint32_t* param,
                                 wchar_t* text, uint32_t* size) {
  if (!type) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    *type = object.Rare().HyperlinkType;
    if (object.Rare().HyperlinkType == ANN_LINK_MESSAGE) {
      StoreIfAsked(message, object.Rare().HyperlinkMessage);
      StoreIfAsked(param, object.Rare().HyperlinkParam);
    }
    return LinkHasText(object.Rare().HyperlinkType) ? GiveHyperlinkText(object, text, size)
                                                    : Status{ANN_SUCCESS};
  });
}

int ZKANN_CALL K_AnnGetHyperlinkLen(AnnHandle handle, uint32_t* length) {
  return WithObject(handle, [&](auto& object) { return GiveHyperlinkText(object, nullptr, length); });
}

int ZKANN_CALL K_AnnSetHyperlink(AnnHandle handle, uint32_t type, uint32_t message, uint32_t param,
                                 const wchar_t* text, uint32_t flags) {
  return WithObject(handle, [&](auto& object) {
    return AnnSetHyperlink(object, {type, message, param, CopyOfText(LinkHasText(type) ? text : nullptr)},
                           flags);
  });
}

int ZKANN_CALL K_AnnLock(AnnHandle handle, const wchar_t* key, uint32_t flags) {
  if (!key) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnLockObjects(object, key, flags); });
}

int ZKANN_CALL K_AnnUnlock(AnnHandle handle, const wchar_t* key, uint32_t flags) {
  if (!key) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnUnlockObjects(object, key, flags); });
}

int ZKANN_CALL K_AnnGetLocked(AnnHandle handle, uint32_t* locked) {
  return ReadObject(handle, locked, [](auto& object) { return object.IsLocked(); });
}

int ZKANN_CALL K_AnnShowLockedIcon(AnnHandle handle, uint32_t show, uint32_t flags) {
  return SetProperty(handle, kShowLockedIcon, show, flags);
}

const wchar_t* ZKANN_CALL K_AnnGetUnlockKey(AnnHandle handle) {
  const AnnObjectRecord* object = FindObject(handle);
  if (!object) return nullptr;
  return EnterLibrary(static_cast<const wchar_t*>(nullptr),
                      [&] { return object->IsLocked() ? object->Rare().LockKey.c_str() : nullptr; });
}

int ZKANN_CALL K_AnnSetUser(AnnHandle handle, const wchar_t* oldUser, const wchar_t* newUser,
                            uint32_t flags) {
  return WithObject(handle, [&](auto& object) {
    return AnnSetUser(object, CopyOfText(oldUser), CopyOfText(newUser), flags);
  });
}

int ZKANN_CALL K_AnnGetDotnetProperties(AnnHandle handle, AnnDotnetProperties* properties) {
  return ReadObject(handle, properties, [](auto& object) { return object.Rare().ExtendedProperties; });
}

int ZKANN_CALL K_AnnSetDotnetProperties(AnnHandle handle, const AnnDotnetProperties* properties,
                                        uint32_t flags) {
  if (const Status status = CheckRecord(properties); Failed(status)) return status;
  if (properties->Reserved != 0 || !HasFiniteNumbers(*properties)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnSetDotnetProperties(object, *properties, flags); });
}
