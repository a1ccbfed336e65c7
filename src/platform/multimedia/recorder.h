// Turns the samples of live devices into an AVI file that keeps time.
#pragma once

#include <mutex>
#include <optional>

#include "platform/multimedia/avi_writer.h"
#include "platform/multimedia/capture.h"

namespace zkann {

// Times are in DirectShow's units of 100 ns.
struct Sample {
  ByteView Data;
  std::optional<int64_t> Time;
  bool KeyFrame = true;
};

struct RecordingPlan {
  std::optional<AviStream> Video;  // Its Scale is the time of one frame.
  std::optional<AviStream> Audio;
  bool FramesStandAlone = true;  // So that those which come too fast may be left out.
  int64_t TimeLimit = 0;         // 0 for none.
};

// Samples arrive on the devices' threads while the user-interface thread watches.
class Recorder : Pinned {
 public:
  enum class State { Recording, Complete, Failed };

  Recorder(Descriptor file, const RecordingPlan& plan);

  void AddFrame(const Sample& frame) noexcept;
  void AddSound(const Sample& sound) noexcept;

  State CurrentState() const;
  FrameCounts Counts() const;
  // For when no more samples can come. False when anything could not be written.
  [[nodiscard]] bool Finish() noexcept;

 private:
  void PlaceFrame(const Sample& frame);
  void PlaceSound(ByteView sound);
  bool Write(size_t stream, ByteView data, bool keyFrame);
  void RepeatFrameUntil(int64_t slot);
  void CheckLimit();

  const RecordingPlan plan_;
  const int64_t frameLimit_;
  const uint64_t soundLimit_;
  mutable std::mutex mutex_;
  AviWriter writer_;
  State state_ = State::Recording;
  FrameCounts counts_;
  int64_t nextSlot_ = 0;
  uint64_t soundSize_ = 0;
};

}  // namespace zkann
