// The settings and the shared state of an automation object.
//
// The automation's common fields are the defaults of the objects that it creates. State that concerns one
// feature alone (undo, cursors, editors, dialogs) is an Attachment of that feature's own.
#pragma once

#include <array>
#include <map>
#include <string>

#include "model/colors.h"
#include "model/library.h"
#include "model/lifetime.h"
#include "model/menu_bits.h"
#include "model/text_tokens.h"
#include "platform/display/metafile.h"
#include "zkann/types.h"

namespace zkann {

// What a resolution that was never set counts as.
inline constexpr double kDefaultDpi = 150.0;

// A copy of the automation starts this afresh.
struct AutomationActivity {
  AutomationActivity() = default;
  AutomationActivity(const AutomationActivity&) {}
  AutomationActivity& operator=(const AutomationActivity&) = delete;

  ObjectRef CurrentObject;
  uint32_t BusyMask = 0;
  bool Dragging = false;
  bool Creating = false;
  bool EscapePressed = false;
  bool XorFeedbackValid = true;
};

struct AnnAutomationArea : AutomationActivity {
  double EffectiveDpiX() const { return DpiX < 1 ? kDefaultDpi : DpiX; }
  double EffectiveDpiY() const { return DpiY < 1 ? kDefaultDpi : DpiY; }

  double DpiX = 0;
  double DpiY = 0;
  ObjectRef Container;
  uint32_t Tool = ANN_TOOL_SELECT;

  bool EventsEnabled = true;
  bool MenuEnabled = true;
  bool DrawEnabled = true;
  bool UndoEnabled = true;
  bool TabbedDialog = false;
  bool EnterMakesNewline = false;
  bool SnapCursor = true;

  COLORREF NoteBackColor = kYellow;
  COLORREF HiliteBackColor = kYellow;
  COLORREF RedactBackColor = kBlack;
  COLORREF SelectionPenColor = Library().DefaultSelectionPenColor;
  std::wstring ButtonFontName = L"MS Sans Serif";
  uint32_t ProtractorShowFlags = 0;
  uint32_t DialogFontSize = 8;

  // Empty means the library's default picture.
  AnnMetafileRecord HotspotMetafile;
  AnnMetafileRecord EncryptMetafile;
  AnnMetafileRecord DecryptMetafile;

  std::array<COLORREF, 16> CustomColors = kBasicColors;

  std::map<AnnTextId, std::wstring> AutoTexts;
  std::array<AnnMenuBits, ANNOBJECT_COUNT> TypeMenus{};
  AnnTokenTable TokenTable = AnnTokenTable::Default();
};

}  // namespace zkann
