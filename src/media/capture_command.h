// The automation's command that records a clip for a video object.
#pragma once

#include <optional>
#include <string>

#include "media/capture_settings.h"

namespace zkann {

// Shows the capture dialog, and answers the clip's file when the user ends it with OK; nothing without
// capture devices' support. The caller keeps the undo step and sets the video's text, since the host is
// called and any object may be gone afterwards. Offer the command only where AnnEnsureCaptureObject()
// succeeds.
std::optional<std::wstring> AnnCaptureClip(HWND owner, AnnObjectRecord& automation);

}  // namespace zkann
