// File information and page deletion, for every format.
#include "io/pages.h"

#include "io/storage.h"
#include "io/stored_document.h"
#include "platform/kernel/descriptor.h"

namespace zkann {
namespace {

// Reads the page count and format of annotation data, and deletes pages from it in a file, a file
// region or a global block. Each deletion takes the source whole, has AnnStreamDeletePage build
// the shortened data in a second buffer, and stores that only once it is complete, so a refused
// page never reaches the writing step.
Status AnnStreamDeletePage(ByteView data, int page, Bytes& result) {
  DocumentPtr document;
  if (const Status status = OpenDocument(data, document); Failed(status)) return status;
  // Tested before the page number, so page 7 of a one-page document gives ANN_ERR_PAGE_DELETE, not
  // ANN_ERR_PAGE_NOT_FOUND.
  if (document->Version() == kVersionWithoutPages || document->PageCount() == 1) return ANN_ERR_PAGE_DELETE;
  if (!document->CountsPage(page)) return ANN_ERR_PAGE_NOT_FOUND;
  return document->WithoutPage(static_cast<uint32_t>(page), result);
}

}  // namespace

Status AnnStreamFileInfo(ByteView data, AnnFileInfo& info) {
  DocumentPtr document;
  if (const Status status = OpenDocument(data, document); Failed(status)) return status;
  info.Version = document->Version();
  info.Format = document->Format();
  info.Pages = document->PageCount();
  return ANN_SUCCESS;
}

Status DeletePageOfFile(const wchar_t* name, int page) {
  Bytes data;
  Bytes result;
  if (const Status status = ReadWholeFile(name, data); Failed(status)) return status;
  if (const Status status = AnnStreamDeletePage(data, page, result); Failed(status)) return status;
  return WriteWholeFile(name, result);
}

Status DeletePageOfRegion(int descriptor, uint32_t offset, int page) {
  Bytes data;
  Bytes result;
  if (const Status status = ReadRegion(descriptor, offset, kToEndOfFile, data); Failed(status)) return status;
  if (const Status status = AnnStreamDeletePage(data, page, result); Failed(status)) return status;
  // The data was read up to the end of the file, so a shorter result must not leave the old end
  // behind it.
  return WriteRegion(descriptor, offset, result, FileTail::Cut);
}

Status DeletePageOfBlock(HGLOBAL block, int page, size_t& size) {
  Bytes result;
  {
    // The lock must end with this scope, before StoreInBlock resizes the block.
    const LockedBlock data{block};
    if (!data) return ANN_ERR_INVALID_PARAMETER;
    if (const Status status = AnnStreamDeletePage(ContentsOf(data), page, result); Failed(status))
      return status;
  }
  size = result.size();
  // The handle came by value, so the caller could not learn of a new one.
  return StoreInBlock(block, result, BlockHandle::MustStay);
}

}  // namespace zkann
