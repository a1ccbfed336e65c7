// The pop-up rich-text editor: a Rich Edit child laid over the object, and its menu and tool-bar window.
#pragma once

#include <windows.h>

#include <string>

#include "model/object.h"

namespace zkann {

inline constexpr UINT kRichCloseMessage = WM_USER + 0x206;
inline constexpr int kRichEditChildId = 40003;

// What an automation keeps of its editor. Destroying the automation closes the editor.
struct RtfEditorState final : Attachment {
  ~RtfEditorState() override;
  void OnObjectDestroyed(AnnObjectRecord& automation) noexcept override;

  HWND MenuWindow = nullptr;
  HWND ToolBar = nullptr;
  HWND FaceCombo = nullptr;
  HWND SizeCombo = nullptr;
  HFONT ComboFont = nullptr;
  HMENU ColorPopup = nullptr;
  bool ColorTargetText = false;
  bool TextColorKnown = false;
  COLORREF TextColor = 0;
  bool BackColorKnown = false;
  COLORREF BackColor = 0;
  bool Busy = false;     // A command's dialog has the activation; losing it does not close the editor.
  bool Closing = false;  // Of this editor alone, so that another automation's editor still works.
  ObjectRef Edited;
};

// The windows of the rich text being edited. Destroying the object closes them.
struct RtfEditorWindows final : Attachment {
  void OnObjectDestroyed(AnnObjectRecord& object) noexcept override;

  HWND Popup = nullptr;
  HWND Child = nullptr;
  RECT Screen{};  // Left, top, width and height.
};

// The automation's current object, in the host's window. False when it is not rich text, the user may not
// edit it, or its editor is open already. Shows a message when Rich Edit is missing.
bool AnnRtfBeginEdit(HWND host, AnnObjectRecord& automation);

// Whether an editor of the automation is open; the automation's window then ignores presses.
bool AnnRtfIsEditing(const AnnObjectRecord& automation);

struct RtfEditContext {
  AnnObjectRecord* Automation = nullptr;
  RtfEditorState* State = nullptr;
  AnnObjectRecord* Object = nullptr;
  HWND Child = nullptr;
};

// From either editor window; empty once the automation or the edited object is gone.
RtfEditContext AnnRtfGetEditContext(HWND window);

// The menu window: made and placed above the object, then brought in line with the selection.
void AnnRtfCreateMenuWindow(HWND host, AnnObjectRecord& automation);
void AnnRtfSyncToolbar(HWND child, RtfEditorState& state);

// Keeps a window of its size on the screen.
POINT AnnClampPopupPosition(HWND window, POINT position);

}  // namespace zkann
