// Plays a video or sound file inside a window, through DirectShow.
#include "platform/multimedia/player.h"

#include <algorithm>

#include "platform/multimedia/direct_show.h"
#include "platform/multimedia/ticker.h"

namespace zkann {
namespace {

constexpr UINT kTickMilliseconds = 40;
constexpr int kJumpsPerClip = 10;

// The graph is paused whenever the clip isn't running, since a stopped graph shows no frames.
class GraphPlayer final : public Player {
 public:
  explicit GraphPlayer(HWND listener) : listener_{listener} {}

  ~GraphPlayer() override {
    if (!window_) return;
    // Hidden first, or the picture would flash up on the desktop.
    graph_.Stop();
    window_->put_Visible(OAFALSE);
    window_->put_Owner(0);
  }

  bool Load(const std::wstring& file, HWND frame) {
    if (!graph_ || !seeking_) return false;
    // The renderers that the graph would choose need Direct3D, which a remote desktop may lack.
    const auto renderer = ComPtr<IBaseFilter>::Create(CLSID_VideoRenderer);
    if (!graph_.Add(renderer) || FAILED(graph_.Builder()->RenderFile(file.c_str(), nullptr))) return false;
    if (!AttachVideo(renderer, frame)) graph_.Builder()->RemoveFilter(renderer.get());
    if (FAILED(seeking_->GetDuration(&duration_)) || duration_ < 0) duration_ = 0;
    selectionEnd_ = duration_;
    return graph_.Pause();
  }

  std::optional<SIZE> VideoSize() const override { return window_ ? std::optional{size_} : std::nullopt; }

  void ShowVideo(SIZE size) override {
    if (!window_) return;
    RECT room{};
    GetClientRect(frame_, &room);
    window_->SetWindowPosition((room.right - size.cx) / 2, (room.bottom - size.cy) / 2, size.cx, size.cy);
    window_->put_Visible(OATRUE);
  }

  void SetLevels(const PlayerLevels& levels) override {
    if (const auto audio = graph_.Builder().As<IBasicAudio>(IID_IBasicAudio)) {
      audio->put_Volume(levels.Volume);
      audio->put_Balance(levels.Balance);
    }
    double rate = 0;
    if (FAILED(seeking_->GetRate(&rate)) || rate != levels.Rate) seeking_->SetRate(levels.Rate);
  }

  PlayerState State() const override { return state_; }

  void Run() override {
    if (state_ == ANN_PLAYER_RUNNING) return;
    if (duration_ > 0 && (time_ < selectionStart_ || time_ >= selectionEnd_)) MoveTo(selectionStart_);
    graph_.TakeEvents();
    if (graph_.Run()) Enter(ANN_PLAYER_RUNNING);
  }

  void Pause() override {
    if (state_ != ANN_PLAYER_RUNNING) return;
    graph_.Pause();
    ReadTime();
    Enter(ANN_PLAYER_PAUSED);
  }

  // A graph that has played to its end goes on reporting the end as its position until it is stopped:
  // merely paused, it would show the end as soon as it ran again, from wherever it was sought to.
  void Stop() override {
    graph_.Stop();
    Enter(ANN_PLAYER_STOPPED);
    MoveTo(selectionStart_);
    graph_.Pause();
  }

  ClipTime Current() const override { return TimeAt(time_); }

  ClipTime End() const override {
    // A frame's time is rounded, so the clip may be a trifle shorter than its frames together.
    return {TimeAt(duration_).Seconds, TimeAt(duration_ + frameTime_ / 2).Frame};
  }

  PlayerMoves PossibleMoves() const override {
    const int64_t frame = Current().Frame;
    return {.Rewind = time_ > 0,
            .Forward = time_<duration_, .PreviousFrame = frame> 0,
            .NextFrame = frame + 1 < End().Frame};
  }

  void Seek(int position) override {
    MoveTo(duration_ * std::clamp(position, 0, kEndPosition) / kEndPosition);
  }
  void Rewind() override { MoveTo(time_ - duration_ / kJumpsPerClip); }
  void FastForward() override { MoveTo(time_ + duration_ / kJumpsPerClip); }
  void PreviousFrame() override { MoveToFrame(Current().Frame - 1); }
  void NextFrame() override { MoveToFrame(Current().Frame + 1); }

  void MarkSelectionStart() override { Select(time_, time_ < selectionEnd_ ? selectionEnd_ : duration_); }
  void MarkSelectionEnd() override { Select(time_ > selectionStart_ ? selectionStart_ : 0, time_); }

 private:
  bool AttachVideo(const ComPtr<IBaseFilter>& renderer, HWND frame) {
    const auto video = renderer.As<IBasicVideo>(IID_IBasicVideo);
    if (!video || FAILED(video->GetVideoSize(&size_.cx, &size_.cy))) return false;
    REFTIME seconds = 0;
    if (SUCCEEDED(video->get_AvgTimePerFrame(&seconds))) frameTime_ = ToReferenceTime(seconds);
    window_ = renderer.As<IVideoWindow>(IID_IVideoWindow);
    if (!window_) return false;
    frame_ = frame;
    window_->put_AutoShow(OAFALSE);
    window_->put_Owner(reinterpret_cast<OAHWND>(frame));
    window_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
    return true;
  }

  ClipTime TimeAt(REFERENCE_TIME time) const {
    return {static_cast<double>(time) / kUnitsPerSecond, frameTime_ > 0 ? time / frameTime_ : 0};
  }

  int PositionAt(REFERENCE_TIME time) const {
    return duration_ > 0 ? static_cast<int>((time * kEndPosition + duration_ / 2) / duration_) : 0;
  }

  void MoveTo(REFERENCE_TIME time) {
    time_ = std::clamp<REFERENCE_TIME>(time, 0, duration_);
    // Aims at the inside of a frame: its edge may round to the frame before, and the clip's end has none.
    const int64_t frame = std::min(Current().Frame, End().Frame - 1);
    REFERENCE_TIME target = frame >= 0 ? frame * frameTime_ + (frame > 0 ? frameTime_ / 8 : 0) : time_;
    seeking_->SetPositions(&target, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    Post(ANN_PLAYER_NOTIFY_POSITION, PositionAt(time_));
  }

  void MoveToFrame(int64_t frame) {
    if (frame >= 0 && frame < End().Frame) MoveTo(frame * frameTime_);
  }

  void ReadTime() {
    REFERENCE_TIME time = 0;
    if (FAILED(seeking_->GetCurrentPosition(&time))) return;
    time_ = std::clamp<REFERENCE_TIME>(time, 0, duration_);
    Post(ANN_PLAYER_NOTIFY_POSITION, PositionAt(time_));
  }

  void Select(REFERENCE_TIME start, REFERENCE_TIME end) {
    selectionStart_ = start;
    selectionEnd_ = end;
    Post(ANN_PLAYER_NOTIFY_SELECTION, MAKELPARAM(PositionAt(start), PositionAt(end)));
  }

  void Enter(PlayerState state) {
    state_ = state;
    Post(ANN_PLAYER_NOTIFY_STATE, state);
  }

  void Post(PlayerNotification what, LPARAM value) const {
    PostMessageW(listener_, ANN_MSG_PLAYER_NOTIFY, what, value);
  }

  void OnTick() {
    if (state_ != ANN_PLAYER_RUNNING) return;
    ReadTime();
    const bool selectionOver = selectionEnd_ < duration_ && time_ >= selectionEnd_;
    if (selectionOver || graph_.TakeEvents() != FilterGraph::Ending::None) Stop();
  }

  ComScope com_;
  FilterGraph graph_;
  ComPtr<IMediaSeeking> seeking_ = graph_.Builder().As<IMediaSeeking>();
  ComPtr<IVideoWindow> window_;
  HWND listener_;
  HWND frame_ = nullptr;
  SIZE size_{};
  PlayerState state_ = ANN_PLAYER_STOPPED;
  REFERENCE_TIME duration_ = 0;
  REFERENCE_TIME frameTime_ = 0;  // 0 for a clip without frames.
  REFERENCE_TIME time_ = 0;
  REFERENCE_TIME selectionStart_ = 0;
  REFERENCE_TIME selectionEnd_ = 0;
  Ticker ticker_{kTickMilliseconds, [this] { OnTick(); }};
};

}  // namespace

std::unique_ptr<Player> Player::Open(const std::wstring& file, HWND frame, HWND listener) {
  auto player = std::make_unique<GraphPlayer>(listener);
  return player->Load(file, frame) ? std::move(player) : nullptr;
}

}  // namespace zkann
