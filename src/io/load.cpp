// Finds the annotation data, picks the page, and brings the loaded tree up to date.
#include "io/load.h"

#include "geometry/update.h"
#include "io/stored_document.h"
#include "platform/file/tiff_tags.h"
#include "zkann/files.h"

namespace zkann {
namespace {

Status LoadPage(const StoredDocument& document, const LoadRequest& request, ObjectPtr& root) {
  if (!document.HasPage(request.Page)) return ANN_ERR_PAGE_NOT_FOUND;
  ObjectPtr loaded;
  if (const Status status = document.LoadPage(request, loaded); Failed(status)) return status;
  if (loaded) AnnUpdateObject(*loaded);
  root = std::move(loaded);
  return ANN_SUCCESS;
}

Status LoadFromTiff(const ImageSource& image, int page, ObjectPtr& root) {
  Bytes data;
  const Status read = FileLibReadTag(image, page, ANN_TIFF_TAG_ANNOTATIONS, data);
  if (Failed(read) && read != ANN_ERR_TAG_NOT_FOUND) return read;
  if (data.empty()) return ANN_SUCCESS;

  DocumentPtr document;
  if (const Status status = OpenDocument(data, document); Failed(status)) return status;
  // A tag with one page belongs to whichever image page holds it.
  return LoadPage(*document, {.Page = document->PageCount() == 1 ? 1 : page}, root);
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
