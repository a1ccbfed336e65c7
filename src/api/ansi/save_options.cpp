// The 8-bit twins of the saving exports, and their save options.
#include <cstddef>
#include <cstring>

#include "api/ansi/conversions.h"
#include "zkann/ansi.h"

using namespace zkann;

namespace {

// Turns the 8-bit save options into the wide record and forwards to the wide saving exports. Each
// export goes through WithWideOptions, which passes null on as it is or converts into a local
// record that lives until the forwarded call returns. A failed conversion ends the call before the
// wide export is reached.
static_assert(offsetof(FileLibSaveOptionsA, ReservedText) == offsetof(FileLibSaveOptions, ReservedText));

// The fields keep their places up to the string; those after it move by its growth.
Status ToWideOptions(const FileLibSaveOptionsA& narrow, FileLibSaveOptions& wide) {
  // Checked before anything is copied, since the copies below trust the layout that this size
  // stands for.
  if (narrow.Size != sizeof(FileLibSaveOptionsA)) return ANN_ERR_STRUCT_SIZE;
  wide = {};
  std::memcpy(&wide, &narrow, offsetof(FileLibSaveOptionsA, ReservedText));
  // Has to follow the copy, which would otherwise leave the 8-bit form's size in the wide record.
  wide.Size = sizeof(FileLibSaveOptions);
  WidenInto(narrow.ReservedText, ANN_SAVE_TEXT_LENGTH, wide.ReservedText);
  constexpr size_t kTail = sizeof(FileLibSaveOptionsA) - offsetof(FileLibSaveOptionsA, Reserved4);
  // The tail is copied as raw bytes, so a field added after Reserved4 in only one form must stop
  // the build.
  static_assert(kTail == sizeof(FileLibSaveOptions) - offsetof(FileLibSaveOptions, Reserved4));
  std::memcpy(&wide.Reserved4, &narrow.Reserved4, kTail);
  return ANN_SUCCESS;
}

// `save` takes the wide options, null for none.
template <typename Save>
Status WithWideOptions(const FileLibSaveOptionsA* options, Save&& save) {
  if (!options) return save(nullptr);
  FileLibSaveOptions wide;
  if (const Status status = ToWideOptions(*options, wide); Failed(status)) return status;
  return save(&wide);
}

}  // namespace

int ZKANN_CALL K_AnnSaveA(const char* fileName, AnnHandle object, uint32_t format, uint32_t flags,
                          const FileLibSaveOptionsA* options) {
  return WithWideOptions(options, [&](const FileLibSaveOptions* wideOptions) {
    // Runs inside the options' conversion, so options of a wrong size are reported before the file
    // name is looked at.
    return WithWide([&](auto wide) { return K_AnnSave(wide, object, format, flags, wideOptions); }, fileName);
  });
}

int ZKANN_CALL K_AnnSaveOffsetA(int descriptor, uint32_t offset, uint32_t* sizeWritten, AnnHandle object,
                                uint32_t format, uint32_t flags, const FileLibSaveOptionsA* options) {
  return WithWideOptions(options, [&](const FileLibSaveOptions* wide) {
    return K_AnnSaveOffset(descriptor, offset, sizeWritten, object, format, flags, wide);
  });
}

int ZKANN_CALL K_AnnSaveMemoryA(AnnHandle object, uint32_t format, uint32_t flags, HGLOBAL* block,
                                uint32_t* size, const FileLibSaveOptionsA* options) {
  return WithWideOptions(options, [&](const FileLibSaveOptions* wide) {
    return K_AnnSaveMemory(object, format, flags, block, size, wide);
  });
}
