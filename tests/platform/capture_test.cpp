// Recording from devices of the test's own, and playing what was recorded.
#include "platform/multimedia/capture.h"

#include "platform/multimedia/player.h"
#include "support/clips.h"
#include "support/leak_check.h"
#include "support/synthetic_device.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

// Gives each test a synthetic camera and microphone, a window that serves both as preview and as
// listener, and a Capture attached to it with the camera chosen. The microphone is left for a test
// to choose.
class CaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!camera_.IsListed()) GTEST_SKIP() << "this user may not register a device";
    std::filesystem::remove(file_);
    capture_->Attach(window_);
    Choose(CaptureList::VideoDevices, camera_);
  }
  // The capture has to go before the window it draws into. Members are destroyed only after this
  // body, so it is released by hand.
  ~CaptureTest() override {
    capture_.reset();
    DestroyWindow(window_);
  }

  // Select takes a position in the list, so the device is looked up by name among whatever else
  // the machine has.
  void Choose(CaptureList list, const SyntheticDevice& device) {
    const auto names = capture_->Names(list);
    const int index = std::ranges::find(names, device.Name()) - names.begin();
    capture_->Select(list, index);
    ASSERT_EQ(capture_->Selection(list), index);
  }

  // Answers how the recording ended.
  WPARAM Record(CaptureJob job) {
    job.File = file_;
    heard_.clear();
    EXPECT_TRUE(capture_->Start(job));
    EXPECT_TRUE(PumpUntil(
        [&] { return Heard(ANN_CAPTURE_NOTIFY_COMPLETE) || Heard(ANN_CAPTURE_NOTIFY_ERROR_ABORT); }));
    return heard_.empty() ? ANN_CAPTURE_NOTIFY_STARTED : heard_.back();
  }

  bool Heard(WPARAM what) const { return std::ranges::count(heard_, what) > 0; }
  // Reads the middle of the 100 x 100 window.
  COLORREF Shown() const { return GetPixel(WindowDC{window_}.get(), 50, 50); }

  static LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM what, LPARAM detail) {
    auto* test = reinterpret_cast<CaptureTest*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == ANN_MSG_CAPTURE_NOTIFY) test->heard_.push_back(what);
    return DefWindowProcW(window, message, what, detail);
  }

  HWND MakeWindow() {
    const HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 20, 20, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    // Listen finds the test through this pointer, so it is stored before the window procedure is
    // replaced.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Listen));
    return window;
  }

  SyntheticDevice camera_{SyntheticDevice::Kind::Camera};
  SyntheticDevice microphone_{SyntheticDevice::Kind::Microphone};
  std::wstring file_ = std::filesystem::absolute(L"capture.avi");
  std::vector<WPARAM> heard_;
  // Member order matters: Listen can run from here on and appends to heard_, which must already be
  // constructed.
  HWND window_ = MakeWindow();
  std::unique_ptr<Capture> capture_ = Capture::Create();
};

TEST_F(CaptureTest, PreviewsUntilItIsDetached) {
  ASSERT_TRUE(PumpUntil([&] { return GetBValue(Shown()) == GetBValue(FrameColor(0)); }));
  const COLORREF earlier = Shown();
  EXPECT_TRUE(PumpUntil([&] { return Shown() != earlier; }));
  capture_->Detach();
  // Detaching has to release the camera completely, not just stop the picture.
  EXPECT_EQ(camera_.OpenFilters, 0);
}

TEST_F(CaptureTest, RecordsPictureAndSoundAtTheChosenSizeAndRateUntilTheTimeLimit) {
  Choose(CaptureList::AudioDevices, microphone_);
  capture_->SetPreview({.Audio = false});
  capture_->SelectSize(1);
  // Reserves 1 MiB ahead of the recording. The size checked at the end is below 400,000 bytes, so
  // the unused remainder must not stay.
  ASSERT_TRUE(AllocateCaptureFile(file_, 1 << 20));
  ASSERT_EQ(Record({.FrameRate = 5, .TimeLimit = 1}), ANN_CAPTURE_NOTIFY_COMPLETE);
  EXPECT_EQ(heard_.front(), ANN_CAPTURE_NOTIFY_STARTED);
  EXPECT_EQ(capture_->Counts(), (FrameCounts{.Captured = 5}));

  const ClipContents clip = ReadClip(file_);
  EXPECT_EQ(clip.Size.cx, 160);
  EXPECT_EQ(clip.FrameRate, 5);
  // The camera gives 20 frames a second, as the quarter-second clip in the next test shows with
  // its five. At 5 a second every fourth is wanted: 2, 6, 10 and 14 are the first to lie at least
  // halfway to the next place, at 0.2, 0.4, 0.6 and 0.8 seconds.
  EXPECT_THAT(clip.Frames,
              ElementsAre(FrameColor(0), FrameColor(2), FrameColor(6), FrameColor(10), FrameColor(14)));
  EXPECT_EQ(clip.SoundBytes, SyntheticDevice::kSoundBytesPerSecond);
  EXPECT_LT(CaptureFileSize(file_), 400'000u);
}

TEST_F(CaptureTest, ALostFrameIsCountedAndKeepsItsPlaceInAClipThatPlays) {
  camera_.LostFrame = 2;
  // A quarter of a second covers frames 0 to 4. Frame 2 is lost, so four are captured and one is
  // dropped, but the clip still has five places and frames 3 and 4 keep their times.
  EXPECT_EQ(Record({.Audio = false, .TimeLimit = 0.25}), ANN_CAPTURE_NOTIFY_COMPLETE);
  EXPECT_EQ(capture_->Counts(), (FrameCounts{.Captured = 4, .Dropped = 1}));
  EXPECT_THAT(ReadClip(file_).Frames,
              ElementsAre(FrameColor(0), FrameColor(1), CLR_INVALID, FrameColor(3), FrameColor(4)));

  // Ends the preview, since the player draws into the same window and its pixel is read below.
  capture_->Detach();
  SKIP_UNLESS_CLIPS_PLAY();
  LetWindowsKeepGdiObjects();
  const auto player = Player::Open(file_, window_, window_);
  ASSERT_TRUE(player);
  // Five, not four: the lost frame counts towards the length.
  EXPECT_EQ(player->End().Frame, 5);
  player->ShowVideo(player->VideoSize().value());
  player->Seek(Player::kEndPosition);
  EXPECT_TRUE(PumpUntil([&] { return Shown() == FrameColor(4); }));
}

TEST_F(CaptureTest, ADeviceThatFailsLeavesTheFramesBeforeIt) {
  // Frames 0, 1 and 2 arrive before the failure, and the aborted file must still open as a clip of
  // three.
  camera_.FailAtFrame = 3;
  EXPECT_EQ(Record({.Audio = false}), ANN_CAPTURE_NOTIFY_ERROR_ABORT);
  EXPECT_EQ(ReadClip(file_).Frames.size(), 3u);
}

TEST_F(CaptureTest, AStartThatFailsLeavesTheFileAlone) {
  // An existing clip stands where the recording would go. Both starts are refused, one for lack of
  // a microphone and one because neither picture nor sound is asked for, and all three frames must
  // survive, so a start has to be checked before the file is touched.
  WriteClip(file_.c_str(), 3, {16, 16});
  EXPECT_FALSE(capture_->Start({.File = file_, .Audio = true})) << "no microphone is chosen";
  EXPECT_FALSE(capture_->Start({.File = file_, .Video = false, .Audio = false}));
  EXPECT_EQ(ReadClip(file_).Frames.size(), 3u);
}

#ifdef ZKANN_CHECKED
TEST_F(CaptureTest, AFullDiskAbortsTheRecording) {
  // Makes a write fail during the recording. The two frames written before it must remain
  // readable.
  Tracking().WriteCountdown = 3;
  EXPECT_EQ(Record({.Audio = false}), ANN_CAPTURE_NOTIFY_ERROR_ABORT);
  EXPECT_EQ(ReadClip(file_).Frames.size(), 2u);
}
#endif

}  // namespace
}  // namespace zkann::test
