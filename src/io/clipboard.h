// Copies, cuts and pastes annotations through the Windows clipboard.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Each answers ANN_FAILURE while another program holds the clipboard, and when it refuses the data.

struct ClipboardRequest {
  uint32_t Format = 0;  // ANN_FORMAT_XML, or either metafile format for a picture.
  bool SelectedOnly = false;
  bool EmptyFirst = false;
  bool CheckMenu = false;
};

// `item` is the one that CheckMenu asks for: ANN_TEXT_MENU_COPY or ANN_TEXT_MENU_CUT.
Status AnnPutOnClipboard(AnnObjectRecord& object, const ClipboardRequest& request, AnnTextId item);

// Destroys what it has put, as far as the Cut item permits. A container goes only with all that it holds.
Status AnnCutToClipboard(AnnObjectRecord& object, const ClipboardRequest& request);

bool AnnClipboardReady();
// The first page of the newest format on offer; `root` stays empty when that has no objects.
Status AnnCopyFromClipboard(HWND window, ObjectPtr& root);

}  // namespace zkann
