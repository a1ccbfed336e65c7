// Owners of DirectShow's graphs and media types, and ways to find pins.
#pragma once

#include <dshow.h>

#include <memory>
#include <vector>

#include "platform/kernel/bytes.h"
#include "platform/kernel/com.h"

namespace zkann {

// Of REFERENCE_TIME.
inline constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;

REFERENCE_TIME ToReferenceTime(double seconds);

struct MediaTypeDeleter {
  void operator()(AM_MEDIA_TYPE* type) const noexcept;
};
using MediaType = std::unique_ptr<AM_MEDIA_TYPE, MediaTypeDeleter>;

// Each answers null when the pin has no such type.
MediaType ConnectedType(IPin& pin);
MediaType PreferredType(IPin& pin);

ByteView FormatOf(const AM_MEDIA_TYPE& type);
// Null for a type that is null or has another format.
VIDEOINFOHEADER* VideoInfoOf(const MediaType& type);
WAVEFORMATEX* WaveFormatOf(const MediaType& type);

std::vector<ComPtr<IPin>> PinsOf(IBaseFilter& filter, PIN_DIRECTION direction);
// Empty when there is none.
ComPtr<IPin> FirstPin(IBaseFilter& filter, PIN_DIRECTION direction);

// Stops before it lets go of its filters. Needs a ComScope.
class FilterGraph : Pinned {
 public:
  enum class Ending { None, Complete, Error };

  FilterGraph();
  ~FilterGraph();

  explicit operator bool() const { return builder_ && control_ && events_; }
  const ComPtr<IGraphBuilder>& Builder() const { return builder_; }

  bool Add(const ComPtr<IBaseFilter>& filter) const;
  // Adds the filter and connects it, through whatever converters it takes.
  bool Append(IPin& output, const ComPtr<IBaseFilter>& filter) const;

  bool Run() const { return SUCCEEDED(control_->Run()); }
  bool Pause() const { return SUCCEEDED(control_->Pause()); }
  void Stop() const { control_->Stop(); }

  // Empties the event queue, and answers the worst that was in it.
  Ending TakeEvents() const;

 private:
  ComPtr<IGraphBuilder> builder_;
  ComPtr<IMediaControl> control_;
  ComPtr<IMediaEvent> events_;
};

}  // namespace zkann
