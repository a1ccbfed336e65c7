// Recognises the stored formats, and holds the page rules that they share.
#include "io/stored_document.h"

#include "io/legacy/document.h"
#include "io/wang/reader.h"
#include "io/xml/document.h"

namespace zkann {
namespace {

// No format has a shorter header.
constexpr size_t kMinDataSize = 8;

struct StoredFormat {
  bool (*Recognizes)(ByteView data);
  Status (*Open)(ByteView data, DocumentPtr& document);
};

// In the order in which they are tried.
constexpr StoredFormat kStoredFormats[] = {
    {wang::IsData, wang::Open},
    {legacy::IsText, legacy::OpenText},
    {legacy::IsCoded, legacy::OpenCoded},
    {xml::IsDocument, xml::Open},
};

const StoredFormat* AnnDetectFileFormat(ByteView data) {
  if (data.size() < kMinDataSize) return nullptr;
  for (const StoredFormat& format : kStoredFormats) {
    if (format.Recognizes(data)) return &format;
  }
  return nullptr;
}

}  // namespace

bool StoredDocument::HasPage(int page) const {
  return CountsPage(page) && (page == 1 || Version() >= kVersionWithPages);
}

Status StoredDocument::WithPage(AnnObjectRecord&, const SaveRequest&, Bytes&) const {
  return ANN_ERR_INVALID_PARAMETER;
}

bool IsAnnotationData(ByteView data) { return AnnDetectFileFormat(data) != nullptr; }

Status OpenDocument(ByteView data, DocumentPtr& document) {
  const StoredFormat* format = AnnDetectFileFormat(data);
  return format ? format->Open(data, document) : Status{ANN_ERR_FILE_FORMAT};
}

}  // namespace zkann
