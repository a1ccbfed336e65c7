// The Rich Edit module, the library's hidden control, streams in and out of any control, and the small
// operations that the editor and the restyling send to a control.
#pragma once

#include <richedit.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "model/control_subclass.h"

namespace zkann {

// The size of rich text that states none.
inline constexpr LONG kDefaultRichTextPoints = 12;

inline constexpr uint32_t kStreamText = SF_TEXT;
inline constexpr uint32_t kStreamRtf = SF_RTF;
inline constexpr uint32_t kStreamUnicodeText = SF_TEXT | SF_UNICODE;

// Loaded on first need and never freed; tried again on each call while it fails.
HMODULE AnnRichEditModule();

// Null when Rich Edit is missing. Its content is scratch: every user replaces all of it first.
HWND AnnHiddenRichEdit();
inline bool AnnRichEditReady() { return AnnHiddenRichEdit() != nullptr; }

// The hidden control, loaded with the RTF unless it holds exactly that already. False when it is not RTF.
bool AnnLoadHiddenRtf(std::string_view rtf);
// The next load streams again: whatever was done to the hidden control since has changed it.
void AnnForgetHiddenContent();

// Replaces the whole content; empty bytes leave an empty document. False when the control refused the bytes
// or read them with an error (text that is not RTF, streamed as RTF), and for RTF that nests deeper than the
// control survives, which never reaches it.
bool AnnRichEditStreamIn(HWND control, uint32_t format, std::string_view bytes);
// The whole content, without the control's final NUL.
std::optional<std::string> AnnRichEditStreamOut(HWND control, uint32_t format);

// Streamed text starts from the control's default format, not the selection's, and a fresh control's
// default is bold under some versions: every control sets this before it is given text, so that rich text
// reads back as it was written wherever it went. Plain Arial of that size.
void AnnRichEditSetPlainDefault(HWND control, LONG points);

// A new control has a limit of 32,767 characters, which rich text easily passes.
void AnnRichEditLiftLimit(HWND control);

// A control that the user pastes into reads the clipboard's RTF itself; RTF there that nests deeper than it
// survives is pasted as its plain text instead. The handler of a ControlSubclass of the control.
LRESULT AnnRichEditGuardPaste(const ControlMessage& message);

void AnnRichEditSelectAll(HWND control);
bool AnnRichEditHasSelection(HWND control);
POINT AnnRichEditGetScrollPos(HWND control);
void AnnRichEditSetScrollPos(HWND control, POINT position);
std::wstring AnnRichEditGetSelText(HWND control);
// Selects the match; -1 when there is none.
LONG AnnRichEditFind(HWND control, CHARRANGE range, const std::wstring& text, uint32_t flags);

// On the selection.
void AnnRichEditSetEffect(HWND control, DWORD effect, bool on);
void AnnRichEditSetFontSize(HWND control, LONG points);
void AnnRichEditSetTextColor(HWND control, COLORREF color);
void AnnRichEditSetBackColor(HWND control, COLORREF color);
// False for a face too long for the control's field.
bool AnnRichEditSetFaceName(HWND control, std::wstring_view face);
void AnnRichEditSetBullets(HWND control, bool on);
void AnnRichEditSetNumbering(HWND control, bool on);
void AnnRichEditOffsetIndent(HWND control, LONG twips);
void AnnRichEditSetAlignment(HWND control, WORD alignment);

CHARFORMAT2W AnnRichEditGetCharFormat(HWND control, DWORD mask);
PARAFORMAT2 AnnRichEditGetParaFormat(HWND control, DWORD mask);

}  // namespace zkann
