// Tool-bar buttons from their 8-bit form, for the exports that take an array of them.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "api/ansi/conversions.h"
#include "zkann/ansi.h"

namespace zkann {

// A wide copy of the host's buttons, with the strings and sub-tool lists that it points to; the pictures stay
// the host's. Only a group button has its sub-tool list read: a plain one may carry any pointer there, which
// the tool bar itself never follows.
class WideButtons {
 public:
  // ANN_ERR_STRUCT_SIZE when a record has not the 8-bit form's size; ANN_ERR_NO_MEMORY for a string that is
  // no text of the code page. Throws when memory runs out.
  Status Convert(const AnnToolBarButtonA* buttons, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
      if (buttons[i].Size != sizeof(AnnToolBarButtonA)) return ANN_ERR_STRUCT_SIZE;
    }
    buttons_.assign(count, AnnToolBarButton{});
    for (uint32_t i = 0; i < count; ++i) {
      if (const Status status = ConvertButton(buttons[i], buttons_[i]); Failed(status)) return status;
    }
    return ANN_SUCCESS;
  }

  // Never null, so that an empty array is refused by the wide export as the host's would be.
  const AnnToolBarButton* data() const { return buttons_.empty() ? &empty_ : buttons_.data(); }

 private:
  Status ConvertButton(const AnnToolBarButtonA& from, AnnToolBarButton& to) {
    to.Size = sizeof(AnnToolBarButton);
    to.Flags = from.Flags;
    to.Tool = from.Tool;
    to.Image = from.Image;
    to.ActiveImage = from.ActiveImage;
    to.ImageRecordSize = from.ImageRecordSize;
    to.TipRow = from.TipRow;
    const std::optional<const wchar_t*> tip = Widen(from.TipText);
    if (!tip) return ANN_ERR_NO_MEMORY;
    to.TipText = const_cast<wchar_t*>(*tip);
    // A group button without its list keeps its count, so that the tool bar refuses it.
    to.SubToolCount = from.SubToolCount;
    if ((from.Flags & ANN_BUTTON_SUBTOOLS) && from.SubTools && from.SubToolCount > 0)
      return ConvertSubTools(from, to);
    return ANN_SUCCESS;
  }

  Status ConvertSubTools(const AnnToolBarButtonA& from, AnnToolBarButton& to) {
    std::vector<AnnToolBarSubTool>& list = subTools_.emplace_back(from.SubToolCount, AnnToolBarSubTool{});
    for (uint32_t i = 0; i < from.SubToolCount; ++i) {
      list[i].Size = sizeof(AnnToolBarSubTool);
      list[i].Tool = from.SubTools[i].Tool;
      list[i].TextRow = from.SubTools[i].TextRow;
      const std::optional<const wchar_t*> text = Widen(from.SubTools[i].Text);
      if (!text) return ANN_ERR_NO_MEMORY;
      list[i].Text = *text;
    }
    to.SubTools = list.data();
    return ANN_SUCCESS;
  }

  // Null for a null text, nothing for one that is no text of the code page. A sub-tool's text is no place
  // to write through a reference: on 64 bits the 4-byte packing leaves it misaligned.
  std::optional<const wchar_t*> Widen(const char* text) {
    if (!text) return nullptr;
    const std::optional<std::wstring> wide = ToWideStrictly(text);
    if (!wide) return std::nullopt;
    return texts_.emplace_back(*wide).c_str();
  }

  std::vector<AnnToolBarButton> buttons_;
  std::list<std::vector<AnnToolBarSubTool>> subTools_;  // lists and texts keep their places as more are added
  std::list<std::wstring> texts_;
  AnnToolBarButton empty_{.Size = sizeof(AnnToolBarButton)};
};

}  // namespace zkann
