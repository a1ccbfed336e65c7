// The private tags of TIFF pages.
#include "platform/file/tiff_tags.h"

#include <algorithm>
#include <array>

#include "platform/file/tiff_file.h"

namespace zkann {
namespace {

// Reads private tags and page facts through a TiffReader opened anew for each call, and holds the
// tags that wait for the next save in this one list for the whole process. Setting or clearing the
// list ends the life of a span that FileLibSaveTags gave out before.
std::vector<TiffTag> g_SaveTags;

}  // namespace

bool IsTiff(const ImageSource& source) noexcept {
  std::array<uint8_t, 2> mark{};
  source.Read(0, mark);
  return mark[0] == mark[1] && (mark[0] == 'I' || mark[0] == 'M');
}

Status FileLibReadTag(const ImageSource& source, int page, uint16_t tag, Bytes& data) {
  TiffReader reader{source};
  if (const Status status = reader.OpenPage(page); Failed(status)) return status;
  // libtiff makes up a field for each private tag that the page lists, even one whose value it cannot read.
  const TIFFField* field = TIFFFindField(reader.get(), tag, TIFF_ANY);
  if (!field) return ANN_ERR_TAG_NOT_FOUND;
  // Only fields that libtiff made up itself are read with a count and a pointer as below; tags
  // that it knows may need other arguments.
  if (!TIFFFieldIsAnonymous(field)) return ANN_ERR_NOT_SUPPORTED;

  uint32_t count = 0;
  const uint8_t* values = nullptr;
  if (!TIFFGetField(reader.get(), tag, &count, &values)) return ANN_ERR_FILE_FORMAT;
  if (count == 0) return ANN_ERR_TAG_NOT_FOUND;
  // The count is of values, not bytes: three values of 4 bytes make 12. The values belong to the
  // reader, which closes on return, so they are copied.
  data.assign(values, values + static_cast<size_t>(count) * TIFFFieldSetGetSize(field));
  return ANN_SUCCESS;
}

Status FileLibReadPageInfo(const ImageSource& source, int page, TiffPageInfo& info) {
  TiffReader reader{source};
  if (const Status status = reader.OpenPage(page); Failed(status)) return status;
  info = {reader.Field<uint32_t>(TIFFTAG_IMAGEWIDTH).value_or(0),
          reader.Field<uint32_t>(TIFFTAG_IMAGELENGTH).value_or(0), reader.Field<float>(TIFFTAG_YRESOLUTION)};
  return ANN_SUCCESS;
}

void FileLibSetSaveTags(std::span<const QueuedTag> tags) {
  // Changes go into a copy, and the closing move cannot fail. Of two tags with one number in the
  // same call, the later wins.
  std::vector<TiffTag> queue = g_SaveTags;
  for (const auto& [number, type, data] : tags) {
    const auto queued = std::ranges::find(queue, number, &TiffTag::Number);
    if (data.empty()) {
      if (queued != queue.end()) queue.erase(queued);
    } else if (queued == queue.end()) {
      queue.push_back({number, type, Bytes(data.begin(), data.end())});
    } else {
      *queued = {number, type, Bytes(data.begin(), data.end())};
    }
  }
  g_SaveTags = std::move(queue);
}

std::span<const TiffTag> FileLibSaveTags() noexcept { return g_SaveTags; }

// Assigning a new vector also gives the memory back, which clear() would not.
void FileLibClearSaveTags() noexcept { g_SaveTags = std::vector<TiffTag>{}; }

}  // namespace zkann
