// The exports that load, save, describe and edit annotation data, and those of the clipboard.
#include "zkann/files.h"

#include "api/boundary.h"
#include "io/clipboard.h"
#include "io/load.h"
#include "io/pages.h"
#include "io/save.h"
#include "io/storage.h"
#include "platform/kernel/descriptor.h"

namespace zkann {
namespace {

template <typename Options>
bool HasWrongSize(const Options* options) {
  return options && options->Size != sizeof(Options);
}

ByteView HostBytes(const void* bytes, uint32_t count) { return {static_cast<const uint8_t*>(bytes), count}; }

// `load` takes the page and the place for the tree.
template <typename Load>
Status LoadForHost(AnnHandle* handle, const FileLibLoadOptions* options, Load&& load) noexcept {
  if (!handle) return ANN_ERR_INVALID_PARAMETER;
  if (HasWrongSize(options)) return ANN_ERR_STRUCT_SIZE;
  return EnterLibrary([&] {
    ObjectPtr root;
    const Status status = load(options && options->PageNumber != 0 ? options->PageNumber : 1, root);
    if (!Failed(status)) *handle = HandleOf(root.release());
    return status;
  });
}

// `save` takes the record and the request.
template <typename Save>
Status SaveForHost(AnnHandle handle, uint32_t format, uint32_t flags, const FileLibSaveOptions* options,
                   Save&& save) noexcept {
  if (HasWrongSize(options)) return ANN_ERR_STRUCT_SIZE;
  SaveRequest request{format, {.SelectedOnly = flags != 0}};
  if (options) {
    request.KeepExtended = (options->AnnotationFlags & ANN_SAVE_EXTENDED_PROPERTIES) != 0;
    request.PageFlags = options->PageFlags & (ANN_SAVE_REPLACE_PAGE | ANN_SAVE_INSERT_PAGE);
    request.Page = options->PageNumber;
  }
  return WithObject(handle, [&](AnnObjectRecord& object) { return save(object, request); });
}

template <typename Describe>
Status DescribeForHost(AnnFileInfo* info, uint32_t size, Describe&& describe) noexcept {
  if (const Status status = PrepareRecord(info, size); Failed(status)) return status;
  return info->Offset < 0 ? Status{ANN_ERR_INVALID_PARAMETER} : EnterLibrary(describe);
}

Status DescribeRegion(int descriptor, AnnFileInfo& info) {
  Bytes data;
  const Status status = ReadRegion(descriptor, info.Offset, kToEndOfFile, data);
  return Failed(status) ? status : AnnStreamFileInfo(data, info);
}

ClipboardRequest ToClipboardRequest(uint32_t format, uint32_t flags, uint32_t emptyFirst,
                                    uint32_t checkMenu) {
  return {format, flags != 0, emptyFirst != 0, checkMenu != 0};
}

}  // namespace
}  // namespace zkann

using namespace zkann;

int ZKANN_CALL K_AnnLoad(const WCHAR* fileName, AnnHandle* object, const FileLibLoadOptions* options) {
  if (!fileName) return ANN_ERR_INVALID_PARAMETER;
  return LoadForHost(object, options,
                     [&](int page, ObjectPtr& root) { return AnnLoadFromFile(fileName, page, root); });
}

int ZKANN_CALL K_AnnLoadMemory(const void* bytes, uint32_t byteCount, AnnHandle* object,
                               const FileLibLoadOptions* options) {
  return LoadForHost(object, options, [&](int page, ObjectPtr& root) {
    return bytes ? AnnLoadFromMemory(HostBytes(bytes, byteCount), page, root)
                 : Status{ANN_ERR_INVALID_PARAMETER};
  });
}

int ZKANN_CALL K_AnnLoadOffset(int descriptor, uint32_t offset, uint32_t size, AnnHandle* object,
                               const FileLibLoadOptions* options) {
  return LoadForHost(object, options, [&](int page, ObjectPtr& root) {
    Bytes data;
    const Status status = ReadRegion(descriptor, offset, size, data);
    return Failed(status) ? status : AnnLoadStream(data, page, root);
  });
}

int ZKANN_CALL K_AnnSave(const WCHAR* fileName, AnnHandle object, uint32_t format, uint32_t flags,
                         const FileLibSaveOptions* options) {
  if (!fileName) return ANN_ERR_INVALID_PARAMETER;
  return SaveForHost(object, format, flags, options, [&](AnnObjectRecord& saved, const SaveRequest& request) {
    return AnnSaveToFile(saved, request, fileName);
  });
}

int ZKANN_CALL K_AnnSaveOffset(int descriptor, uint32_t offset, uint32_t* sizeWritten, AnnHandle object,
                               uint32_t format, uint32_t flags, const FileLibSaveOptions* options) {
  return SaveForHost(object, format, flags, options, [&](AnnObjectRecord& saved, const SaveRequest& request) {
    size_t written = 0;
    const Status status = AnnSaveToRegion(saved, request, descriptor, offset, written);
    if (!Failed(status)) StoreIfAsked(sizeWritten, static_cast<uint32_t>(written));
    return status;
  });
}

int ZKANN_CALL K_AnnSaveMemory(AnnHandle object, uint32_t format, uint32_t flags, HGLOBAL* block,
                               uint32_t* size, const FileLibSaveOptions* options) {
  return SaveForHost(object, format, flags, options,
                     [&](AnnObjectRecord& saved, const SaveRequest& request) -> Status {
                       if (!block) return ANN_ERR_INVALID_PARAMETER;
                       if (!*block) StoreIfAsked(size, 0u);
                       size_t written = 0;
                       const Status status = AnnSaveToMemory(saved, request, *block, written);
                       if (!Failed(status) && written > 0) StoreIfAsked(size, static_cast<uint32_t>(written));
                       return status;
                     });
}

int ZKANN_CALL K_AnnSaveTag(AnnHandle object, uint32_t format, uint32_t flags) {
  return SaveForHost(object, format, flags, nullptr, AnnSaveToTag);
}

int ZKANN_CALL K_AnnFileInfo(const WCHAR* fileName, AnnFileInfo* info, uint32_t size) {
  return DescribeForHost(info, size, [&]() -> Status {
    if (!fileName) return ANN_ERR_INVALID_PARAMETER;
    const Descriptor file = KernelFdOpen(fileName, OpenMode::Read);
    return file ? DescribeRegion(file.get(), *info) : Status{ANN_ERR_FILE_OPEN};
  });
}

int ZKANN_CALL K_AnnFileInfoOffset(int descriptor, AnnFileInfo* info, uint32_t size) {
  return DescribeForHost(info, size, [&] { return DescribeRegion(descriptor, *info); });
}

int ZKANN_CALL K_AnnFileInfoMemory(const void* bytes, uint32_t byteCount, AnnFileInfo* info, uint32_t size) {
  return DescribeForHost(info, size, [&] {
    return bytes ? AnnStreamFileInfo(HostBytes(bytes, byteCount), *info) : Status{ANN_ERR_INVALID_PARAMETER};
  });
}

int ZKANN_CALL K_AnnDeletePage(const WCHAR* fileName, int32_t page) {
  if (!fileName) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] { return DeletePageOfFile(fileName, page); });
}

int ZKANN_CALL K_AnnDeletePageOffset(int descriptor, uint32_t offset, int32_t page) {
  return EnterLibrary([&] { return DeletePageOfRegion(descriptor, offset, page); });
}

int ZKANN_CALL K_AnnDeletePageMemory(HGLOBAL block, uint32_t* size, int32_t page) {
  return EnterLibrary([&] {
    size_t left = 0;
    const Status status = DeletePageOfBlock(block, page, left);
    if (!Failed(status)) StoreIfAsked(size, static_cast<uint32_t>(left));
    return status;
  });
}

int ZKANN_CALL K_AnnClipboardReady(uint32_t* ready) {
  if (!ready) return ANN_ERR_INVALID_PARAMETER;
  *ready = AnnClipboardReady();
  return ANN_SUCCESS;
}

int ZKANN_CALL K_AnnCopyToClipboard(AnnHandle object, uint32_t format, uint32_t flags, uint32_t emptyFirst,
                                    uint32_t checkMenu) {
  return WithObject(object, [&](AnnObjectRecord& copied) {
    return AnnPutOnClipboard(copied, ToClipboardRequest(format, flags, emptyFirst, checkMenu),
                             ANN_TEXT_MENU_COPY);
  });
}

int ZKANN_CALL K_AnnCutToClipboard(AnnHandle object, uint32_t format, uint32_t flags, uint32_t emptyFirst,
                                   uint32_t checkMenu) {
  return WithObject(object, [&](AnnObjectRecord& cut) {
    return AnnCutToClipboard(cut, ToClipboardRequest(format, flags, emptyFirst, checkMenu));
  });
}

int ZKANN_CALL K_AnnCopyFromClipboard(HWND window, AnnHandle* object) {
  return LoadForHost(object, nullptr,
                     [&](int, ObjectPtr& root) { return AnnCopyFromClipboard(window, root); });
}
