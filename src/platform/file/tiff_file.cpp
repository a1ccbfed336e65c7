// libtiff, reading from an image source and writing to memory.
#include "platform/file/tiff_file.h"

#include <algorithm>
#include <cstdio>

namespace zkann {
namespace {

// What a damaged file may make libtiff allocate at once, on top of the file's own length.
constexpr uint64_t kAllocationMargin = 256 << 20;

TiffStream& StreamOf(thandle_t handle) { return *static_cast<TiffStream*>(handle); }

toff_t Size(thandle_t handle) {
  const TiffStream& stream = StreamOf(handle);
  // A stream without a source belongs to a writer, whose file is what it has written so far.
  return stream.Source ? stream.Source->Size() : stream.Written.size();
}

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
  TiffStream& stream = StreamOf(handle);
  // Wrapping the written bytes lends them the same bounds checks as a source. The view is made
  // anew for each call, since growth in Write can move them.
  const ImageSource written{stream.Written};
  const size_t count = (stream.Source ? *stream.Source : written)
                           .Read(stream.Position, {static_cast<uint8_t*>(buffer), static_cast<size_t>(size)});
  stream.Position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t Write(thandle_t handle, void* buffer, tmsize_t size) {
  TiffStream& stream = StreamOf(handle);
  // Writing inside the existing bytes overwrites them without shortening the file: with 100 bytes,
  // 4 at position 8 leave 100, while 4 at position 100 make 104.
  const uint64_t end = stream.Position + size;
  // No exception may pass through libtiff.
  if (end > stream.Written.max_size() || Failed(Guarded([&] {
        stream.Written.resize(std::max(stream.Written.size(), static_cast<size_t>(end)));
      }))) {
    stream.OutOfMemory = true;
    return -1;
  }
  std::copy_n(static_cast<const uint8_t*>(buffer), size, stream.Written.data() + stream.Position);
  stream.Position = end;
  return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int origin) {
  TiffStream& stream = StreamOf(handle);
  const toff_t base = origin == SEEK_END ? Size(handle) : origin == SEEK_CUR ? stream.Position : 0;
  // Offsets are unsigned, so a step back arrives as a huge number and the sum wraps round to the
  // right place: 100 plus 2^64 - 10 gives 90.
  return stream.Position = base + offset;
}

int Close(thandle_t) { return 0; }

TiffHandle Open(TiffStream& stream, const char* mode) {
  // These handlers are global to libtiff; null silences its messages, leaving return values to
  // report failures.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options{TIFFOpenOptionsAlloc(),
                                                                                 TIFFOpenOptionsFree};
  if (!options) return nullptr;
  // A 10 MiB file may cause single allocations of up to 266 MiB. A writer starts empty and gets
  // the margin alone.
  const uint64_t limit = std::min<uint64_t>(Size(&stream) + kAllocationMargin, INT32_MAX);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(limit));
  // The handle keeps the stream's address, so the stream must stay in place until the handle is
  // closed.
  return TiffHandle{
      TIFFClientOpenExt("", mode, &stream, Read, Write, Seek, Close, Size, nullptr, nullptr, options.get())};
}

}  // namespace

Status TiffReader::OpenPage(int page) {
  if (!stream_.Source->IsOpen()) return ANN_ERR_FILE_OPEN;
  // The m turns off memory mapping, for which Open supplies no callbacks. Opening also reads the
  // first page's directory, so page 1 needs no further step.
  tiff_ = Open(stream_, "rm");
  if (!tiff_) return ANN_ERR_FILE_FORMAT;
  if (page < 0) return ANN_ERR_PAGE_NOT_FOUND;
  // Page by page, since TIFFSetDirectory does not tell a missing page from a broken or looping chain.
  for (int current = 1; current < page; ++current) {
    // Asking first whether this is the last page makes a failed read mean damage: page 5 of 3
    // stops here at the third.
    if (TIFFLastDirectory(get())) return ANN_ERR_PAGE_NOT_FOUND;
    if (!TIFFReadDirectory(get())) return ANN_ERR_FILE_FORMAT;
  }
  return ANN_SUCCESS;
}

TiffWriter::TiffWriter(bool bigEndian) : tiff_{Open(stream_, bigEndian ? "wb" : "wl")} {}

Status TiffWriter::Finish(bool complete, Bytes& file) {
  complete = complete && TIFFWriteDirectory(get());
  // Closing flushes what libtiff still holds through Write, so it must come before the memory
  // check and before the bytes are moved out.
  tiff_.reset();
  if (stream_.OutOfMemory) return ANN_ERR_NO_MEMORY;
  if (!complete) return ANN_ERR_FILE_WRITE;
  file = std::move(stream_.Written);
  return ANN_SUCCESS;
}

}  // namespace zkann
