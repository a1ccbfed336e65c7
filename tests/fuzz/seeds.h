// The formats that the fuzzer damages, and the sound data that it starts from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkann::fuzz {

enum class Format { Xml, Text, Coded, Wang, Tiff };

struct FormatTraits {
  Format Which;
  const char* Name;
  bool Text;   // Damaged at its numbers and lines as well.
  bool Image;  // Also loaded as a picture.
};

inline constexpr FormatTraits kFormats[] = {{Format::Xml, "xml", true, false},
                                            {Format::Text, "text", true, false},
                                            {Format::Coded, "coded", false, false},
                                            {Format::Wang, "wang", false, true},
                                            {Format::Tiff, "tiff", false, true}};

std::optional<FormatTraits> FormatNamed(std::string_view name);

// Written by the library itself where it writes the format, else byte by byte from its layout. Needs a
// started library, and leaves nothing behind.
std::vector<std::string> SeedsOf(Format format);

}  // namespace zkann::fuzz
