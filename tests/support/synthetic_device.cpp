// A camera or a microphone that exists only in this process, listed by the system while the object lives.
#include "support/synthetic_device.h"

#include <dshow.h>

#include <thread>

#include "platform/kernel/com.h"
#include "support/clips.h"

namespace zkann::test {
namespace {

constexpr REFERENCE_TIME kSampleTime = 500'000;
constexpr int kSamplesPerSecond = 20;
constexpr int kBytesPerPixel = 3;

template <typename Interface, typename... Others>
class Counted : public Interface, public Others... {
 public:
  virtual ~Counted() = default;

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == __uuidof(Interface) ? static_cast<Interface*>(this) : Find(id);
    if (*object) AddRef();
    return *object ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  virtual void* Find(REFIID) { return nullptr; }

  std::atomic<ULONG> references_ = 1;
};

template <typename Interface>
Interface* Shared(Interface* object) {
  if (object) object->AddRef();
  return object;
}

template <typename Value>
HRESULT Give(Value* out, std::type_identity_t<Value> value) {
  *out = value;
  return S_OK;
}

template <typename Value>
Value* TaskCopy(const Value& value) {
  return new (CoTaskMemAlloc(sizeof value)) Value{value};
}

// Lists one item.
template <typename Interface, typename Item>
class Single : public Counted<Interface> {
 public:
  explicit Single(std::function<Item*()> item) : item_{std::move(item)} {}

  STDMETHODIMP Next(ULONG wanted, Item** items, ULONG* count) override {
    const ULONG given = std::exchange(done_, true) ? 0 : 1;
    if (given) *items = item_();
    if (count) *count = given;
    return given == wanted ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override { return Give(&done_, false); }
  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Clone(Interface**) override { return E_NOTIMPL; }

 private:
  std::function<Item*()> item_;
  bool done_ = false;
};

AM_MEDIA_TYPE VideoType(SIZE size) {
  const auto bytes = static_cast<DWORD>(size.cx * size.cy * kBytesPerPixel);
  const VIDEOINFOHEADER video{
      .AvgTimePerFrame = kSampleTime,
      .bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB, bytes}};
  return {MEDIATYPE_Video,
          MEDIASUBTYPE_RGB24,
          TRUE,
          FALSE,
          bytes,
          FORMAT_VideoInfo,
          nullptr,
          sizeof video,
          reinterpret_cast<BYTE*>(TaskCopy(video))};
}

AM_MEDIA_TYPE SoundType() {
  constexpr DWORD kBytes = SyntheticDevice::kSoundBytesPerSecond;
  const WAVEFORMATEX wave{WAVE_FORMAT_PCM, 1, kBytes / 2, kBytes, 2, 16, 0};
  return {MEDIATYPE_Audio,
          MEDIASUBTYPE_PCM,
          TRUE,
          FALSE,
          2,
          FORMAT_WaveFormatEx,
          nullptr,
          sizeof wave,
          reinterpret_cast<BYTE*>(TaskCopy(wave))};
}

class Source : public Counted<IBaseFilter> {
 public:
  Source(SyntheticDevice& device, bool video) : device_{device}, video_{video} { ++device_.OpenFilters; }
  ~Source() override { --device_.OpenFilters; }

  STDMETHODIMP Pause() override {
    if (allocator_) allocator_->Commit();
    state_ = State_Paused;
    return S_OK;
  }
  STDMETHODIMP Run(REFERENCE_TIME) override {
    Pause();
    state_ = State_Running;
    if (input_ && !thread_.joinable()) thread_ = std::thread{[this] { Stream(); }};
    return S_OK;
  }
  STDMETHODIMP Stop() override {
    state_ = State_Stopped;
    if (allocator_) allocator_->Decommit();
    if (thread_.joinable()) thread_.join();
    return S_OK;
  }
  // Like any live source, it has no sample to offer while it is paused.
  STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override {
    *state = state_;
    return *state == State_Paused ? VFW_S_CANT_CUE : S_OK;
  }
  STDMETHODIMP EnumPins(IEnumPins** pins) override {
    return Give(pins, new Single<IEnumPins, IPin>{[this] { return Shared<IPin>(&pin_); }});
  }
  STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override { return Give(info, {L"Source", Shared(graph_)}); }
  STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR) override { return Give(&graph_, graph); }
  STDMETHODIMP GetClassID(CLSID* id) override { return Give(id, GUID_NULL); }
  STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
  STDMETHODIMP GetSyncSource(IReferenceClock** clock) override { return Give(clock, nullptr); }
  STDMETHODIMP FindPin(LPCWSTR, IPin**) override { return VFW_E_NOT_FOUND; }
  STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

 private:
  struct Pin final : IPin, IAMStreamConfig {
    explicit Pin(Source& source) : Filter{source} {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
      *object = nullptr;
      if (id == IID_IUnknown || id == IID_IPin) *object = Shared<IPin>(this);
      if (id == IID_IAMStreamConfig && Filter.video_) *object = Shared<IAMStreamConfig>(this);
      return *object ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return Filter.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Filter.Release(); }

    STDMETHODIMP Connect(IPin* other, const AM_MEDIA_TYPE*) override { return Filter.ConnectTo(*other); }
    STDMETHODIMP Disconnect() override {
      Filter.allocator_.reset();
      Filter.input_.reset();
      return S_OK;
    }
    STDMETHODIMP ConnectedTo(IPin** other) override {
      *other = Filter.input_.As<IPin>().release();
      return *other ? S_OK : VFW_E_NOT_CONNECTED;
    }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override { return Give(type, Filter.Type()); }
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override {
      return Give(info, {Shared(&Filter), PINDIR_OUTPUT, L"Capture"});
    }
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override { return Give(direction, PINDIR_OUTPUT); }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override {
      return Give(types,
                  new Single<IEnumMediaTypes, AM_MEDIA_TYPE>{[this] { return TaskCopy(Filter.Type()); }});
    }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return S_OK; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    // Takes the size, but like many cameras keeps its own frame rate.
    STDMETHODIMP SetFormat(AM_MEDIA_TYPE* type) override {
      if (Filter.input_) return VFW_E_WRONG_STATE;
      const BITMAPINFOHEADER& picture = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
      return Give(&Filter.size_, {picture.biWidth, picture.biHeight});
    }
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override { return Give(type, TaskCopy(Filter.Type())); }
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override {
      *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
      return Give(count, std::size(SyntheticDevice::kSizes));
    }
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE*) override {
      return Give(type, TaskCopy(VideoType(SyntheticDevice::kSizes[index])));
    }

    Source& Filter;
  };

  void* Find(REFIID id) override { return id == IID_IMediaFilter || id == IID_IPersist ? this : nullptr; }

  AM_MEDIA_TYPE Type() const { return video_ ? VideoType(size_) : SoundType(); }

  LONG SampleSize() const {
    return video_ ? size_.cx * size_.cy * kBytesPerPixel
                  : SyntheticDevice::kSoundBytesPerSecond / kSamplesPerSecond;
  }

  HRESULT ConnectTo(IPin& other) {
    const AM_MEDIA_TYPE type = Type();
    const HRESULT result = other.ReceiveConnection(&pin_, &type);
    CoTaskMemFree(type.pbFormat);
    if (FAILED(result)) return result;
    input_ = ComPtr<IPin>{Shared(&other)}.As<IMemInputPin>();
    allocator_ = ComPtr<IMemAllocator>::Create(CLSID_MemoryAllocator);
    ALLOCATOR_PROPERTIES wanted{.cBuffers = 4, .cbBuffer = SampleSize(), .cbAlign = 1};
    ALLOCATOR_PROPERTIES actual{};
    allocator_->SetProperties(&wanted, &actual);
    return input_->NotifyAllocator(allocator_.get(), FALSE);
  }

  void Stream() {
    for (int number = 0; state_ == State_Running; ++number) {
      if (number == device_.FailAtFrame) {
        ComPtr<IFilterGraph>{Shared(graph_)}.As<IMediaEventSink>()->Notify(EC_ERRORABORT, E_FAIL, 0);
        return;
      }
      if (number != device_.LostFrame) Deliver(number);
      Sleep(1000 / kSamplesPerSecond);
    }
  }

  void Deliver(int number) {
    ComPtr<IMediaSample> sample;
    BYTE* data = nullptr;
    if (FAILED(allocator_->GetBuffer(sample.put(), nullptr, nullptr, 0))) return;
    sample->GetPointer(&data);
    FillFrame({data, static_cast<size_t>(SampleSize())}, number);
    REFERENCE_TIME start = number * kSampleTime;
    REFERENCE_TIME end = start + kSampleTime;
    sample->SetTime(&start, &end);
    sample->SetActualDataLength(SampleSize());
    sample->SetSyncPoint(TRUE);
    input_->Receive(sample.get());
  }

  SyntheticDevice& device_;
  const bool video_;
  Pin pin_{*this};
  SIZE size_ = SyntheticDevice::kSizes[0];
  IFilterGraph* graph_ = nullptr;
  ComPtr<IMemInputPin> input_;
  ComPtr<IMemAllocator> allocator_;
  std::atomic<FILTER_STATE> state_ = State_Stopped;
  std::thread thread_;
};

class Factory : public Counted<IClassFactory> {
 public:
  Factory(SyntheticDevice& device, bool video) : device_{device}, video_{video} {}

  STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override {
    return ComPtr<IBaseFilter> {
      new Source { device_, video_ }
      } -> QueryInterface(id, object);
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  SyntheticDevice& device_;
  bool video_;
};

}  // namespace

struct SyntheticDevice::Registration {
  ComScope Com;
  ComPtr<IFilterMapper2> Mapper = ComPtr<IFilterMapper2>::Create(CLSID_FilterMapper2);
  const wchar_t* Name = nullptr;
  CLSID Category{};
  CLSID Class{};
  DWORD Cookie = 0;
  bool Listed = false;
};

SyntheticDevice::SyntheticDevice(Kind kind) : registration_{std::make_unique<Registration>()} {
  Registration& entry = *registration_;
  const bool video = kind == Kind::Camera;
  entry.Name = video ? L"Synthetic camera" : L"Synthetic microphone";
  entry.Category = video ? CLSID_VideoInputDeviceCategory : CLSID_AudioInputDeviceCategory;
  CoCreateGuid(&entry.Class);
  const ComPtr<IClassFactory> factory{new Factory{*this, video}};
  CoRegisterClassObject(entry.Class, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &entry.Cookie);
  const REGFILTER2 filter{.dwVersion = 1, .dwMerit = MERIT_DO_NOT_USE};
  entry.Listed = entry.Mapper && SUCCEEDED(entry.Mapper->RegisterFilter(
                                     entry.Class, entry.Name, nullptr, &entry.Category, entry.Name, &filter));
}

SyntheticDevice::~SyntheticDevice() {
  Registration& entry = *registration_;
  if (entry.Listed) entry.Mapper->UnregisterFilter(&entry.Category, entry.Name, entry.Class);
  CoRevokeClassObject(entry.Cookie);
}

bool SyntheticDevice::IsListed() const { return registration_->Listed; }
const wchar_t* SyntheticDevice::Name() const { return registration_->Name; }

}  // namespace zkann::test
