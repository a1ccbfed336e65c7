// Chooses the writer of a format, and takes its result to a file, a block or a TIFF tag.
#include "io/save.h"

#include <new>

#include "io/metafile_export.h"
#include "io/storage.h"
#include "io/stored_document.h"
#include "io/wang/writer.h"
#include "io/xml/document.h"
#include "platform/file/tiff_tags.h"
#include "platform/kernel/descriptor.h"

namespace zkann {
namespace {

bool EditsPages(const SaveRequest& request) {
  return request.Format == ANN_FORMAT_XML && request.PageFlags != 0;
}

// A new document is written straight into the memory that is handed out or written to the file, rather than
// built elsewhere and copied there.
bool WritesNewDocument(const SaveRequest& request) {
  return request.Format == ANN_FORMAT_XML && request.PageFlags == 0;
}

// Hands the bytes to `store`.
template <typename Store>
Status SaveNewDocument(AnnObjectRecord& object, const SaveRequest& request, Store&& store) {
  GlobalBlock block;
  size_t size = 0;
  if (const Status status = xml::WriteDocument(object, request, block, size); Failed(status)) return status;
  const LockedBlock written{block.get()};
  if (!written) throw std::bad_alloc();
  return store(ByteView{written.data(), size});
}

// Wang data belongs in a TIFF tag, not in a file of its own.
bool IsOnlyForTags(uint32_t format) { return format == ANN_FORMAT_WANG || format == ANN_FORMAT_WANG_PLAIN; }

// A picture is for showing, and no load takes one back; a tag holds only what the image brings back with it.
bool IsOnlyForShowing(uint32_t format) { return format == ANN_FORMAT_WMF || format == ANN_FORMAT_EMF; }

bool IsAbsent(const wchar_t* name) {
  return !KernelFdOpen(name, OpenMode::Read) && GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool FitsAmongPages(const SaveRequest& request, uint32_t pageCount) {
  const int64_t last = int64_t{pageCount} + (request.PageFlags == ANN_SAVE_INSERT_PAGE ? 1 : 0);
  return request.Page == ANN_PAGE_APPEND || (request.Page >= 1 && request.Page <= last);
}

// Bytes that no reader recognises are written over, as in a save without page flags, unless they hold a
// document all the same.
Status SavePage(AnnObjectRecord& object, const SaveRequest& request, ByteView existing, Bytes& result) {
  if (request.PageFlags == (ANN_SAVE_REPLACE_PAGE | ANN_SAVE_INSERT_PAGE)) return ANN_ERR_INVALID_PARAMETER;
  const bool recognized = IsAnnotationData(existing);
  if (!recognized && !xml::MentionsRoot(existing)) return xml::WriteDocument(object, request, result);
  DocumentPtr document;
  const Status opened = recognized ? OpenDocument(existing, document) : xml::Open(existing, document);
  if (Failed(opened)) return opened;
  if (!FitsAmongPages(request, document->PageCount())) return ANN_ERR_PAGE_NOT_FOUND;
  return document->WithPage(object, request, result);
}

}  // namespace

Status AnnSaveStream(AnnObjectRecord& object, const SaveRequest& request, ByteView existing, Bytes& result) {
  if (request.Format > ANN_FORMAT_EMF) return ANN_ERR_INVALID_PARAMETER;
  if (EditsPages(request)) return SavePage(object, request, existing, result);
  switch (request.Format) {
    case ANN_FORMAT_XML: return xml::WriteDocument(object, request, result);
    case ANN_FORMAT_WMF:
    case ANN_FORMAT_EMF: return AnnSaveMetafileFormat(object, request, result);
    case ANN_FORMAT_WANG:
    case ANN_FORMAT_WANG_PLAIN: return wang::AnnWangWriteList(object, request, result);
    default: return ANN_ERR_NOT_SUPPORTED;
  }
}

Status AnnSaveToFile(AnnObjectRecord& object, const SaveRequest& request, const wchar_t* name) {
  if (IsOnlyForTags(request.Format)) return ANN_ERR_INVALID_PARAMETER;
  if (WritesNewDocument(request)) {
    return SaveNewDocument(object, request, [&](ByteView data) { return WriteWholeFile(name, data); });
  }
  Bytes existing;
  if (EditsPages(request) && !IsAbsent(name)) {
    if (const Status status = ReadWholeFile(name, existing); Failed(status)) return status;
  }
  Bytes data;
  if (const Status status = AnnSaveStream(object, request, existing, data); Failed(status)) return status;
  if (request.Format == ANN_FORMAT_EMF) AnnFixEmfFileHeader(data, object);
  return WriteWholeFile(name, data);
}

Status AnnSaveToRegion(AnnObjectRecord& object, const SaveRequest& request, int descriptor, uint32_t offset,
                       size_t& size) {
  if (IsOnlyForTags(request.Format)) return ANN_ERR_INVALID_PARAMETER;
  if (WritesNewDocument(request)) {
    return SaveNewDocument(object, request, [&](ByteView data) {
      size = data.size();
      return WriteRegion(descriptor, offset, data, FileTail::Cut);
    });
  }
  Bytes existing;
  if (EditsPages(request)) {
    if (const Status status = ReadRegion(descriptor, offset, kToEndOfFile, existing); Failed(status)) {
      return status;
    }
  }
  Bytes data;
  if (const Status status = AnnSaveStream(object, request, existing, data); Failed(status)) return status;
  size = data.size();
  // A metafile knows its own length; a document ends where its file does.
  return WriteRegion(descriptor, offset, data,
                     request.Format == ANN_FORMAT_XML ? FileTail::Cut : FileTail::Keep);
}

Status AnnSaveToNewBlock(AnnObjectRecord& object, const SaveRequest& request, GlobalBlock& block,
                         size_t& size) {
  if (WritesNewDocument(request)) return xml::WriteDocument(object, request, block, size);
  Bytes data;
  if (const Status status = AnnSaveStream(object, request, {}, data); Failed(status)) return status;
  size = data.size();
  if (!data.empty()) block = NewBlock(data);
  return ANN_SUCCESS;
}

Status AnnSaveToMemory(AnnObjectRecord& object, const SaveRequest& request, HGLOBAL& block, size_t& size) {
  if (!block) {
    GlobalBlock saved;
    const Status status = AnnSaveToNewBlock(object, request, saved, size);
    block = saved.release();
    return status;
  }
  Bytes data;
  {
    const LockedBlock existing{block};
    if (block && !existing) return ANN_ERR_INVALID_PARAMETER;
    const Status status = AnnSaveStream(object, request, ContentsOf(existing), data);
    if (Failed(status)) return status;
  }
  size = data.size();
  if (data.empty()) return ANN_SUCCESS;
  return StoreInBlock(block, data, BlockHandle::MayChange);
}

Status AnnSaveToTag(AnnObjectRecord& object, const SaveRequest& request) {
  if (IsOnlyForShowing(request.Format)) return ANN_ERR_NOT_SUPPORTED;
  Bytes data;
  if (const Status status = AnnSaveStream(object, request, {}, data); Failed(status)) return status;
  if (data.empty()) return ANN_ERR_NO_MEMORY;
  // Readers take the 8-bit texts of older formats in the code page of the language that the image names.
  const std::string_view language = wang::AnnGetObjectsLanguage(object);
  std::wstring name(language.begin(), language.end());
  const ByteView stored{reinterpret_cast<const uint8_t*>(name.c_str()), (name.size() + 1) * sizeof(wchar_t)};
  const QueuedTag tags[] = {{ANN_TIFF_TAG_ANNOTATIONS, TiffType::Byte, data},
                            {wang::kLanguageTag, TiffType::Ascii, language.empty() ? ByteView{} : stored}};
  FileLibSetSaveTags(tags);
  return ANN_SUCCESS;
}

}  // namespace zkann
