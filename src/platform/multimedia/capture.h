// Previews and records the system's cameras and microphones, through DirectShow.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/gdi.h"
#include "platform/kernel/private_messages.h"

namespace zkann {

enum CaptureNotification : WPARAM {
  ANN_CAPTURE_NOTIFY_STARTED,
  ANN_CAPTURE_NOTIFY_COMPLETE,
  ANN_CAPTURE_NOTIFY_ERROR_ABORT,
  ANN_CAPTURE_NOTIFY_FRAMES,
};

enum class CaptureList { VideoDevices, AudioDevices, VideoCompressors, AudioCompressors };
inline constexpr size_t kCaptureListCount = 4;
inline constexpr int kNoSelection = -1;

// The processors are the devices' own: a camera's picture controls, a microphone's mixer.
enum class CaptureDialogKind {
  VideoDevice,
  AudioFormat,
  VideoCompressor,
  AudioCompressor,
  VideoProcessors,
  AudioProcessors,
};

struct CapturePreview {
  bool Enabled = true;
  bool Video = true;
  bool Audio = true;
  bool DuringDialogs = true;

  bool operator==(const CapturePreview&) const = default;
};

struct CaptureJob {
  std::wstring File;
  bool Video = true;
  bool Audio = true;
  double FrameRate = 0;  // At most this many frames a second; 0 leaves it to the device.
  double TimeLimit = 0;  // In seconds; 0 for none.
};

struct FrameCounts {
  int Captured = 0;
  int Dropped = 0;

  bool operator==(const FrameCounts&) const = default;
};

class Capture : Pinned {
 public:
  // Lists nothing and opens nothing yet. Null where the system has no DirectShow.
  static std::unique_ptr<Capture> Create();
  virtual ~Capture() = default;

  // Asks the system again. What has been listed once keeps its index.
  virtual std::vector<std::wstring> Names(CaptureList list) = 0;
  virtual int Selection(CaptureList list) const = 0;
  // An item that doesn't open leaves nothing selected.
  virtual void Select(CaptureList list, int index) = 0;

  // Of the selected video device.
  virtual std::vector<SIZE> Sizes() const = 0;
  virtual int SizeSelection() const = 0;
  virtual void SelectSize(int index) = 0;
  virtual std::optional<SIZE> VideoSize() const = 0;

  virtual bool HasDialog(CaptureDialogKind kind) const = 0;
  virtual void ShowDialog(CaptureDialogKind kind, HWND owner) = 0;

  // The window shows the preview in its client area and gets the notifications.
  virtual void Attach(HWND window) = 0;
  // Ends a recording and lets go of the devices. Must come before the window is destroyed.
  virtual void Detach() noexcept = 0;
  virtual void SetPreview(const CapturePreview& preview) = 0;

  // A start that fails leaves an existing file as it was.
  virtual bool Start(const CaptureJob& job) = 0;
  virtual void Stop() = 0;
  // Of the recording under way, else of the last.
  virtual FrameCounts Counts() const = 0;
};

// 0 for a file that doesn't open.
uint64_t CaptureFileSize(const std::wstring& file);
// Creates or lengthens the file, so that a recording finds its space ready.
bool AllocateCaptureFile(const std::wstring& file, uint64_t size);

}  // namespace zkann
