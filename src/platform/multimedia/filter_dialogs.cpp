// The dialogs in which devices and compressors offer their own settings.
#include "platform/multimedia/filter_dialogs.h"

#include <mmreg.h>
#include <msacm.h>
#include <olectl.h>

namespace zkann {
namespace {

struct PropertyPages : CAUUID, Pinned {
  explicit PropertyPages(const ComPtr<IUnknown>& object) : CAUUID{} {
    if (const auto pages = object.As<ISpecifyPropertyPages>()) pages->GetPages(this);
  }
  ~PropertyPages() { CoTaskMemFree(pElems); }
};

// Compressors from the days of Video for Windows have a dialog in place of property pages.
ComPtr<IAMVfwCompressDialogs> OldStyleDialog(const ComPtr<IUnknown>& object) {
  auto dialogs = object.As<IAMVfwCompressDialogs>(IID_IAMVfwCompressDialogs);
  if (dialogs && dialogs->ShowDialog(VfwCompressDialog_QueryConfig, nullptr) != S_OK) dialogs.reset();
  return dialogs;
}

}  // namespace

bool HasSettingsDialog(const ComPtr<IUnknown>& object) {
  return OldStyleDialog(object) || PropertyPages{object}.cElems > 0;
}

void ShowSettingsDialog(const ComPtr<IUnknown>& object, HWND owner) {
  if (const auto dialogs = OldStyleDialog(object)) {
    dialogs->ShowDialog(VfwCompressDialog_Config, owner);
    return;
  }
  const PropertyPages pages{object};
  if (pages.cElems == 0) return;
  IUnknown* target = object.get();
  OleCreatePropertyFrame(owner, 0, 0, nullptr, 1, &target, pages.cElems, pages.pElems, LOCALE_USER_DEFAULT, 0,
                         nullptr);
}

std::optional<WAVEFORMATEX> ChooseWaveFormat(HWND owner, const WAVEFORMATEX* current) {
  DWORD largest = 0;
  acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &largest);
  Bytes chosen(std::max<size_t>(largest, sizeof(WAVEFORMATEX)));
  const bool hasStart = current && current->wFormatTag == WAVE_FORMAT_PCM;
  if (hasStart) std::memcpy(chosen.data(), current, sizeof(PCMWAVEFORMAT));

  WAVEFORMATEX uncompressed{.wFormatTag = WAVE_FORMAT_PCM};
  ACMFORMATCHOOSEW choice{.cbStruct = sizeof choice,
                          .fdwStyle = hasStart ? DWORD{ACMFORMATCHOOSE_STYLEF_INITTOWFXSTRUCT} : 0,
                          .hwndOwner = owner,
                          .pwfx = reinterpret_cast<WAVEFORMATEX*>(chosen.data()),
                          .cbwfx = static_cast<DWORD>(chosen.size()),
                          .fdwEnum = ACM_FORMATENUMF_WFORMATTAG,
                          .pwfxEnum = &uncompressed};
  if (acmFormatChooseW(&choice) != MMSYSERR_NOERROR) return std::nullopt;
  return ReadAt<WAVEFORMATEX>(chosen, 0);
}

}  // namespace zkann
