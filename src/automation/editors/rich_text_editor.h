// The pop-up rich-text editor: a Rich Edit child laid over the object, and its menu and tool-bar window.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <array>
#include <string>

#include "model/control_subclass.h"
#include "model/object.h"

namespace zkann {

inline constexpr int kRichEditChildId = 40003;
inline constexpr size_t kFindTextSize = 160;

// A window that the editor recorded and that still exists.
inline bool IsLive(HWND window) { return window && IsWindow(window); }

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

  // Find and replace. The dialogs keep pointers to the records, which therefore live here.
  HWND FindDialog = nullptr;
  HWND ReplaceDialog = nullptr;
  FINDREPLACEW FindRecord{};
  FINDREPLACEW ReplaceRecord{};
  std::array<wchar_t, kFindTextSize> FindText{};
  std::array<wchar_t, kFindTextSize> ReplaceText{};
  DWORD FindFlags = 0;
  bool NewSearch = true;  // The next search begins a cycle at the caret.
  LONG SearchStart = 0;   // Where the cycle began; made negative once it has wrapped.

  // Offered again by the next file dialog.
  std::wstring OpenFileName;
  std::wstring SaveFileName;
};

// The windows of the rich text being edited. Destroying the object closes them.
struct RtfEditorWindows final : Attachment {
  void OnObjectDestroyed(AnnObjectRecord& object) noexcept override;

  HWND Popup = nullptr;
  HWND Child = nullptr;
  ControlSubclass PasteGuard;
  RECT Screen{};  // Left, top, width and height.
};

// The automation's current object, in the host's window. False when it is not rich text, the user may not
// edit it, or its editor is open already. Shows a message when Rich Edit is missing.
bool AnnRtfBeginEdit(HWND host, AnnObjectRecord& automation);

// The message shown when Rich Edit cannot be had; nothing when its text is empty.
void AnnShowRichEditMissing(HWND owner, const AnnObjectRecord* automation);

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

// Whether the window is one of the editor's own, to which the activation may pass without closing it.
bool AnnRtfBelongsToEditor(const RtfEditContext& context, HWND window);

// Find and replace: the Find and Replace commands, the dialogs' registered message, and closing the dialogs
// with their automation.
void AnnRtfCmdFind(HWND menuWindow, bool replace);
void AnnRtfOnFindReplace(HWND menuWindow, const FINDREPLACEW& record);
void AnnRtfCloseFindDialogs(RtfEditorState& state) noexcept;

// The File menu and the Font dialog. Each runs a modal dialog, after which anything may be gone.
void AnnRtfCmdOpen(HWND menuWindow);
void AnnRtfCmdSaveAs(HWND menuWindow);
void AnnRtfCmdPrint(HWND menuWindow);
void AnnRtfCmdFont(HWND menuWindow);

// Keeps a window of its size on the screen.
POINT AnnClampPopupPosition(HWND window, POINT position);

// The class of the editor's own windows, the parent of its control and its menu window: grey, and drawn
// again whole when their size changes.
WNDCLASSW AnnRtfWindowClass(WNDPROC procedure, const wchar_t* name);

}  // namespace zkann
