// Turns the samples of live devices into an AVI file that keeps time.
#include "platform/multimedia/recorder.h"

#include <algorithm>

#include "platform/multimedia/direct_show.h"

namespace zkann {
namespace {

constexpr size_t kVideoStream = 0;

std::vector<AviStream> StreamsOf(const RecordingPlan& plan) {
  std::vector<AviStream> streams;
  if (plan.Video) streams.push_back(*plan.Video);
  if (plan.Audio) streams.push_back(*plan.Audio);
  return streams;
}

// In frames or blocks.
int64_t LengthLimit(const std::optional<AviStream>& stream, int64_t timeLimit) {
  if (!stream) return 0;
  if (timeLimit == 0) return INT32_MAX;
  const double seconds = static_cast<double>(timeLimit) / kUnitsPerSecond;
  return std::llround(std::clamp<double>(seconds * stream->Rate / stream->Scale, 1, INT32_MAX));
}

}  // namespace

Recorder::Recorder(Descriptor file, const RecordingPlan& plan)
    : plan_{plan},
      frameLimit_{LengthLimit(plan.Video, plan.TimeLimit)},
      soundLimit_{plan.Audio ? uint64_t{plan.Audio->BlockSize} * LengthLimit(plan.Audio, plan.TimeLimit) : 0},
      writer_{std::move(file), StreamsOf(plan)} {}

void Recorder::AddFrame(const Sample& frame) noexcept {
  const std::lock_guard lock{mutex_};
  if (Failed(Guarded([&] { PlaceFrame(frame); }))) state_ = State::Failed;
  CheckLimit();
}

void Recorder::AddSound(const Sample& sound) noexcept {
  const std::lock_guard lock{mutex_};
  if (Failed(Guarded([&] { PlaceSound(sound.Data); }))) state_ = State::Failed;
  CheckLimit();
}

Recorder::State Recorder::CurrentState() const {
  const std::lock_guard lock{mutex_};
  return state_;
}

FrameCounts Recorder::Counts() const {
  const std::lock_guard lock{mutex_};
  return counts_;
}

bool Recorder::Finish() noexcept {
  return Guarded(false, [&] { return writer_.Finish() && state_ != State::Failed; });
}

// A file has no time stamps: each frame takes the slot nearest its time, and empty slots repeat the last.
void Recorder::PlaceFrame(const Sample& frame) {
  const int64_t frameTime = plan_.Video->Scale;
  const int64_t slot = frame.Time ? (*frame.Time + frameTime / 2) / frameTime : nextSlot_;
  const bool first = nextSlot_ == 0;
  if (!first) {
    if (slot < nextSlot_ && plan_.FramesStandAlone) return;
    const int64_t missedFrom = nextSlot_;
    RepeatFrameUntil(slot);
    counts_.Dropped += static_cast<int>(nextSlot_ - missedFrom);
  }
  if (nextSlot_ >= frameLimit_ || !Write(kVideoStream, frame.Data, frame.KeyFrame)) return;
  ++nextSlot_;
  ++counts_.Captured;
  // A camera takes a while to wake. Its first frame covers that time, which keeps the sound in step.
  if (first) RepeatFrameUntil(slot + 1);
}

void Recorder::RepeatFrameUntil(int64_t slot) {
  while (nextSlot_ < std::min(slot, frameLimit_) && Write(kVideoStream, {}, false)) ++nextSlot_;
}

void Recorder::PlaceSound(ByteView sound) {
  sound = sound.first(static_cast<size_t>(std::min<uint64_t>(sound.size(), soundLimit_ - soundSize_)));
  if (!sound.empty() && Write(plan_.Video ? kVideoStream + 1 : 0, sound, true)) soundSize_ += sound.size();
}

bool Recorder::Write(size_t stream, ByteView data, bool keyFrame) {
  if (state_ != State::Recording) return false;
  const AviWriter::Result result = writer_.Write(stream, data, keyFrame);
  if (result == AviWriter::Result::Full) state_ = State::Complete;
  if (result == AviWriter::Result::Failed) state_ = State::Failed;
  return result == AviWriter::Result::Written;
}

void Recorder::CheckLimit() {
  if (state_ == State::Recording && nextSlot_ >= frameLimit_ && soundSize_ >= soundLimit_) {
    state_ = State::Complete;
  }
}

}  // namespace zkann
