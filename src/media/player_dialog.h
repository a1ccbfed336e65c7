// The modal dialog in which a video object's clip plays.
#pragma once

#include <string>

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Shows the clip until the user closes the dialog, and answers ANN_FAILURE then; ANN_ERR_MEDIA_FILE when the
// file cannot be played. The automation gives the texts and the font, and may be null. Any object may be gone
// afterwards.
Status AnnRunPlayerDialog(HWND owner, const std::wstring& file, const AnnObjectRecord* automation);

}  // namespace zkann
