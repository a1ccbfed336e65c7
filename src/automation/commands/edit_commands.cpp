// Cut, copy, paste and delete. Every step looks the container and the target up again, since each
// notification and clipboard call can reach the host.
#include "automation/commands/edit_commands.h"

#include "automation/gesture.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/destroy.h"
#include "core/insert.h"
#include "core/option_records.h"
#include "core/selection.h"
#include "io/clipboard.h"
#include "model/events.h"
#include "model/walk.h"
#include "platform/display/invalidation.h"
#include "zkann/files.h"

namespace zkann {
namespace {

// The object alone, with its subtree; or, when null, the container's permitted selection.
AnnObjectRecord* SingleTarget(const AnnObjectRecord& automation, CommandSource source) {
  // A key press acts on the selection even when one object is current.
  if (source == CommandSource::Keyboard) return nullptr;
  AnnObjectRecord* current = AnnCurrentObject(automation);
  // The automation or its container being current means that no single object was chosen.
  // Returning the container here would let AnnAutoDelete destroy the page along with its children.
  return current == &automation || current == AnnContainerOf(automation) ? nullptr : current;
}

// A rectangle selection can take the page itself, which must outlive every edit of its children.
void KeepContainer(AnnObjectRecord& container) {
  // Delete and cut call this after the undo push, so the snapshot still has the selection as the
  // user made it.
  if (container.IsSelected()) AnnDeselectSilently(container);
}

// One permitting object is enough. With three selected and the item in the menu of just one, the
// command goes ahead, and the menu check in the later calls has to sort out the other two.
bool SomeSelectedPermits(const AnnObjectRecord& automation, AnnObjectRecord& container, AnnTextId item) {
  return AnnFindObject(container, Walk{kSelectionFlags}, [&](const AnnObjectRecord& object) {
           return AnnGetMenuItemText(automation, object, item) != nullptr;
         }) != nullptr;
}

// Whether the keyboard form finds anything to act on.
bool KeyboardMayAct(const AnnObjectRecord& automation, AnnTextId item) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  return container && container->SelectedCount() > 0 && SomeSelectedPermits(automation, *container, item);
}

bool MayAct(AnnObjectRecord& automation, CommandSource source, AnnTextId item) {
  // Asked before the gesture is ended, so a key press with nothing to act on leaves a drag in
  // progress alone. A command from the menu skips the test.
  if (source == CommandSource::Keyboard && !KeyboardMayAct(automation, item)) return false;
  // The drag ends where the mouse is now, so the snapshot and the clipboard see the objects there.
  AnnEndGesture(automation);
  // Ending the gesture can reach the host, so the callers go on only if the automation outlived
  // it.
  return automation.IsAlive();
}

// Callers pass selectedOnly as !single, and emptyFirst for the XML form alone, so the picture that
// follows joins the XML on the clipboard instead of wiping it.
ClipboardRequest Request(uint32_t format, bool selectedOnly, bool emptyFirst) {
  return {.Format = format, .SelectedOnly = selectedOnly, .EmptyFirst = emptyFirst, .CheckMenu = true};
}

void NotifyEdited(AnnObjectRecord& automation) {
  AnnNotifyContainerChanged(automation);
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) AnnNotifyChanged(*container);
}

void GiveEncryptTarget(const AnnObjectRecord& automation, AnnObjectRecord& pasted) {
  // The pasted objects get the encrypt bitmap of the automation they arrive in. The recurse flag
  // takes it below the root to the rest of the pasted tree.
  AnnEncryptOptions options{.Size = sizeof(AnnEncryptOptions), .Flags = ANN_ENCRYPT_BITMAP};
  options.Bitmap = automation.Encryption().EncryptBitmap;
  Ignore(AnnSetEncryptOptions(pasted, options, ANN_FLAG_RECURSE), kUnansweredEdit);
}

// Window, selection and encrypt bitmap are set before the tree joins the container. The old
// selection is dropped first, so that it does not mix with the pasted objects.
void InsertPasted(AnnObjectRecord& automation, HWND window, AnnObjectRecord& pasted) {
  const RepaintBatch repaint;
  // A plain reference cannot tell whether its object still exists. Deselecting and selecting can
  // reach the host, so root is tested again before each later use of the pasted tree.
  const ObjectRef root{pasted};
  AnnSetWindow(pasted, window);
  AnnDeselectAll(automation);
  if (root)
    Ignore(AnnSetSelected(pasted, true, ANN_FLAG_NO_CONTAINERS | ANN_FLAG_RECURSE), kSelectionRefusedStays);
  if (root && automation.IsAlive()) GiveEncryptTarget(automation, pasted);
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!root || !container) return;
  Ignore(AnnInsertIntoContainer(*container, pasted,
                                ANN_FLAG_NEW_NUMBER | ANN_FLAG_KEEP_MATRIX | ANN_FLAG_NO_CONTAINERS),
         kUnansweredEdit);
  AnnNotifyContainerChanged(automation);
  if ((container = AnnContainerOf(automation))) AnnNotify(*container, ANN_NOTIFY_SELECTION_CHANGED);
}

}  // namespace

void AnnAutoDelete(AnnObjectRecord& automation, CommandSource source) {
  if (!MayAct(automation, source, ANN_TEXT_MENU_DELETE)) return;
  // Held as an ObjectRef because the undo step below can reach the host before the object is used.
  const ObjectRef single{SingleTarget(automation, source)};
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  KeepContainer(*container);
  if (single) {
    Ignore(AnnDestroyObjects(*single, ANN_FLAG_CHECK_MENU),
           "a deletion that the host refuses leaves the objects in place, which the user sees");
  } else {
    // Deleting a selection can leave the groups it sat in with nothing inside, so empty containers
    // are removed afterwards, provided the container itself outlived the deletion.
    Ignore(AnnDestroyObjects(*container, kPermittedSelectionFlags),
           "a deletion that the host refuses leaves the objects in place, which the user sees");
    if (container->IsAlive()) AnnRemoveEmptyContainers(*container);
  }
  NotifyEdited(automation);
}

// Copying changes no object, so it takes no undo step and does not go through MayAct, which would
// end a drag.
Status AnnAutoCopy(AnnObjectRecord& automation, CommandSource source) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return ANN_ERR_INVALID_PARAMETER;
  if (source == CommandSource::Keyboard) {
    // A key press with nothing selected counts as success and leaves the clipboard as it was. A
    // selection in which no object permits copying is reported as a failure instead.
    if (container->SelectedCount() == 0) return ANN_SUCCESS;
    if (!SomeSelectedPermits(automation, *container, ANN_TEXT_MENU_COPY)) return ANN_FAILURE;
  }
  const ObjectRef single{SingleTarget(automation, source)};
  const ObjectRef target{single ? *single : *container};
  const Status data = AnnPutOnClipboard(*target, Request(ANN_FORMAT_XML, !single, true), ANN_TEXT_MENU_COPY);
  // Stopping here keeps a picture from being added when the XML, the form that objects can be
  // rebuilt from, did not get there.
  if (Failed(data)) return data;
  // The first clipboard call can reach the host, so the target may be gone before the second.
  if (!target) return ANN_ERR_INVALID_PARAMETER;
  return AnnPutOnClipboard(*target, Request(ANN_FORMAT_WMF, !single, false), ANN_TEXT_MENU_COPY);
}

void AnnAutoCut(AnnObjectRecord& automation, CommandSource source) {
  if (!MayAct(automation, source, ANN_TEXT_MENU_CUT)) return;
  const ObjectRef single{SingleTarget(automation, source)};
  const Operation cut{automation, {ANN_EVENT_CUT}};
  // Tested before the undo push and the clipboard calls, so a cancelled cut adds no undo step and
  // leaves the clipboard alone.
  if (cut.Cancelled() || !automation.IsAlive()) return;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  KeepContainer(*container);
  const ObjectRef target{single ? *single : *container};
  // The picture alone would let the objects go with nothing that could bring them back.
  const Status data = AnnPutOnClipboard(*target, Request(ANN_FORMAT_XML, !single, true), ANN_TEXT_MENU_CUT);
  // This call takes the objects away as well as adding the picture, so it waits for the XML to
  // succeed and for the target to be still there.
  if (!Failed(data) && target)
    Ignore(AnnCutToClipboard(*target, Request(ANN_FORMAT_WMF, !single, false)), kUnansweredEdit);
  // The container is fetched again, since the pointer from before the clipboard calls may no
  // longer hold.
  if ((container = AnnContainerOf(automation))) AnnRemoveEmptyContainers(*container);
  AnnNotifyContainerChanged(automation);
  cut.Finish();
  if ((container = AnnContainerOf(automation))) AnnNotifyChanged(*container);
}

void AnnAutoPaste(AnnObjectRecord& automation, HWND window) {
  const Operation paste{automation, {ANN_EVENT_PASTE}};
  if (paste.Cancelled() || !automation.IsAlive()) return;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  ObjectPtr pasted;
  // A status of success is not enough: the object may still be null, and reading the clipboard may
  // have cost the automation its life.
  if (!Failed(AnnCopyFromClipboard(window, pasted)) && pasted && automation.IsAlive()) {
    InsertPasted(automation, window, *pasted);
  }
  // Reached with or without a pasted object, so a paste that was not cancelled is finished either
  // way.
  paste.Finish();
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) AnnNotifyChanged(*container);
}

}  // namespace zkann
