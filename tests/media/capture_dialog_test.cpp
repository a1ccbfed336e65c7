// Recording a clip for a video object in the automation's capture dialog.
#include <fstream>

#include "media_dialog_ids.h"
#include "support/automation.h"
#include "support/clips.h"
#include "support/host_window.h"
#include "support/leak_check.h"
#include "support/modal.h"
#include "support/objects.h"
#include "support/screenshot.h"
#include "support/synthetic_device.h"

namespace zkann::test {
namespace {

constexpr int kCaptureCommand = 140;

// Counts the entries of a drop-down list, with the first one's text.
struct ListContents {
  LRESULT Count;
  std::wstring First;
};

ListContents ContentsOf(const DialogDriver& dialog, int id) {
  // CB_GETLBTEXT takes no buffer size, so the first entry has to fit into 99 characters. With an
  // empty list nothing is copied and First is empty.
  wchar_t first[100] = L"";
  dialog.Send(id, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  return {dialog.Send(id, CB_GETCOUNT), first};
}

// The Capture items in the properties submenu, which comes last.
int CaptureItems(HMENU menu) {
  // If the last item has no submenu, properties is null and the count is -1; the loop then does
  // not run and the answer is 0.
  const HMENU properties = GetSubMenu(menu, GetMenuItemCount(menu) - 1);
  int found = 0;
  for (int i = 0; i < GetMenuItemCount(properties); ++i) {
    found += GetMenuItemID(properties, i) == kCaptureCommand;
  }
  return found;
}

class CaptureDialogTest : public AutomationTest {
 protected:
  void SetUp() override {
    // Making a video object is the test for DirectShow. The probe is destroyed without a
    // notification, and the object that the tests use is added only after the skip has been
    // passed.
    AnnHandle probe = nullptr;
    if (K_AnnCreate(ANNOBJECT_VIDEO, &probe) != ANN_SUCCESS) GTEST_SKIP() << "this system has no DirectShow";
    K_AnnDestroy(probe, ANN_FLAG_NO_NOTIFY);
    // DirectShow, its video renderer and the dialog's controls keep GDI objects of their own once used.
    LetWindowsKeepGdiObjects();
    video = AddBox(page, ANNOBJECT_VIDEO);
  }

  // Chooses Capture from the video's menu, as the user does, and runs the script in the dialog that opens.
  void Capture(const std::function<void(const DialogDriver&)>& script) {
    // The right press opens the menu, the notification hands over its handle to be counted, and
    // the inner callback posts the command that opens the dialog. Posting matters: a sent command
    // would hold the callback until the modal dialog had closed.
    int offered = 0;
    host.OnNotify = [&](uint32_t code, LPARAM menu) {
      if (code == ANN_NOTIFY_CONTEXT_MENU) offered = CaptureItems(reinterpret_cast<HMENU>(menu));
    };
    WithModalDialog(
        [&] {
          WithPopupMenu(
              [&] {
                RightPress({60, 45});
              },
              [&](HWND) { PostMessageW(host.get(), WM_COMMAND, kCaptureCommand, 0); });
          // Dispatches the posted command if it is still waiting in the queue.
          PumpMessages();
        },
        [&](HWND dialog) { script(DialogDriver{dialog}); });
    host.OnNotify = nullptr;
    // Comparing a count with 1 also catches an item that is offered twice.
    EXPECT_EQ(offered, 1) << "the video's menu offers Capture";
  }

  AnnHandle video = nullptr;
};

// A first opening chooses the first camera and no microphone.
TEST_F(CaptureDialogTest, WithoutACameraChoosesNothingAndCannotStart) {
  // A skip inside the lambda would leave only the lambda, so the finding is carried out and the
  // test skips after the dialog has closed.
  bool camera = false;
  // OK depends on whether the file exists, so a recording left by another test has to go first.
  DeleteFileW(L"c:\\capture.avi");
  Capture([&](const DialogDriver& dialog) {
    // The list begins with "None", so a second entry means a camera.
    camera = ContentsOf(dialog, IDC_CAPTURE_VIDEO_DEVICE).Count > 1;
    if (camera) return;
    EXPECT_EQ(ContentsOf(dialog, IDC_CAPTURE_VIDEO_DEVICE).First, L"None");
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_VIDEO_DEVICE), L"None");
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_AUDIO_DEVICE), L"None");
    EXPECT_FALSE(dialog.IsEnabled(IDC_CAPTURE_START));
    EXPECT_FALSE(dialog.IsEnabled(IDC_CAPTURE_END));
    EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "the file does not exist";
  });
  if (camera) GTEST_SKIP() << "this system has a camera";
}

TEST_F(CaptureDialogTest, ThePreviewKeepsOneSource) {
  Capture([](const DialogDriver& dialog) {
    dialog.Click(IDC_CAPTURE_PREVIEW_VIDEO);
    EXPECT_FALSE(dialog.IsChecked(IDC_CAPTURE_PREVIEW_VIDEO));
    // Video is already off here. Switching audio off as well would leave no source, so video comes
    // back on.
    dialog.Click(IDC_CAPTURE_PREVIEW_AUDIO);
    EXPECT_FALSE(dialog.IsChecked(IDC_CAPTURE_PREVIEW_AUDIO));
    EXPECT_TRUE(dialog.IsChecked(IDC_CAPTURE_PREVIEW_VIDEO));
  });
}

TEST_F(CaptureDialogTest, CancelPutsBackTheSettingsSavedLast) {
  Capture([](const DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_RATE), L"10");
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_TIME_LIMIT), L"7");
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_ALLOCATION), L"2");
    // Saving is disabled until a setting differs, which is why the rate is typed before the button
    // is clicked.
    EXPECT_FALSE(dialog.IsEnabled(IDC_CAPTURE_SAVE_SETTINGS));
    dialog.Type(IDC_CAPTURE_RATE, L"15");
    dialog.Click(IDC_CAPTURE_SAVE_SETTINGS);
    // 15 was saved and 20 is only typed. Cancel drops the 20, and the next opening shows 15, not
    // the initial 10.
    dialog.Type(IDC_CAPTURE_RATE, L"20");
    dialog.Click(IDCANCEL);
  });
  Capture([](const DialogDriver& dialog) { EXPECT_EQ(dialog.Text(IDC_CAPTURE_RATE), L"15"); });
}

TEST_F(CaptureDialogTest, AVideoThatTheHostDestroysMeanwhileGetsNoFile) {
  // The file only has to exist so that OK can be clicked; its content is no real clip.
  std::ofstream{"c:\\capture.avi"} << "RIFF";
  Capture([&](const DialogDriver& dialog) {
    // The dialog is still open for this object, so OK must notice that the video is gone and
    // record no undo step.
    K_AnnDestroy(video, 0);
    dialog.Click(IDOK);
  });
  EXPECT_FALSE(Exists(video));
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(CaptureDialogTest, RecordsAClipThatTheVideoThenPlays) {
  const SyntheticDevice camera{SyntheticDevice::Kind::Camera};
  if (!camera.IsListed()) GTEST_SKIP() << "this user may not register a device";
  const std::wstring file = L"c:\\capture.avi";
  DeleteFileW(file.c_str());
  Capture([&](const DialogDriver& dialog) {
    // The two entries are "None" and the synthetic camera. A failed ASSERT here leaves only the
    // lambda; the checks after Capture still run.
    ASSERT_EQ(ContentsOf(dialog, IDC_CAPTURE_VIDEO_DEVICE).Count, 2);
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_VIDEO_DEVICE), camera.Name());
    EXPECT_FALSE(dialog.IsEnabled(IDC_CAPTURE_AUDIO)) << "no microphone is chosen";

    // Switches the recording of video off. Without a microphone nothing is left to record, so
    // Start must neither begin nor create the file. The same click further down switches it on
    // again.
    dialog.Click(IDC_CAPTURE_VIDEO);
    dialog.Click(IDC_CAPTURE_START);
    EXPECT_FALSE(dialog.IsEnabled(IDC_CAPTURE_END)) << "nothing was to be recorded";
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);

    dialog.Click(IDC_CAPTURE_VIDEO);
    dialog.Click(IDC_CAPTURE_TIME_LIMIT_USED);
    // A limit of 1 second at 5 frames a second gives 1 × 5 = 5 frames. The dialog's read-out, the
    // frames in the file and the player's last frame are all held to that number.
    dialog.Type(IDC_CAPTURE_TIME_LIMIT, L"1");
    dialog.Type(IDC_CAPTURE_RATE, L"5");
    dialog.Click(IDC_CAPTURE_START);
    EXPECT_FALSE(dialog.IsEnabled(IDCANCEL));
    // Start is disabled during the recording, so its return marks the end. The wait has to pump
    // messages, as the dialog needs them to go on.
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsEnabled(IDC_CAPTURE_START); })) << "the time limit passed";
    EXPECT_EQ(dialog.Text(IDC_CAPTURE_CAPTURED), L"5");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(TextOf(video), file);
  EXPECT_EQ(ReadClip(file).Frames.size(), 5u);

  // Placed after the checks of the file, so the recording itself is tested even where clips can't
  // be played.
  SKIP_UNLESS_CLIPS_PLAY();
  WithModalDialog([&] { EXPECT_EQ(K_AnnSetActiveState(video, ANN_ACTIVE), ANN_FAILURE); },
                  [](HWND player) { EXPECT_EQ(DialogDriver{player}.Text(IDC_PLAYER_END_FRAME), L"5"); });
}

// At a small, a readable and a large dialog font, and at one so large that the camera's preview, which opens
// beside the dialog, finds no room there, the dialog and the preview lie on the screen. Each is saved as a
// picture to look at.
TEST_F(CaptureDialogTest, ItAndItsPreviewLieInsideTheWorkArea) {
  const SyntheticDevice camera{SyntheticDevice::Kind::Camera};
  if (!camera.IsListed()) GTEST_SKIP() << "this user may not register a device";
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const auto expectInside = [&](HWND window, const char* what) {
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame)) << what;
    EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                frame.bottom <= work.bottom)
        << what << " lies at " << frame.left << ", " << frame.top << " to " << frame.right << ", "
        << frame.bottom;
  };
  for (const int size : {8, 12, 16, 22}) {
    // Set before the dialog opens, so each of the four rounds builds its dialog at its own size.
    K_AnnSetAutoDialogFontSize(automation, size);
    Capture([&](const DialogDriver& dialog) {
      SaveWindowPicture(dialog.get(), L"capture_" + std::to_wstring(size) + L".png");
      expectInside(dialog.get(), "the dialog");
      // Finds the preview by its window class. If it isn't there or is hidden, only the dialog is
      // checked.
      if (const HWND preview = FindWindowW(L"ZKANN13MM", nullptr); preview && IsWindowVisible(preview)) {
        expectInside(preview, "the preview");
      }
    });
  }
}

}  // namespace
}  // namespace zkann::test
