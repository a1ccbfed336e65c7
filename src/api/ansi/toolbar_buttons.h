// Tool-bar buttons from their 8-bit form, for the exports that take an array of them.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "api/ansi/conversions.h"

namespace zkann {

// A wide copy of the host's buttons, with the strings and sub-tool lists that it points to; the pictures stay
// the host's. Only a group button has its sub-tool list read: a plain one may carry any pointer there.
//
// `Button`, `SubTool` are the wide records, `ButtonA`, `SubToolA` the 8-bit ones, and `groupFlag` the flag
// of a group button.
template <typename Button, typename SubTool, typename ButtonA, typename SubToolA, uint32_t groupFlag>
class WideButtons {
 public:
  // ANN_ERR_STRUCT_SIZE when a record has not the 8-bit form's size; ANN_ERR_NO_MEMORY for a string that is
  // no text of the code page.
  Status Convert(const ButtonA* buttons, uint32_t count) {
    buttons_.assign(count, Button{});
    for (uint32_t i = 0; i < count; ++i) {
      const ButtonA& from = buttons[i];
      if (from.Size != sizeof(ButtonA)) return ANN_ERR_STRUCT_SIZE;
      Button& to = buttons_[i];
      to.Size = sizeof(Button);
      to.Flags = from.Flags;
      to.Tool = from.Tool;
      to.Image = from.Image;
      to.ActiveImage = from.ActiveImage;
      to.ImageSize = from.ImageSize;
      to.TipTextRow = from.TipTextRow;
      if (!Widen(from.TipText, to.TipText)) return ANN_ERR_NO_MEMORY;
      if ((from.Flags & groupFlag) && from.SubTools && from.SubToolCount > 0) {
        if (const Status status = ConvertSubTools(from, to); Failed(status)) return status;
      }
    }
    return ANN_SUCCESS;
  }

  Button* data() { return buttons_.empty() ? nullptr : buttons_.data(); }

 private:
  Status ConvertSubTools(const ButtonA& from, Button& to) {
    std::vector<SubTool>& list = subTools_.emplace_back(from.SubToolCount, SubTool{});
    for (uint32_t i = 0; i < from.SubToolCount; ++i) {
      list[i].Size = sizeof(SubTool);
      list[i].Tool = from.SubTools[i].Tool;
      list[i].TextRow = from.SubTools[i].TextRow;
      if (!Widen(from.SubTools[i].Text, list[i].Text)) return ANN_ERR_NO_MEMORY;
    }
    to.SubToolCount = from.SubToolCount;
    to.SubTools = list.data();
    return ANN_SUCCESS;
  }

  template <typename Field>
  bool Widen(const char* text, Field& field) {
    if (!text) return true;
    const auto wide = ToWideStrictly(text);
    if (!wide) return false;
    field = const_cast<wchar_t*>(texts_.emplace_back(*wide).c_str());
    return true;
  }

  std::vector<Button> buttons_;
  std::list<std::vector<SubTool>> subTools_;  // lists and texts keep their places as more are added
  std::list<std::wstring> texts_;
};

}  // namespace zkann
