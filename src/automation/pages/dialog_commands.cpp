// The context menu's commands that open a property page, a chooser or the lock dialog.
#include "automation/pages/dialog_commands.h"

#include "automation/pages/choosers.h"
#include "automation/pages/file_choosers.h"
#include "automation/pages/lock_dialog.h"
#include "automation/pages/pages.h"
#include "automation/pages/palette_picker.h"
#include "automation/pages/tabbed_dialog.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "core/properties.h"
#include "core/styles.h"
#include "model/events.h"

namespace zkann {
namespace {

// Carries out the menu commands that need a dialog. AnnRunDialogCommand sends property pages to
// RunPage and the rest to a small function per kind of dialog, which runs the dialog, lets the
// change be written and then notifies the host. A dialog can end with the automation gone, so its
// life is checked again before it is touched or reported on. A cancelled dialog leads to no change
// notification.
void RunPage(AnnObjectRecord& automation, HWND window, int command, const PropertiesMenu& menu) {
  INT_PTR result = 0;
  // The tabbed dialog gets the command along with the menu, while a stand-alone page needs the
  // command alone. If no page is made, result stays 0, which is not IDOK, and nothing is notified.
  if (automation.Automation().TabbedDialog) {
    result = AnnShowTabDialog(automation, window, command, menu);
  } else if (std::unique_ptr<PropertyPage> page = AnnMakePropertyPage(automation, command)) {
    result = page->RunAlone(window);
  }
  if (result == IDOK && automation.IsAlive()) AnnNotifyTargetChanged(automation);
}

// The chooser's true says that the user chose, not that the automation survived the writes, so
// both are tested.
void ChooseColors(AnnObjectRecord& automation, HWND window, ColorPart part) {
  if (AnnAutoChooseColors(automation, window, part) && automation.IsAlive())
    AnnNotifyTargetChanged(automation);
}

void ChooseFont(AnnObjectRecord& automation, HWND window, bool buttonFont) {
  // The slot points into the automation itself. With it the chosen face becomes ButtonFontName
  // instead of the object's font name; without it the face goes to the objects.
  std::wstring* slot = buttonFont ? &automation.Automation().ButtonFontName : nullptr;
  if (AnnAutoChooseFont(automation, window, slot) && automation.IsAlive()) AnnNotifyTargetChanged(automation);
}

// The colour that new objects of a kind start with.
void ChooseDefaultBackColor(AnnObjectRecord& automation, HWND window, uint32_t type) {
  const AnnAutomationArea& area = automation.Automation();
  // Any type other than note and hilite falls through to the redact colour, so a new kind needs
  // its own branch here as well as a case in AnnRunDialogCommand.
  const COLORREF initial = type == ANNOBJECT_NOTE     ? area.NoteBackColor
                           : type == ANNOBJECT_HILITE ? area.HiliteBackColor
                                                      : area.RedactBackColor;
  const std::optional<COLORREF> color = AnnChooseColor(window, automation, initial);
  // area refers into the automation and must not be used past the dialog unless this check has
  // passed.
  if (!color || !automation.IsAlive()) return;
  Ignore(AnnSetAutoBackColor(automation, type, *color), kUnansweredEdit);
  AnnNotifyTargetChanged(automation);
}

void ChooseFile(AnnObjectRecord& automation, HWND window, int command) {
  if (AnnAutoChooseFile(automation, window, command) && automation.IsAlive())
    AnnNotifyTargetChanged(automation);
}

void ChooseDefaultMetafile(AnnObjectRecord& automation, HWND window, int command) {
  if (AnnAutoChooseDefaultMetafile(automation, window, command) && automation.IsAlive()) {
    AnnNotifyTargetChanged(automation);
  }
}

// From the object's palette when it has one; the automation's own colour stands for the selection.
void ChooseTransparentColor(AnnObjectRecord& automation, HWND window) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return;
  // Decides both where the initial colour comes from and whether there is a bitmap to pick from.
  // For a current object without the property, the automation's colour is used and the picker gets
  // a null bitmap.
  const bool own = kTransparentColor.AppliesTo(*current);
  COLORREF color = own ? current->Pictures().TransparentColor : automation.Pictures().TransparentColor;
  // A local Bitmap, so the pointer handed to the picker stays valid even if the object goes away
  // while it is open.
  const Bitmap bitmap = own ? current->Pictures().Bitmap : Bitmap();
  // color goes in as the starting value and is read below as the choice.
  if (!AnnChooseBitmapColor(own ? &bitmap : nullptr, automation, window, color) || !automation.IsAlive())
    return;
  // Writes to the target through AnnApplyToTarget, which supplies the flags for each object it
  // passes in.
  AnnApplyToTarget(automation, [&](AnnObjectRecord& target, uint32_t flags) {
    Ignore(AnnSetProperty(target, kTransparentColor, color, flags), kUnansweredEdit);
  });
  AnnNotifyTargetChanged(automation);
}

void LockOrUnlock(AnnObjectRecord& automation, HWND window, bool lock) {
  // Opens the lock or unlock event before any dialog appears, so the host can cancel the command
  // and the user is never asked.
  const Operation operation{automation, {lock ? ANN_EVENT_LOCK_COMMAND : ANN_EVENT_UNLOCK_COMMAND}};
  if (operation.Cancelled() || !automation.IsAlive()) return;
  const INT_PTR result = AnnRunLockDialog(automation, window, lock);
  // The operation was begun, so it is finished even when the dialog was cancelled; only the change
  // notifications are left out.
  if (result != IDOK || !automation.IsAlive()) return operation.Finish();
  // Comes before Finish, so the host hears of the change while the lock or unlock operation is
  // still open.
  AnnNotifyContainerChanged(automation);
  operation.Finish();
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) AnnNotifyChanged(*container);
}

}  // namespace

// Must list the same commands as the switch in AnnRunDialogCommand. One missing here is not
// recognised as a dialog command although it could be run, and one missing there is accepted but
// does nothing.
bool AnnIsDialogCommand(int command) {
  if (AnnOpensPropertyPage(command)) return true;
  switch (command) {
    case ANN_CMD_FORE_COLOR:
    case ANN_CMD_BACK_COLOR:
    case ANN_CMD_FONT:
    case ANN_CMD_BITMAP:
    case ANN_CMD_LOCK:
    case ANN_CMD_UNLOCK:
    case ANN_CMD_NOTE_BACK_COLOR:
    case ANN_CMD_HILITE_BACK_COLOR:
    case ANN_CMD_REDACT_BACK_COLOR:
    case ANN_CMD_BUTTON_FONT:
    case ANN_CMD_HOTSPOT_METAFILE:
    case ANN_CMD_ENCRYPT_METAFILE:
    case ANN_CMD_DECRYPT_METAFILE:
    case ANN_CMD_METAFILE:
    case ANN_CMD_SECONDARY_METAFILE:
    case ANN_CMD_SECONDARY_BITMAP:
    case ANN_CMD_TRANSPARENT_COLOR:
    case ANN_CMD_TEXT_COLOR: return true;
    default: return false;
  }
}

// The menu is taken by value, so it stays intact while a dialog runs, whatever becomes of the
// caller's.
void AnnRunDialogCommand(AnnObjectRecord& automation, HWND window, int command, PropertiesMenu menu) {
  if (AnnOpensPropertyPage(command)) return RunPage(automation, window, command, menu);
  switch (command) {
    case ANN_CMD_FORE_COLOR: return ChooseColors(automation, window, ColorPart::Fore);
    case ANN_CMD_BACK_COLOR: return ChooseColors(automation, window, ColorPart::Back);
    case ANN_CMD_TEXT_COLOR: return ChooseColors(automation, window, ColorPart::Text);
    case ANN_CMD_FONT: return ChooseFont(automation, window, false);
    case ANN_CMD_BUTTON_FONT: return ChooseFont(automation, window, true);
    case ANN_CMD_NOTE_BACK_COLOR: return ChooseDefaultBackColor(automation, window, ANNOBJECT_NOTE);
    case ANN_CMD_HILITE_BACK_COLOR: return ChooseDefaultBackColor(automation, window, ANNOBJECT_HILITE);
    case ANN_CMD_REDACT_BACK_COLOR: return ChooseDefaultBackColor(automation, window, ANNOBJECT_REDACT);
    case ANN_CMD_BITMAP:
    case ANN_CMD_METAFILE:
    case ANN_CMD_SECONDARY_METAFILE:
    // These four share one function because the file type offered depends on the object's type as
    // well as the command; the command is passed on for that.
    case ANN_CMD_SECONDARY_BITMAP: return ChooseFile(automation, window, command);
    case ANN_CMD_HOTSPOT_METAFILE:
    case ANN_CMD_ENCRYPT_METAFILE:
    case ANN_CMD_DECRYPT_METAFILE: return ChooseDefaultMetafile(automation, window, command);
    case ANN_CMD_TRANSPARENT_COLOR: return ChooseTransparentColor(automation, window);
    case ANN_CMD_LOCK: return LockOrUnlock(automation, window, true);
    case ANN_CMD_UNLOCK: return LockOrUnlock(automation, window, false);
    default: return;
  }
}

}  // namespace zkann
