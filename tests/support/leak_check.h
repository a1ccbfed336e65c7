// Compares what the library holds now with what it held earlier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zkann::test {

// For a test that is the first to use a part of Windows which keeps GDI objects of its own once used (Wine's
// video renderer does): its GDI objects are not counted, only what the library tracks.
void LetWindowsKeepGdiObjects();

// Makes the GDI objects that Wine keeps once a part of it is first used, so that a count taken afterwards
// holds only what is left behind.
void MakeWhatWindowsKeeps();

// What every heap of the process has handed out, in bytes.
size_t BytesInUse();

// By the type that GetObjectType answers.
using GdiCounts = std::array<long, 16>;

// The process's GDI objects but device contexts, which Windows caches as windows draw.
GdiCounts CountGdiObjects();

class LeakCheck {
 public:
  LeakCheck();

  // Empty when the library holds as much as it did when this object was made.
  std::string Report() const;

 private:
  intptr_t blocks_;
  intptr_t objects_;
  GdiCounts gdiObjects_;
  uint64_t firstSerial_;
};

}  // namespace zkann::test
