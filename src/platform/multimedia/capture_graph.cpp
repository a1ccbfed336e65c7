// One arrangement of capture devices, previews and compressors, from its building to its stop.
#include "platform/multimedia/capture_graph.h"

#include <qedit.h>

#include "platform/kernel/bitmap.h"

// In the import libraries, but in none of the headers.
extern "C" const CLSID CLSID_SampleGrabber;
extern "C" const CLSID CLSID_NullRenderer;

namespace zkann {
namespace {

// From the device's thread. A live picture needs no WM_PAINT: the next frame mends any damage.
void PaintFrame(HWND window, const BITMAPINFOHEADER& picture, ByteView pixels) {
  const auto size = BitmapByteCount({picture.biWidth, std::abs(picture.biHeight), picture.biBitCount});
  if (!size || pixels.size() < *size || !IsWindowVisible(window)) return;
  RECT client{};
  GetClientRect(window, &client);
  const WindowDC dc{window};
  const BITMAPINFO info{picture};
  SetStretchBltMode(dc.get(), COLORONCOLOR);
  StretchDIBits(dc.get(), 0, 0, client.right, client.bottom, 0, 0, picture.biWidth,
                std::abs(picture.biHeight), pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

// A filter that shows the samples passing through it to its listeners.
class CaptureGraph::Tap final : public ISampleGrabberCB, Pinned {
 public:
  explicit Tap(const AM_MEDIA_TYPE& wanted) {
    if (!grabber_) return;
    constexpr LONG kCallSampleCB = 0;
    grabber_->SetMediaType(&wanted);
    grabber_->SetCallback(this, kCallSampleCB);
  }
  ~Tap() {
    if (grabber_) grabber_->SetCallback(nullptr, 0);
  }

  const ComPtr<IBaseFilter>& Filter() const { return filter_; }
  ComPtr<IPin> Output() const { return FirstPin(*filter_.get(), PINDIR_OUTPUT); }
  MediaType Format() const { return ConnectedType(*FirstPin(*filter_.get(), PINDIR_INPUT).get()); }
  // Only before the graph runs.
  void Listen(SampleSink listener) { listeners_.push_back(std::move(listener)); }

  HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* source) override {
    BYTE* data = nullptr;
    if (FAILED(source->GetPointer(&data)) || source->GetActualDataLength() < 0) return S_OK;
    Sample sample{.Data = {data, static_cast<size_t>(source->GetActualDataLength())},
                  .KeyFrame = source->IsSyncPoint() == S_OK};
    REFERENCE_TIME start = 0;
    REFERENCE_TIME end = 0;
    if (SUCCEEDED(source->GetTime(&start, &end))) sample.Time = start;
    for (const SampleSink& listener : listeners_) listener(sample);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, LONG) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == __uuidof(ISampleGrabberCB) ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The tap outlives every reference to it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

 private:
  ComPtr<IBaseFilter> filter_ = ComPtr<IBaseFilter>::Create(CLSID_SampleGrabber);
  ComPtr<ISampleGrabber> grabber_ = filter_.As<ISampleGrabber>();
  std::vector<SampleSink> listeners_;
};

CaptureGraph::CaptureGraph() = default;
CaptureGraph::~CaptureGraph() = default;

MediaType CaptureGraph::AddVideo(const CaptureBranch& branch, HWND previewWindow) {
  Tap* raw = AddDevice(
      branch.Device,
      {.majortype = MEDIATYPE_Video, .subtype = MEDIASUBTYPE_RGB24, .formattype = FORMAT_VideoInfo});
  const MediaType format = raw ? raw->Format() : nullptr;
  const VIDEOINFOHEADER* video = VideoInfoOf(format);
  if (!video) return nullptr;
  if (previewWindow) {
    raw->Listen([previewWindow, picture = video->bmiHeader](const Sample& frame) {
      PaintFrame(previewWindow, picture, frame.Data);
    });
  }
  return EndBranch(*raw, branch, false);
}

MediaType CaptureGraph::AddAudio(const CaptureBranch& branch, bool audible) {
  Tap* raw = AddDevice(branch.Device, {.majortype = MEDIATYPE_Audio, .formattype = FORMAT_WaveFormatEx});
  return raw ? EndBranch(*raw, branch, audible) : nullptr;
}

CaptureGraph::Tap* CaptureGraph::AddDevice(const FilterChoice& device, const AM_MEDIA_TYPE& wanted) {
  if (!graph_ || !graph_.Add(device.Filter())) return nullptr;
  Tap* tap = AddTap(*device.Output().get(), wanted);
  if (!tap) graph_.Builder()->RemoveFilter(device.Filter().get());
  return tap;
}

CaptureGraph::Tap* CaptureGraph::AddTap(IPin& output, const AM_MEDIA_TYPE& wanted) {
  Tap& tap = *taps_.emplace_back(std::make_unique<Tap>(wanted));
  return graph_.Append(output, tap.Filter()) ? &tap : nullptr;
}

MediaType CaptureGraph::EndBranch(Tap& raw, const CaptureBranch& branch, bool audible) {
  Tap* last = &raw;
  if (branch.Sink && branch.Compressor.Filter()) {
    if (!graph_.Append(*raw.Output().get(), branch.Compressor.Filter())) return nullptr;
    last = AddTap(*branch.Compressor.Output().get(), AM_MEDIA_TYPE{});
    if (!last) return nullptr;
  }
  if (branch.Sink) last->Listen(branch.Sink);
  const auto endIn = [&](REFCLSID renderer) {
    return graph_.Append(*last->Output().get(), ComPtr<IBaseFilter>::Create(renderer));
  };
  // A machine without loudspeakers can still record.
  return (audible && endIn(CLSID_DSoundRender)) || endIn(CLSID_NullRenderer) ? last->Format() : nullptr;
}

}  // namespace zkann
