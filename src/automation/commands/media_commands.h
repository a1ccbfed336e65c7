// The menu's commands that give an audio or video object its file: a chosen one, or a clip recorded now.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// Answers whether the command was one of these; the others are left to the dispatcher. Any object may be gone
// afterwards.
bool AnnMediaCommand(AnnObjectRecord& automation, HWND window, int command);

}  // namespace zkann
