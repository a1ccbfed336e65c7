// Plain text and RTF to RTF, RTF to plain text, and restyling a whole RTF, through the hidden control.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/function_ref.h"
#include "richtext/rich_edit.h"

namespace zkann {

// Each answers nothing when Rich Edit is missing or refuses the input.
std::optional<std::string> AnnRtfFromText(std::wstring_view text);
// The RTF as the control writes it back. A wide text holds RTF's 8-bit bytes, one to a character; a
// character that has no byte in the current locale becomes RTF's own \uN? form.
std::optional<std::string> AnnRtfFromWideRtf(std::wstring_view rtf);
std::optional<std::wstring> AnnRtfToText(std::string_view rtf);

struct Restyled {
  std::string Rtf;
  POINT Scroll{};
};

// Loads the RTF, selects everything, lets `apply` format the hidden control, and answers the result.
std::optional<Restyled> AnnRtfRestyle(std::string_view rtf, FunctionRef<void(HWND)> apply);

}  // namespace zkann
