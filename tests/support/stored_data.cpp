// The short forms of saving and loading.
#include "support/stored_data.h"

#include <fstream>
#include <random>

#include "support/canvas.h"
#include "zkann/draw.h"

namespace zkann::test {
namespace {

// Saves objects to memory, loads them back and feeds damaged data to the library. Loaded,
// LoadStatus and ExerciseData all load through this one function and differ in what they accept:
// success, any status, or anything but a library fault. ExerciseDamagedData cuts and alters a good
// document and hands each result to ExerciseData, which draws, saves and reloads whatever could
// still be loaded.
int Load(std::string_view data, int page, AnnHandle& object) {
  // In a block of its own, so that reading past its end is not hidden by the rest of a longer string.
  const std::vector<char> bytes(data.begin(), data.end());
  const FileLibLoadOptions options = LoadingPage(page);
  return K_AnnLoadMemory(bytes.empty() ? "" : bytes.data(), static_cast<uint32_t>(bytes.size()), &object,
                         &options);
}

// Mostly changes that leave the data readable, since those reach furthest.
void Mutate(std::string& data, std::mt19937& random) {
  static const std::string_view kNumbers[] = {"0",          "-1",    "1",      "3",      "29",  "65535",
                                              "2147483647", "1e300", "-1e300", "1e-300", "4e9", "x80000000"};
  // The data must not be empty, or this would divide by zero; the caller checks before each
  // change.
  const size_t at = random() % data.size();
  const size_t digits = data.find_first_of("0123456789", at);
  // One case in eight overwrites a byte, one empties a line and the other six replace a number.
  switch (random() % 8) {
    case 0: data[at] = static_cast<char>(random()); break;
    case 1: {
      // Without an earlier line break rfind gives npos, and adding one wraps it to 0, the start of
      // the data.
      const size_t line = data.rfind('\n', at) + 1;
      data.erase(line, data.find('\n', line) - line);
      break;
    }
    default:
      if (digits == data.npos) break;
      // A minus sign is not part of what is replaced, so "-12" can become "--1".
      data.replace(digits, data.find_first_not_of("0123456789.", digits) - digits,
                   kNumbers[random() % std::size(kNumbers)]);
  }
}

}  // namespace

FileLibLoadOptions LoadingPage(int page) { return {.Size = sizeof(FileLibLoadOptions), .PageNumber = page}; }

FileLibSaveOptions SavingPage(uint32_t pageFlags, int page) {
  return {.Size = sizeof(FileLibSaveOptions), .PageFlags = pageFlags, .PageNumber = page};
}

std::string Saved(AnnHandle object, uint32_t format, uint32_t flags, const FileLibSaveOptions* options) {
  Block block;
  uint32_t size = 0;
  EXPECT_EQ(K_AnnSaveMemory(object, format, flags, &block.Handle, &size, options), ANN_SUCCESS);
  // The block may be larger than what was asked for, so only the reported size is kept.
  return block.Contents().substr(0, size);
}

Owned Loaded(std::string_view data, int page) {
  AnnHandle object = nullptr;
  EXPECT_EQ(Load(data, page, object), ANN_SUCCESS);
  return Owned(object);
}

int LoadStatus(std::string_view data, int page) {
  // A value that the load would not produce, to see that a failed load leaves the caller's handle
  // alone and a successful one sets it.
  const auto untouched = reinterpret_cast<AnnHandle>(1);
  AnnHandle object = untouched;
  const int status = Load(data, page, object);
  EXPECT_EQ(object == untouched, status != ANN_SUCCESS);
  const Owned owner(object);
  return status;
}

AnnFileInfo InfoOf(std::string_view data) {
  AnnFileInfo info{};
  EXPECT_EQ(K_AnnFileInfoMemory(data.data(), static_cast<uint32_t>(data.size()), &info, sizeof info),
            ANN_SUCCESS);
  return info;
}

void ExerciseData(std::string_view data) {
  AnnHandle object = nullptr;
  EXPECT_NE(Load(data, 1, object), ANN_ERR_LIBRARY_FAULT);
  if (!object) return;
  const Owned owner(object);
  const Canvas canvas;
  const RECT clip = canvas.Bounds();
  EXPECT_NE(K_AnnDraw(canvas.dc(), &clip, object), ANN_ERR_LIBRARY_FAULT);
  Block block;
  // No size is asked for, so the whole block is loaded again, with any spare bytes at its end.
  const int status = K_AnnSaveMemory(object, ANN_FORMAT_XML, 0, &block.Handle, nullptr, nullptr);
  EXPECT_NE(status, ANN_ERR_LIBRARY_FAULT);
  if (status == ANN_SUCCESS) {
    EXPECT_EQ(LoadStatus(block.Contents()), ANN_SUCCESS);
  }
}

void ExerciseDamagedData(const std::string& data, int mutations) {
  // Tries every shorter beginning of the data, from nothing to all but the last byte.
  for (size_t size = 0; size < data.size(); ++size) ExerciseData(std::string_view{data}.substr(0, size));
  // The fixed seed gives the same changes each time, so the run number in a failure's trace is
  // enough to find it again.
  std::mt19937 random{1};
  for (int run = 0; run < mutations; ++run) {
    SCOPED_TRACE(run);
    std::string mutated = data;
    // Runs 0 to 3 make one to four changes, and run 4 starts again with one.
    for (int left = 1 + run % 4; left > 0 && !mutated.empty(); --left) Mutate(mutated, random);
    ExerciseData(mutated);
  }
}

std::string FileContents(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

void SetFileContents(const std::filesystem::path& file, std::string_view contents) {
  // Binary mode keeps line breaks as they are. The temporary stream closes the file at the end of
  // this statement.
  std::ofstream(file, std::ios::binary) << contents;
}

Block::Block(std::string_view contents) : Handle(GlobalAlloc(GMEM_MOVEABLE, contents.size())) {
  // The handle of a movable block is not its address; locking gives that, until the unlock.
  contents.copy(static_cast<char*>(GlobalLock(Handle)), contents.size());
  GlobalUnlock(Handle);
}

std::string Block::Contents() const {
  if (!Handle) return {};
  std::string contents(static_cast<const char*>(GlobalLock(Handle)), GlobalSize(Handle));
  GlobalUnlock(Handle);
  return contents;
}

OpenFile::OpenFile(const std::filesystem::path& file, uint32_t mode) {
  EXPECT_EQ(K_FileOpen(file.c_str(), mode, &descriptor_), ANN_SUCCESS);
}

}  // namespace zkann::test
