// The automation's command that records a clip for a video object.
#pragma once

#include <optional>
#include <string>

#include "model/object.h"

namespace zkann {

// Shows the capture dialog, and answers the clip's file when the user ends it with OK. The host is called, so
// any object may be gone afterwards. Offer the command only where IsMultimediaAvailable().
std::optional<std::wstring> AnnCaptureClip(HWND owner, AnnObjectRecord& automation);

}  // namespace zkann
