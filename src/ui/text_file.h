// The text of a file that a user imports: UTF-16 or UTF-32 with their marks, UTF-8 with its mark, else ANSI.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zkann {

// At most this much of a file is read.
inline constexpr size_t kLongestTextFile = 65542;

// Nothing when the bytes give no character.
std::optional<std::wstring> AnnReadTextFile(std::span<const uint8_t> bytes);
// Nothing when the file cannot be read.
std::optional<std::wstring> AnnLoadTextFile(const std::wstring& fileName);

}  // namespace zkann
