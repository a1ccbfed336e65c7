// The 8-bit twins of the name label's exports.
#include <cstring>

#include "api/ansi/conversions.h"
#include "zkann/ansi.h"

using namespace zkann;

namespace {

// The fields that hold no string, the same in both forms.
template <typename From, typename To>
void CopyNumbers(const From& from, To& to) {
  to.ShowName = from.ShowName;
  to.OffsetX = from.OffsetX;
  to.OffsetY = from.OffsetY;
  to.Restrict = from.Restrict;
  to.ForeColor = from.ForeColor;
  to.BackColor = from.BackColor;
  to.Font.Size = from.Font.Size;
  to.Font.Bold = from.Font.Bold;
  to.Font.Italic = from.Font.Italic;
  to.Font.StrikeThrough = from.Font.StrikeThrough;
  to.Font.Underline = from.Font.Underline;
  to.Font.FontSize = from.Font.FontSize;
  to.Font.Color = from.Font.Color;
  to.BackTransparent = from.BackTransparent;
  to.Reserved = from.Reserved;
}

AnnNameOptions WideNumbersOf(const AnnNameOptionsA& narrow) {
  AnnNameOptions wide{.Size = sizeof(AnnNameOptions), .Flags = narrow.Flags};
  CopyNumbers(narrow, wide);
  return wide;
}

// The getter is asked twice, first for the name's length, so that the wide name always fits; whether the
// 8-bit name fits is then told by its bytes.
Status GetNameOptions(AnnHandle handle, AnnNameOptionsA& options) {
  options.Size = sizeof(AnnNameOptionsA);
  AnnNameOptions wide = WideNumbersOf(options);
  wide.Flags |= ANN_NAME_TEXT_SIZE;
  if (const Status status = K_AnnGetNameOptions(handle, &wide, sizeof wide); Failed(status)) return status;

  std::vector<wchar_t> name(wide.TextSize + size_t{1}, L'\0');
  wide.Flags |= ANN_NAME_TEXT;
  wide.Text = name.data();
  wide.TextSize = static_cast<uint32_t>(name.size());
  if (const Status status = K_AnnGetNameOptions(handle, &wide, sizeof wide); Failed(status)) return status;

  CopyNumbers(wide, options);
  if (options.Flags & ANN_NAME_FONT_FACE)
    NarrowStartInto({wide.Font.Face, wcsnlen(wide.Font.Face, ANN_FACE_SIZE)}, options.Font.Face,
                    ANN_FACE_SIZE);
  const bool fits = !(options.Flags & ANN_NAME_TEXT) || !options.Text ||
                    NarrowInto(name.data(), options.Text, options.TextSize);
  if (options.Flags & ANN_NAME_TEXT_SIZE)
    options.TextSize = static_cast<uint32_t>(ToNarrow(name.data()).size() + 1);
  return fits ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

Status SetNameOptions(AnnHandle handle, const AnnNameOptionsA& options, uint32_t flags) {
  if (options.Size != sizeof(AnnNameOptionsA)) return ANN_ERR_STRUCT_SIZE;
  AnnNameOptions wide = WideNumbersOf(options);
  if (options.Flags & ANN_NAME_FONT_FACE) {
    const auto face = ToWideStrictly({options.Font.Face, strnlen(options.Font.Face, ANN_FACE_SIZE)});
    if (!face) return ANN_ERR_NO_MEMORY;
    // A face too long for the field is refused by the wide setter, as the wide one would be.
    face->copy(wide.Font.Face, ANN_FACE_SIZE);
  }
  const Widened name{options.Text};
  if (!name.Converted()) return ANN_ERR_NO_MEMORY;
  wide.Text = const_cast<wchar_t*>(name.get());
  wide.TextSize = static_cast<uint32_t>(wcslen(name.get()) + 1);
  return K_AnnSetNameOptions(handle, &wide, flags);
}

}  // namespace

int ZKANN_CALL K_AnnGetNameOptionsA(AnnHandle handle, AnnNameOptionsA* options, uint32_t size) {
  if (size != sizeof(AnnNameOptionsA)) return ANN_ERR_STRUCT_SIZE;
  if (!options) return K_AnnGetNameOptions(handle, nullptr, sizeof(AnnNameOptions));
  return Guarded([&] { return GetNameOptions(handle, *options); });
}

// Options without a name are refused, as the wide setter refuses no options at all.
int ZKANN_CALL K_AnnSetNameOptionsA(AnnHandle handle, const AnnNameOptionsA* options, uint32_t flags) {
  if (!options || !options->Text || !(options->Flags & ANN_NAME_TEXT))
    return K_AnnSetNameOptions(handle, nullptr, flags);
  return Guarded([&] { return SetNameOptions(handle, *options, flags); });
}
