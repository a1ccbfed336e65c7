// Saves and loads through the exports, with the bytes in a string.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/objects.h"

namespace zkann::test {

FileLibLoadOptions LoadingPage(int page);
FileLibSaveOptions SavingPage(uint32_t pageFlags, int page);

// A failure fails the test.
std::string Saved(AnnHandle object, uint32_t format = ANN_FORMAT_XML, uint32_t flags = 0,
                  const FileLibSaveOptions* options = nullptr);
Owned Loaded(std::string_view data, int page = 1);
inline Owned Reloaded(AnnHandle object) { return Loaded(Saved(object)); }

// What a load answers. A failure must leave the caller's handle alone.
int LoadStatus(std::string_view data, int page = 1);
AnnFileInfo InfoOf(std::string_view data);

// Loads the data, and draws and saves whatever that gives; for data that may be damaged in any way.
void ExerciseData(std::string_view data);
// The same for every truncation of the data, and for seeded mutations of it.
void ExerciseDamagedData(const std::string& data, int mutations);

std::string FileContents(const std::filesystem::path& file);
void SetFileContents(const std::filesystem::path& file, std::string_view contents);

// A movable global block of the host's.
class Block {
 public:
  Block() = default;
  explicit Block(std::string_view contents);
  ~Block() { GlobalFree(Handle); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  std::string Contents() const;

  HGLOBAL Handle = nullptr;
};

// A descriptor, for reading and writing. Converts to it.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& file, uint32_t mode = ANN_OPEN_READ_WRITE);
  ~OpenFile() { K_FileClose(descriptor_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  operator int() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

}  // namespace zkann::test
