// libtiff, reading from an image source and writing to memory, and never saying a word.
#pragma once

#include <tiffio.h>

#include <memory>
#include <optional>

#include "platform/file/image_source.h"

namespace zkann {

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// What libtiff's callbacks work on.
struct TiffStream {
  const ImageSource* Source = nullptr;  // Null while writing.
  Bytes Written;
  uint64_t Position = 0;
  bool OutOfMemory = false;
};

class TiffReader : Pinned {
 public:
  explicit TiffReader(const ImageSource& source) : stream_{&source} {}

  // Call once. Pages count from 1, and 0 stands for 1.
  Status OpenPage(int page);
  TIFF* get() const { return tiff_.get(); }

  // For tags of one value; `Value` must be the type that libtiff documents for the tag.
  template <typename Value>
  std::optional<Value> Field(uint32_t tag) const {
    Value value{};
    return TIFFGetFieldDefaulted(get(), tag, &value) ? std::optional{value} : std::nullopt;
  }

 private:
  TiffStream stream_;
  TiffHandle tiff_;
};

class TiffWriter : Pinned {
 public:
  explicit TiffWriter(bool bigEndian);

  // Null when libtiff could not start.
  TIFF* get() const { return tiff_.get(); }
  // `complete` says whether all went well so far.
  Status Finish(bool complete, Bytes& file);

 private:
  TiffStream stream_;
  TiffHandle tiff_;
};

}  // namespace zkann
