// The automation's choice of a sound or a clip for an audio or video object.
#pragma once

#include <optional>
#include <string>

#include "model/object_fwd.h"

namespace zkann {

// Offers the files that suit the object's type, starting empty. Nothing when the user cancels or the object
// is neither audio nor video. The caller keeps the undo step and sets the object's text, since any object may
// be gone afterwards.
std::optional<std::wstring> AnnChooseMediaFile(HWND owner, const AnnObjectRecord* automation,
                                               const AnnObjectRecord& object);

}  // namespace zkann
