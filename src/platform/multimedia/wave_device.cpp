// Plays a sound file through the Media Control Interface.
#include "platform/multimedia/wave_device.h"

#include <mmsystem.h>

namespace zkann {
namespace {

template <typename Parameters>
MCIERROR Send(UINT device, UINT command, DWORD_PTR flags, Parameters&& parameters) {
  return mciSendCommandW(device, command, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

}  // namespace

WaveDevice::OpenResult WaveDevice::Open(const std::wstring& file) {
  Close();
  MCI_OPEN_PARMSW open{.lpstrDeviceType = L"waveaudio", .lpstrElementName = file.c_str()};
  switch (Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, open)) {
    case 0: id_ = open.wDeviceID; return OpenResult::Opened;
    case MCIERR_FILE_NOT_FOUND:
    case MCIERR_INVALID_FILE:
    case MCIERR_WAVE_OUTPUTSUNSUITABLE:
    case MCIERR_DEVICE_OPEN: return OpenResult::Unplayable;
    default: return OpenResult::Failed;
  }
}

void WaveDevice::Play(HWND listener) const {
  Send(id_, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, MCI_SEEK_PARMS{});
  Send(id_, MCI_PLAY, MCI_NOTIFY, MCI_PLAY_PARMS{.dwCallback = reinterpret_cast<DWORD_PTR>(listener)});
}

void WaveDevice::Close() noexcept {
  if (IsOpen()) Send(std::exchange(id_, 0), MCI_CLOSE, MCI_WAIT, MCI_GENERIC_PARMS{});
}

}  // namespace zkann
