// What an automation remembers of recording clips, and how groups of it reach the capture devices.
#pragma once

#include <memory>
#include <string>

#include "model/object.h"
#include "platform/multimedia/capture.h"

namespace zkann {

// Indexes are into the component's lists; -1 is none, and a count of -1 has not been read yet.
struct AnnCaptureSettings {
  int VideoDeviceCount = -1;
  int VideoDevice = kNoSelection;
  int AudioDeviceCount = -1;
  int AudioDevice = kNoSelection;
  int VideoCompressor = kNoSelection;
  int AudioCompressor = kNoSelection;
  int SizeCount = 0;
  int Size = kNoSelection;
  bool Preview = true;
  bool PreviewAudio = true;
  bool PreviewVideo = true;
  bool PreviewOnDialogs = true;
  bool RateUsed = false;
  double Rate = 10;
  bool TimeLimitUsed = false;
  double TimeLimit = 7;
  bool CaptureVideo = true;
  bool CaptureAudio = true;
  std::wstring File;
  uint32_t Allocation = 2;  // Megabytes.
  bool AskBeforeOverwriting = true;
  bool Changed = false;
};

// Which groups of the settings move to or from the component.
enum CaptureGroup : uint32_t {
  kCaptureVideoDevice = 0x1,
  kCaptureAudioDevice = 0x2,
  kCaptureVideoCompressor = 0x4,
  kCaptureAudioCompressor = 0x8,
  kCaptureSize = 0x10,
  kCapturePreview = 0x20,
  kCapturePreviewOnDialogs = 0x40,
  kCaptureRate = 0x80,
  kCaptureTimeLimit = 0x100,
  kCaptureFile = 0x200,
  kCaptureAllocation = 0x400,
  kCaptureAllGroups = 0x3ff,
};

// Kept on the automation. A copy of the automation gets the settings, but opens devices of its own.
struct CaptureState : Attachment {
  std::unique_ptr<Attachment> CloneForCopy() const override;
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override;

  // Both windows are forgotten when they end, since Windows hands their handles out again.
  HWND Dialog = nullptr;
  HWND Preview = nullptr;
  bool PreviewGate = false;  // Whether the preview window may show.
  AnnCaptureSettings Settings;
  AnnCaptureSettings Saved;  // What Cancel puts back.
  std::unique_ptr<Capture> Component;
};

// Makes the component on first need; it lists nothing and opens nothing until asked. False without one.
bool AnnEnsureCaptureObject(AnnObjectRecord& automation);

void AnnCaptureApplySettings(CaptureState& state, uint32_t groups);
void AnnCaptureReadSettings(CaptureState& state, uint32_t groups);

// Sizes the preview window to the camera's picture, and puts it after the window in the Z order.
void AnnCaptureFitPreviewWindow(HWND after, const CaptureState& state);
// The four check boxes of the display mode, and whether the preview window shows.
void AnnCaptureShowDisplayMode(HWND dialog, const CaptureState& state);

}  // namespace zkann
