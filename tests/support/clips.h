// Sound and video files for tests, written and read by the system's own code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zkann::test {

// Differs from frame to frame, for the first 32.
COLORREF FrameColor(int frame);
void FillFrame(std::span<uint8_t> pixels, int frame);

// Each answers the file's full name. A clip has ten frames a second, of 24 bits a pixel.
std::wstring WriteClip(const wchar_t* name, int frames, SIZE size);
std::wstring WriteSound(const wchar_t* name, double seconds);

struct ClipContents {
  SIZE Size{};
  double FrameRate = 0;
  std::vector<COLORREF> Frames;  // Of each its first pixel; CLR_INVALID for one that repeats the last.
  int SoundBytes = 0;
};

ClipContents ReadClip(const std::wstring& file);

// False under a Wine that lacks GStreamer's plug-ins for this processor.
bool SystemPlaysClips();
#define SKIP_UNLESS_CLIPS_PLAY() \
  if (!SystemPlaysClips()) GTEST_SKIP() << "DirectShow has no AVI splitter here"

// Dispatches messages until the condition holds; false when that takes too long.
bool PumpUntil(const std::function<bool()>& condition);

}  // namespace zkann::test
