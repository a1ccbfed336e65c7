// The automation's choice of a sound or a clip for an audio or video object.
#include "media/media_file_chooser.h"

#include "model/object.h"
#include "model/texts.h"
#include "ui/file_chooser.h"

namespace zkann {

std::optional<std::wstring> AnnChooseMediaFile(HWND owner, const AnnObjectRecord* automation,
                                               const AnnObjectRecord& object) {
  const bool audio = object.Type == ANNOBJECT_AUDIO;
  if (!audio && object.Type != ANNOBJECT_VIDEO) return std::nullopt;
  return ChooseFileToOpen(
      owner, AnnAutoText(automation, audio ? ANN_TEXT_AUDIO_FILE_TITLE : ANN_TEXT_VIDEO_FILE_TITLE),
      AnnAutoText(automation, audio ? ANN_TEXT_AUDIO_FILE_FILTER : ANN_TEXT_VIDEO_FILE_FILTER));
}

}  // namespace zkann
