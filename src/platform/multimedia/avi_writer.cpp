// Writes an AVI file. Unlike the system's writers, it reuses allocated space and reports every failure.
#include "platform/multimedia/avi_writer.h"

#include <algorithm>

namespace zkann {
namespace {

// Readers take the format's offsets as signed.
constexpr uint64_t kLargestFile = INT32_MAX;
constexpr uint32_t kTagSize = sizeof(FOURCC);
constexpr uint32_t kChunkHeaderSize = kTagSize + sizeof(uint32_t);
constexpr uint32_t kMicrosecondsPerSecond = 1'000'000;

// The stream header as files hold it; the one in the Windows headers has a wider rectangle.
struct StreamHeader {
  FOURCC Type;
  FOURCC Handler;
  uint32_t Flags;
  uint16_t Priority;
  uint16_t Language;
  uint32_t InitialFrames;
  uint32_t Scale;
  uint32_t Rate;
  uint32_t Start;
  uint32_t Length;
  uint32_t SuggestedBufferSize;
  int32_t Quality;
  uint32_t SampleSize;
  SMALL_RECT Frame;
};
// The struct is copied into the file byte for byte, so padding or a wider field would shift what
// readers find after it.
static_assert(sizeof(StreamHeader) == 56);

void AppendChunkHeader(Bytes& bytes, FOURCC tag, size_t size) {
  Append(bytes, BytesOf(tag));
  Append(bytes, BytesOf(static_cast<uint32_t>(size)));
}

// Chunks start at even offsets, but the size field leaves out the padding byte: 5 bytes of
// contents take 8 + 5 + 1 = 14 bytes and record 5.
void AppendChunk(Bytes& bytes, FOURCC tag, ByteView contents) {
  AppendChunkHeader(bytes, tag, contents.size());
  Append(bytes, contents);
  if (contents.size() % 2 != 0) bytes.push_back(0);
}

// The recorded size includes the kind tag. The contents are left to the caller, so a header can
// also be made for data that is already in the file.
void AppendListHeader(Bytes& bytes, FOURCC tag, FOURCC kind, size_t contentsSize) {
  AppendChunkHeader(bytes, tag, kTagSize + contentsSize);
  Append(bytes, BytesOf(kind));
}

void AppendList(Bytes& bytes, FOURCC kind, ByteView contents) {
  AppendListHeader(bytes, FOURCC_LIST, kind, contents.size());
  Append(bytes, contents);
}

// Sound gives an all-zero header, from which `StreamList` takes an empty handler and frame.
BITMAPINFOHEADER PictureOf(const AviStream& stream) {
  return stream.Video ? ReadAt<BITMAPINFOHEADER>(stream.Format, 0).value() : BITMAPINFOHEADER{};
}

// The tag joins the stream's number in two hexadecimal digits to the kind of data, such as "00db"
// for uncompressed pictures in stream 0 or "01wb" for sound in stream 1.
FOURCC ChunkTag(size_t number, const AviStream& stream) {
  if (!stream.Video) return MAKEAVICKID(cktypeWAVEbytes, number);
  return MAKEAVICKID(PictureOf(stream).biCompression == BI_RGB ? cktypeDIBbits : cktypeDIBcompressed, number);
}

}  // namespace

AviWriter::AviWriter(Descriptor file, const std::vector<AviStream>& streams) : file_{std::move(file)} {
  for (const AviStream& stream : streams) streams_.push_back({stream});
  // The length of the headers depends on the streams and their formats, not on the counts in them.
  // Measured now, it reserves the exact space that `Finish` fills later.
  headersSize_ = Headers().size();
}

AviWriter::Result AviWriter::Write(size_t number, ByteView data, bool keyFrame) {
  Stream& stream = streams_[number];
  const FOURCC tag = ChunkTag(number, stream);
  Bytes chunk;
  AppendChunk(chunk, tag, data);
  const uint64_t offset = uint64_t{headersSize_} + movieSize_;
  // Counts the entry this chunk will add, so that an accepted chunk still leaves `Finish` room for
  // the index below the limit.
  const uint64_t indexSize = kChunkHeaderSize + uint64_t{index_.size() + 1} * sizeof(AVIINDEXENTRY);
  if (offset + chunk.size() + indexSize > kLargestFile) return Result::Full;
  if (!WriteAt(offset, chunk)) return Result::Failed;

  const auto size = static_cast<uint32_t>(data.size());
  // Index offsets count from the movie list's kind tag, hence the extra 4. If the first chunk
  // holds 5 bytes, its entry has offset 4 and size 5, and the next has offset 18. The counters
  // change only after a successful write, so a chunk that failed is overwritten by the next.
  index_.push_back({tag, keyFrame ? DWORD{AVIIF_KEYFRAME} : 0, kTagSize + movieSize_, size});
  movieSize_ += static_cast<uint32_t>(chunk.size());
  ++stream.Chunks;
  stream.TotalSize += size;
  stream.LargestChunk = std::max(stream.LargestChunk, size);
  return Result::Written;
}

bool AviWriter::Finish() {
  Bytes index;
  AppendChunk(index, ckidAVINEWINDEX,
              {reinterpret_cast<const uint8_t*>(index_.data()), index_.size() * sizeof(AVIINDEXENTRY)});
  // The headers first: on a full disk they alone make the frames playable.
  const bool whole =
      WriteAt(0, Headers()) && WriteAt(headersSize_ + movieSize_, index) && KernelFdTruncate(file_.get());
  // Closed even when a write failed, so neither `Write` nor a second `Finish` may follow.
  file_.reset();
  return whole;
}

// Built from the inside out, since each size stands before its contents. The result ends just
// after the movie list's kind tag, where the first chunk begins.
Bytes AviWriter::Headers() const {
  Bytes headers;
  AppendChunk(headers, ckidAVIMAINHDR, BytesOf(MainHeader()));
  for (const Stream& stream : streams_) AppendList(headers, listtypeSTREAMHEADER, StreamList(stream));

  Bytes lists;
  AppendList(lists, listtypeAVIHEADER, headers);
  AppendListHeader(lists, FOURCC_LIST, listtypeAVIMOVIE, movieSize_);

  const size_t indexSize = kChunkHeaderSize + index_.size() * sizeof(AVIINDEXENTRY);
  Bytes file;
  // The outer size takes in the movie data and the index, although neither is in these bytes.
  AppendListHeader(file, FOURCC_RIFF, formtypeAVI, lists.size() + movieSize_ + indexSize);
  Append(file, lists);
  return file;
}

MainAVIHeader AviWriter::MainHeader() const {
  MainAVIHeader header{.dwFlags = AVIF_HASINDEX | AVIF_WASCAPTUREFILE,
                       .dwStreams = static_cast<DWORD>(streams_.size())};
  for (const Stream& stream : streams_) {
    header.dwSuggestedBufferSize = std::max<DWORD>(header.dwSuggestedBufferSize, stream.LargestChunk);
    if (!stream.Video) continue;
    // Scale 1 and Rate 25 give 40000. The product needs 64 bits, as a Scale above 4294 would
    // overflow 32, and a video stream's Rate must not be 0. With several video streams, the last
    // one sets these fields.
    header.dwMicroSecPerFrame =
        static_cast<DWORD>(uint64_t{kMicrosecondsPerSecond} * stream.Scale / stream.Rate);
    header.dwTotalFrames = static_cast<DWORD>(stream.Chunks);
    header.dwWidth = PictureOf(stream).biWidth;
    // A negative height marks rows stored from the top down; the header wants the plain size.
    header.dwHeight = std::abs(PictureOf(stream).biHeight);
  }
  return header;
}

Bytes AviWriter::StreamList(const Stream& stream) {
  constexpr int32_t kDefaultQuality = -1;
  const BITMAPINFOHEADER picture = PictureOf(stream);
  // Length counts chunks for video but blocks for sound: 88200 bytes in blocks of 4 make 22050. A
  // sound stream therefore needs a BlockSize other than 0, while video is not divided by it.
  const StreamHeader header{
      .Type = stream.Video ? FOURCC{streamtypeVIDEO} : FOURCC{streamtypeAUDIO},
      .Handler = picture.biCompression,
      .Scale = stream.Scale,
      .Rate = stream.Rate,
      .Length = static_cast<uint32_t>(stream.Video ? stream.Chunks : stream.TotalSize / stream.BlockSize),
      .SuggestedBufferSize = stream.LargestChunk,
      .Quality = kDefaultQuality,
      .SampleSize = stream.BlockSize,
      .Frame = {0, 0, static_cast<SHORT>(picture.biWidth), static_cast<SHORT>(std::abs(picture.biHeight))}};
  Bytes list;
  AppendChunk(list, ckidSTREAMHEADER, BytesOf(header));
  AppendChunk(list, ckidSTREAMFORMAT, stream.Format);
  return list;
}

bool AviWriter::WriteAt(uint64_t offset, ByteView bytes) const {
  // Seeks before each write, so no caller depends on where the last one ended; `Finish` jumps back
  // to the start and then past the movie data.
  return KernelFdSeek(file_.get(), static_cast<int64_t>(offset)) >= 0 && KernelFdWrite(file_.get(), bytes);
}

}  // namespace zkann
