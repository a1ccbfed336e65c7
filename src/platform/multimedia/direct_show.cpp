// Owners of DirectShow's graphs and media types, and ways to find pins.
#include "platform/multimedia/direct_show.h"

#include <algorithm>
#include <cmath>

namespace zkann {
namespace {

template <typename Format>
Format* FormatAs(const MediaType& type, REFGUID kind, size_t leastSize) {
  if (!type || type->formattype != kind || type->cbFormat < leastSize) return nullptr;
  return reinterpret_cast<Format*>(type->pbFormat);
}

FilterGraph::Ending EndingOf(long event, LONG_PTR detail) {
  constexpr LONG_PTR kDeviceRemoved = 0;
  if (event == EC_COMPLETE || event == EC_USERABORT) return FilterGraph::Ending::Complete;
  if (event == EC_ERRORABORT || event == EC_STREAM_ERROR_STOPPED) return FilterGraph::Ending::Error;
  if (event == EC_DEVICE_LOST && detail == kDeviceRemoved) return FilterGraph::Ending::Error;
  return FilterGraph::Ending::None;
}

}  // namespace

REFERENCE_TIME ToReferenceTime(double seconds) {
  constexpr double kLongest = 1e9;
  return seconds > 0 ? std::llround(std::min(seconds, kLongest) * kUnitsPerSecond) : 0;
}

void MediaTypeDeleter::operator()(AM_MEDIA_TYPE* type) const noexcept {
  if (type->pUnk) type->pUnk->Release();
  CoTaskMemFree(type->pbFormat);
  CoTaskMemFree(type);
}

MediaType ConnectedType(IPin& pin) {
  void* block = CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE));
  if (!block) throw std::bad_alloc{};
  MediaType type{new (block) AM_MEDIA_TYPE{}};
  if (FAILED(pin.ConnectionMediaType(type.get()))) return nullptr;
  return type;
}

MediaType PreferredType(IPin& pin) {
  ComPtr<IEnumMediaTypes> types;
  AM_MEDIA_TYPE* type = nullptr;
  if (FAILED(pin.EnumMediaTypes(types.put())) || types->Next(1, &type, nullptr) != S_OK) return nullptr;
  return MediaType{type};
}

ByteView FormatOf(const AM_MEDIA_TYPE& type) { return {type.pbFormat, type.cbFormat}; }

VIDEOINFOHEADER* VideoInfoOf(const MediaType& type) {
  return FormatAs<VIDEOINFOHEADER>(type, FORMAT_VideoInfo, sizeof(VIDEOINFOHEADER));
}

WAVEFORMATEX* WaveFormatOf(const MediaType& type) {
  return FormatAs<WAVEFORMATEX>(type, FORMAT_WaveFormatEx, sizeof(PCMWAVEFORMAT));
}

std::vector<ComPtr<IPin>> PinsOf(IBaseFilter& filter, PIN_DIRECTION direction) {
  std::vector<ComPtr<IPin>> found;
  ComPtr<IEnumPins> pins;
  if (FAILED(filter.EnumPins(pins.put()))) return found;
  for (ComPtr<IPin> pin; pins->Next(1, pin.put(), nullptr) == S_OK;) {
    PIN_DIRECTION actual{};
    if (SUCCEEDED(pin->QueryDirection(&actual)) && actual == direction) found.push_back(pin);
  }
  return found;
}

ComPtr<IPin> FirstPin(IBaseFilter& filter, PIN_DIRECTION direction) {
  const auto pins = PinsOf(filter, direction);
  return pins.empty() ? ComPtr<IPin>{} : pins.front();
}

FilterGraph::FilterGraph()
    : builder_{ComPtr<IGraphBuilder>::Create(CLSID_FilterGraph)},
      control_{builder_.As<IMediaControl>()},
      events_{builder_.As<IMediaEvent>(IID_IMediaEvent)} {}

FilterGraph::~FilterGraph() {
  if (control_) Stop();
}

bool FilterGraph::Add(const ComPtr<IBaseFilter>& filter) const {
  return filter && SUCCEEDED(builder_->AddFilter(filter.get(), nullptr));
}

bool FilterGraph::Append(IPin& output, const ComPtr<IBaseFilter>& filter) const {
  if (!Add(filter)) return false;
  const ComPtr<IPin> input = FirstPin(*filter.get(), PINDIR_INPUT);
  if (input && SUCCEEDED(builder_->Connect(&output, input.get()))) return true;
  builder_->RemoveFilter(filter.get());
  return false;
}

FilterGraph::Ending FilterGraph::TakeEvents() const {
  Ending worst = Ending::None;
  long event = 0;
  LONG_PTR first = 0;
  LONG_PTR second = 0;
  while (events_->GetEvent(&event, &first, &second, 0) == S_OK) {
    worst = std::max(worst, EndingOf(event, second));
    events_->FreeEventParams(event, first, second);
  }
  return worst;
}

}  // namespace zkann
