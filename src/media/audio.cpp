// Plays the sounds of audio objects, one at a time in each tree.
#include "media/audio.h"

#include <mmsystem.h>

#include "media/active_state.h"
#include "model/object.h"
#include "platform/multimedia/wave_device.h"

namespace zkann {
namespace {

// On an audio object, so that no sound outlasts its object.
struct Sound : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Device.Close(); }

  WaveDevice Device;
};

// On a root. A stop leaves it as it is, because the notification of the sound's end is still to come.
struct LastSound : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { CloseDevice(); }

  WaveDevice* Device() const {
    Sound* sound = Object ? Object->Attachments.Find<Sound>() : nullptr;
    return sound && sound->Device.IsOpen() ? &sound->Device : nullptr;
  }

  void CloseDevice() const {
    if (WaveDevice* device = Device()) device->Close();
  }

  ObjectRef Object;
  UINT DeviceId = 0;
  bool Stopping = false;
};

// The next device may get the same identifier, and would be ended by a notification that is still waiting.
void DispatchWaitingNotifications(HWND window) {
  const HostCall call;
  MSG message{};
  while (window && PeekMessageW(&message, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
    if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
    DispatchMessageW(&message);
  }
}

// The device is closed before the host hears of it, because the host may answer by playing the next sound.
void Stop(LastSound& last) {
  AnnObjectRecord* playing = last.Object.get();
  last.CloseDevice();
  if (!playing || last.Stopping) return;
  const HWND window = playing->Window;
  last.Stopping = true;
  Ignore(Guarded([&] { ShowActiveState(*playing, ANN_INACTIVE); }),
         "a sound that is stopping has no caller to tell");
  last.Stopping = false;
  DispatchWaitingNotifications(window);
}

// False when the host has meanwhile destroyed the object or started a sound of its own choice.
bool MakeWayFor(AnnObjectRecord& audio) {
  LastSound& last = AnnGetRoot(audio).Attachments.Get<LastSound>();
  const bool again = last.Object.get() == &audio;
  Stop(last);
  DispatchWaitingNotifications(audio.Window);
  if (audio.IsAlive() && again && !last.Device()) ShowActiveState(audio, ANN_ACTIVE);
  if (audio.IsAlive() && last.Device() && last.Object.get() != &audio) ShowActiveState(audio, ANN_INACTIVE);
  return audio.IsAlive() && !last.Device();
}

Status Play(AnnObjectRecord& audio) {
  LastSound& last = AnnGetRoot(audio).Attachments.Get<LastSound>();
  WaveDevice& device = audio.Attachments.Get<Sound>().Device;
  const WaveDevice::OpenResult result = device.Open(audio.TextPart().Text);
  if (result == WaveDevice::OpenResult::Failed) return ANN_ERR_AUDIO;
  if (result == WaveDevice::OpenResult::Unplayable) {
    ShowActiveState(audio, ANN_INACTIVE);
    return ANN_SUCCESS;
  }
  last.Object = audio;
  last.DeviceId = device.Id();
  device.Play(audio.Window);
  return ANN_SUCCESS;
}

}  // namespace

Status AnnActivateAudio(AnnObjectRecord& audio) {
  if (audio.TextPart().Text.empty()) return ANN_ERR_AUDIO;
  ShowActiveState(audio, ANN_ACTIVE, Repaint::Now);
  return audio.IsAlive() && MakeWayFor(audio) ? Play(audio) : Status{ANN_SUCCESS};
}

void AnnStopActiveAudio(AnnObjectRecord& object) {
  if (auto* last = AnnGetRoot(object).Attachments.Find<LastSound>()) Stop(*last);
}

void AnnOnSoundEnded(AnnObjectRecord& container, LPARAM device) {
  auto* last = AnnGetRoot(container).Attachments.Find<LastSound>();
  if (!last || !last->Object || device != static_cast<LPARAM>(last->DeviceId)) return;
  last->CloseDevice();
  ShowActiveState(*std::exchange(last->Object, {}), ANN_INACTIVE);
}

}  // namespace zkann
