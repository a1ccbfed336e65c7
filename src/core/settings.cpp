// The hyperlink, unit, protractor, lock, user and extended settings.
#include "core/settings.h"

#include "core/properties.h"
#include "core/selection.h"
#include "geometry/finite.h"
#include "geometry/multi_select.h"
#include "geometry/update.h"
#include "model/walk.h"
#include "zkann/automation_settings.h"
#include "zkann/properties.h"

namespace zkann {
namespace {

Status WalkSetting(AnnObjectRecord& start, uint32_t flags, MenuItem item, TypeSet types, Visitor change) {
  const FrameBatch batch{start};
  return IgnoreStop(AnnForEachObject(start, {flags & ~ANN_FLAG_USER, item}, [&](AnnObjectRecord& object) {
    return types.Has(object.Type) ? change(object) : Status{ANN_SUCCESS};
  }));
}

Status StoreHyperlink(AnnObjectRecord& object, const Hyperlink& link) {
  RareValues& rare = object.EditRare();
  rare.HyperlinkText = link.Text;
  rare.HyperlinkType = link.Type;
  rare.HyperlinkMessage = link.Message;
  rare.HyperlinkParam = link.Param;
  return ANN_SUCCESS;
}

void WriteUnit(AnnObjectRecord& object, UnitSetting unit) {
  object.EditMeasureOptions().UnitAbbrev = std::move(unit.Abbreviation);
  object.EditMeasureOptions().Unit = unit.Unit;
  object.EditMeasureOptions().Precision = unit.Precision;
}

Status StoreUnit(AnnObjectRecord& object, const UnitSetting& unit, Redraw redraw) {
  UnitSetting old = UnitOf(object);
  WriteUnit(object, unit);
  AnnUpdateOrUndo(object, redraw, [&] { WriteUnit(object, std::move(old)); });
  return ANN_SUCCESS;
}

void WriteProtractor(AnnObjectRecord& object, ProtractorSetting setting) {
  object.EditMeasureOptions().AngleAbbrev = std::move(setting.Abbreviation);
  object.EditMeasureOptions().ProtractorAcute = setting.Acute;
  object.EditMeasureOptions().AngleUnit = setting.AngleUnit;
  object.EditMeasureOptions().AnglePrecision = setting.Precision;
  object.EditMeasureOptions().ProtractorRadius = setting.Radius;
}

Status StoreProtractor(AnnObjectRecord& object, const ProtractorSetting& setting) {
  ProtractorSetting old = ProtractorOf(object);
  WriteProtractor(object, setting);
  AnnUpdateOrUndo(object, Redraw::Object, [&] { WriteProtractor(object, std::move(old)); });
  return ANN_SUCCESS;
}

bool DiffersApartFromAbbreviation(ProtractorSetting stored, const ProtractorSetting& setting) {
  stored.Abbreviation = setting.Abbreviation;
  return stored != setting;
}

Status WithKeyEvent(AnnObjectRecord& object, uint32_t code, const std::wstring& key,
                    FunctionRef<void()> change) {
  const Operation operation{object, {code, ANN_VALUE_STRING, {.String = key.c_str()}}};
  if (operation.Cancelled()) return kStopWalk;
  change();
  operation.Finish();
  return ANN_SUCCESS;
}

void MergeDotnetProperties(AnnDotnetProperties& to, const AnnDotnetProperties& from) {
  constexpr uint32_t kGroups = ANN_DOTNET_BRUSH | ANN_DOTNET_PEN | ANN_DOTNET_NAME | ANN_DOTNET_TEXT |
                               ANN_DOTNET_LOCATION | ANN_DOTNET_ANGLE;
  if (from.Mask & ANN_DOTNET_BRUSH) to.Brush = from.Brush;
  if (from.Mask & ANN_DOTNET_PEN) to.Pen = from.Pen;
  if (from.Mask & ANN_DOTNET_NAME) to.Name = from.Name;
  if (from.Mask & ANN_DOTNET_TEXT) to.Text = from.Text;
  if (from.Mask & ANN_DOTNET_LOCATION) to.Location = from.Location;
  if (from.Mask & ANN_DOTNET_ANGLE) to.Angle = from.Angle;
  if (from.Mask & kGroups) to.Mask |= from.Mask;
}

}  // namespace

Hyperlink HyperlinkOf(const AnnObjectRecord& object) {
  return {object.Rare().HyperlinkType, object.Rare().HyperlinkMessage, object.Rare().HyperlinkParam,
          object.Rare().HyperlinkText};
}

UnitSetting UnitOf(const AnnObjectRecord& object) {
  return {object.MeasureOptions().Unit, object.MeasureOptions().UnitAbbrev,
          object.MeasureOptions().Precision};
}

ProtractorSetting ProtractorOf(const AnnObjectRecord& object) {
  return {object.MeasureOptions().ProtractorAcute, object.MeasureOptions().AngleUnit,
          object.MeasureOptions().AngleAbbrev, object.MeasureOptions().AnglePrecision,
          object.MeasureOptions().ProtractorRadius};
}

Status AnnSetHyperlink(AnnObjectRecord& start, Hyperlink link, uint32_t flags) {
  if (link.Type != ANN_LINK_MESSAGE) link.Message = link.Param = 0;
  if (!LinkHasText(link.Type)) link.Text.clear();
  const wchar_t* text = LinkHasText(link.Type) ? link.Text.c_str() : nullptr;
  const AnnHyperlinkValue value{sizeof(AnnHyperlinkValue), link.Message, link.Param, text, link.Type};
  const Event event{ANN_EVENT_HYPERLINK, ANN_VALUE_HYPERLINK, {.Hyperlink = value}};
  return WalkSetting(start, flags, kNoMenuItem, kAllTypes, [&](AnnObjectRecord& object) -> Status {
    if (link.Type > ANN_LINK_WEBPAGE) return ANN_ERR_NOT_SUPPORTED;
    return AnnChangeWithEvents(object, event, HyperlinkOf(object) != link,
                               [&] { return StoreHyperlink(object, link); });
  });
}

Status AnnSetUnit(AnnObjectRecord& start, const UnitSetting& unit, uint32_t flags) {
  if (unit.Unit > ANNUNIT_SMART_ENGLISH || unit.Precision > ANN_MAX_PRECISION)
    return ANN_ERR_INVALID_PARAMETER;
  const AnnUnitValue value{sizeof(AnnUnitValue), unit.Unit, unit.Abbreviation.c_str(), unit.Precision};
  const Event event{ANN_EVENT_UNIT, ANN_VALUE_UNIT, {.Unit = value}};
  return WalkSetting(start, flags, ANN_TEXT_MENU_RULER, kRulerOptionTypes, [&](AnnObjectRecord& object) {
    return AnnChangeWithEvents(object, event, UnitOf(object) != unit,
                               [&] { return StoreUnit(object, unit, RedrawFor(flags)); });
  });
}

Status AnnSetProtractorOptions(AnnObjectRecord& start, const ProtractorSetting& setting, uint32_t flags) {
  if (setting.AngleUnit > ANN_ANGLE_RADIANS || setting.Precision > ANN_MAX_PRECISION ||
      !IsFinite(setting.Radius)) {
    return ANN_ERR_INVALID_PARAMETER;
  }
  const AnnProtractorValue value{sizeof(AnnProtractorValue), setting.Acute,  setting.AngleUnit,
                                 setting.Precision,          setting.Radius, setting.Abbreviation.c_str()};
  const Event event{ANN_EVENT_PROTRACTOR_OPTIONS, ANN_VALUE_PROTRACTOR, {.Protractor = value}};
  return WalkSetting(start, flags, kNoMenuItem, kProtractorOptionTypes, [&](AnnObjectRecord& object) {
    return AnnChangeWithEvents(object, event, DiffersApartFromAbbreviation(ProtractorOf(object), setting),
                               [&] { return StoreProtractor(object, setting); });
  });
}

Status AnnLockObjects(AnnObjectRecord& start, const std::wstring& key, uint32_t flags, HWND notify) {
  return WalkSetting(start, flags, ANN_TEXT_MENU_LOCK, kAllTypes, [&](AnnObjectRecord& object) -> Status {
    if (object.IsLocked()) return ANN_SUCCESS;
    return WithKeyEvent(object, ANN_EVENT_LOCK, key, [&] {
      object.EditRare().LockKey = key;
      AnnDeselectSilently(object);
      AnnUpdateAndInvalidate(object, RedrawFor(flags));
      if (object.IsLocked()) AnnNotifyWindow(notify, ANN_NOTIFY_LOCKED, object.Handle);
    });
  });
}

Status AnnUnlockObjects(AnnObjectRecord& start, const std::wstring& key, uint32_t flags, HWND notify) {
  bool keyRefused = false;
  Ignore(WalkSetting(start, flags, ANN_TEXT_MENU_UNLOCK, kAllTypes,
                     [&](AnnObjectRecord& object) -> Status {
                       if (!object.IsLocked()) return ANN_SUCCESS;
                       const Status status = WithKeyEvent(object, ANN_EVENT_UNLOCK, key, [&] {
                         keyRefused |= object.Rare().LockKey != key;
                         if (object.Rare().LockKey != key) return;
                         object.EditRare().LockKey.clear();
                         AnnUpdateAndInvalidate(object, RedrawFor(flags));
                         AnnNotifyWindow(notify, ANN_NOTIFY_UNLOCKED, object.Handle);
                       });
                       if (status == kStopWalk) keyRefused = false;
                       return status;
                     }),
         "the answer is whether the key was refused");
  return keyRefused ? ANN_ERR_WRONG_KEY : ANN_SUCCESS;
}

Status AnnSetUser(AnnObjectRecord& start, const std::wstring& oldUser, const std::wstring& newUser,
                  uint32_t flags) {
  bool anyChanged = false;
  bool anyLeft = false;
  Ignore(AnnForEachObject(start, {flags & kPlainWalkFlags},
                          [&](AnnObjectRecord& object) {
                            const bool matches = object.Rare().UserNames == oldUser;
                            if (matches) object.EditRare().UserNames = newUser;
                            (matches ? anyChanged : anyLeft) = true;
                            return ANN_SUCCESS;
                          }),
         kVisitorNeverFails);
  if (!anyLeft) return ANN_SUCCESS;
  return anyChanged ? ANN_SOME_USERS_CHANGED : ANN_ERR_INVALID_PARAMETER;
}

Status AnnSetDotnetProperties(AnnObjectRecord& start, const AnnDotnetProperties& properties, uint32_t flags) {
  return AnnForEachObject(start, {flags & kPlainWalkFlags}, [&](AnnObjectRecord& object) {
    MergeDotnetProperties(object.EditRare().ExtendedProperties, properties);
    return ANN_SUCCESS;
  });
}

bool AnnIsMenuType(int32_t type) {
  return type == ANN_OWN_MENU || static_cast<uint32_t>(type) < ANNOBJECT_COUNT;
}

AnnMenuBits& AnnMenuBitsOf(AnnObjectRecord& object, int32_t type) {
  return object.IsAutomation() && type != ANN_OWN_MENU ? object.Automation().TypeMenus[type]
                                                       : object.EditRare().Menu;
}

const AnnMenuBits& AnnMenuBitsOf(const AnnObjectRecord& object, int32_t type) {
  return object.IsAutomation() && type != ANN_OWN_MENU ? object.Automation().TypeMenus[type]
                                                       : object.Rare().Menu;
}

Status AnnSetMenuState(AnnObjectRecord& start, int32_t type, const uint8_t* state, const uint8_t* decided,
                       uint32_t count, uint32_t flags) {
  if (!AnnIsMenuType(type)) return ANN_ERR_INVALID_PARAMETER;
  // The bits may be a row of an object that the walk reaches.
  MenuBitSet givenState{};
  MenuBitSet givenDecided{};
  AnnMenuBitsCopy(givenState.data(), state, count);
  AnnMenuBitsCopy(givenDecided.data(), decided, count);
  return AnnForEachObject(start, {flags & kPlainWalkFlags}, [&](AnnObjectRecord& object) {
    AnnMenuBits& bits = AnnMenuBitsOf(object, type);
    AnnMenuBitsCopy(bits.MenuState.data(), givenState.data(), count);
    AnnMenuBitsCopy(bits.MenuFlags.data(), givenDecided.data(), count);
    return ANN_SUCCESS;
  });
}

}  // namespace zkann
