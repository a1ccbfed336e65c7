// The slots own the cursors that the library loaded or the host handed over, so that a copy or a reset never
// destroys a cursor that is still shown.
#include "automation/cursor_table.h"

#include <array>
#include <memory>
#include <new>

#include "model/library.h"
#include "picture_ids.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

// The system's own cursors are shared and never destroyed; all others belong to their slot.
class Slot {
 public:
  HCURSOR get() const { return owned_ ? owned_.get() : shared_; }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    owned_.reset();
    shared_ = nullptr;
  }
  void Own(HCURSOR cursor) {
    reset();
    owned_.reset(cursor);
  }
  void Share(HCURSOR cursor) {
    reset();
    shared_ = cursor;
  }
  Slot Copy() const {
    Slot copy;
    copy.shared_ = shared_;
    if (owned_) {
      copy.owned_.reset(CopyIcon(owned_.get()));
      if (!copy.owned_) throw std::bad_alloc();
    }
    return copy;
  }

 private:
  Cursor owned_;
  HCURSOR shared_ = nullptr;
};

using CursorSlots = std::array<Slot, ANN_CURSOR_COUNT>;

HCURSOR ResourceCursor(int id) {
  return static_cast<HCURSOR>(
      LoadImageW(LibraryModule(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

struct DefaultCursors {
  DefaultCursors() {
    constexpr std::array<int, 8> kOwn{IDC_CURSOR_DRAW,          IDC_CURSOR_HANDLE,     IDC_CURSOR_ACTIVE,
                                      IDC_CURSOR_MOVE,          IDC_CURSOR_SELECT,     IDC_CURSOR_ROTATE,
                                      IDC_CURSOR_ROTATE_CENTER, IDC_CURSOR_SELECT_AREA};
    const std::pair<uint32_t, const wchar_t*> system[]{
        {ANN_CURSOR_ARROW, IDC_ARROW},        {ANN_CURSOR_TEXT, IDC_IBEAM},
        {ANN_CURSOR_WAIT, IDC_WAIT},          {ANN_CURSOR_SIZE_NS, IDC_SIZENS},
        {ANN_CURSOR_SIZE_NESW, IDC_SIZENESW}, {ANN_CURSOR_SIZE_WE, IDC_SIZEWE},
        {ANN_CURSOR_SIZE_NWSE, IDC_SIZENWSE}};
    for (const auto& [slot, id] : system) Slots[slot].Share(LoadCursorW(nullptr, id));
    const uint32_t ownSlots[]{ANN_CURSOR_DRAW,          ANN_CURSOR_HANDLE,     ANN_CURSOR_ACTIVE,
                              ANN_CURSOR_MOVE,          ANN_CURSOR_SELECT,     ANN_CURSOR_ROTATE,
                              ANN_CURSOR_ROTATE_CENTER, ANN_CURSOR_SELECT_AREA};
    for (size_t i = 0; i < kOwn.size(); ++i) Slots[ownSlots[i]].Own(ResourceCursor(kOwn[i]));
    for (uint32_t tool = ANN_TOOL_LINE; tool <= ANN_TOOL_RTF; ++tool) {
      Slots[ANN_CURSOR_TOOL_FIRST + tool - 1].Own(ResourceCursor(IDC_CURSOR_TOOL_LINE + tool - 1));
    }
    Slots[ANN_CURSOR_TOOL_STAMP].Own(ResourceCursor(IDC_CURSOR_TOOL_RUBBER_STAMP));
  }

  CursorSlots Slots;
};

// A copy of the automation has copies of its own, so that destroying either leaves the other's intact.
struct OwnCursors : Attachment {
  std::unique_ptr<Attachment> CloneForCopy() const override {
    auto copy = std::make_unique<OwnCursors>();
    for (size_t i = 0; i < Slots.size(); ++i) copy->Slots[i] = Slots[i].Copy();
    return copy;
  }

  CursorSlots Slots;
};

CursorSlots& SlotsOf(AnnObjectRecord* automation) {
  return automation ? automation->Attachments.Get<OwnCursors>().Slots : LibraryOwned<DefaultCursors>().Slots;
}

}  // namespace

HCURSOR AnnLookUpCursor(const AnnObjectRecord* automation, uint32_t index) {
  if (index >= ANN_CURSOR_COUNT) index = ANN_CURSOR_ARROW;
  if (const OwnCursors* own = automation ? automation->Attachments.Find<OwnCursors>() : nullptr) {
    if (own->Slots[index]) return own->Slots[index].get();
  }
  const Slot& fallback = LibraryOwned<DefaultCursors>().Slots[index];
  return fallback ? fallback.get() : LoadCursorW(nullptr, IDC_ARROW);
}

Status AnnSetAutoCursor(AnnObjectRecord* automation, uint32_t index, HCURSOR cursor) {
  if (index >= ANN_CURSOR_COUNT) return ANN_ERR_INVALID_PARAMETER;
  Slot& slot = SlotsOf(automation)[index];
  slot.reset();
  if (!cursor) return ANN_SUCCESS;
  slot.Own(CopyIcon(cursor));
  return slot ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
}

}  // namespace zkann
