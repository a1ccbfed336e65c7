// What every 8-bit twin of an export is made of: strings in, strings out, and the call to the wide export.
//
// A twin calls the wide export rather than the inner function, since that export already checks everything
// and answers every code; the twin adds only what the 8 bits bring.
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kernel/status.h"
#include "platform/kernel/strings.h"

namespace zkann {

// An 8-bit string argument in its wide form, which lives as long as this does.
class Widened {
 public:
  explicit Widened(const char* text) {
    if (text) wide_ = ToWideStrictly(text);
    converted_ = !text || wide_;
  }

  bool Converted() const { return converted_; }
  // Null for a null string.
  const wchar_t* get() const { return wide_ ? wide_->c_str() : nullptr; }

 private:
  std::optional<std::wstring> wide_;
  bool converted_ = false;
};

template <typename>
using WidenedArgument = Widened;

// Calls `call` with the wide forms of `texts`; ANN_ERR_NO_MEMORY, without the call, when one has none.
template <typename Call, typename... Texts>
Status WithWide(Call&& call, Texts... texts) noexcept {
  return Guarded([&]() -> Status {
    const std::tuple<WidenedArgument<Texts>...> wide{Widened(texts)...};
    if (!std::apply([](const auto&... each) { return (each.Converted() && ...); }, wide))
      return ANN_ERR_NO_MEMORY;
    return std::apply([&](const auto&... each) { return call(each.get()...); }, wide);
  });
}

// How a wide getter of a string treats its size when it is given a buffer.
enum class WideSize {
  Kept,     // left as the caller's
  Written,  // set to the text's size, as without a buffer
};

struct TextGetter {
  WideSize Size = WideSize::Kept;
};

// What the wide getter gave: asked first for the size, then for the text into a buffer that holds it, so that
// no caller's size, which counts bytes, decides how many wide characters are read.
struct WideText {
  Status Measured = ANN_SUCCESS;  // the answer without a buffer
  uint32_t Size = 0;              // the size written without a buffer, else what it was
  Status Fetched = ANN_SUCCESS;   // the answer with the buffer
  uint32_t SizeAfter = 0;         // the size after that
  std::wstring Text;
};

// `get(buffer, size)` is the wide getter with its other arguments bound. Lengths without a terminator are
// given room for one.
template <typename Get>
WideText FetchWide(Get& get, uint32_t size) {
  WideText wide{.Size = size};
  wide.Measured = get(nullptr, &wide.Size);
  if (wide.Measured != ANN_SUCCESS) return wide;
  std::vector<wchar_t> buffer(size_t{wide.Size} + 1, L'\0');
  wide.SizeAfter = static_cast<uint32_t>(buffer.size());
  wide.Fetched = get(buffer.data(), &wide.SizeAfter);
  wide.Text.assign(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
  return wide;
}

// A size that the wide getter wrote, counted in the 8-bit form's bytes instead of its characters.
inline uint32_t BytesOf(uint32_t wideSize, const std::wstring& text) {
  if (wideSize < text.size()) return wideSize;
  return static_cast<uint32_t>(wideSize - text.size() + ToNarrow(text).size());
}

// The twin of a wide string getter: a text that does not fit into the caller's bytes is refused as the wide
// getter refuses one that does not fit into its characters. `wrote()` tells, after the call, whether the
// getter gave a text at all.
template <typename Get, typename Wrote>
Status GiveNarrowText(Get&& get, char* buffer, uint32_t* size, TextGetter getter, Wrote&& wrote) noexcept {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  return Guarded([&]() -> Status {
    const uint32_t room = *size;
    const WideText wide = FetchWide(get, room);
    const bool gave = wide.Measured == ANN_SUCCESS && wide.Fetched == ANN_SUCCESS && wrote();
    if (!buffer) {
      *size = gave ? BytesOf(wide.Size, wide.Text) : wide.Size;
      return wide.Measured;
    }
    if (wide.Measured != ANN_SUCCESS) {
      if (getter.Size == WideSize::Written) *size = wide.Size;
      return wide.Measured;
    }
    if (!gave) return wide.Fetched;
    const Status status = NarrowInto(wide.Text, buffer, room) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
    if (getter.Size == WideSize::Written) *size = BytesOf(wide.SizeAfter, wide.Text);
    return status;
  });
}

template <typename Get>
Status GiveNarrowText(Get&& get, char* buffer, uint32_t* size, TextGetter getter = {}) noexcept {
  return GiveNarrowText(get, buffer, size, getter, [] { return true; });
}

// For a string inside a record: an empty field when it has no wide form. A packed record's field may be
// misaligned for a wchar_t, so it is written as bytes.
inline void WidenInto(const char* field, size_t fieldSize, void* wide) {
  std::wstring text = ToWide({field, strnlen(field, fieldSize)});
  text.resize(std::min(text.size(), fieldSize - 1));
  std::memcpy(wide, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace zkann
