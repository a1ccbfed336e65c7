// The cursors of automations: the library's defaults, and the replacements that each automation owns.
#include "automation/cursors.h"

#include <array>
#include <new>

#include "model/attachment.h"
#include "model/library.h"
#include "picture_ids.h"
#include "platform/kernel/gdi.h"
#include "zkann/automation_settings.h"

namespace zkann {
namespace {

// A slot shows either a cursor that Windows shares (system and resource cursors, never destroyed) or one of
// its own.
struct CursorSlot {
  HCURSOR Shown = nullptr;
  Cursor Own;

  void Take(Cursor cursor) {
    Own = std::move(cursor);
    Shown = Own.get();
  }
};

using CursorSlots = std::array<CursorSlot, ANN_CURSOR_COUNT>;

// What library start-up would load; made on first use so that a library that never shows a cursor loads none.
struct DefaultCursors {
  DefaultCursors() {
    const auto system = [&](uint32_t index, const wchar_t* name) {
      Slots[index].Shown = LoadCursorW(nullptr, name);
    };
    const auto own = [&](uint32_t index, int id) {
      Slots[index].Shown = LoadCursorW(LibraryModule(), MAKEINTRESOURCEW(id));
    };
    system(ANN_CURSOR_ARROW, IDC_ARROW);
    own(ANN_CURSOR_DRAW, IDC_CURSOR_DRAW);
    own(ANN_CURSOR_HANDLE, IDC_CURSOR_HANDLE);
    own(ANN_CURSOR_ACTIVE, IDC_CURSOR_ACTIVE);
    own(ANN_CURSOR_MOVE, IDC_CURSOR_MOVE);
    own(ANN_CURSOR_SELECT, IDC_CURSOR_SELECT);
    system(ANN_CURSOR_TEXT, IDC_IBEAM);
    system(ANN_CURSOR_WAIT, IDC_WAIT);
    own(ANN_CURSOR_ROTATE, IDC_CURSOR_ROTATE);
    own(ANN_CURSOR_ROTATE_CENTER, IDC_CURSOR_ROTATE_CENTER);
    system(ANN_CURSOR_SIZE_NS, IDC_SIZENS);
    system(ANN_CURSOR_SIZE_NESW, IDC_SIZENESW);
    system(ANN_CURSOR_SIZE_WE, IDC_SIZEWE);
    system(ANN_CURSOR_SIZE_NWSE, IDC_SIZENWSE);
    own(ANN_CURSOR_SELECT_AREA, IDC_CURSOR_SELECT_AREA);
    for (uint32_t index = ANN_CURSOR_TOOL_FIRST; index <= ANN_CURSOR_TOOL_STAMP; ++index) {
      own(index, IDC_CURSOR_TOOL_LINE + static_cast<int>(index - ANN_CURSOR_TOOL_FIRST));
    }
  }

  CursorSlots Slots;
};

// A copy of the automation has copies of its own, so that destroying either leaves the other's intact.
struct AutomationCursors : Attachment {
  std::unique_ptr<Attachment> CloneForCopy() const override {
    auto copy = std::make_unique<AutomationCursors>();
    for (size_t i = 0; i < Slots.size(); ++i) {
      if (Slots[i].Shown) copy->Slots[i].Take(CopyOf(Slots[i].Shown));
    }
    return copy;
  }

  static Cursor CopyOf(HCURSOR cursor) {
    Cursor copy{CopyIcon(cursor)};
    if (!copy) throw std::bad_alloc();
    return copy;
  }

  CursorSlots Slots;
};

CursorSlots& SlotsOf(AnnObjectRecord* automation) {
  return automation ? automation->Attachments.Get<AutomationCursors>().Slots
                    : LibraryOwned<DefaultCursors>().Slots;
}

}  // namespace

HCURSOR AnnLookUpCursor(const AnnObjectRecord* automation, uint32_t index) {
  if (index >= ANN_CURSOR_COUNT) return LoadCursorW(nullptr, IDC_ARROW);
  if (const auto* own = automation ? automation->Attachments.Find<AutomationCursors>() : nullptr) {
    if (own->Slots[index].Shown) return own->Slots[index].Shown;
  }
  const HCURSOR fallback = LibraryOwned<DefaultCursors>().Slots[index].Shown;
  return fallback ? fallback : LoadCursorW(nullptr, IDC_ARROW);
}

Status AnnReplaceCursor(AnnObjectRecord* automation, uint32_t index, HCURSOR cursor) {
  if (index >= ANN_CURSOR_COUNT) return ANN_ERR_INVALID_PARAMETER;
  CursorSlot& slot = SlotsOf(automation)[index];
  slot.Take(Cursor{});
  if (!cursor) return ANN_SUCCESS;
  Cursor copy{CopyIcon(cursor)};
  if (!copy) return ANN_ERR_NO_MEMORY;
  slot.Take(std::move(copy));
  return ANN_SUCCESS;
}

}  // namespace zkann
