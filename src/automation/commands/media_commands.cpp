// The menu's commands that give an audio or video object its file: a chosen one, or a clip recorded now.
#include "automation/commands/media_commands.h"

#include "automation/command_ids.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/properties.h"
#include "core/property.h"
#include "media/capture_command.h"
#include "media/media_file_chooser.h"

namespace zkann {
namespace {

bool IsMedia(const AnnObjectRecord& object) {
  return object.Type == ANNOBJECT_AUDIO || object.Type == ANNOBJECT_VIDEO;
}

// The chooser and the capture dialog are modal, and the host may destroy the object or the automation
// meanwhile.
bool SetFile(AnnObjectRecord& automation, const ObjectRef& object, const std::wstring& file) {
  if (!automation.IsAlive() || !object) return false;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  if (!object) return false;
  return AnnSetProperty(*object, kText, file, 0) == ANN_SUCCESS;
}

bool ChooseFile(AnnObjectRecord& automation, HWND window, const ObjectRef& object) {
  const std::optional<std::wstring> file = AnnChooseMediaFile(window, &automation, *object);
  return file && SetFile(automation, object, *file);
}

bool RecordClip(AnnObjectRecord& automation, HWND window, const ObjectRef& video) {
  const std::optional<std::wstring> file = AnnCaptureClip(window, automation);
  return file && SetFile(automation, video, *file);
}

}  // namespace

bool AnnMediaCommand(AnnObjectRecord& automation, HWND window, int command) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current || !IsMedia(*current)) return false;
  const ObjectRef object{current};
  bool changed = false;
  switch (command) {
    case ANN_CMD_BITMAP: changed = ChooseFile(automation, window, object); break;
    case ANN_CMD_CAPTURE:
      if (current->Type != ANNOBJECT_VIDEO) return false;
      changed = RecordClip(automation, window, object);
      break;
    default: return false;
  }
  if (changed && automation.IsAlive()) AnnNotifyTargetChanged(automation);
  return true;
}

}  // namespace zkann
