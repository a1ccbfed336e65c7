// Writes an AVI file. Unlike the system's writers, it reuses allocated space and reports every failure.
#pragma once

#include <windows.h>
// Not sorted with the others, since it needs windows.h before it.
#include <vfw.h>

#include <vector>

#include "platform/kernel/bytes.h"
#include "platform/kernel/descriptor.h"

namespace zkann {

struct AviStream {
  bool Video = true;
  Bytes Format;  // Begins with a BITMAPINFOHEADER or a PCMWAVEFORMAT.
  // Rate / Scale frames or blocks make a second.
  uint32_t Scale = 1;
  uint32_t Rate = 1;
  uint32_t BlockSize = 0;  // Of sound.
};

class AviWriter {
 public:
  enum class Result { Written, Full, Failed };

  // Writes nothing yet.
  AviWriter(Descriptor file, const std::vector<AviStream>& streams);

  // An empty frame repeats the one before it.
  Result Write(size_t stream, ByteView data, bool keyFrame);
  // Makes a whole file of what was written, and closes it.
  [[nodiscard]] bool Finish();

 private:
  struct Stream : AviStream {
    uint64_t Chunks = 0;
    uint64_t TotalSize = 0;
    uint32_t LargestChunk = 0;
  };

  Bytes Headers() const;
  MainAVIHeader MainHeader() const;
  static Bytes StreamList(const Stream& stream);
  bool WriteAt(uint64_t offset, ByteView bytes) const;

  Descriptor file_;
  std::vector<Stream> streams_;
  std::vector<AVIINDEXENTRY> index_;
  uint32_t movieSize_ = 0;
  size_t headersSize_ = 0;
};

}  // namespace zkann
