// Rich text through the property machinery: its content, its plain text, and restyling all of it.
#pragma once

#include <optional>
#include <string>

#include "core/property.h"
#include "zkann/text.h"

namespace zkann {

inline constexpr uint32_t kRtfFormatText = 1;
inline constexpr uint32_t kRtfFormatRtf = 2;

// Stored without an event, and without a permission item: the content is the object's whole being.
inline constexpr Property kRtfData{kField<&RtfValues::RtfData>, {ANNOBJECT_RTF}};

// Format 1 takes plain text, 2 RTF (one byte to a character). The RTF is made once and stored on every rich
// text of the walk; an object keeps its content when the conversion fails.
Status AnnSetRtfText(AnnObjectRecord& start, uint32_t format, const wchar_t* text, uint32_t flags);

// The text setter's walk: rich text takes the text as its content, every other type of the text property
// as its text.
Status AnnSetTextOrRichText(AnnObjectRecord& start, std::wstring text, uint32_t flags);

// Format 2 copies the stored bytes; format 1 the plain text with its terminator. `size` receives the bytes or
// characters without a terminator, or 0 when the call fails.
Status AnnGetRtfText(const AnnObjectRecord& object, uint32_t format, void* buffer, uint32_t* size);

// The words of rich text without their formatting; nothing without content or without the control.
std::optional<std::wstring> AnnRtfPlainText(const AnnObjectRecord& object);

// The plain text of rich text, as the string getters give it out: a buffer must hold the terminator too.
Status AnnGiveRtfPlainText(const AnnObjectRecord& object, wchar_t* buffer, uint32_t* size);

// An automation keeps the colours for the rich text that it creates; anything else restyles the rich text
// of its walk.
Status AnnSetRtfTextColor(AnnObjectRecord& start, const AnnTextOptions& options, uint32_t flags);

struct RtfFontChange {
  enum : uint32_t {
    kFace = 0x1,
    kBold = 0x2,
    kItalic = 0x4,
    kStrikeThrough = 0x8,
    kUnderline = 0x10,
    kSize = 0x20,
    kWholeFont = 0x3F
  };
  std::wstring Face;
  bool Bold = false;
  bool Italic = false;
  bool StrikeThrough = false;
  bool Underline = false;
  double Size = 0;  // In logical units of the governing automation's vertical resolution.
  uint32_t Mask = 0;
};

// Nothing for an object that is not rich text, or has no content.
void AnnRtfApplyFont(AnnObjectRecord& object, const RtfFontChange& change);

// The automation's font in full, and its colours when it has them, on rich text that it has just made.
void AnnGiveRtfDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object);

}  // namespace zkann
