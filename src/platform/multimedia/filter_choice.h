// The choice of one filter among those that the system lists in a category, and what can be set on it.
#pragma once

#include <string>
#include <vector>

#include "platform/multimedia/capture.h"
#include "platform/multimedia/direct_show.h"

namespace zkann {

class FilterChoice {
 public:
  explicit FilterChoice(REFCLSID category) : category_{category} {}

  std::vector<std::wstring> Names();
  int Selection() const { return selection_; }
  void Select(int index);

  // Both are empty while nothing is selected.
  const ComPtr<IBaseFilter>& Filter() const { return filter_; }
  const ComPtr<IPin>& Output() const { return output_; }

  MediaType Format() const;
  // Empty when the format is fixed.
  std::vector<MediaType> OfferedFormats() const;
  bool CanSetFormat() const { return static_cast<bool>(Config()); }
  // Works only while the filter is in no graph.
  bool SetFormat(AM_MEDIA_TYPE& format) const;

 private:
  void AddNewMonikers();
  ComPtr<IAMStreamConfig> Config() const { return output_.As<IAMStreamConfig>(); }

  CLSID category_;
  std::vector<ComPtr<IMoniker>> monikers_;
  int selection_ = kNoSelection;
  ComPtr<IBaseFilter> filter_;
  ComPtr<IPin> output_;
};

}  // namespace zkann
