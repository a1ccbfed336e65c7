// The private tags of TIFF pages.
#include "platform/file/tiff_tags.h"

#include <algorithm>
#include <array>

#include "platform/file/tiff_file.h"

namespace zkann {
namespace {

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
  if (!TIFFFieldIsAnonymous(field)) return ANN_ERR_NOT_SUPPORTED;

  uint32_t count = 0;
  const uint8_t* values = nullptr;
  if (!TIFFGetField(reader.get(), tag, &count, &values)) return ANN_ERR_FILE_FORMAT;
  if (count == 0) return ANN_ERR_TAG_NOT_FOUND;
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

void FileLibSetSaveTag(uint16_t tag, TiffType type, ByteView data) {
  const auto queued = std::ranges::find(g_SaveTags, tag, &TiffTag::Number);
  TiffTag fresh{tag, type, Bytes(data.begin(), data.end())};
  if (queued == g_SaveTags.end()) {
    if (!data.empty()) g_SaveTags.push_back(std::move(fresh));
  } else if (!data.empty()) {
    *queued = std::move(fresh);
  } else {
    g_SaveTags.erase(queued);
    if (g_SaveTags.empty()) FileLibClearSaveTags();
  }
}

std::span<const TiffTag> FileLibSaveTags() noexcept { return g_SaveTags; }

void FileLibClearSaveTags() noexcept { g_SaveTags = std::vector<TiffTag>{}; }

}  // namespace zkann
