// The exports for an automation's container, tool, texts and permissions.
#include "zkann/automation_settings.h"

#include "api/property_exports.h"
#include "automation/cursor_table.h"
#include "automation/defaults.h"
#include "automation/gesture.h"
#include "core/auto_container.h"
#include "core/settings.h"
#include "core/styles.h"

using namespace zkann;

namespace {

// `work` takes the automation, or null for the library, and the text's number.
template <typename Work>
Status WithText(AnnHandle automation, uint32_t item, Work&& work) {
  // Tested before the cast, so that `work` sees only numbers below ANN_MENU_ITEM_COUNT, and before
  // the handle, so that a bad number gives the same error with or without an automation.
  if (item >= ANN_MENU_ITEM_COUNT) return ANN_ERR_INVALID_PARAMETER;
  const auto id = static_cast<AnnTextId>(item);
  if (!automation) return EnterLibrary([&] { return work(nullptr, id); });
  return WithAutomation(automation, [&](AnnObjectRecord& object) { return work(&object, id); });
}

// `work` takes the automation, or null for the library's defaults.
template <typename Work>
Status WithCursorOwner(AnnHandle automation, uint32_t index, Work&& work) {
  // The index is unsigned, so this one comparison bounds it for both the lookup and the change of
  // a cursor.
  if (index >= ANN_CURSOR_COUNT) return ANN_ERR_INVALID_PARAMETER;
  if (!automation) return EnterLibrary([&] { return work(nullptr); });
  return WithAutomation(automation, [&](AnnObjectRecord& object) { return work(&object); });
}

Status ReadMenuBits(AnnHandle handle, int32_t type, FunctionRef<void(const AnnMenuBits&)> read) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    // Only an automation has its type checked here; for other objects any type goes on to
    // AnnMenuBitsOf. ChangeMenuBits is stricter and wants a menu type whatever the object.
    if (object.IsAutomation() && !AnnIsMenuType(type)) return ANN_ERR_INVALID_PARAMETER;
    // as_const makes this a lookup on a constant record, where ChangeMenuBits passes one that it
    // may alter.
    read(AnnMenuBitsOf(std::as_const(object), type));
    return ANN_SUCCESS;
  });
}

Status ChangeMenuBits(AnnHandle handle, int32_t type, const Walk& walk,
                      FunctionRef<void(AnnMenuBits&)> change) {
  // Checked once before the walk starts, so a bad type is refused with no object changed.
  if (!AnnIsMenuType(type)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& start) {
    return AnnForEachObject(start, walk, [&](AnnObjectRecord& object) {
      change(AnnMenuBitsOf(object, type));
      // The change itself cannot fail, so no visited object ends the walk early by its status.
      return ANN_SUCCESS;
    });
  });
}

}  // namespace

int ZKANN_CALL K_AnnGetAutoContainer(AnnHandle automation, AnnHandle* container) {
  return ReadObjectOf(kAutomationOnly, automation, container,
                      [](auto& object) { return object.Automation().Container.handle(); });
}

int ZKANN_CALL K_AnnSetAutoContainer(AnnHandle automation, AnnHandle container) {
  AnnObjectRecord* governed = FindObject(container);
  // A null container passes this test, and a handle that is not null must name an existing object
  // that is a container.
  if (container && !(governed && governed->IsContainer())) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(automation,
                        [&](AnnObjectRecord& object) { return AnnSetAutoContainer(object, governed); });
}

int ZKANN_CALL K_AnnSetTool(AnnHandle automation, uint32_t tool) {
  // WithObject and not WithAutomation: the object's kind is not tested here, and AnnSetTool is
  // given whatever the handle names.
  return WithObject(automation, [&](AnnObjectRecord& object) { return AnnSetTool(object, tool); });
}

int ZKANN_CALL K_AnnGetAutoBackColor(AnnHandle automation, uint32_t type, COLORREF* color) {
  if (!color) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(automation, [&](auto& object) { *color = AnnGetAutoBackColor(object, type); });
}

int ZKANN_CALL K_AnnSetAutoBackColor(AnnHandle automation, uint32_t type, COLORREF color) {
  return WithAutomation(automation, [&](auto& object) { return AnnSetAutoBackColor(object, type, color); });
}

int ZKANN_CALL K_AnnGetAutoDrawEnable(AnnHandle automation, uint32_t* enabled) {
  return ReadAutomation(automation, enabled, &AnnAutomationArea::DrawEnabled);
}

int ZKANN_CALL K_AnnSetAutoDrawEnable(AnnHandle automation, uint32_t enabled) {
  return WithAutomation(automation, [&](auto& object) { object.Automation().DrawEnabled = enabled; });
}

int ZKANN_CALL K_AnnGetAutoMenuEnable(AnnHandle automation, uint32_t* enabled) {
  return ReadAutomation(automation, enabled, &AnnAutomationArea::MenuEnabled);
}

int ZKANN_CALL K_AnnSetAutoMenuEnable(AnnHandle automation, uint32_t enabled) {
  return WithAutomation(automation, [&](auto& object) { object.Automation().MenuEnabled = enabled; });
}

int ZKANN_CALL K_AnnGetAutoSnapCursor(AnnHandle handle, uint32_t* snap) {
  // An object that is no automation reads as 0 rather than as an error; the && also keeps
  // Automation() from being called on it.
  return ReadObject(handle, snap,
                    [](auto& object) { return object.IsAutomation() && object.Automation().SnapCursor; });
}

int ZKANN_CALL K_AnnSetAutoSnapCursor(AnnHandle handle, uint32_t snap) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    // Mirrors the getter: an object of another kind is accepted and left as it is.
    if (object.IsAutomation()) object.Automation().SnapCursor = snap;
  });
}

int ZKANN_CALL K_AnnGetAutoOptions(AnnHandle automation, uint32_t* options) {
  return ReadAutomation(automation, options, [](const AnnAutomationArea& area) {
    // Rebuilds the option bits from two separate fields, so only these two options can ever be
    // reported.
    return (area.TabbedDialog ? ANN_AUTOOPTION_TABBED_DIALOG : 0) |
           (area.EnterMakesNewline ? ANN_AUTOOPTION_ENTER_NEWLINE : 0);
  });
}

int ZKANN_CALL K_AnnSetAutoOptions(AnnHandle automation, uint32_t options) {
  return WithAutomation(automation, [&](AnnObjectRecord& object) {
    // Both fields are replaced on each call. Passing ANN_AUTOOPTION_TABBED_DIALOG alone therefore
    // also turns EnterMakesNewline off; to change one option, read the current ones first and pass
    // them back with it. Other bits are dropped.
    object.Automation().TabbedDialog = options & ANN_AUTOOPTION_TABBED_DIALOG;
    object.Automation().EnterMakesNewline = options & ANN_AUTOOPTION_ENTER_NEWLINE;
  });
}

int ZKANN_CALL K_AnnSetAutoHilightPen(AnnHandle handle, COLORREF color) {
  // Without a handle the color becomes the library's default, and no automation's own
  // SelectionPenColor is written here.
  if (!handle) return EnterLibrary([&] { Library().DefaultSelectionPenColor = color; });
  return WithObject(handle, [&](AnnObjectRecord& object) {
    // As with the snap cursor, an object that is no automation is passed over without an error.
    if (object.IsAutomation()) object.Automation().SelectionPenColor = color;
  });
}

int ZKANN_CALL K_AnnGetAutoDialogFontSize(AnnHandle automation, uint32_t* size) {
  return ReadAutomation(automation, size, &AnnAutomationArea::DialogFontSize);
}

int ZKANN_CALL K_AnnSetAutoDialogFontSize(AnnHandle automation, int32_t size) {
  // Only zero is refused. A negative size is kept through the cast: -12 is stored as 4294967284,
  // which is -12 again once converted back to a signed 32-bit value.
  if (size == 0) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(
      automation, [&](auto& object) { object.Automation().DialogFontSize = static_cast<uint32_t>(size); });
}

int ZKANN_CALL K_AnnGetAutoText(AnnHandle automation, uint32_t item, wchar_t* buffer, uint32_t* size) {
  return WithText(automation, item, [&](AnnObjectRecord* owner, AnnTextId id) {
    return GiveString(AnnAutoText(owner, id), buffer, size);
  });
}

int ZKANN_CALL K_AnnGetAutoTextLen(AnnHandle automation, uint32_t item, uint32_t* size) {
  return WithText(automation, item, [&](AnnObjectRecord* owner, AnnTextId id) {
    // The same lookup and call as K_AnnGetAutoText makes for a null buffer, so the two cannot
    // disagree about a text's size.
    return GiveString(AnnAutoText(owner, id), nullptr, size);
  });
}

int ZKANN_CALL K_AnnSetAutoText(AnnHandle automation, uint32_t item, const wchar_t* text) {
  // A null owner changes the library's text. The text pointer is not tested here, so what null
  // means is up to AnnSetAutoText.
  return WithText(automation, item,
                  [&](AnnObjectRecord* owner, AnnTextId id) { AnnSetAutoText(owner, id, text); });
}

int ZKANN_CALL K_AnnGetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item, uint32_t* state) {
  // The item is bounded here because ReadMenuBits checks only the handle and type, and the cast
  // would accept any number.
  if (!state || item >= ANN_MENU_ITEM_COUNT) return ANN_ERR_INVALID_PARAMETER;
  return ReadMenuBits(handle, type,
                      [&](const AnnMenuBits& bits) { *state = bits.Get(static_cast<AnnTextId>(item)); });
}

int ZKANN_CALL K_AnnSetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item, uint32_t state,
                                          uint32_t flags, const wchar_t* users) {
  if (item >= ANN_MENU_ITEM_COUNT) return ANN_ERR_INVALID_PARAMETER;
  // Every object that the walk visits gets the same state for this one item; flags and users
  // travel in the walk, not in the change.
  return ChangeMenuBits(handle, type, {flags, kNoMenuItem, TextOrEmpty(users)},
                        [&](AnnMenuBits& bits) { bits.Set(static_cast<AnnTextId>(item), state); });
}

int ZKANN_CALL K_AnnGetAutoMenuState(AnnHandle handle, int32_t type, uint8_t* enabled, uint8_t* set,
                                     uint32_t count) {
  if (!enabled || !set) return ANN_ERR_INVALID_PARAMETER;
  return ReadMenuBits(handle, type, [&](const AnnMenuBits& bits) {
    // The two arrays are read as a pair, MenuState into the first and MenuFlags into the second.
    // One count serves both, so the host has to size them alike.
    AnnMenuBitsCopy(enabled, bits.MenuState.data(), count);
    AnnMenuBitsCopy(set, bits.MenuFlags.data(), count);
  });
}

int ZKANN_CALL K_AnnSetAutoMenuState(AnnHandle handle, int32_t type, const uint8_t* enabled,
                                     const uint8_t* set, uint32_t count, uint32_t flags) {
  if (!enabled || !set) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& start) {
    // Type, count and flags are passed on as given; unlike the single-item setter, this path does
    // not use ChangeMenuBits and its type check.
    return AnnSetMenuState(start, type, enabled, set, count, flags);
  });
}

int ZKANN_CALL K_AnnGetAutoCursor(AnnHandle automation, uint32_t index, HCURSOR* cursor) {
  if (!cursor) return ANN_ERR_INVALID_PARAMETER;
  return WithCursorOwner(automation, index, [&](const AnnObjectRecord* owner) {
    *cursor = CopyIcon(AnnLookUpCursor(owner, index));
    // CopyIcon gives null when it fails, which is reported as lack of memory. On success the copy
    // belongs to the host, which must destroy it; the handle that the table holds is not given
    // out.
    return *cursor ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
  });
}

int ZKANN_CALL K_AnnSetAutoCursor(AnnHandle automation, uint32_t index, HCURSOR cursor) {
  // A null automation reaches AnnSetAutoCursor as a null owner, which stands for the library's
  // defaults.
  return WithCursorOwner(automation, index,
                         [&](AnnObjectRecord* owner) { return AnnSetAutoCursor(owner, index, cursor); });
}

int ZKANN_CALL K_AnnSetAutoDefaults(AnnHandle automation, AnnHandle handle, uint32_t flags) {
  // This lookup only settles the error for a bad handle, ahead of any error about the automation;
  // its pointer is not kept.
  if (!FindObject(handle)) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(automation, [&](AnnObjectRecord& from) {
    // Looked up again so that the record used is the one the handle names now, inside the call on
    // the automation.
    AnnObjectRecord* start = FindObject(handle);
    if (!start) return ANN_ERR_INVALID_PARAMETER;
    Ignore(AnnForEachObject(*start, {flags},
                            [&](AnnObjectRecord& object) {
                              // Asked anew for each object, so that defaults are not read from an
                              // automation that has gone during the walk; the objects left are
                              // then visited without change.
                              if (from.IsAlive())
                                Ignore(AnnApplyAutoDefaults(from, object), kDefaultsStopAtNothing);
                              // Success whatever became of this object, so that one which cannot
                              // take the defaults does not keep the rest from getting them.
                              return ANN_SUCCESS;
                            }),
           kVisitorNeverFails);
    // Means that the walk was made, not that every object took the defaults.
    return ANN_SUCCESS;
  });
}
