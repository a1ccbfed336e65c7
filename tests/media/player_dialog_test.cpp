// Activating a video object plays its clip in a modal dialog.
#include <commctrl.h>

#include "media_dialog_ids.h"
#include "support/clips.h"
#include "support/leak_check.h"
#include "support/modal.h"
#include "support/objects.h"
#include "support/screenshot.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

constexpr int kPlayButton = 26341;
constexpr int kGoToSelectionStart = 26345;
constexpr int kMiddlePosition = 5000;  // The position bar runs to 10000.

Notification On(AnnHandle object) { return {ANN_NOTIFY_ACTIVATED, object}; }
Notification Off(AnnHandle object) { return {ANN_NOTIFY_DEACTIVATED, object}; }

class PlayerTest : public PageTest {
 protected:
  void SetUp() override {
    // Making a throwaway object shows whether videos are available at all. It is destroyed without
    // a notification, so it leaves nothing in the host's list.
    AnnHandle probe = nullptr;
    if (K_AnnCreate(ANNOBJECT_VIDEO, &probe) != ANN_SUCCESS) GTEST_SKIP() << "this system has no DirectShow";
    K_AnnDestroy(probe, ANN_FLAG_NO_NOTIFY);
    // DirectShow and its video renderer keep GDI objects of their own once used.
    LetWindowsKeepGdiObjects();
  }

  AnnHandle AddVideo(const std::wstring& file) {
    const AnnHandle video = AddBox(page, ANNOBJECT_VIDEO);
    K_AnnSetText(video, file.c_str(), 0);
    // Clears what the preparation notified; the tests compare complete lists that begin with the
    // activation.
    host.Forget();
    return video;
  }

  // Runs the script in the player, and answers what the activation answered.
  int Play(AnnHandle video, const std::function<void(const DialogDriver&)>& script) {
    int result = 1;
    // The activation does not return while the modal dialog is open, so the script runs inside it
    // and result is set only after the dialog has closed.
    WithModalDialog([&] { result = K_AnnSetActiveState(video, ANN_ACTIVE); },
                    [&](HWND dialog) { script(DialogDriver{dialog}); });
    return result;
  }

  static HWND Picture(const DialogDriver& player) {
    // The picture is a child window inside the frame control. Without such a child this is null.
    return GetWindow(player.Item(IDC_PLAYER_VIDEO), GW_CHILD);
  }

  // Of the middle of the picture, as the screen shows it.
  static COLORREF Shown(const DialogDriver& player) {
    RECT picture{};
    GetWindowRect(Picture(player), &picture);
    // Reads the screen and not the window's own drawing, so another window lying over the picture
    // would falsify the colour.
    const HDC screen = GetDC(nullptr);
    const COLORREF color =
        GetPixel(screen, (picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return color;
  }

  // The button that goes to the start of the selection is disabled while the clip plays, and its
  // state stands in here for that of the player.
  static bool IsRunning(const DialogDriver& player) { return !player.IsEnabled(kGoToSelectionStart); }
};

// The fixture skips where videos cannot be made; where clips play, making one must not fail.
TEST(VideoObjectTest, IsMadeWhereClipsPlay) {
  LetWindowsKeepGdiObjects();
  SKIP_UNLESS_CLIPS_PLAY();
  AnnHandle video = nullptr;
  ASSERT_EQ(K_AnnCreate(ANNOBJECT_VIDEO, &video), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetType, video), uint32_t{ANNOBJECT_VIDEO});
  K_AnnDestroy(video, ANN_FLAG_NO_NOTIFY);
}

TEST_F(PlayerTest, RefusesAVideoWithoutAPlayableFile) {
  const AnnHandle nameless = AddVideo(L"");
  // A video without a file name is refused before anything is notified, with the same error as an
  // audio object. A name that leads to no file gets further: On and Off are both sent and the
  // error is a different one.
  EXPECT_EQ(K_AnnSetActiveState(nameless, ANN_ACTIVE), ANN_ERR_AUDIO);
  EXPECT_EQ(K_AnnSetActiveState(nameless, 2), ANN_ERR_INVALID_PARAMETER);
  EXPECT_TRUE(host.Notifications.empty());

  const AnnHandle missing = AddVideo(L"missing.avi");
  EXPECT_EQ(K_AnnSetActiveState(missing, ANN_ACTIVE), ANN_ERR_MEDIA_FILE);
  EXPECT_THAT(host.Notifications, ElementsAre(On(missing), Off(missing)));
  EXPECT_EQ(Get(K_AnnGetActiveState, missing), ANN_INACTIVE);
}

TEST_F(PlayerTest, PlaysPausesAndSeeksToTheFrameAtThePosition) {
  SKIP_UNLESS_CLIPS_PLAY();
  const AnnHandle video = AddVideo(WriteClip(L"clip.avi", 20, {64, 48}));
  const int result = Play(video, [&](const DialogDriver& player) {
    // 20 frames in 2 seconds make 10 frames a second, on which the positions and times below rest.
    EXPECT_EQ(player.Text(IDC_PLAYER_END_TIME), L"00:02");
    EXPECT_EQ(player.Text(IDC_PLAYER_END_FRAME), L"20");
    // Waits first for the clip to run and then for a frame after the first, so that the next click
    // is sure to pause and not to start.
    ASSERT_TRUE(PumpUntil([&] { return IsRunning(player); }));
    EXPECT_TRUE(PumpUntil([&] { return player.Text(IDC_PLAYER_CURRENT_FRAME) != L"0"; }));

    player.Click(kPlayButton);
    ASSERT_TRUE(PumpUntil([&] { return !IsRunning(player); })) << "Pause did not pause";
    player.Send(IDC_PLAYER_POSITION, TBM_SETPOS, TRUE, 5000);
    // TBM_SETPOS moves the bar without telling its parent, so the scroll message is sent by hand,
    // as a user's drag would cause it. 5000 of 10000 is half of 20 frames: frame 10, at one
    // second.
    SendMessageW(player.get(), WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(player.Item(IDC_PLAYER_POSITION)));
    EXPECT_TRUE(PumpUntil([&] { return Shown(player) == FrameColor(10); }));
    EXPECT_EQ(player.Text(IDC_PLAYER_CURRENT_FRAME), L"10");
    EXPECT_EQ(player.Text(IDC_PLAYER_CURRENT_TIME), L"00:01");

    // The same button pauses and plays, depending on the state it finds.
    player.Click(kPlayButton);
    EXPECT_TRUE(PumpUntil([&] { return IsRunning(player); })) << "Play did not run again";
    SendMessageW(player.get(), WM_COMMAND, IDCANCEL, 0);
  });
  // The activation answers ANN_FAILURE even after the clip has played and the user has closed the
  // dialog. On and Off were still notified.
  EXPECT_EQ(result, ANN_FAILURE);
  EXPECT_THAT(host.Notifications, ElementsAre(On(video), Off(video)));
  EXPECT_EQ(Get(K_AnnGetActiveState, video), ANN_INACTIVE);
}

TEST_F(PlayerTest, TheHostMayDestroyTheVideoWhileItPlays) {
  SKIP_UNLESS_CLIPS_PLAY();
  const AnnHandle video = AddVideo(WriteClip(L"clip.avi", 20, {64, 48}));
  // The object vanishes while its own activation is still waiting for the dialog, so that call
  // must not touch the object on its way out.
  EXPECT_EQ(Play(video, [&](const DialogDriver&) { K_AnnDestroy(video, 0); }), ANN_FAILURE);
  EXPECT_FALSE(Exists(video));
  // Nothing more is said of a video that is gone.
  EXPECT_THAT(host.Notifications, ElementsAre(On(video), Notification{ANN_NOTIFY_REMOVED, video}));
}

// A picture larger than the screen shrinks, in proportion, to what the work area leaves, and the dialog with
// its buttons stays inside the work area.
TEST_F(PlayerTest, KeepsADialogForAClipLargerThanTheScreenOnTheScreen) {
  SKIP_UNLESS_CLIPS_PLAY();
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  constexpr int kBeyond = 300;
  // Larger than the work area in both directions: a work area of 1920 by 1040 gives a clip of 2220
  // by 1340.
  const SIZE size{work.right - work.left + kBeyond, work.bottom - work.top + kBeyond};
  const AnnHandle video = AddVideo(WriteClip(L"huge.avi", 2, size));
  Play(video, [&](const DialogDriver& player) {
    SaveWindowPicture(player.get(), L"player_huge.png");
    RECT dialog{}, picture{};
    GetWindowRect(player.get(), &dialog);
    GetWindowRect(Picture(player), &picture);
    EXPECT_GE(dialog.left, work.left);
    EXPECT_GE(dialog.top, work.top);
    EXPECT_LE(dialog.right, work.right);
    EXPECT_LE(dialog.bottom, work.bottom);
    for (const int id : {IDOK, IDC_PLAYER_BUTTONS, kPlayButton, IDC_PLAYER_POSITION}) {
      RECT control{};
      // A control that this player does not have yields no rectangle and is passed over.
      if (!GetWindowRect(player.Item(id), &control)) continue;
      EXPECT_LE(control.right, work.right) << id;
      EXPECT_LE(control.bottom, work.bottom) << id;
    }
    const double shown = static_cast<double>(picture.right - picture.left) / (picture.bottom - picture.top);
    // Both sides are rounded to whole pixels when the picture shrinks, so the proportion can be
    // slightly off.
    EXPECT_NEAR(shown, static_cast<double>(size.cx) / size.cy, 0.02);
  });
}

// A small picture is centred in the frame; a large one pushes the buttons right and the read-outs down.
TEST_F(PlayerTest, FitsTheDialogToThePicture) {
  SKIP_UNLESS_CLIPS_PLAY();
  for (const SIZE size : {SIZE{64, 48}, SIZE{400, 320}}) {
    // Both rounds write the same file name, so the first player has to have released its clip by
    // then.
    const AnnHandle video = AddVideo(WriteClip(L"sized.avi", 2, size));
    Play(video, [&](const DialogDriver& player) {
      RECT picture{}, frame{}, buttons{}, position{}, client{};
      GetWindowRect(Picture(player), &picture);
      GetWindowRect(player.Item(IDC_PLAYER_VIDEO), &frame);
      GetWindowRect(player.Item(IDC_PLAYER_BUTTONS), &buttons);
      GetWindowRect(player.Item(IDC_PLAYER_POSITION), &position);
      GetClientRect(player.get(), &client);
      // The client rectangle is in the dialog's own coordinates and the others are in screen
      // coordinates. Mapping it as two points makes them comparable.
      MapWindowPoints(player.get(), nullptr, reinterpret_cast<POINT*>(&client), 2);
      EXPECT_EQ(picture.right - picture.left, size.cx);
      EXPECT_EQ(picture.bottom - picture.top, size.cy);
      // With an odd number of spare pixels the two margins can't be equal, hence the tolerance of
      // 1.
      EXPECT_NEAR(picture.left - frame.left, frame.right - picture.right, 1);
      EXPECT_NEAR(picture.top - frame.top, frame.bottom - picture.bottom, 1);
      EXPECT_LT(frame.right, buttons.left);
      EXPECT_LT(frame.bottom, position.top);
      EXPECT_LE(position.bottom, client.bottom);
      EXPECT_LE(buttons.right, client.right);
    });
  }
}

// The clip plays once when the dialog opens; played from its middle after that, it must run on from there.
TEST_F(PlayerTest, PlaysFromTheMiddleAfterTheClipHasEnded) {
  SKIP_UNLESS_CLIPS_PLAY();
  const AnnHandle video = AddVideo(WriteClip(L"clip.avi", 20, {64, 48}));
  Play(video, [&](const DialogDriver& player) {
    // The clip must first be seen running. Otherwise the next wait could be satisfied before it
    // had begun, and the seek would not come after an end.
    ASSERT_TRUE(PumpUntil([&] { return IsRunning(player); }));
    ASSERT_TRUE(PumpUntil([&] { return !IsRunning(player); })) << "the clip did not end";
    player.Send(IDC_PLAYER_POSITION, TBM_SETPOS, TRUE, kMiddlePosition);
    SendMessageW(player.get(), WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(player.Item(IDC_PLAYER_POSITION)));
    ASSERT_EQ(player.Text(IDC_PLAYER_CURRENT_FRAME), L"10");

    player.Click(kPlayButton);
    const ULONGLONG started = GetTickCount64();
    std::vector<int> shown;
    EXPECT_TRUE(PumpUntil([&] {
      const int frame = std::stoi(player.Text(IDC_PLAYER_CURRENT_FRAME));
      // Each poll notes the frame if it differs from the last one noted, and only while the clip
      // runs. The list thus shows the order of the frames, such as 10, 11, 12, but may miss some
      // between two polls.
      if (IsRunning(player) && (shown.empty() || shown.back() != frame)) shown.push_back(frame);
      return !IsRunning(player);
    }));
    const ULONGLONG played = GetTickCount64() - started;
    // Guards the call of front() below, which needs at least one entry.
    ASSERT_FALSE(shown.empty());
    // Playing starts at frame 10; the first poll may come one frame later.
    EXPECT_LE(shown.front(), 11) << "jumped ahead at once";
    // Frames 12 to 18 count, seven in all. Three of them are enough, since polling may miss the
    // others.
    EXPECT_GE(std::ranges::count_if(shown, [](int frame) { return frame > 11 && frame < 19; }), 3)
        << "did not run through the second half";
    // Frames 10 to 20 at 10 a second last about 1000 ms. Half of that leaves room for inexact
    // timing and still catches a player that stops at once.
    EXPECT_GE(played, 500u) << "stopped early: the second half lasts a second";
    SendMessageW(player.get(), WM_COMMAND, IDCANCEL, 0);
  });
}

}  // namespace
}  // namespace zkann::test
