// Writes TIFF by hand, so that readers are not only held against the library's own writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/kernel/bytes.h"

namespace zkann::test {

// Pages are one row of 8-bit grey; fields are single LONG values, and the tag data is BYTEs under kTag.
class TiffBuilder {
 public:
  using Fields = std::map<uint16_t, uint32_t>;
  static constexpr uint16_t kTag = 32932;

  explicit TiffBuilder(bool bigEndian) : big_{bigEndian}, file_(8, big_ ? 'M' : 'I') { Put(2, 42, 2); }

  TiffBuilder& Page(std::string_view pixels, std::string_view tag, Fields fields = {}) {
    fields.insert(
        {{256, pixels.size()}, {257, 1}, {258, 8}, {262, 1}, {273, Add(pixels)}, {279, pixels.size()}});
    const size_t directory = file_.size() + file_.size() % 2;
    if (!tag.empty()) fields[kTag] = directory + 2 + (fields.size() + 1) * 12 + 4;
    Put(link_, directory, 4);
    Put(directory, fields.size(), 2);
    for (const auto& [number, value] : fields) {
      Put(file_.size(), number, 2);
      Put(file_.size(), number == kTag ? 1 : 4, 2);
      Put(file_.size(), number == kTag ? tag.size() : 1, 4);
      Put(file_.size(), value, 4);
    }
    Put(link_ = file_.size(), 0, 4);
    Add(tag);
    return *this;
  }

  // The last page's link leads back to the first.
  TiffBuilder& LoopBack() {
    std::copy_n(&file_[4], 4, &file_[link_]);
    return *this;
  }

  Bytes File() const { return file_; }

 private:
  size_t Add(std::string_view bytes) {
    file_.insert(file_.end(), bytes.begin(), bytes.end());
    return file_.size() - bytes.size();
  }
  void Put(size_t at, uint32_t value, size_t width) {
    file_.resize(std::max(file_.size(), at + width));
    for (size_t i = 0; i < width; ++i) file_[at + i] = value >> 8 * (big_ ? width - 1 - i : i);
  }

  bool big_;
  Bytes file_;
  size_t link_ = 4;
};

}  // namespace zkann::test
