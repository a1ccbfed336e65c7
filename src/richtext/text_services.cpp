// A minimal host for Rich Edit's text services: one transparent, multi-line, word-wrapping rich text.
#include "richtext/text_services.h"

#include <richedit.h>
#include <textserv.h>

#include <algorithm>
#include <optional>
#include <string>

#include "model/library.h"
#include "platform/kernel/com.h"
#include "platform/kernel/modules.h"
#include "richtext/rich_edit.h"
#include "richtext/rtf_nesting.h"

namespace zkann {
namespace {

// The interface's identity is part of the platform's contract; the library that implements it exports the
// other one.
constexpr GUID kTextHostId{0x13E670F4, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};
constexpr DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
constexpr LONG kTwipsPerPoint = 20;

// Lives as long as the services, which own no reference that matters to it.
class Host final : public ITextHost {
 public:
  Host() {
    format_.cbSize = sizeof format_;
    format_.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE |
                     CFM_CHARSET | CFM_OFFSET;
    format_.yHeight = kDefaultRichTextPoints * kTwipsPerPoint;
    format_.bCharSet = DEFAULT_CHARSET;
    wcscpy_s(format_.szFaceName, L"Arial");
    paragraph_.cbSize = sizeof paragraph_;
    paragraph_.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    paragraph_.wAlignment = PFA_LEFT;
  }

  RECT Client{0, 0, 100, 100};

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id != IID_IUnknown && id != kTextHostId) return *out = nullptr, E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HDC TxGetDC() override { return GetDC(nullptr); }
  INT TxReleaseDC(HDC dc) override { return ReleaseDC(nullptr, dc); }
  WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
  WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
  WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
  WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
  void TxInvalidateRect(LPCRECT, WINBOOL) override {}
  void TxViewChange(WINBOOL) override {}
  WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
  WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
  WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
  WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
  void TxKillTimer(UINT) override {}
  void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
  void TxSetCapture(WINBOOL) override {}
  void TxSetFocus() override {}
  void TxSetCursor(HCURSOR, WINBOOL) override {}
  WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
  WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
  HRESULT TxActivate(LONG*) override { return S_OK; }
  HRESULT TxDeactivate(LONG) override { return S_OK; }
  HRESULT TxGetClientRect(LPRECT rect) override { return *rect = Client, S_OK; }
  HRESULT TxGetViewInset(LPRECT rect) override { return *rect = {}, S_OK; }
  HRESULT TxGetCharFormat(const CHARFORMATW** format) override { return *format = &format_, S_OK; }
  HRESULT TxGetParaFormat(const PARAFORMAT** format) override { return *format = &paragraph_, S_OK; }
  COLORREF TxGetSysColor(int index) override { return GetSysColor(index); }
  HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override { return *style = TXTBACK_TRANSPARENT, S_OK; }
  HRESULT TxGetMaxLength(DWORD* length) override { return *length = INFINITE, S_OK; }
  HRESULT TxGetScrollBars(DWORD* bars) override { return *bars = 0, S_OK; }
  HRESULT TxGetPasswordChar(TCHAR* character) override { return *character = 0, S_FALSE; }
  HRESULT TxGetAcceleratorPos(LONG* position) override { return *position = -1, S_OK; }
  HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
  HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return S_OK; }
  HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return S_OK; }
  HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override { return *bits = kPropertyBits & mask, S_OK; }
  HRESULT TxNotify(DWORD, void*) override { return S_OK; }
  HIMC TxImmGetContext() override { return nullptr; }
  void TxImmReleaseContext(HIMC) override {}
  HRESULT TxGetSelectionBarWidth(LONG* width) override { return *width = 0, S_OK; }

 private:
  CHARFORMATW format_{};
  PARAFORMAT paragraph_{};
};

DWORD CALLBACK ReadIn(DWORD_PTR cookie, BYTE* buffer, LONG wanted, LONG* given) {
  auto& rest = *reinterpret_cast<std::string_view*>(cookie);
  const size_t count = std::min(rest.size(), static_cast<size_t>(std::max(wanted, 0L)));
  std::copy_n(rest.data(), count, reinterpret_cast<char*>(buffer));
  rest.remove_prefix(count);
  *given = static_cast<LONG>(count);
  return 0;
}

class Services {
 public:
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  Services() {
    const HMODULE module = AnnRichEditModule();
    const auto create = FindEntryPoint<PCreateTextServices>(module, "CreateTextServices");
    const auto* id =
        module ? reinterpret_cast<const IID*>(GetProcAddress(module, "IID_ITextServices")) : nullptr;
    ComPtr<IUnknown> unknown;
    if (!create || !id || FAILED(create(nullptr, &host_, unknown.put()))) return;
    unknown->QueryInterface(*id, reinterpret_cast<void**>(services_.put()));
    if (services_) services_->OnTxPropertyBitsChange(kPropertyBits, kPropertyBits);
  }

  // Null when there are no text services, or the RTF is refused.
  ITextServices* Load(std::string_view rtf, const RECT& client) {
    if (!services_) return nullptr;
    host_.Client = client;
    services_->OnTxPropertyBitsChange(TXTBIT_CLIENTRECTCHANGE, TXTBIT_CLIENTRECTCHANGE);
    if (held_ && *held_ == rtf) return services_.get();
    held_.reset();
    if (!StreamIn(rtf)) return nullptr;
    held_.emplace(rtf);
    return services_.get();
  }

 private:
  bool StreamIn(std::string_view rtf) {
    LRESULT ignored = 0;
    services_->TxSendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), &ignored);
    if (!AnnRtfNestsWithinLimit(rtf)) return false;
    std::string_view rest = rtf;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rest), 0, ReadIn};
    LRESULT read = 0;
    services_->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream), &read);
    return stream.dwError == 0;
  }

  Host host_;
  ComPtr<ITextServices> services_;
  std::optional<std::string> held_;
};

}  // namespace

bool AnnTextServicesDraw(HDC dc, std::string_view rtf, const RECT& bounds) {
  ITextServices* services = LibraryOwned<Services>().Load(rtf, bounds);
  if (!services) return false;
  const RECTL frame{bounds.left, bounds.top, bounds.right, bounds.bottom};
  return SUCCEEDED(services->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &frame, nullptr,
                                    nullptr, nullptr, 0, TXTVIEW_INACTIVE));
}

LONG AnnTextServicesHeight(HDC dc, std::string_view rtf, LONG width) {
  constexpr LONG kTall = 0x3FFFFFFF;
  ITextServices* services = LibraryOwned<Services>().Load(rtf, {0, 0, width, kTall});
  if (!services) return 0;
  const SIZEL extent{width, kTall};
  LONG fitWidth = width, height = 0;
  if (FAILED(services->TxGetNaturalSize(DVASPECT_CONTENT, dc, nullptr, nullptr, TXTNS_FITTOCONTENT, &extent,
                                        &fitWidth, &height)))
    return 0;
  return height;
}

}  // namespace zkann
