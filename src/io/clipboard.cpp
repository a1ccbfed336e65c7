// The clipboard's formats, and what a cut may destroy.
#include "io/clipboard.h"

#include <algorithm>
#include <vector>

#include "core/destroy.h"
#include "draw/render.h"
#include "geometry/multi_select.h"
#include "io/load.h"
#include "io/save.h"
#include "io/storage.h"
#include "io/xml/page.h"

namespace zkann {
namespace {

// Emptying and closing the clipboard, and fetching from it, send messages to whoever owns or watches it.
template <typename Call>
auto AsHostCall(Call call) {
  const HostCall hostCall;
  return call();
}

class OpenedClipboard : Pinned {
 public:
  explicit OpenedClipboard(HWND window) : open_{OpenClipboard(window) != FALSE} {}
  ~OpenedClipboard() {
    if (open_) AsHostCall(CloseClipboard);
  }

  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Windows takes no data from a program that has emptied the clipboard without a window.
class ClipboardOwner : Pinned {
 public:
  explicit ClipboardOwner(HWND window) : window_{window}, standIn_{!window} {
    if (standIn_)
      window_ = CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~ClipboardOwner() {
    if (standIn_ && window_) DestroyWindow(window_);
  }

  HWND get() const { return window_; }

 private:
  HWND window_;
  bool standIn_;
};

template <typename Data>
Status HandOver(UINT format, Data data) {
  if (!SetClipboardData(format, data.get())) return ANN_FAILURE;
  data.release();
  return ANN_SUCCESS;
}

Status PutDocument(AnnObjectRecord& object, const SaveFilter& filter) {
  GlobalBlock document;
  size_t size = 0;
  if (const Status status = AnnSaveToNewBlock(object, {ANN_FORMAT_XML, filter}, document, size);
      Failed(status)) {
    return status;
  }
  return HandOver(Library().ClipboardFormats.front(), std::move(document));
}

Status AnnPutEmfOnClipboard(AnnObjectRecord& object, const SaveFilter& filter) {
  EnhMetafile picture = AnnRenderToEmf(object, filter.SelectedOnly, filter.Item);
  return picture ? HandOver(CF_ENHMETAFILE, std::move(picture)) : Status{ANN_ERR_NO_MEMORY};
}

// Collects the largest subtrees that go as a whole, and answers whether the object's own is one.
bool CollectCut(AnnObjectRecord& object, const SaveFilter& filter, std::vector<AnnObjectRecord*>& subtrees) {
  const size_t before = subtrees.size();
  // A container that holds nothing but containers was not put.
  const bool put = !object.IsContainer() || !object.Parent || xml::AnnTreeHasObjects(object, false);
  bool whole = put && filter.Passes(object);
  const SaveFilter inside = whole ? filter.Inside(object) : filter;
  for (AnnObjectRecord* child = object.FirstChild; child; child = child->NextSibling) {
    whole &= CollectCut(*child, inside, subtrees);
  }
  if (whole) {
    subtrees.resize(before);
    subtrees.push_back(&object);
  }
  return whole;
}

void DestroyCut(AnnObjectRecord& object, bool selectedOnly) {
  std::vector<AnnObjectRecord*> subtrees;
  CollectCut(object, {selectedOnly, ANN_TEXT_MENU_CUT}, subtrees);
  const FrameBatch batch{object};
  for (AnnObjectRecord* subtree : subtrees) {
    if (subtree->IsAlive() && Failed(AnnDestroyObjects(*subtree, 0))) return;
  }
}

}  // namespace

Status AnnPutOnClipboard(AnnObjectRecord& object, const ClipboardRequest& request, AnnTextId item) {
  const ClipboardOwner owner{object.Window};
  const OpenedClipboard clipboard{owner.get()};
  if (!clipboard) return ANN_FAILURE;
  if (request.EmptyFirst) AsHostCall(EmptyClipboard);
  if (!object.IsAlive()) return ANN_ERR_INVALID_PARAMETER;

  const SaveFilter filter{request.SelectedOnly, request.CheckMenu ? MenuItem{item} : kNoMenuItem};
  switch (request.Format) {
    case ANN_FORMAT_XML: return PutDocument(object, filter);
    case ANN_FORMAT_WMF:
    case ANN_FORMAT_EMF: return AnnPutEmfOnClipboard(object, filter);
    default: return ANN_ERR_NOT_SUPPORTED;
  }
}

Status AnnCutToClipboard(AnnObjectRecord& object, const ClipboardRequest& request) {
  const Status status = AnnPutOnClipboard(object, request, ANN_TEXT_MENU_CUT);
  if (!Failed(status)) DestroyCut(object, request.SelectedOnly);
  return status;
}

bool AnnClipboardReady() {
  return std::ranges::any_of(Library().ClipboardFormats, IsClipboardFormatAvailable);
}

Status AnnCopyFromClipboard(HWND window, ObjectPtr& root) {
  const OpenedClipboard clipboard{window};
  if (!clipboard) return ANN_FAILURE;
  for (const UINT format : Library().ClipboardFormats) {
    const LockedBlock data{AsHostCall([format] { return GetClipboardData(format); })};
    if (data) return AnnLoadFromMemory(ContentsOf(data), 1, root);
  }
  return ANN_ERR_NOT_SUPPORTED;
}

}  // namespace zkann
