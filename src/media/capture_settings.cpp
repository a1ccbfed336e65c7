// What an automation remembers of recording clips, and how groups of it reach the capture devices.
#include "media/capture_settings.h"

#include "media_dialog_ids.h"
#include "ui/work_area.h"

namespace zkann {
namespace {

constexpr uint64_t kMegabyte = 1 << 20;

CapturePreview PreviewOf(const AnnCaptureSettings& settings) {
  // With neither source chosen, the picture shows.
  return {.Enabled = settings.Preview,
          .Video = settings.PreviewVideo || !settings.PreviewAudio,
          .Audio = settings.PreviewAudio,
          .DuringDialogs = settings.PreviewOnDialogs};
}

int CountOf(const std::vector<std::wstring>& names) { return static_cast<int>(names.size()); }

void AllocateFile(AnnCaptureSettings& settings) {
  const uint64_t megabytes = CaptureFileSize(settings.File) / kMegabyte;
  if (megabytes > UINT32_MAX || megabytes >= settings.Allocation) return;
  settings.Changed = true;
  AllocateCaptureFile(settings.File, settings.Allocation * kMegabyte);
}

}  // namespace

std::unique_ptr<Attachment> CaptureState::CloneForCopy() const {
  auto copy = std::make_unique<CaptureState>();
  copy->Settings = Settings;
  return copy;
}

void CaptureState::OnObjectDestroyed(AnnObjectRecord&) noexcept {
  if (Preview && IsWindow(Preview)) DestroyWindow(Preview);
  Preview = nullptr;
  Component.reset();
}

bool AnnEnsureCaptureObject(AnnObjectRecord& automation) {
  CaptureState& state = automation.Attachments.Get<CaptureState>();
  if (!state.Component) state.Component = Capture::Create();
  return state.Component != nullptr;
}

void AnnCaptureApplySettings(CaptureState& state, uint32_t groups) {
  Capture* capture = state.Component.get();
  AnnCaptureSettings& settings = state.Settings;
  if (!capture) return;
  if (groups & kCaptureVideoDevice) capture->Select(CaptureList::VideoDevices, settings.VideoDevice);
  if (groups & kCaptureAudioDevice) capture->Select(CaptureList::AudioDevices, settings.AudioDevice);
  if (groups & kCaptureVideoCompressor)
    capture->Select(CaptureList::VideoCompressors, settings.VideoCompressor);
  if (groups & kCaptureAudioCompressor)
    capture->Select(CaptureList::AudioCompressors, settings.AudioCompressor);
  if (groups & kCaptureSize) {
    settings.SizeCount = static_cast<int>(capture->Sizes().size());
    capture->SelectSize(settings.Size);
  }
  if (groups & (kCapturePreview | kCapturePreviewOnDialogs)) capture->SetPreview(PreviewOf(settings));
  // The rate, the time limit and the file go with each start.
  if (groups & kCaptureAllocation) AllocateFile(settings);
  const bool reshaped = groups & (kCaptureVideoDevice | kCaptureSize | kCapturePreview);
  if (reshaped && state.Dialog) AnnCaptureFitPreviewWindow(state.Dialog, state);
  if ((groups & kCaptureVideoDevice) && state.Dialog) AnnCaptureShowDisplayMode(state.Dialog, state);
}

void AnnCaptureReadSettings(CaptureState& state, uint32_t groups) {
  Capture* capture = state.Component.get();
  AnnCaptureSettings& settings = state.Settings;
  if (!capture) return;
  if (groups & kCaptureVideoDevice) {
    settings.VideoDeviceCount = CountOf(capture->Names(CaptureList::VideoDevices));
    settings.VideoDevice = capture->Selection(CaptureList::VideoDevices);
  }
  if (groups & kCaptureAudioDevice) {
    settings.AudioDeviceCount = CountOf(capture->Names(CaptureList::AudioDevices));
    settings.AudioDevice = capture->Selection(CaptureList::AudioDevices);
  }
  if (groups & kCaptureVideoCompressor)
    settings.VideoCompressor = capture->Selection(CaptureList::VideoCompressors);
  if (groups & kCaptureAudioCompressor)
    settings.AudioCompressor = capture->Selection(CaptureList::AudioCompressors);
  if (groups & kCaptureSize) {
    settings.SizeCount = static_cast<int>(capture->Sizes().size());
    settings.Size = capture->SizeSelection();
  }
}

void AnnCaptureFitPreviewWindow(HWND after, const CaptureState& state) {
  if (!state.Preview || !state.Component) return;
  const SIZE picture = state.Component->VideoSize().value_or(SIZE{1, 1});
  SetWindowPos(state.Preview, after, 0, 0, picture.cx + 2 * GetSystemMetrics(SM_CXFRAME),
               picture.cy + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION),
               SWP_NOMOVE | SWP_NOACTIVATE);
  // It opens beside the dialog, which may leave no room for a large picture there.
  AnnKeepInWorkArea(state.Preview);
}

void AnnCaptureShowDisplayMode(HWND dialog, const CaptureState& state) {
  const AnnCaptureSettings& settings = state.Settings;
  CheckDlgButton(dialog, IDC_CAPTURE_PREVIEW, settings.Preview);
  CheckDlgButton(dialog, IDC_CAPTURE_PREVIEW_VIDEO, settings.PreviewVideo);
  CheckDlgButton(dialog, IDC_CAPTURE_PREVIEW_AUDIO, settings.PreviewAudio);
  CheckDlgButton(dialog, IDC_CAPTURE_PREVIEW_ON_DIALOGS, settings.PreviewOnDialogs);
  const bool shown =
      settings.Preview && settings.PreviewVideo && settings.VideoDevice != kNoSelection && state.PreviewGate;
  if (state.Preview) ShowWindow(state.Preview, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

}  // namespace zkann
