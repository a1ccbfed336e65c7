// The active states of buttons and pushpins, and the playing of audio objects.
#include <mmsystem.h>

#include "support/automation.h"
#include "support/clips.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Notification On(AnnHandle object) { return {ANN_NOTIFY_ACTIVATED, object}; }
Notification Off(AnnHandle object) { return {ANN_NOTIFY_DEACTIVATED, object}; }

// A sound that the host opens for itself.
class HostSound {
 public:
  explicit HostSound(const std::wstring& file) {
    // Naming two members zeroes the rest, so wDeviceID is still 0 if the open fails. id_ then
    // stays 0, which the destructor and IsOpen both take to mean that there is no device. The path
    // is only borrowed for the call.
    MCI_OPEN_PARMSW open{.lpstrDeviceType = L"waveaudio", .lpstrElementName = file.c_str()};
    mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
    id_ = open.wDeviceID;
  }
  // MCI_WAIT holds the destructor until the device is closed. IsInUse depends on this: its
  // temporary sound must have let go of the file before the next probe or the next play opens it.
  ~HostSound() {
    if (id_) mciSendCommandW(id_, MCI_CLOSE, MCI_WAIT, 0);
  }

  // Asks the device itself instead of relying on id_. If other code closes the device through its
  // identifier, id_ here is still set but the status command fails, and the answer is false. The
  // tests use that to notice a host sound that was closed behind the host's back.
  bool IsOpen() const {
    MCI_STATUS_PARMS status{.dwItem = MCI_STATUS_MODE};
    return id_ &&
           mciSendCommandW(id_, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) == 0;
  }

 private:
  MCIDEVICEID id_ = 0;
};

// MCI opens a file only once.
bool IsInUse(const std::wstring& file) { return !HostSound{file}.IsOpen(); }

class AudioTest : public PageTest {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a machine without a sound device
  // reports a skip and not a row of failures.
  void SetUp() override {
    if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "there is no sound device";
  }

  AnnHandle AddAudio(const std::wstring& file) {
    const AnnHandle audio = AddBox(page, ANNOBJECT_AUDIO);
    K_AnnSetText(audio, file.c_str(), 0);
    // Drops what adding the object and setting its text notified, so that a test can compare the
    // whole list from the play onwards.
    host.Forget();
    return audio;
  }

  static int Play(AnnHandle audio) { return K_AnnSetActiveState(audio, ANN_ACTIVE); }
  static bool IsActive(AnnHandle audio) { return Get(K_AnnGetActiveState, audio) == ANN_ACTIVE; }

  // GoogleTest builds a new fixture for each test, and these members are initialised before SetUp
  // runs. Both files are therefore written anew for each test, even for one that is then skipped.
  const std::wstring longFile = WriteSound(L"long.wav", 120);
  const std::wstring otherFile = WriteSound(L"other.wav", 120);
};

using ActiveStateTest = PageTest;

TEST_F(ActiveStateTest, ButtonsAndPushpinsNotifyOnlyOfChanges) {
  for (const AnnObjectType type : {ANNOBJECT_BUTTON, ANNOBJECT_PUSHPIN}) {
    const AnnHandle object = AddBox(page, type);
    host.Forget();
    // The first state repeats what a new object already has and the third repeats the second. Four
    // calls succeed, but only the steps to active and back are changes, which leaves one On and
    // one Off.
    for (const uint32_t state : {ANN_INACTIVE, ANN_ACTIVE, ANN_ACTIVE, ANN_INACTIVE}) {
      EXPECT_EQ(K_AnnSetActiveState(object, state), ANN_SUCCESS);
      EXPECT_EQ(Get(K_AnnGetActiveState, object), state);
    }
    EXPECT_THAT(host.Notifications, ElementsAre(On(object), Off(object)));
  }
}

TEST_F(ActiveStateTest, AButtonIsDrawnAtOnceAndAPushpinIsPaintedByTheHost) {
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON);
  const AnnHandle pushpin = AddBox(page, ANNOBJECT_PUSHPIN, {200, 20, 300, 70});
  host.Show();
  int paints = 0;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) {
    paints += message == WM_PAINT;
    return std::nullopt;
  };
  K_AnnSetActiveState(button, ANN_ACTIVE);
  const HDC dc = GetDC(host.get());
  // No messages are pumped between the activation and this read, so a pixel that is no longer
  // white was drawn within the call.
  EXPECT_NE(GetPixel(dc, 10, 45), RGB(255, 255, 255));
  ReleaseDC(host.get(), dc);
  EXPECT_EQ(paints, 0);
  K_AnnSetActiveState(pushpin, ANN_ACTIVE);
  EXPECT_EQ(paints, 1);
  // The handler holds a reference to the local counter and must not outlive it.
  host.OnMessage = nullptr;
}

TEST_F(ActiveStateTest, RefusesOtherStatesAndMediaWithoutAFile) {
  for (const AnnObjectType type : {ANNOBJECT_BUTTON, ANNOBJECT_PUSHPIN, ANNOBJECT_AUDIO}) {
    // 2 is neither of the two states. The audio object has no file either, yet the answer is the
    // parameter error, so the state is judged before the file.
    EXPECT_EQ(K_AnnSetActiveState(AddBox(page, type), 2), ANN_ERR_INVALID_PARAMETER);
  }
  for (const AnnObjectType type : {ANNOBJECT_AUDIO}) {
    const AnnHandle object = AddBox(page, type);
    host.Forget();
    EXPECT_EQ(K_AnnSetActiveState(object, ANN_ACTIVE), ANN_ERR_AUDIO);
    EXPECT_THAT(host.Notifications, IsEmpty());
  }
}

TEST_F(AudioTest, AFileThatIsMissingBrokenOrInUseEndsAtOnce) {
  std::ofstream{"junk.wav"} << "This is not a sound, however long one listens to it.";
  // Holds the file open for the whole loop, which makes longFile the case of a file in use. The
  // check after the loop shows that the refused play did not close the host's device.
  const HostSound hosts{longFile};
  for (const std::wstring& file : {std::wstring{L"missing.wav"}, std::wstring{L"junk.wav"}, longFile}) {
    const AnnHandle audio = AddAudio(file);
    EXPECT_EQ(Play(audio), ANN_SUCCESS);
    EXPECT_THAT(host.Notifications, ElementsAre(On(audio), Off(audio)));
    EXPECT_FALSE(IsActive(audio));
  }
  EXPECT_TRUE(hosts.IsOpen());
}

TEST_F(AudioTest, DeactivatingLeavesTheSoundPlayingButDesignModeStopsIt) {
  const AnnHandle audio = AddAudio(longFile);
  Play(audio);
  K_AnnSetActiveState(audio, ANN_INACTIVE);
  // The probe closes whatever it manages to open, so asking here does not disturb the second
  // question below.
  EXPECT_TRUE(IsInUse(longFile));
  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  EXPECT_FALSE(IsInUse(longFile));
}

TEST_F(AudioTest, NeverClosesADeviceThatTheHostHasOpenedSince) {
  const AnnHandle audio = AddAudio(longFile);
  Play(audio);
  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  // The object's device is closed by now, so this one may be given the same identifier. Changing
  // the mode again and destroying the page must not close a device by an identifier kept from the
  // earlier play.
  const HostSound hosts{otherFile};
  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  K_AnnDestroy(page, 0);
  EXPECT_TRUE(hosts.IsOpen());
}

TEST_F(AudioTest, ASoundEndsWithItsObject) {
  const AnnHandle audio = AddAudio(longFile);
  Play(audio);
  K_AnnDestroy(audio, 0);
  EXPECT_FALSE(IsInUse(longFile));

  const AnnHandle doomed = AddAudio(longFile);
  // Destroys the object from inside its own activation, while Play is still running. The call must
  // still succeed and leave no sound behind that nobody could stop.
  host.OnNotify = [&](uint32_t code, LPARAM) {
    if (code == ANN_NOTIFY_ACTIVATED) K_AnnDestroy(doomed, 0);
  };
  EXPECT_EQ(Play(doomed), ANN_SUCCESS);
  EXPECT_FALSE(IsInUse(longFile));
  host.OnNotify = nullptr;
}

// Only a window that an automation has taken over hears the end of a sound for its objects.
class AudioInAutomationTest : public AutomationTest {
 protected:
  void SetUp() override {
    if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "there is no sound device";
  }
};

TEST_F(AudioInAutomationTest, ASoundThatEndsSwitchesItsObjectOff) {
  const AnnHandle audio = AddBox(page, ANNOBJECT_AUDIO);
  const std::wstring file = WriteSound(L"short.wav", 0.2);
  K_AnnSetText(audio, file.c_str(), 0);
  host.Forget();
  ASSERT_EQ(K_AnnSetActiveState(audio, ANN_ACTIVE), ANN_SUCCESS);
  EXPECT_THAT(host.Notifications, ElementsAre(On(audio)));
  // The end of the sound arrives as a posted message, so Off can't appear before messages are
  // pumped. That is why the check above sees On alone.
  PumpUntil([&] { return host.Notifications.size() >= 2; });
  EXPECT_THAT(host.Notifications, ElementsAre(On(audio), Off(audio)));
  EXPECT_EQ(Get(K_AnnGetActiveState, audio), ANN_INACTIVE);
  EXPECT_FALSE(IsInUse(file));
}

// Stopping the first play makes the system post that it was aborted; the next play may get the same device
// identifier, so that notice must not reach the window after it, wherever it waits in the queue.
TEST_F(AudioInAutomationTest, PlayingAgainOutlastsTheNoticeThatThePlayBeforeWasAborted) {
  const AnnHandle audio = AddBox(page, ANNOBJECT_AUDIO);
  const std::wstring file = WriteSound(L"long.wav", 120);
  K_AnnSetText(audio, file.c_str(), 0);
  ASSERT_EQ(K_AnnSetActiveState(audio, ANN_ACTIVE), ANN_SUCCESS);
  // Queued before the second play, so the abort notice that this play causes lands behind it.
  // Looking only at the head of the queue would miss the notice.
  PostMessageW(host.get(), WM_NULL, 0, 0);
  host.Forget();
  ASSERT_EQ(K_AnnSetActiveState(audio, ANN_ACTIVE), ANN_SUCCESS);
  // Handles messages for half a second, waking at least every 50 ms, so that a notice left in the
  // queue would be delivered before the checks and switch the object off.
  for (const DWORD until = GetTickCount() + 500; GetTickCount() < until;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpMessages();
  }
  EXPECT_EQ(Get(K_AnnGetActiveState, audio), ANN_ACTIVE);
  EXPECT_TRUE(IsInUse(file));
  ASSERT_FALSE(host.Notifications.empty());
  // Only the last entry counts: the restart may notify an Off first, but none may follow the new
  // On.
  EXPECT_EQ(host.Notifications.back(), On(audio));
}

}  // namespace
}  // namespace zkann::test
