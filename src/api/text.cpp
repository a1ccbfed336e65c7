// The exports for texts, fonts, name labels and text tokens.
#include "zkann/text.h"

#include "api/property_exports.h"
#include "core/option_records.h"
#include "core/rich_text.h"
#include "geometry/finite.h"

using namespace zkann;

namespace {

// Of the fields that the flags choose, before any is stored: the setter stores them one after another.
bool HasFiniteNumbers(const AnnNameOptions& options) {
  const double offsetX = options.OffsetX, offsetY = options.OffsetY, fontSize = options.Font.FontSize;
  // A number whose flag is clear is not looked at: with only ANN_NAME_OFFSET set, a NaN in
  // FontSize passes.
  return (!(options.Flags & ANN_NAME_OFFSET) || IsFinite(AnnPointD{offsetX, offsetY})) &&
         (!(options.Flags & ANN_NAME_FONT_SIZE) || IsFinite(fontSize));
}

// Picks the place where each type keeps its text. Rich text is asked first because its plain text
// has to be drawn from the RTF, and a ruler's text is the label of its first arm, not its
// TextPart. K_AnnGetTextLen takes the same path with a null buffer, so both exports refuse the
// same types.
Status GiveText(const AnnObjectRecord& object, wchar_t* buffer, uint32_t* size) {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  if (object.Type == ANNOBJECT_RTF) return AnnGiveRtfPlainText(object, buffer, size);
  if (!kReadableTextTypes.Has(object.Type)) return ANN_ERR_NOT_SUPPORTED;
  return GiveString(object.Type == ANNOBJECT_RULER ? object.Measure().Arm1.Label : object.TextPart().Text,
                    buffer, size);
}

// Copies the name only when the flag is set and the caller gave a buffer; without either the call
// still succeeds, which lets a caller ask for the size alone.
Status GiveNameText(const AnnObjectRecord& object, AnnNameOptions& options) {
  const bool wanted = (options.Flags & ANN_NAME_TEXT) && options.Text;
  const Status status =
      wanted ? CopyString(object.Name().NameText, options.Text, options.TextSize) : Status{ANN_SUCCESS};
  // Must follow the copy, which reads TextSize as the room in the buffer. It is then replaced by
  // the size needed, with the terminator: 6 for a name of five characters. This happens after a
  // failed copy too, so the caller can try again with a larger buffer.
  if (options.Flags & ANN_NAME_TEXT_SIZE)
    options.TextSize = static_cast<uint32_t>(object.Name().NameText.size() + 1);
  return status;
}

}  // namespace

int ZKANN_CALL K_AnnGetText(AnnHandle handle, wchar_t* buffer, uint32_t* size) {
  return WithObject(handle, [&](auto& object) { return GiveText(object, buffer, size); });
}

int ZKANN_CALL K_AnnGetTextLen(AnnHandle handle, uint32_t* size) {
  return WithObject(handle, [&](auto& object) { return GiveText(object, nullptr, size); });
}

int ZKANN_CALL K_AnnSetText(AnnHandle handle, const wchar_t* text, uint32_t flags) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    // A ruler's label can be read through GiveText but not set here.
    if (object.Type == ANNOBJECT_RULER) return ANN_ERR_NOT_SUPPORTED;
    // Rich text gets the string as plain text through the RTF setter; the other types go on with a
    // copy of it.
    if (object.Type == ANNOBJECT_RTF) return AnnSetRtfText(object, kRtfFormatText, text, flags);
    return AnnSetTextOrRichText(object, CopyOfText(text), flags);
  });
}

int ZKANN_CALL K_AnnGetFontName(AnnHandle handle, wchar_t* buffer, uint32_t* size) {
  return WithObject(handle,
                    [&](auto& object) { return GiveString(object.TextPart().FontName, buffer, size); });
}

int ZKANN_CALL K_AnnGetFontNameLen(AnnHandle handle, uint32_t* size) {
  return ReadObject(handle, size, [](auto& object) { return StringSize(object.TextPart().FontName); });
}

int ZKANN_CALL K_AnnSetFontName(AnnHandle handle, const wchar_t* face, uint32_t flags) {
  // SetProperty builds the property's value from the pointer with T(value), so a null has to be
  // stopped before it.
  return face ? SetProperty(handle, kFontName, face, flags) : Status{ANN_ERR_INVALID_PARAMETER};
}

int ZKANN_CALL K_AnnSetTextAlign(AnnHandle handle, uint32_t align, uint32_t flags) {
  // The value is judged only for a handle that is found. With an unknown handle the call goes on
  // to SetProperty, so the error is about the handle and not about the alignment.
  if (FindObject(handle) && !kTextAlign.Accepts(align)) return ANN_ERR_NOT_SUPPORTED;
  return SetProperty(handle, kTextAlign, align, flags);
}

int ZKANN_CALL K_AnnSetTextRotate(AnnHandle handle, uint32_t degrees, uint32_t flags) {
  // As for the alignment: an unknown handle is left for SetProperty to report.
  if (FindObject(handle) && !kTextRotate.Accepts(degrees)) return ANN_ERR_NOT_SUPPORTED;
  return SetProperty(handle, kTextRotate, degrees, flags);
}

int ZKANN_CALL K_AnnGetTextOptions(AnnHandle handle, AnnTextOptions* options, uint32_t size) {
  if (const Status status = PrepareRecord(options, size); Failed(status)) return status;
  // Read only after PrepareRecord has accepted the pointer and the size. The caller must pass this
  // field in as zero.
  if (options->RichBackColor != 0) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { AnnGetTextOptions(object, *options); });
}

int ZKANN_CALL K_AnnSetTextOptions(AnnHandle handle, const AnnTextOptions* options, uint32_t flags) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    // Null options skip this test and are answered by CheckRecord below. Both tests run inside
    // WithObject, so a bad handle is reported before either.
    if (options && !HasOption(ANN_OPTION_TEXT_OPTIONS)) return ANN_ERR_NOT_SUPPORTED;
    const Status status = CheckRecord(options);
    return Failed(status) ? status : AnnSetTextOptions(object, *options, flags);
  });
}

int ZKANN_CALL K_AnnGetNameOptions(AnnHandle handle, AnnNameOptions* options, uint32_t size) {
  if (const Status status = PrepareRecord(options, size); Failed(status)) return status;
  if (options->Reserved != 0) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    // The text comes last and its status becomes the result, so the other fields are already
    // filled when the name does not fit the buffer.
    AnnGetNameOptions(object, *options);
    return GiveNameText(object, *options);
  });
}

int ZKANN_CALL K_AnnSetNameOptions(AnnHandle handle, const AnnNameOptions* options, uint32_t flags) {
  if (const Status status = CheckRecord(options); Failed(status)) return status;
  // CheckRecord has to come first, since these tests read through the pointer. Nothing is stored
  // until all of them pass.
  if (options->Reserved != 0 || !HasFiniteNumbers(*options)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnSetNameOptions(object, *options, flags); });
}

int ZKANN_CALL K_AnnInsertTextTokenTable(AnnHandle automation, const AnnTextToken* token) {
  if (const Status status = CheckRecord(token); Failed(status)) return status;
  return WithAutomation(automation, [&](AnnObjectRecord& object) {
    // The table gets copies of both strings, so the caller may free its own after the call.
    object.Automation().TokenTable.Set(
        {token->Token, token->Type, CopyOfText(token->Description), CopyOfText(token->Value)});
  });
}

int ZKANN_CALL K_AnnDeleteTextTokenTable(AnnHandle automation, wchar_t token) {
  return WithAutomation(automation, [&](auto& object) { object.Automation().TokenTable.Remove(token); });
}

int ZKANN_CALL K_AnnClearTextTokenTable(AnnHandle automation) {
  return WithAutomation(automation, [](auto& object) { object.Automation().TokenTable = {}; });
}

int ZKANN_CALL K_AnnEnumerateTextTokenTable(AnnHandle automation, AnnTextTokenCallback callback,
                                            void* userData) {
  if (!callback) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(automation, [&](AnnObjectRecord& object) {
    const std::vector<TextToken> tokens =
        object.Automation().TokenTable.Tokens();  // The callback may change them.
    int32_t index = 0;
    for (const TextToken& token : tokens) {
      // The strings point into the local copy of the table, so the host may use them only during
      // the callback. A token without a value is passed with a null Value, not an empty string.
      const AnnTextToken record{sizeof(AnnTextToken),
                                token.Character,
                                token.Description.c_str(),
                                token.Value.empty() ? nullptr : token.Value.c_str(),
                                token.Type,
                                0};
      // Made anew in each round, so it spans this one call into the host and ends before the next
      // record is built.
      const HostCall call;
      // The total is that of the copy and stays the same throughout: three tokens give (3, 0), (3,
      // 1) and (3, 2), even if the callback removes some. Its result is not used, so the host
      // cannot end the loop early.
      callback(static_cast<int32_t>(tokens.size()), index++, &record, userData);
    }
  });
}
