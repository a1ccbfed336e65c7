// Previews and records the system's cameras and microphones, through DirectShow.
#include "platform/multimedia/capture.h"

#include <algorithm>
#include <array>

#include "platform/multimedia/availability.h"
#include "platform/multimedia/capture_graph.h"
#include "platform/multimedia/filter_dialogs.h"
#include "platform/multimedia/ticker.h"

namespace zkann {
namespace {

constexpr UINT kTickMilliseconds = 50;
constexpr REFERENCE_TIME kUsualFrameTime = kUnitsPerSecond / 30;

// Keeps what the file holds, and with that its allocated space.
Descriptor OpenForWriting(const std::wstring& file) {
  return Descriptor{FileHandle{CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr)}};
}

std::optional<SIZE> SizeOf(const MediaType& format) {
  const VIDEOINFOHEADER* video = VideoInfoOf(format);
  if (!video) return std::nullopt;
  return SIZE{video->bmiHeader.biWidth, std::abs(video->bmiHeader.biHeight)};
}

bool HasSize(const MediaType& format, SIZE size) {
  const std::optional<SIZE> actual = SizeOf(format);
  return actual && actual->cx == size.cx && actual->cy == size.cy;
}

int FindSize(const std::vector<SIZE>& sizes, const MediaType& format) {
  const auto found = std::ranges::find_if(sizes, [&](SIZE size) { return HasSize(format, size); });
  return found == sizes.end() ? kNoSelection : static_cast<int>(found - sizes.begin());
}

std::optional<AviStream> VideoStream(const MediaType& format, REFERENCE_TIME leastFrameTime) {
  const VIDEOINFOHEADER* video = VideoInfoOf(format);
  if (!video) return std::nullopt;
  const REFERENCE_TIME frameTime = std::max(video->AvgTimePerFrame, leastFrameTime);
  const ByteView picture = FormatOf(*format).subspan(offsetof(VIDEOINFOHEADER, bmiHeader));
  return AviStream{
      .Video = true,
      .Format = {picture.begin(), picture.end()},
      .Scale = static_cast<uint32_t>(frameTime > 0 && frameTime <= INT32_MAX ? frameTime : kUsualFrameTime),
      .Rate = kUnitsPerSecond};
}

std::optional<AviStream> AudioStream(const MediaType& format) {
  const WAVEFORMATEX* wave = WaveFormatOf(format);
  if (!wave || wave->nBlockAlign == 0 || wave->nAvgBytesPerSec == 0) return std::nullopt;
  const ByteView bytes = FormatOf(*format);
  return AviStream{.Video = false,
                   .Format = {bytes.begin(), bytes.end()},
                   .Scale = wave->nBlockAlign,
                   .Rate = wave->nAvgBytesPerSec,
                   .BlockSize = wave->nBlockAlign};
}

// Every change takes the graph down. The next tick builds the preview anew, once for any number of changes.
class GraphCapture final : public Capture {
 public:
  ~GraphCapture() override { Detach(); }

  std::vector<std::wstring> Names(CaptureList list) override { return Choice(list).Names(); }
  int Selection(CaptureList list) const override { return Choice(list).Selection(); }

  void Select(CaptureList list, int index) override {
    if (index == Selection(list)) return;
    TakeDown();
    Choice(list).Select(index);
  }

  std::vector<SIZE> Sizes() const override {
    std::vector<SIZE> sizes;
    for (const MediaType& format : Camera().OfferedFormats()) {
      if (SizeOf(format) && FindSize(sizes, format) == kNoSelection) sizes.push_back(*SizeOf(format));
    }
    return sizes;
  }

  int SizeSelection() const override { return FindSize(Sizes(), Camera().Format()); }
  std::optional<SIZE> VideoSize() const override { return SizeOf(Camera().Format()); }

  void SelectSize(int index) override {
    const std::vector<SIZE> sizes = Sizes();
    if (index < 0 || index >= std::ssize(sizes) || index == SizeSelection()) return;
    TakeDown();
    for (const MediaType& format : Camera().OfferedFormats()) {
      if (HasSize(format, sizes[index]) && Camera().SetFormat(*format)) return;
    }
  }

  bool HasDialog(CaptureDialogKind kind) const override {
    return kind == CaptureDialogKind::AudioFormat ? Microphone().CanSetFormat()
                                                  : HasSettingsDialog(DialogSubject(kind));
  }

  void ShowDialog(CaptureDialogKind kind, HWND owner) override {
    // A pin's format can change only while it is not connected.
    if (!preview_.DuringDialogs || kind == CaptureDialogKind::VideoDevice) TakeDown();
    const Holding holding{*this};
    if (kind == CaptureDialogKind::AudioFormat) {
      ChooseAudioFormat(owner);
    } else {
      ShowSettingsDialog(DialogSubject(kind), owner);
    }
  }

  void Attach(HWND window) override {
    ticker_.emplace(kTickMilliseconds, [this] { OnTick(); });
    window_ = window;
    counts_ = {};
  }

  void Detach() noexcept override {
    ticker_.reset();
    TakeDown();
    window_ = nullptr;
    Choice(CaptureList::VideoDevices).Select(kNoSelection);
    Choice(CaptureList::AudioDevices).Select(kNoSelection);
  }

  void SetPreview(const CapturePreview& preview) override {
    if (std::exchange(preview_, preview) != preview && !recorder_) TakeDown();
  }

  bool Start(const CaptureJob& job) override {
    if (recorder_ || !(job.Video || job.Audio)) return false;
    TakeDown();
    const Holding holding{*this};
    auto graph = std::make_unique<CaptureGraph>();
    const std::optional<RecordingPlan> plan = BuildRecording(*graph, job);
    if (!plan) return false;
    const bool isNew = GetFileAttributesW(job.File.c_str()) == INVALID_FILE_ATTRIBUTES;
    Descriptor file = OpenForWriting(job.File);
    if (!file) return false;
    recorder_ = std::make_unique<Recorder>(std::move(file), *plan);
    if (!graph->Run()) {
      graph.reset();
      recorder_.reset();
      if (isNew) DeleteFileW(job.File.c_str());
      return false;
    }
    graph_ = std::move(graph);
    Post(ANN_CAPTURE_NOTIFY_STARTED);
    ReportCounts();
    return true;
  }

  void Stop() override { TakeDown(); }
  FrameCounts Counts() const override { return counts_; }

 private:
  // Keeps the ticks away while a dialog or a driver runs a message loop in the middle of a change.
  struct Holding : zkann::Pinned {
    explicit Holding(GraphCapture& capture) : Held{capture.held_} { Held = true; }
    ~Holding() { Held = false; }
    bool& Held;
  };

  FilterChoice& Choice(CaptureList list) { return choices_[static_cast<size_t>(list)]; }
  const FilterChoice& Choice(CaptureList list) const { return choices_[static_cast<size_t>(list)]; }
  const FilterChoice& Camera() const { return Choice(CaptureList::VideoDevices); }
  const FilterChoice& Microphone() const { return Choice(CaptureList::AudioDevices); }
  const FilterChoice& VideoCompressor() const { return Choice(CaptureList::VideoCompressors); }
  const FilterChoice& AudioCompressor() const { return Choice(CaptureList::AudioCompressors); }

  ComPtr<IUnknown> DialogSubject(CaptureDialogKind kind) const {
    switch (kind) {
      case CaptureDialogKind::VideoDevice: return Camera().Output().As<IUnknown>();
      case CaptureDialogKind::VideoProcessors: return Camera().Filter().As<IUnknown>();
      case CaptureDialogKind::AudioProcessors: return Microphone().Filter().As<IUnknown>();
      case CaptureDialogKind::VideoCompressor: return VideoCompressor().Filter().As<IUnknown>();
      case CaptureDialogKind::AudioCompressor: return AudioCompressor().Filter().As<IUnknown>();
      default: return {};
    }
  }

  void ChooseAudioFormat(HWND owner) {
    const MediaType current = Microphone().Format();
    const auto chosen = ChooseWaveFormat(owner, audioFormat_ ? &*audioFormat_ : WaveFormatOf(current));
    if (!chosen) return;
    audioFormat_ = chosen;
    TakeDown();
  }

  MediaType AddVideo(CaptureGraph& graph, SampleSink sink) const {
    const bool shown = preview_.Enabled && preview_.Video;
    if (!shown && !sink) return nullptr;
    return graph.AddVideo({Camera(), VideoCompressor(), std::move(sink)}, shown ? window_ : nullptr);
  }

  MediaType AddAudio(CaptureGraph& graph, SampleSink sink) {
    const bool audible = preview_.Enabled && preview_.Audio;
    if (!audible && !sink) return nullptr;
    if (audioFormat_) {
      AM_MEDIA_TYPE format{.majortype = MEDIATYPE_Audio,
                           .subtype = MEDIASUBTYPE_PCM,
                           .bFixedSizeSamples = TRUE,
                           .lSampleSize = audioFormat_->nBlockAlign,
                           .formattype = FORMAT_WaveFormatEx,
                           .cbFormat = sizeof(WAVEFORMATEX),
                           .pbFormat = reinterpret_cast<BYTE*>(&*audioFormat_)};
      Microphone().SetFormat(format);
    }
    return graph.AddAudio({Microphone(), AudioCompressor(), std::move(sink)}, audible);
  }

  void RequestFrameTime(REFERENCE_TIME frameTime) const {
    const MediaType format = Camera().Format();
    VIDEOINFOHEADER* video = VideoInfoOf(format);
    if (!video || frameTime == 0) return;
    video->AvgTimePerFrame = frameTime;
    Camera().SetFormat(*format);
  }

  std::optional<RecordingPlan> BuildRecording(CaptureGraph& graph, const CaptureJob& job) {
    RecordingPlan plan{.FramesStandAlone = !VideoCompressor().Filter(),
                       .TimeLimit = ToReferenceTime(job.TimeLimit)};
    if (job.Video) {
      const REFERENCE_TIME frameTime = job.FrameRate > 0 ? ToReferenceTime(1 / job.FrameRate) : 0;
      RequestFrameTime(frameTime);
      plan.Video = VideoStream(AddVideo(graph, [this](const Sample& frame) { recorder_->AddFrame(frame); }),
                               plan.FramesStandAlone ? frameTime : 0);
      if (!plan.Video) return std::nullopt;
    } else {
      AddVideo(graph, nullptr);
    }
    if (job.Audio) {
      plan.Audio = AudioStream(AddAudio(graph, [this](const Sample& sound) { recorder_->AddSound(sound); }));
      if (!plan.Audio) return std::nullopt;
    } else {
      AddAudio(graph, nullptr);
    }
    return plan;
  }

  // A graph that doesn't run stays, so that it is not tried again until something changes.
  void BuildPreview() {
    graph_ = std::make_unique<CaptureGraph>();
    const bool video = AddVideo(*graph_, nullptr) != nullptr;
    const bool audio = AddAudio(*graph_, nullptr) != nullptr;
    if (video || audio) graph_->Run();
  }

  void TakeDown(bool deviceFailed = false) noexcept {
    graph_.reset();
    if (!recorder_) return;
    const bool whole = recorder_->Finish() && !deviceFailed;
    ReportCounts();
    recorder_.reset();
    Post(whole ? ANN_CAPTURE_NOTIFY_COMPLETE : ANN_CAPTURE_NOTIFY_ERROR_ABORT);
  }

  void ReportCounts() {
    const FrameCounts counts = recorder_->Counts();
    if (std::exchange(counts_, counts) != counts) Post(ANN_CAPTURE_NOTIFY_FRAMES);
  }

  void OnTick() {
    if (held_) return;
    if (recorder_) {
      WatchRecording();
    } else if (!graph_ && preview_.Enabled && (Camera().Filter() || Microphone().Filter())) {
      BuildPreview();
    }
  }

  void WatchRecording() {
    ReportCounts();
    const FilterGraph::Ending ending = graph_->TakeEvents();
    if (ending != FilterGraph::Ending::None || recorder_->CurrentState() != Recorder::State::Recording) {
      TakeDown(ending == FilterGraph::Ending::Error);
    }
  }

  void Post(CaptureNotification what) const {
    if (window_) PostMessageW(window_, ANN_MSG_CAPTURE_NOTIFY, what, 0);
  }

  ComScope com_;
  std::array<FilterChoice, kCaptureListCount> choices_{
      FilterChoice{CLSID_VideoInputDeviceCategory}, FilterChoice{CLSID_AudioInputDeviceCategory},
      FilterChoice{CLSID_VideoCompressorCategory}, FilterChoice{CLSID_AudioCompressorCategory}};
  std::optional<WAVEFORMATEX> audioFormat_;
  CapturePreview preview_;
  HWND window_ = nullptr;
  bool held_ = false;
  FrameCounts counts_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<CaptureGraph> graph_;
  std::optional<Ticker> ticker_;
};

}  // namespace

std::unique_ptr<Capture> Capture::Create() {
  if (!IsMultimediaAvailable()) return nullptr;
  return std::make_unique<GraphCapture>();
}

uint64_t CaptureFileSize(const std::wstring& file) {
  const Descriptor opened = KernelFdOpen(file.c_str(), OpenMode::Read);
  return opened ? std::max<int64_t>(KernelFdSize(opened.get()), 0) : 0;
}

bool AllocateCaptureFile(const std::wstring& file, uint64_t size) {
  const Descriptor opened = OpenForWriting(file);
  const auto end = static_cast<int64_t>(size);
  if (!opened) return false;
  return KernelFdSize(opened.get()) >= end ||
         (KernelFdSeek(opened.get(), end) == end && KernelFdTruncate(opened.get()));
}

}  // namespace zkann
