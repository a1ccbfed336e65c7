// The formats that the fuzzer damages, and the sound data that it starts from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkann::fuzz {

enum class Format { Xml, Text, Coded, Wang, Tiff, Metafile };

struct FormatTraits {
  Format Which;
  const char* Name;
  bool Text;   // Damaged at its numbers and lines as well.
  bool Image;  // Also loaded as a picture.
  // Also the picture of a stamp, a hotspot and an encryptor.
  bool Metafile = false;
};

inline constexpr FormatTraits kFormats[] = {
    {Format::Xml, "xml", true, false},      {Format::Text, "text", true, false},
    {Format::Coded, "coded", false, false}, {Format::Wang, "wang", false, true},
    {Format::Tiff, "tiff", false, true},    {Format::Metafile, "metafile", false, true, true}};

std::optional<FormatTraits> FormatNamed(std::string_view name);

// Written by the library itself where it writes the format, else byte by byte from its layout, and what other
// programs wrote, from the corpus that ZKANN_CORPUS names. Needs a started library, and leaves nothing
// behind.
std::vector<std::string> SeedsOf(Format format);

}  // namespace zkann::fuzz
