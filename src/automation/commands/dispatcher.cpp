// One small step for each of the menu's commands. Those that open a dialog come with the dialogs.
#include "automation/commands/dispatcher.h"

#include "automation/command_ids.h"
#include "automation/commands/context_menu.h"
#include "automation/commands/edit_commands.h"
#include "automation/commands/media_commands.h"
#include "automation/commands/node_commands.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/grouping.h"
#include "core/insert.h"
#include "core/properties.h"
#include "core/property.h"
#include "core/rotate_options.h"
#include "core/selection.h"
#include "draw/hit_test.h"
#include "model/events.h"

namespace zkann {
namespace {

// Turns a WM_COMMAND that arrives while the context menu is open into one editing step.
// AnnAutoCommand offers the id to the media commands first and leaves the rest to Dispatch, which
// tries the dialog commands before its switch. The small helpers find their object through the
// automation instead of receiving it, and several look it up again after a call that can reach the
// host. Ids between the two bounds below are the host's and are only reported to its window, after
// an undo step.
constexpr int kFirstHostCommand = ANN_NOTIFY_USER_COMMAND_FIRST;
constexpr int kLastHostCommand = ANN_NOTIFY_USER_COMMAND_LAST;

// The move comes in as a function, so both order commands share one sequence: ask, snapshot, move,
// notify. A cancelled operation returns before the undo push, so a refusal adds no undo step.
void ChangeOrder(AnnObjectRecord& automation, uint32_t event, Status (*move)(AnnObjectRecord&)) {
  AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return;
  const Operation operation{*current, {event}};
  if (operation.Cancelled()) return;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  // The event and the snapshot may have removed the object found above, so it is looked up anew.
  // Without one the move is skipped, but the notifications below still go out.
  if (AnnObjectRecord* still = AnnCurrentObject(automation)) Ignore(move(*still), kUnansweredEdit);
  if (AnnObjectRecord* container = AnnContainerOf(automation)) {
    AnnNotifyObjectsChanged(*container, ANN_FLAG_RECURSE);
  }
  AnnNotifyContainerChanged(automation);
  operation.Finish();
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) AnnNotifyChanged(*container);
}

void SelectAll(AnnObjectRecord& automation) {
  const Operation operation{automation, {ANN_EVENT_SELECT_ALL}};
  // The event can reach the host, which may destroy the automation itself, so an operation that
  // was not cancelled is not reason enough to go on.
  if (operation.Cancelled() || !automation.IsAlive()) return;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  if (AnnObjectRecord* container = AnnContainerOf(automation)) {
    Ignore(AnnSetSelected(*container, true, ANN_FLAG_NO_CONTAINERS | ANN_FLAG_RECURSE | ANN_FLAG_CHECK_MENU),
           kSelectionRefusedStays);
  }
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) {
    AnnNotify(*container, ANN_NOTIFY_SELECTION_CHANGED);
  }
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) AnnNotifyChanged(*container);
  operation.Finish();
}

// The item's check mark says what the value is now; choosing it turns the value over.
void Toggle(AnnObjectRecord& automation, int command, const Property<bool>& property) {
  // The old value is read from the menu and not from the object, so this must run while the menu
  // is open. A checked item gives false, an unchecked one true.
  const HMENU menu = AnnOpenContextMenu(automation);
  const bool value = !(GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED);
  // The value is settled before the target is visited. Objects that differed therefore end up
  // alike, instead of each being flipped on its own.
  AnnApplyToTarget(automation, [&](AnnObjectRecord& start, uint32_t flags) {
    Ignore(AnnSetProperty(start, property, value, flags), kUnansweredEdit);
  });
  AnnNotifyTargetChanged(automation);
}

// Works on the container's permitted selection, whatever object the menu was opened on. The
// notification goes through the automation, since the container pointer may no longer hold after
// the change.
void Regroup(AnnObjectRecord& automation, Status (*change)(AnnObjectRecord&, uint32_t, std::wstring_view)) {
  if (AnnObjectRecord* container = AnnContainerOf(automation))
    Ignore(change(*container, kPermittedSelectionFlags, {}), kUnansweredEdit);
  AnnNotifyContainerChanged(automation);
}

// A node command from a menu that was not about one object acts on the object under the menu point.
void ChangeNode(AnnObjectRecord& automation, bool (*change)(AnnObjectRecord&, AnnObjectRecord&)) {
  // The hit is stored as the current object, not just handed to the change, so later code that
  // asks for the current object sees it too.
  if (AnnIsAutomationCurrent(automation)) {
    automation.Automation().CurrentObject = ObjectRef(AnnGetObjectAtAutoPoint(automation));
  }
  if (AnnObjectRecord* object = AnnCurrentObject(automation)) change(automation, *object);
}

void ResetRotateHandles(AnnObjectRecord& automation) {
  const AnnRotateOptions options{sizeof(AnnRotateOptions), ANN_ROTATE_RESET, 0, 0};
  AnnObjectRecord* container = AnnContainerOf(automation);
  AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!container || !current) return;
  // With the automation itself current, the menu was not about one object and the reset covers the
  // container's selection. Otherwise no flags are passed, so neither selection nor children widen
  // it beyond the current object.
  if (current == &automation) {
    Ignore(AnnApplyRotateOptions(*container, options, kSelectionFlags), kUnansweredEdit);
  } else {
    Ignore(AnnApplyRotateOptions(*current, options, 0), kUnansweredEdit);
  }
  AnnNotifyChanged(*container);
}

void ShowRotateHandles(AnnObjectRecord& automation, bool show) {
  const AnnRotateOptions options{sizeof(AnnRotateOptions), ANN_ROTATE_SHOW_HANDLES, show, 0};
  // Two calls are needed: this one passes no flags and reaches the automation alone, the one below
  // reaches the objects under its container.
  Ignore(AnnApplyRotateOptions(automation, options, 0), kUnansweredEdit);
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  Ignore(AnnApplyRotateOptions(*container, options, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE), kUnansweredEdit);
  if ((container = AnnContainerOf(automation))) AnnNotifyChanged(*container);
}

void HostCommand(AnnObjectRecord& automation, HWND window, int command) {
  // The snapshot comes before the host hears of the command, so it holds the state from before
  // whatever the host then changes.
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  AnnNotifyWindow(window, command, current ? current->Handle : nullptr);
}

void Dispatch(AnnObjectRecord& automation, HWND window, int command) {
  // The commands that open a property page, a chooser or the lock dialog.
  if (AnnIsDialogCommand(command)) {
    return AnnRunDialogCommand(automation, window, command, AnnLastPropertiesMenu(automation));
  }
  switch (command) {
    case ANN_CMD_CUT: return AnnAutoCut(automation, CommandSource::Menu);
    // The trailing void() makes the whole expression void, which lets a call with a status be
    // returned from this function in one line.
    case ANN_CMD_COPY:
      return Ignore(AnnAutoCopy(automation, CommandSource::Menu), kUnansweredCommand), void();
    case ANN_CMD_PASTE: return AnnAutoPaste(automation, window);
    case ANN_CMD_DELETE: return AnnAutoDelete(automation, CommandSource::Menu);
    case ANN_CMD_BRING_TO_FRONT: return ChangeOrder(automation, ANN_EVENT_BRING_TO_FRONT, AnnBringToFront);
    case ANN_CMD_SEND_TO_BACK: return ChangeOrder(automation, ANN_EVENT_SEND_TO_BACK, AnnSendToBack);
    // Closing is a command of its own. Once it has run, AnnAutoCommand finds no open menu and
    // passes further commands on to the host.
    case ANN_CMD_MENU_DONE: return AnnCloseContextMenu(automation);
    case ANN_CMD_SELECT_ALL: return SelectAll(automation);
    case ANN_CMD_UNDO: return Ignore(AnnAutoUndo(automation), kUnansweredCommand), void();
    case ANN_CMD_TRANSPARENT: return Toggle(automation, command, kTransparent);
    case ANN_CMD_SHOW_STAMP_BORDER: return Toggle(automation, command, kShowStampBorder);
    case ANN_CMD_HYPERLINK:
      // No object is changed here: the host's window is told which object is meant, and without a
      // current object nothing is sent.
      if (const AnnObjectRecord* current = AnnCurrentObject(automation)) {
        AnnNotifyWindow(window, ANN_NOTIFY_HYPERLINK_DIALOG, current->Handle);
      }
      return;
    case ANN_CMD_GROUP: return Regroup(automation, AnnGroup);
    case ANN_CMD_UNGROUP: return Regroup(automation, AnnUngroup);
    case ANN_CMD_ADD_NODE: return ChangeNode(automation, AnnAutoAddNode);
    case ANN_CMD_DELETE_NODE: return ChangeNode(automation, AnnAutoDeleteNode);
    case ANN_CMD_RESET_ROTATE_HANDLES: return ResetRotateHandles(automation);
    case ANN_CMD_SHOW_ROTATE_HANDLES: return ShowRotateHandles(automation, true);
    case ANN_CMD_HIDE_ROTATE_HANDLES: return ShowRotateHandles(automation, false);
    default:
      // Both bounds belong to the range. An id that matches nothing ends here and is not passed
      // on.
      if (command >= kFirstHostCommand && command <= kLastHostCommand)
        HostCommand(automation, window, command);
      return;
  }
}

}  // namespace

void AnnAutoCommand(AnnObjectRecord& automation, const WindowMessage& message) {
  if (!AnnOpenContextMenu(automation)) return message.PassOn(), void();
  // An audio or video object's own file, and the capture of a clip for a video.
  if (AnnMediaCommand(automation, message.Window, LOWORD(message.WParam))) return;
  // LOWORD keeps the command id and drops the high word, where Windows puts 0 for a menu and 1 for
  // an accelerator: a WParam of 0x00010005 gives command 5.
  Dispatch(automation, message.Window, LOWORD(message.WParam));
}

}  // namespace zkann
