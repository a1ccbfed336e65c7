// Writes TIFF by hand, so that readers are not only held against the library's own writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kernel/bytes.h"

namespace zkann::test {

// Pages are one row of 8-bit grey; fields are single LONG values, and the tag data is BYTEs under kTag.
// Entries of other types go beside them, and take precedence over a field of the same number.
class TiffBuilder {
 public:
  using Fields = std::map<uint16_t, uint32_t>;
  static constexpr uint16_t kTag = 32932;

  struct Entry {
    uint16_t Type;
    uint32_t Count;
    std::vector<uint32_t> Units;  // Each of `Width` bytes, in the file's byte order.
    size_t Width;
  };
  using Entries = std::map<uint16_t, Entry>;

  static Entry Long(uint32_t value) { return {4, 1, {value}, 4}; }
  static Entry Rational(uint32_t numerator, uint32_t denominator) {
    return {5, 1, {numerator, denominator}, 4};
  }
  // Type 1 (BYTE) or 2 (ASCII), as they stand: no terminator is added.
  static Entry Text(std::string_view bytes, uint16_t type = 2) {
    return {type, static_cast<uint32_t>(bytes.size()), {bytes.begin(), bytes.end()}, 1};
  }

  explicit TiffBuilder(bool bigEndian) : big_{bigEndian}, file_(8, big_ ? 'M' : 'I') { Put(2, 42, 2); }

  TiffBuilder& Page(std::string_view pixels, std::string_view tag, Fields fields = {}, Entries entries = {}) {
    const auto [directory, link] = Directory(pixels, tag, std::move(fields), std::move(entries), 0);
    Put(link_, directory, 4);
    link_ = link;
    return *this;
  }

  // A directory outside the chain of pages, such as one that a page's SubIFD entry names, linked to `next`;
  // answers where it is.
  size_t Detached(std::string_view pixels, size_t next = 0) {
    return Directory(pixels, "", {}, {}, next).first;
  }
  static Entry Directories(std::vector<uint32_t> offsets) {
    return {13, static_cast<uint32_t>(offsets.size()), std::move(offsets), 4};
  }

  // The last page's link leads back to the first.
  TiffBuilder& LoopBack() {
    std::copy_n(&file_[4], 4, &file_[link_]);
    return *this;
  }

  Bytes File() const { return file_; }

 private:
  // Where the directory is, and where its link.
  std::pair<size_t, size_t> Directory(std::string_view pixels, std::string_view tag, Fields fields,
                                      Entries entries, size_t next) {
    fields.insert(
        {{256, pixels.size()}, {257, 1}, {258, 8}, {262, 1}, {273, Add(pixels)}, {279, pixels.size()}});
    for (const auto& [number, value] : fields) entries.insert({number, Long(value)});
    if (!tag.empty()) entries.insert({kTag, Text(tag, 1)});

    const size_t directory = file_.size() + file_.size() % 2;
    Put(directory, entries.size(), 2);
    size_t at = directory + 2;
    const size_t link = at + entries.size() * 12;
    size_t data = link + 4;
    Put(link, static_cast<uint32_t>(next), 4);
    for (const auto& [number, entry] : entries) {
      Put(at, number, 2);
      Put(at + 2, entry.Type, 2);
      Put(at + 4, entry.Count, 4);
      const size_t size = entry.Units.size() * entry.Width;
      size_t value = at + 8;
      if (size > 4) {
        Put(value, data, 4);
        value = data;
        data += size + size % 2;
      }
      for (const uint32_t unit : entry.Units) {
        Put(value, unit, entry.Width);
        value += entry.Width;
      }
      at += 12;
    }
    file_.resize(std::max(file_.size(), data));
    return {directory, link};
  }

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
