// Plays a sound file through the Media Control Interface.
#pragma once

#include <windows.h>

#include <string>

#include "platform/kernel/gdi.h"

namespace zkann {

// Windows hands the identifier of a closed device out again, so only its owner may close one, and only once.
class WaveDevice : Pinned {
 public:
  enum class OpenResult { Opened, Unplayable, Failed };

  ~WaveDevice() { Close(); }

  OpenResult Open(const std::wstring& file);
  // MM_MCINOTIFY is posted to the listener when the sound ends, also when Close cuts it short.
  void Play(HWND listener) const;
  void Close() noexcept;

  bool IsOpen() const { return id_ != 0; }
  UINT Id() const { return id_; }

 private:
  UINT id_ = 0;
};

}  // namespace zkann
