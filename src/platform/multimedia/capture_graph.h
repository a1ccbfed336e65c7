// One arrangement of capture devices, previews and compressors, from its building to its stop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/multimedia/filter_choice.h"
#include "platform/multimedia/recorder.h"

namespace zkann {

// Called on a device's thread.
using SampleSink = std::function<void(const Sample&)>;

struct CaptureBranch {
  const FilterChoice& Device;
  const FilterChoice& Compressor;  // Used only when there is a sink.
  SampleSink Sink;
};

class CaptureGraph : Pinned {
 public:
  CaptureGraph();
  ~CaptureGraph();

  // Each answers the format in which the sink will get its samples, or null when the filters don't connect.
  MediaType AddVideo(const CaptureBranch& branch, HWND previewWindow);
  MediaType AddAudio(const CaptureBranch& branch, bool audible);

  bool Run() const { return graph_ && graph_.Run(); }
  FilterGraph::Ending TakeEvents() const { return graph_.TakeEvents(); }

 private:
  class Tap;

  Tap* AddDevice(const FilterChoice& device, const AM_MEDIA_TYPE& wanted);
  Tap* AddTap(IPin& output, const AM_MEDIA_TYPE& wanted);
  MediaType EndBranch(Tap& raw, const CaptureBranch& branch, bool audible);

  // Before the graph, whose threads call them until it has stopped.
  std::vector<std::unique_ptr<Tap>> taps_;
  FilterGraph graph_;
};

}  // namespace zkann
