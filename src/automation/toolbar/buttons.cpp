// Every copy is built whole before it is handed on, so a record that fails leaves nothing half made.
#include "automation/toolbar/buttons.h"

#include <cwchar>
#include <memory>

#include "core/property_rules.h"
#include "model/pictures.h"
#include "model/texts.h"
#include "picture_ids.h"
#include "platform/kernel/bitmap_record.h"
#include "platform/kernel/bitmap_transform.h"

namespace zkann {
namespace {

// Builds the tool bar's own buttons, either from the library's table or from the host's records,
// and turns them back into records that the host can own. A host picture that is missing is cut
// from a resource strip by the button's position, so table, strips and host arrays share one
// index. Copies gather in a local list and reach the caller in a single move at the end. The
// export allocates with new, and AnnFreeToolButtonRecords is its counterpart, used by the host and
// by the export's own error paths.
struct DefaultButton {
  uint32_t Tool;
  AnnTextId Tip;
};

// In the order of the pictures in the strips.
constexpr DefaultButton kDefaultButtons[]{
    {ANN_TOOL_SELECT, ANN_TEXT_TOOL_SELECT},
    {ANN_TOOL_LINE, ANN_TEXT_TOOL_LINE},
    {ANN_TOOL_RECT, ANN_TEXT_TOOL_RECT},
    {ANN_TOOL_ELLIPSE, ANN_TEXT_TOOL_ELLIPSE},
    {ANN_TOOL_POLYLINE, ANN_TEXT_TOOL_POLYLINE},
    {ANN_TOOL_POLYGON, ANN_TEXT_TOOL_POLYGON},
    {ANN_TOOL_CURVE, ANN_TEXT_TOOL_CURVE},
    {ANN_TOOL_CURVECLOSED, ANN_TEXT_TOOL_CLOSED_CURVE},
    {ANN_TOOL_POINTER, ANN_TEXT_TOOL_POINTER},
    {ANN_TOOL_FREEHAND, ANN_TEXT_TOOL_FREEHAND},
    {ANN_TOOL_HILITE, ANN_TEXT_TOOL_HILITE},
    {ANN_TOOL_PUSHPIN, ANN_TEXT_TOOL_PUSHPIN},
    {ANN_TOOL_TEXT, ANN_TEXT_TOOL_TEXT},
    {ANN_TOOL_RTF, ANN_TEXT_TOOL_RICH_TEXT},
    {ANN_TOOL_TEXTPOINTER, ANN_TEXT_TOOL_TEXT_POINTER},
    {ANN_TOOL_NOTE, ANN_TEXT_TOOL_NOTE},
    {ANN_TOOL_STAMP, ANN_TEXT_TOOL_STAMP},
    {ANN_TOOL_STAMP_FIRST, ANN_TEXT_TOOL_RUBBER_STAMP},
    {ANN_TOOL_HOTSPOT, ANN_TEXT_TOOL_HOTSPOT},
    {ANN_TOOL_FREEHANDHOTSPOT, ANN_TEXT_TOOL_FREEHAND_HOTSPOT},
    {ANN_TOOL_BUTTON, ANN_TEXT_TOOL_BUTTON},
    {ANN_TOOL_POINT, ANN_TEXT_TOOL_POINT},
    {ANN_TOOL_RULER, ANN_TEXT_TOOL_RULER},
    {ANN_TOOL_POLYRULER, ANN_TEXT_TOOL_POLYRULER},
    {ANN_TOOL_PROTRACTOR, ANN_TEXT_TOOL_PROTRACTOR},
    {ANN_TOOL_CROSSPRODUCT, ANN_TEXT_TOOL_CROSSPRODUCT},
    {ANN_TOOL_REDACT, ANN_TEXT_TOOL_REDACT},
    {ANN_TOOL_ENCRYPT, ANN_TEXT_TOOL_ENCRYPT},
    {ANN_TOOL_AUDIO, ANN_TEXT_TOOL_AUDIO},
    {ANN_TOOL_VIDEO, ANN_TEXT_TOOL_VIDEO},
};

// Pictures of one size side by side in a resource bitmap; Cell is that size in pixels.
struct Strip {
  int Id;
  SIZE Cell;
};

constexpr Strip kClassicStrip{IDB_TOOLBAR_CLASSIC, {16, 15}};
constexpr Strip kFlatStrip{IDB_TOOLBAR_FLAT, {24, 24}};
constexpr Strip kFlatActiveStrip{IDB_TOOLBAR_FLAT_ACTIVE, {24, 24}};

// A strip's last cell may be narrower than the others, and still counts.
Bitmap Cell(const Strip& strip, size_t index) {
  const Bitmap& pictures = ResourceBitmap(strip.Id);
  if (pictures.empty()) return {};
  // Rounds up so that a partial cell counts: with cells 16 wide, a strip of 470 pixels gives (470
  // + 15) / 16 = 30 cells, where plain division would give 29.
  const size_t cells = (static_cast<size_t>(pictures.Width()) + strip.Cell.cx - 1) / strip.Cell.cx;
  if (index >= cells) return {};
  const LONG left = static_cast<LONG>(index) * strip.Cell.cx;
  Bitmap cell;
  // A failed copy looks like a missing picture, so callers have a single case to test for: an
  // empty bitmap.
  if (Failed(KernelBitmapCopyRect(pictures, {left, 0, left + strip.Cell.cx, strip.Cell.cy}, cell))) return {};
  return cell;
}

// The text row is found by offset: the third stamp tool gets ANN_TEXT_STAMP_APPROVED + 2. The
// stamp tools and the stamp texts must therefore stay in the same order. The range includes
// ANN_TOOL_STAMP_LAST.
std::vector<SubTool> RubberStamps() {
  std::vector<SubTool> stamps;
  for (uint32_t tool = ANN_TOOL_STAMP_FIRST; tool <= ANN_TOOL_STAMP_LAST; ++tool) {
    stamps.push_back(
        {tool, static_cast<int32_t>(ANN_TEXT_STAMP_APPROVED + (tool - ANN_TOOL_STAMP_FIRST)), {}});
  }
  return stamps;
}

// The inverse of NewText: null comes in as an empty string, and an empty string goes out as null.
std::wstring CopyOf(const WCHAR* text) { return text ? std::wstring{text} : std::wstring{}; }

// Count and array are read only when the flag is set. A group with a count of 0 is accepted even
// if its array is null. After an error the button may hold some of the entries, and the caller
// drops it.
Status CopySubTools(const AnnToolBarButton& record, ToolButton& button) {
  if (!(record.Flags & ANN_BUTTON_SUBTOOLS)) return ANN_SUCCESS;
  if (record.SubToolCount > 0 && !record.SubTools) return ANN_ERR_INVALID_PARAMETER;
  for (uint32_t i = 0; i < record.SubToolCount; ++i) {
    const AnnToolBarSubTool sub = record.SubTools[i];
    if (!IsTool(sub.Tool)) return ANN_ERR_INVALID_PARAMETER;
    button.SubTools.push_back({sub.Tool, sub.TextRow, CopyOf(sub.Text)});
  }
  return ANN_SUCCESS;
}

// A host picture without pixels counts as none.
Status CopyPictures(ToolBarStyle style, const AnnToolBarButton& record, size_t index, ToolButton& button) {
  const Bitmap image = BitmapFromRecord(record.Image);
  // One record given for both pictures means that there is no active picture of its own, so it is
  // not converted twice.
  const Bitmap active = record.ActiveImage != record.Image ? BitmapFromRecord(record.ActiveImage) : Bitmap{};
  const bool flat = style == ToolBarStyle::Flat;
  // The index is the position in the host's array, not the tool: a button in position 3 without a
  // picture gets the ellipse picture, whatever tool it carries.
  button.Image = image.empty() ? Cell(flat ? kFlatStrip : kClassicStrip, index) : image;
  if (button.Image.empty()) return ANN_ERR_INVALID_PARAMETER;
  const bool ownActive = record.ActiveImage && record.ActiveImage != record.Image;
  // A flat button that takes its image from the strip takes its active picture from there too, so
  // that the two match, even if the host gave an active one. With an image from the host, the
  // strip steps in only for an active record without pixels.
  if (flat && (image.empty() || (ownActive && active.empty()))) {
    button.ActiveImage = Cell(kFlatActiveStrip, index);
  } else {
    button.ActiveImage = ownActive ? active : Bitmap{};
  }
  // This assignment makes the shared case that Export, FitFlatPictures and PaletteOf recognise
  // with IsCopyOf.
  if (button.ActiveImage.empty()) button.ActiveImage = button.Image;
  return ANN_SUCCESS;
}

template <typename T>
std::unique_ptr<T[]> NewArray(size_t count) {
  // make_unique clears the elements, so a sub-tool not filled in yet has a null Text, which the
  // cleanup can delete without harm. The memory must go with delete[].
  return std::make_unique<T[]>(count);
}

// The extra character is the terminator, copied along with the text: three letters take four
// elements.
WCHAR* NewText(const std::wstring& text) {
  if (text.empty()) return nullptr;
  auto copy = NewArray<WCHAR>(text.size() + 1);
  std::wmemcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy.release();
}

// The record comes first: a bitmap given to the host before it failed would have no record to free it by.
AnnBitmapRecord* NewRecord(const Bitmap& bitmap) {
  auto record = std::make_unique<AnnBitmapRecord>();
  *record = GiveBitmap(bitmap);
  return record.release();
}

// Fills a record that has nothing yet; on failure it holds nothing.
void Export(const ToolButton& button, AnnToolBarButton& record) {
  // Overwrites the record without freeing what it held. The members not named here start out
  // empty, so the catch block can free the record at whatever point the filling stops.
  record = {.Size = sizeof(AnnToolBarButton),
            .Flags = button.Flags,
            .Tool = button.Tool,
            .ImageRecordSize = sizeof(AnnBitmapRecord),
            .TipRow = button.TipRow};
  try {
    if (button.IsGroup() && !button.SubTools.empty()) {
      record.SubTools = NewArray<AnnToolBarSubTool>(button.SubTools.size()).release();
      // The count is set before the texts are made, because the cleanup uses it to reach them. If
      // the third text fails, the first two are freed and the rest are null.
      record.SubToolCount = static_cast<uint32_t>(button.SubTools.size());
      for (size_t i = 0; i < button.SubTools.size(); ++i) {
        const SubTool& sub = button.SubTools[i];
        record.SubTools[i] = {sizeof(AnnToolBarSubTool), sub.Tool, sub.TextRow, NewText(sub.Text)};
      }
    }
    record.TipText = NewText(button.TipText);
    record.Image = NewRecord(button.Image);
    // A shared active picture goes out as null, which CopyPictures reads back as having none of
    // its own.
    if (!button.ActiveImage.IsCopyOf(button.Image)) record.ActiveImage = NewRecord(button.ActiveImage);
  } catch (...) {
    AnnFreeToolButtonRecords(&record, 1);
    throw;
  }
}

// Clears the caller's pointer, so a second call does nothing. The pixels go first, since the
// record is what leads to them.
void FreeRecord(AnnBitmapRecord*& record) {
  if (!record) return;
  KernelBitmapFree(*record);
  delete std::exchange(record, nullptr);
}

}  // namespace

// A group answers for its entries and not for its own Tool, which is merely the entry picked last.
bool ToolButton::Carries(uint32_t tool) const {
  if (!IsGroup()) return Tool == tool;
  return std::ranges::any_of(SubTools, [&](const SubTool& sub) { return sub.Tool == tool; });
}

const Bitmap& ToolButton::Picture() const {
  // Both branches are members, so the result refers into the button and lasts no longer than it
  // does.
  return Flags & (ANN_BUTTON_HOT | ANN_BUTTON_CHECKED | ANN_BUTTON_PRESSED) ? ActiveImage : Image;
}

std::wstring ToolBarText(int32_t row, const std::wstring& own) {
  if (row < 0) return own;
  // Rows from 0 up to the last menu text come from the library; a row past them gives an empty
  // text instead of an index outside the table.
  if (row >= static_cast<int32_t>(ANN_MENU_ITEM_COUNT)) return {};
  return AnnAutoText(nullptr, static_cast<AnnTextId>(row));
}

// The window is sized from this constant before any button exists, so the table and the constant
// have to agree.
static_assert(std::size(kDefaultButtons) == kDefaultToolButtonCount);

ToolButtons AnnDefaultToolButtons(ToolBarStyle style) {
  const bool flat = style == ToolBarStyle::Flat;
  ToolButtons buttons;
  for (size_t i = 0; i < std::size(kDefaultButtons); ++i) {
    ToolButton button{.Tool = kDefaultButtons[i].Tool, .TipRow = kDefaultButtons[i].Tip};
    // This one button stands for all the stamps. Its Tool is the first of them until another is
    // picked.
    if (button.Tool == ANN_TOOL_STAMP_FIRST) {
      button.Flags = ANN_BUTTON_SUBTOOLS;
      button.SubTools = RubberStamps();
    }
    // The loop index picks both the table entry and the strip cell, so a tool added to the table
    // needs its picture at the same place in the strips.
    button.Image = Cell(flat ? kFlatStrip : kClassicStrip, i);
    button.ActiveImage = flat ? Cell(kFlatActiveStrip, i) : button.Image;
    if (button.ActiveImage.empty()) button.ActiveImage = button.Image;
    buttons.push_back(std::move(button));
  }
  return buttons;
}

Status AnnCopyToolButtons(ToolBarStyle style, const AnnToolBarButton* records, uint32_t count,
                          ToolButtons& copies) {
  // Refusing an empty set is what lets Install take the first button without a test.
  if (!records || count == 0) return ANN_ERR_INVALID_PARAMETER;
  // Stepping to the second record relies on the host's record being as long as this one, so the
  // size is tested before the loop.
  if (records[0].Size != sizeof(AnnToolBarButton)) return ANN_ERR_STRUCT_SIZE;
  ToolButtons buttons;
  buttons.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const AnnToolBarButton record = records[i];
    // The host could not set the tool that such a button reports.
    if (!IsTool(record.Tool)) return ANN_ERR_INVALID_PARAMETER;
    ToolButton button{.Flags = record.Flags, .Tool = record.Tool, .TipRow = record.TipRow};
    button.TipText = CopyOf(record.TipText);
    if (const Status status = CopySubTools(record, button); Failed(status)) return status;
    if (const Status status = CopyPictures(style, record, i, button); Failed(status)) return status;
    buttons.push_back(std::move(button));
  }
  // The caller's list changes here and nowhere earlier, so after an error it still holds its old
  // buttons.
  copies = std::move(buttons);
  return ANN_SUCCESS;
}

// The array must have room for all the buttons; GetButtons tells the host how many there are.
// Memory running out leaves as an exception, not as a status.
Status AnnExportToolButtons(const ToolButtons& buttons, AnnToolBarButton* records) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    try {
      Export(buttons[i], records[i]);
    } catch (...) {
      // Export has already emptied the record that failed, so the ones before it remain: a failure
      // at index 2 frees records 0 and 1.
      AnnFreeToolButtonRecords(records, static_cast<uint32_t>(i));
      throw;
    }
  }
  return ANN_SUCCESS;
}

void AnnFreeToolButtonRecords(AnnToolBarButton* records, uint32_t count) noexcept {
  if (!records) return;
  for (uint32_t i = 0; i < count; ++i) {
    AnnToolBarButton& record = records[i];
    AnnToolBarSubTool* subTools = std::exchange(record.SubTools, nullptr);
    // The count is still needed here and is cleared after the loop. The test of the pointer skips
    // a count that has no array.
    for (uint32_t j = 0; subTools && j < record.SubToolCount; ++j) delete[] subTools[j].Text;
    delete[] subTools;
    record.SubToolCount = 0;
    AnnBitmapRecord* active = std::exchange(record.ActiveImage, nullptr);
    // Both pointers may name one record, which is then freed once, through Image.
    if (active != record.Image) FreeRecord(active);
    FreeRecord(record.Image);
    delete[] std::exchange(record.TipText, nullptr);
  }
}

// The first match wins. The index counts hidden buttons too, so it is a place in the list and not
// in the grid.
int AnnFindToolButton(const ToolButtons& buttons, uint32_t tool) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].Carries(tool)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zkann
