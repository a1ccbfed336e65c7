// Looks texts and permissions up, from the most particular rule to the most general.
#include "model/texts.h"

#include <cwchar>
#include <map>

#include "model/object.h"

namespace zkann {
namespace {

using TextOverrides = std::map<AnnTextId, std::wstring>;

// Outlives a shut-down and restart of the library.
TextOverrides g_LibraryTexts;

const wchar_t* FindText(const TextOverrides& texts, AnnTextId id) {
  const auto found = texts.find(id);
  // The pointer leads into the map's own string and holds only until that entry is replaced or
  // erased.
  return found == texts.end() ? nullptr : found->second.c_str();
}

void OverrideText(TextOverrides& texts, AnnTextId id, const wchar_t* text) {
  if (text) {
    // The copy is made before the entry changes, so the text may point into the very string being
    // replaced.
    texts.insert_or_assign(id, std::wstring(text));
  } else {
    texts.erase(id);
  }
}

}  // namespace

const wchar_t* AnnAutoText(const AnnObjectRecord* automation, AnnTextId id) {
  const wchar_t* text = automation ? FindText(automation->Automation().AutoTexts, id) : nullptr;
  // An own text that is empty still counts as found, so it hides the library's.
  if (!text) text = FindText(g_LibraryTexts, id);
  return text ? text : BuiltInText(id);
}

void AnnSetAutoText(AnnObjectRecord* automation, AnnTextId id, const wchar_t* text) {
  const wchar_t* given = text ? text : L"";
  if (!automation) return OverrideText(g_LibraryTexts, id, wcscmp(given, BuiltInText(id)) ? given : nullptr);
  // Copied first, because the text may point into the entry that OverrideText replaces or erases.
  std::wstring face = id == ANN_TEXT_DIALOG_FONT ? given : L"";
  OverrideText(automation->Automation().AutoTexts, id, text);
  if (id == ANN_TEXT_DIALOG_FONT) automation->Automation().ButtonFontName = std::move(face);
}

const wchar_t* AnnGetMenuItemText(const AnnObjectRecord& automation, const AnnObjectRecord& object,
                                  AnnTextId item) {
  uint32_t state = object.Rare().Menu.Get(item);
  // The first state that is set wins, so an object that enables an item overrules a type that
  // disables it. Set nowhere, the item is permitted.
  if (state == ANN_MENU_STATE_NOT_SET) state = automation.Automation().TypeMenus[object.Type].Get(item);
  if (state == ANN_MENU_STATE_NOT_SET) state = automation.Rare().Menu.Get(item);
  const wchar_t* text = AnnAutoText(&automation, item);
  return *text && state != ANN_MENU_STATE_DISABLED ? text : nullptr;
}

bool AnnIsMenuItemEnabled(const AnnObjectRecord& object, AnnTextId item) {
  const uint32_t state = object.Rare().Menu.Get(item);
  // The object's own state answers without a look at the text, so an item with an empty text can
  // be enabled here.
  if (state != ANN_MENU_STATE_NOT_SET) return state == ANN_MENU_STATE_ENABLED;
  const AnnObjectRecord* automation = AnnGetRoot(object).AutomationHandle.get();
  return !automation || AnnGetMenuItemText(*automation, object, item);
}

}  // namespace zkann
