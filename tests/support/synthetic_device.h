// A camera or a microphone that exists only in this process, listed by the system while the object lives.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

namespace zkann::test {

class SyntheticDevice {
 public:
  enum class Kind { Camera, Microphone };

  // The camera offers these sizes, in this order, at 20 frames a second. Frame n has FrameColor(n).
  static constexpr SIZE kSizes[] = {{64, 48}, {160, 120}};
  static constexpr int kSoundBytesPerSecond = 16000;

  explicit SyntheticDevice(Kind kind);
  ~SyntheticDevice();

  // False where the system doesn't let this user register a device.
  bool IsListed() const;
  const wchar_t* Name() const;

  std::atomic<int> LostFrame = -1;    // Never delivered.
  std::atomic<int> FailAtFrame = -1;  // The device reports an error in its place.
  std::atomic<int> OpenFilters = 0;

 private:
  struct Registration;

  std::unique_ptr<Registration> registration_;
};

}  // namespace zkann::test
