// The choice of one filter among those that the system lists in a category, and what can be set on it.
#include "platform/multimedia/filter_choice.h"

#include <algorithm>

namespace zkann {
namespace {

struct Variant : VARIANT, Pinned {
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
};

std::wstring FriendlyName(IMoniker& moniker) {
  ComPtr<IPropertyBag> properties;
  Variant name;
  if (FAILED(moniker.BindToStorage(nullptr, nullptr, IID_IPropertyBag, properties.put_void())) ||
      FAILED(properties->Read(L"FriendlyName", &name, nullptr)) || name.vt != VT_BSTR || !name.bstrVal) {
    return {};
  }
  return name.bstrVal;
}

bool IsCapturePin(const ComPtr<IPin>& pin) {
  const auto properties = pin.As<IKsPropertySet>();
  GUID category{};
  DWORD size = 0;
  return properties &&
         SUCCEEDED(properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category,
                                   sizeof category, &size)) &&
         category == PIN_CATEGORY_CAPTURE;
}

// A camera may also have pins for previews and stills.
ComPtr<IPin> MainOutput(IBaseFilter& filter) {
  const auto pins = PinsOf(filter, PINDIR_OUTPUT);
  if (pins.empty()) return {};
  const auto capture = std::ranges::find_if(pins, IsCapturePin);
  return capture != pins.end() ? *capture : pins.front();
}

}  // namespace

std::vector<std::wstring> FilterChoice::Names() {
  AddNewMonikers();
  std::vector<std::wstring> names;
  for (const auto& moniker : monikers_) names.push_back(FriendlyName(*moniker.get()));
  return names;
}

void FilterChoice::AddNewMonikers() {
  const auto system = ComPtr<ICreateDevEnum>::Create(CLSID_SystemDeviceEnum);
  ComPtr<IEnumMoniker> listed;
  if (!system || system->CreateClassEnumerator(category_, listed.put(), 0) != S_OK) return;
  for (ComPtr<IMoniker> moniker; listed->Next(1, moniker.put(), nullptr) == S_OK;) {
    const auto isSame = [&](const ComPtr<IMoniker>& known) { return known->IsEqual(moniker.get()) == S_OK; };
    if (std::ranges::none_of(monikers_, isSame)) monikers_.push_back(moniker);
  }
}

void FilterChoice::Select(int index) {
  if (index == selection_) return;
  // Some drivers serve one client at a time, so the old filter goes first.
  output_.reset();
  filter_.reset();
  selection_ = kNoSelection;
  if (index < 0) return;
  if (index >= std::ssize(monikers_)) AddNewMonikers();
  ComPtr<IBaseFilter> filter;
  if (index >= std::ssize(monikers_) ||
      FAILED(monikers_[index]->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.put_void()))) {
    return;
  }
  output_ = MainOutput(*filter.get());
  if (!output_) return;
  filter_ = filter;
  selection_ = index;
}

MediaType FilterChoice::Format() const {
  if (!output_) return nullptr;
  AM_MEDIA_TYPE* format = nullptr;
  const auto config = Config();
  return config && SUCCEEDED(config->GetFormat(&format)) ? MediaType{format} : PreferredType(*output_.get());
}

std::vector<MediaType> FilterChoice::OfferedFormats() const {
  std::vector<MediaType> formats;
  const auto config = Config();
  int count = 0;
  int size = 0;
  if (!config || FAILED(config->GetNumberOfCapabilities(&count, &size)) || size <= 0) return formats;
  Bytes limits(size);
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* format = nullptr;
    if (config->GetStreamCaps(i, &format, limits.data()) == S_OK) formats.push_back(MediaType{format});
  }
  return formats;
}

bool FilterChoice::SetFormat(AM_MEDIA_TYPE& format) const {
  const auto config = Config();
  return config && SUCCEEDED(config->SetFormat(&format));
}

}  // namespace zkann
