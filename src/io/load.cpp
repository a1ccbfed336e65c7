// Finds the annotation data, picks the page, and brings the loaded tree up to date.
#include "io/load.h"

#include <cmath>

#include "geometry/update.h"
#include "io/stored_document.h"
#include "io/stored_text.h"
#include "io/wang/writer.h"
#include "platform/file/tiff_tags.h"
#include "platform/kernel/strings.h"
#include "richtext/rtf_nesting.h"
#include "zkann/files.h"

namespace zkann {
namespace {

// Every format comes through here, so this is where what the library could not survive is refused: a tree
// deeper than its walks go, and rich text nested deeper than Rich Edit reads. A page that quietly lacked it
// would be saved over the file that had it. One walk sees to both, and brings each record up to date in the
// order of a whole tree's update, since the records of a large page lie far apart and reaching each costs
// more than what is done there. A tree that is refused goes half updated.
bool UpdateIfKept(AnnObjectRecord& top) {
  size_t depth = 0;
  for (AnnObjectRecord* object = &top; object;) {
    if (object->Type == ANNOBJECT_RTF && !AnnRtfNestsWithinLimit(object->Rtf().RtfData)) return false;
    UpdateWithoutChildren(*object);
    if (object->FirstChild) {
      if (++depth > kMaxNesting) return false;
      object = object->FirstChild;
      continue;
    }
    for (; object != &top && !object->NextSibling; --depth) object = object->Parent;
    object = object == &top ? nullptr : object->NextSibling;
  }
  return true;
}

Status LoadPage(const StoredDocument& document, const LoadRequest& request, ObjectPtr& root) {
  if (!document.HasPage(request.Page)) return ANN_ERR_PAGE_NOT_FOUND;
  ObjectPtr loaded;
  if (const Status status = document.LoadPage(request, loaded); Failed(status)) return status;
  if (loaded && !UpdateIfKept(*loaded)) return ANN_ERR_FILE_FORMAT;
  root = std::move(loaded);
  return ANN_SUCCESS;
}

// The language tag is UTF-16 text that need not end.
UINT CodePageOfImage(const ImageSource& image, int page) {
  Bytes language;
  if (Failed(FileLibReadTag(image, page, wang::kLanguageTag, language))) return CP_ACP;
  const std::wstring_view text{reinterpret_cast<const wchar_t*>(language.data()),
                               language.size() / sizeof(wchar_t)};
  return CodePageOfLanguage(ToUtf8(text));
}

// What the image says of itself: what it cannot say stays 0, as a resolution without a denominator does.
void DescribeImage(const ImageSource& image, int page, LoadRequest& request) {
  TiffPageInfo info;
  if (Failed(FileLibReadPageInfo(image, page, info))) return;
  request.ImageWidth = info.Width;
  request.ImageHeight = info.Height;
  if (info.YResolution && std::isfinite(*info.YResolution)) request.ImageResolution = *info.YResolution;
}

Status LoadFromTiff(const ImageSource& image, int page, ObjectPtr& root) {
  Bytes data;
  const Status read = FileLibReadTag(image, page, ANN_TIFF_TAG_ANNOTATIONS, data);
  if (Failed(read) && read != ANN_ERR_TAG_NOT_FOUND) return read;
  if (data.empty()) return ANN_SUCCESS;

  DocumentPtr document;
  if (const Status status = OpenDocument(data, document); Failed(status)) return status;
  // A tag with one page belongs to whichever image page holds it.
  LoadRequest request{.Page = document->PageCount() == 1 ? 1 : page,
                      .CodePage = CodePageOfImage(image, page)};
  DescribeImage(image, page, request);
  return LoadPage(*document, request, root);
}

}  // namespace

Status AnnLoadStream(ByteView data, int page, ObjectPtr& root) {
  DocumentPtr document;
  if (const Status status = OpenDocument(data, document); Failed(status)) return status;
  return LoadPage(*document, {.Page = page}, root);
}

Status AnnLoadFromMemory(ByteView data, int page, ObjectPtr& root) {
  const ImageSource source{data};
  return IsTiff(source) ? LoadFromTiff(source, page, root) : AnnLoadStream(data, page, root);
}

Status AnnLoadFromFile(const wchar_t* name, int page, ObjectPtr& root) {
  const ImageSource source{name};
  if (IsTiff(source)) return LoadFromTiff(source, page, root);
  Bytes data;
  if (const Status status = source.ReadAll(data); Failed(status)) return status;
  return AnnLoadStream(data, page, root);
}

}  // namespace zkann
