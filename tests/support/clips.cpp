// Sound and video files for tests, written and read by the system's own code.
#include "support/clips.h"

#include <dshow.h>
#include <vfw.h>

#include "platform/kernel/com.h"

namespace zkann::test {
namespace {

// Writes AVI clips through Video for Windows and WAV files field by field, and reads clips back
// for comparison. FrameColor decides the colour of a frame, FillFrame spreads it over the pixels,
// and FirstPixels later picks one pixel of each frame. An AviLibrary is declared before the file
// and stream pointers in a function, so it outlives them and the library is still open when they
// are released. SystemPlaysClips and PumpUntil serve tests that play a clip and wait for it.
struct AviLibrary : Pinned {
  AviLibrary() { AVIFileInit(); }
  ~AviLibrary() { AVIFileExit(); }
};

std::vector<COLORREF> FirstPixels(IAVIStream& stream, const AVISTREAMINFOW& info) {
  std::vector<COLORREF> colors;
  // Four bytes a pixel are also enough for 24-bit rows, which are padded to a multiple of four
  // bytes: three pixels take 9, padded to 12, and have 12 here.
  std::vector<uint8_t> frame(info.rcFrame.right * info.rcFrame.bottom * sizeof(RGBQUAD));
  for (DWORD number = 0; number < info.dwLength; ++number) {
    // Starts at zero, so a read that fails counts like a frame without data.
    LONG size = 0;
    stream.Read(number, 1, frame.data(), frame.size(), &size, nullptr);
    colors.push_back(size > 0 ? RGB(frame[2], frame[1], frame[0]) : CLR_INVALID);
  }
  return colors;
}

}  // namespace

// Red climbs by 8 a frame: frame 31 has 248, and frame 32 is back at 0.
COLORREF FrameColor(int frame) { return RGB(frame * 8 % 256, 120, 200); }

void FillFrame(std::span<uint8_t> pixels, int frame) {
  const COLORREF color = FrameColor(frame);
  const uint8_t pixel[] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = pixel[i % std::size(pixel)];
}

std::wstring WriteClip(const wchar_t* name, int frames, SIZE size) {
  const std::wstring path = std::filesystem::absolute(name);
  const AviLibrary library;
  std::vector<uint8_t> pixels(size.cx * size.cy * 3);
  ComPtr<IAVIFile> file;
  ComPtr<IAVIStream> stream;
  AVISTREAMINFOW info{
      .fccType = streamtypeVIDEO, .dwScale = 1, .dwRate = 10, .rcFrame = {0, 0, size.cx, size.cy}};
  BITMAPINFOHEADER format{sizeof format, size.cx, size.cy, 1, 24, BI_RGB, static_cast<DWORD>(pixels.size())};
  // The first failure ends the chain, so no call is made through a pointer that was not filled.
  // The test is then marked as failed, but the caller still gets the path.
  if (FAILED(AVIFileOpenW(file.put(), path.c_str(), OF_CREATE | OF_WRITE, nullptr)) ||
      FAILED(file->CreateStream(stream.put(), &info)) ||
      FAILED(stream->SetFormat(0, &format, sizeof format))) {
    ADD_FAILURE() << "cannot write a clip";
    return path;
  }
  for (int frame = 0; frame < frames; ++frame) {
    FillFrame(pixels, frame);
    stream->Write(frame, 1, pixels.data(), pixels.size(), AVIIF_KEYFRAME, nullptr, nullptr);
  }
  return path;
}

std::wstring WriteSound(const wchar_t* name, double seconds) {
  constexpr DWORD kRate = 8000;
  const std::filesystem::path path = std::filesystem::absolute(name);
  // Two bytes a sample, all zero, which is silence in 16-bit PCM. Half a second makes 4000 samples
  // and 8000 bytes.
  const std::string samples(2 * static_cast<size_t>(seconds * kRate), '\0');
  const PCMWAVEFORMAT format{{WAVE_FORMAT_PCM, 1, kRate, 2 * kRate, 2}, 16};
  std::ofstream file{path, std::ios::binary};
  const auto put = [&](const auto& value) {
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
  };
  file << "RIFF";
  // The RIFF size leaves out its own tag and itself. The 20 bytes are WAVE, the tag and size of
  // the format, and the tag and size of the data; with the 16 of the format that makes 36 before
  // the samples.
  put(static_cast<uint32_t>(20 + sizeof format + samples.size()));
  file << "WAVEfmt ";
  put(uint32_t{sizeof format});
  put(format);
  file << "data";
  put(static_cast<uint32_t>(samples.size()));
  file << samples;
  return path;
}

ClipContents ReadClip(const std::wstring& name) {
  const AviLibrary library;
  ClipContents contents;
  ComPtr<IAVIFile> file;
  ComPtr<IAVIStream> stream;
  AVISTREAMINFOW info{};
  if (FAILED(AVIFileOpenW(file.put(), name.c_str(), OF_READ | OF_SHARE_DENY_WRITE, nullptr))) return contents;
  if (SUCCEEDED(file->GetStream(stream.put(), streamtypeVIDEO, 0)) &&
      SUCCEEDED(stream->Info(&info, sizeof info))) {
    // This replaces the whole structure, SoundBytes included, so the video has to be read before
    // the sound.
    contents = {{info.rcFrame.right, info.rcFrame.bottom},
                static_cast<double>(info.dwRate) / info.dwScale,
                FirstPixels(*stream.get(), info)};
  }
  if (SUCCEEDED(file->GetStream(stream.put(), streamtypeAUDIO, 0)) &&
      SUCCEEDED(stream->Info(&info, sizeof info))) {
    // For sound, the length counts samples, and the sample size is in bytes.
    contents.SoundBytes = info.dwLength * info.dwSampleSize;
  }
  return contents;
}

bool SystemPlaysClips() {
  // The probe runs once in a process, and later calls get the stored answer.
  static const bool plays = [] {
    const ComScope com;
    const std::wstring clip = WriteClip(L"probe.avi", 2, {16, 16});
    const auto graph = ComPtr<IGraphBuilder>::Create(CLSID_FilterGraph);
    return graph && SUCCEEDED(graph->RenderFile(clip.c_str(), nullptr));
  }();
  return plays;
}

bool PumpUntil(const std::function<bool()>& condition) {
  constexpr ULONGLONG kPatience = 20'000;
  // Messages go out before the condition is asked, since it may depend on what they do. The time
  // is checked only between rounds, so a slow handler can stretch the wait.
  for (const ULONGLONG end = GetTickCount64() + kPatience; GetTickCount64() < end; Sleep(5)) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
    if (condition()) return true;
  }
  return false;
}

}  // namespace zkann::test
