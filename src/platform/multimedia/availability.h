// Whether this system can play and capture video.
#pragma once

namespace zkann {

// False where DirectShow is missing. Builds no graph, and asks the system only until it has said yes.
bool IsMultimediaAvailable();

}  // namespace zkann
