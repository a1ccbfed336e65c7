// The Rich Edit module, the hidden control and the messages that every user of Rich Edit sends.
#include "richtext/rich_edit.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/library.h"
#include "model/lifetime.h"
#include "platform/kernel/gdi.h"
#include "richtext/rtf_nesting.h"

namespace zkann {
namespace {

constexpr wchar_t kModuleName[] = L"Riched20.dll";
constexpr wchar_t kControlClass[] = L"RichEdit20W";
constexpr wchar_t kDefaultFace[] = L"Arial";
constexpr LONG kHiddenPoints = 10;
constexpr DWORD kHiddenStyle =
    WS_POPUP | WS_BORDER | ES_SAVESEL | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE;
constexpr int kHiddenSize = 100;
constexpr LPARAM kNoTextLimit = 0x7FFFFFFE;
constexpr UINT kTwipsPerPoint = 20;

struct RichEditModule {
  HMODULE Module = nullptr;  // Stays loaded after shut-down, as other users of the process may rely on it.
};

struct HiddenControl {
  HiddenControl() = default;
  HiddenControl(const HiddenControl&) = delete;
  HiddenControl& operator=(const HiddenControl&) = delete;
  ~HiddenControl() {
    if (Window) DestroyWindow(Window);
  }

  HWND Window = nullptr;
  std::optional<std::string> Held;  // The RTF last streamed in, while nothing has changed it.
};

HWND CreateHiddenControl() {
  if (!AnnRichEditModule()) return nullptr;
  const HWND window = CreateWindowExW(WS_EX_TRANSPARENT, kControlClass, L"", kHiddenStyle, 0, 0, kHiddenSize,
                                      kHiddenSize, nullptr, nullptr, LibraryModule(), nullptr);
  if (!window) return nullptr;
  AnnRichEditLiftLimit(window);
  AnnRichEditSetPlainDefault(window, kHiddenPoints);
  return window;
}

struct InCookie {
  std::string_view Rest;
};

DWORD CALLBACK ReadIn(DWORD_PTR cookie, BYTE* buffer, LONG wanted, LONG* given) {
  auto& in = *reinterpret_cast<InCookie*>(cookie);
  const size_t count = std::min(in.Rest.size(), static_cast<size_t>(std::max<LONG>(wanted, 0)));
  std::memcpy(buffer, in.Rest.data(), count);
  in.Rest.remove_prefix(count);
  *given = static_cast<LONG>(count);
  return 0;
}

struct OutCookie {
  std::string Text;
  bool OutOfMemory = false;
};

// An exception must not unwind the control: a lack of memory ends the stream, and is thrown again after it.
DWORD CALLBACK WriteOut(DWORD_PTR cookie, BYTE* buffer, LONG offered, LONG* taken) {
  auto& out = *reinterpret_cast<OutCookie*>(cookie);
  try {
    out.Text.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(std::max<LONG>(offered, 0)));
  } catch (const std::bad_alloc&) {
    out.OutOfMemory = true;
    *taken = 0;
    return 1;
  }
  *taken = offered;
  return 0;
}

void SetCharFormat(HWND control, CHARFORMAT2W& format) {
  format.cbSize = sizeof format;
  SendMessageW(control, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void SetParaFormat(HWND control, PARAFORMAT2& format) {
  format.cbSize = sizeof format;
  SendMessageW(control, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

constexpr wchar_t kClipboardRtf[] = L"Rich Text Format";
// Closing the clipboard tells its viewers, which may be the host's.
class OpenedClipboard : Pinned {
 public:
  explicit OpenedClipboard(HWND window) : open_{OpenClipboard(window) != FALSE} {}
  ~OpenedClipboard() {
    if (!open_) return;
    const HostCall toViewers;
    CloseClipboard();
  }

  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// RTF that another program put on the clipboard. What cannot be read counts as too deep.
bool ClipboardRtfFits(HWND control) {
  const UINT format = RegisterClipboardFormatW(kClipboardRtf);
  if (!format || !IsClipboardFormatAvailable(format)) return true;
  const OpenedClipboard clipboard{control};
  if (!clipboard) return false;
  const LockedBlock data{GetClipboardData(format)};
  if (!data) return false;
  const auto* bytes = reinterpret_cast<const char*>(data.data());
  return AnnRtfNestsWithinLimit({bytes, strnlen(bytes, data.size())});
}

// The menu's paste, the keys' and a paste of the best format all take RTF when there is some.
bool IsPaste(UINT message, WPARAM wParam) {
  if (message == WM_PASTE) return true;
  if (message == EM_PASTESPECIAL) return wParam == 0 || wParam == RegisterClipboardFormatW(kClipboardRtf);
  if (message != WM_KEYDOWN) return false;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  return (wParam == 'V' && control) || (wParam == VK_INSERT && shift && !control);
}

}  // namespace

HMODULE AnnRichEditModule() {
  HMODULE& module = LibraryOwned<RichEditModule>().Module;
  if (!module) module = LoadLibraryW(kModuleName);
  return module;
}

HWND AnnHiddenRichEdit() {
  HiddenControl& hidden = LibraryOwned<HiddenControl>();
  if (!hidden.Window || !IsWindow(hidden.Window)) {
    hidden.Held.reset();
    hidden.Window = CreateHiddenControl();
  }
  return hidden.Window;
}

bool AnnLoadHiddenRtf(std::string_view rtf) {
  const HWND control = AnnHiddenRichEdit();
  if (!control) return false;
  HiddenControl& hidden = LibraryOwned<HiddenControl>();
  if (hidden.Held && *hidden.Held == rtf) return true;
  hidden.Held.reset();
  if (!AnnRichEditStreamIn(control, kStreamRtf, rtf)) return false;
  hidden.Held.emplace(rtf);
  return true;
}

void AnnForgetHiddenContent() { LibraryOwned<HiddenControl>().Held.reset(); }

bool AnnRichEditStreamIn(HWND control, uint32_t format, std::string_view bytes) {
  if (control == LibraryOwned<HiddenControl>().Window) AnnForgetHiddenContent();
  SetWindowTextW(control, L"");
  if (bytes.empty()) return true;
  if ((format & SF_RTF) && !AnnRtfNestsWithinLimit(bytes)) return false;
  InCookie in{bytes};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&in), 0, ReadIn};
  const LRESULT read = SendMessageW(control, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
  if (read == static_cast<LRESULT>(E_INVALIDARG) || stream.dwError != 0) {
    SetWindowTextW(control, L"");
    return false;
  }
  return true;
}

std::optional<std::string> AnnRichEditStreamOut(HWND control, uint32_t format) {
  OutCookie cookie;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, WriteOut};
  const LRESULT written = SendMessageW(control, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  // Not an empty text, which would take the place of what the control holds.
  if (cookie.OutOfMemory) throw std::bad_alloc{};
  if (written == static_cast<LRESULT>(E_INVALIDARG) || stream.dwError != 0) return std::nullopt;
  std::string& out = cookie.Text;
  const size_t terminator = (format & SF_UNICODE) ? sizeof(wchar_t) : 1;
  if (out.size() >= terminator && out.find_first_not_of('\0', out.size() - terminator) == std::string::npos)
    out.resize(out.size() - terminator);
  return std::move(out);
}

void AnnRichEditSetPlainDefault(HWND control, LONG points) {
  CHARFORMAT2W plain{};
  plain.cbSize = sizeof plain;
  plain.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE;
  plain.yHeight = points * static_cast<LONG>(kTwipsPerPoint);
  std::ranges::copy(std::wstring_view{kDefaultFace}, plain.szFaceName);
  SendMessageW(control, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&plain));
  SendMessageW(control, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&plain));
}

void AnnRichEditLiftLimit(HWND control) { SendMessageW(control, EM_EXLIMITTEXT, 0, kNoTextLimit); }

LRESULT AnnRichEditGuardPaste(const ControlMessage& message) {
  if (IsPaste(message.Id, message.WParam) && !ClipboardRtfFits(message.Control)) {
    return ControlMessage{message.Control, EM_PASTESPECIAL, CF_UNICODETEXT, 0}.PassOn();
  }
  return message.PassOn();
}

void AnnRichEditSelectAll(HWND control) { SendMessageW(control, EM_SETSEL, 0, -1); }

bool AnnRichEditHasSelection(HWND control) {
  return SendMessageW(control, EM_SELECTIONTYPE, 0, 0) != SEL_EMPTY;
}

POINT AnnRichEditGetScrollPos(HWND control) {
  POINT position{};
  SendMessageW(control, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
  return position;
}

void AnnRichEditSetScrollPos(HWND control, POINT position) {
  SendMessageW(control, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
}

std::wstring AnnRichEditGetSelText(HWND control) {
  CHARRANGE range{};
  SendMessageW(control, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  std::wstring text(static_cast<size_t>(std::max<LONG>(range.cpMax - range.cpMin, 0)) + 1, L'\0');
  const LRESULT length = SendMessageW(control, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(length, 0, static_cast<LRESULT>(text.size() - 1))));
  return text;
}

LONG AnnRichEditFind(HWND control, CHARRANGE range, const std::wstring& text, uint32_t flags) {
  FINDTEXTEXW find{range, text.c_str(), {}};
  const auto found = static_cast<LONG>(
      SendMessageW(control, EM_FINDTEXTEXW, flags | FR_DOWN, reinterpret_cast<LPARAM>(&find)));
  if (found != -1) SendMessageW(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
  return found;
}

void AnnRichEditSetEffect(HWND control, DWORD effect, bool on) {
  CHARFORMAT2W format{};
  format.dwMask = effect;  // Each of CFM_BOLD ... CFM_STRIKEOUT is the same bit as its effect.
  format.dwEffects = on ? effect : 0;
  SetCharFormat(control, format);
}

void AnnRichEditSetFontSize(HWND control, LONG points) {
  CHARFORMAT2W format{};
  format.dwMask = CFM_SIZE;
  format.yHeight = points * static_cast<LONG>(kTwipsPerPoint);
  SetCharFormat(control, format);
}

void AnnRichEditSetTextColor(HWND control, COLORREF color) {
  CHARFORMAT2W format{};
  format.dwMask = CFM_COLOR;
  format.crTextColor = color;
  SetCharFormat(control, format);
}

void AnnRichEditSetBackColor(HWND control, COLORREF color) {
  CHARFORMAT2W format{};
  format.dwMask = CFM_BACKCOLOR;
  format.crBackColor = color;
  SetCharFormat(control, format);
}

bool AnnRichEditSetFaceName(HWND control, std::wstring_view face) {
  CHARFORMAT2W format{};
  if (face.size() >= LF_FACESIZE) return false;
  format.dwMask = CFM_FACE;
  std::ranges::copy(face, format.szFaceName);
  SetCharFormat(control, format);
  return true;
}

void AnnRichEditSetBullets(HWND control, bool on) {
  PARAFORMAT2 format{};
  format.dwMask = PFM_NUMBERING;
  format.wNumbering = on ? PFN_BULLET : 0;
  SetParaFormat(control, format);
}

void AnnRichEditSetNumbering(HWND control, bool on) {
  constexpr WORD kArabic = 2;
  PARAFORMAT2 format{};
  format.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTART;
  format.wNumbering = on ? kArabic : 0;
  format.wNumberingStart = 1;
  SetParaFormat(control, format);
}

void AnnRichEditOffsetIndent(HWND control, LONG twips) {
  PARAFORMAT2 format{};
  format.dwMask = PFM_OFFSETINDENT;
  format.dxStartIndent = twips;
  SetParaFormat(control, format);
}

void AnnRichEditSetAlignment(HWND control, WORD alignment) {
  PARAFORMAT2 format{};
  format.dwMask = PFM_ALIGNMENT;
  format.wAlignment = alignment;
  SetParaFormat(control, format);
}

CHARFORMAT2W AnnRichEditGetCharFormat(HWND control, DWORD mask) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = mask;
  SendMessageW(control, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

PARAFORMAT2 AnnRichEditGetParaFormat(HWND control, DWORD mask) {
  PARAFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = mask;
  SendMessageW(control, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
  return format;
}

}  // namespace zkann
