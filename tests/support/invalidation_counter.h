// Counts the library's requests to invalidate a window, from outside it: the tested module's imports of the
// three calls are pointed at counters that pass each call on.
#pragma once

#include <windows.h>

namespace zkann::test {

// One at a time. The imports are put back at the end.
class InvalidationCounter {
 public:
  InvalidationCounter();
  ~InvalidationCounter();
  InvalidationCounter(const InvalidationCounter&) = delete;
  InvalidationCounter& operator=(const InvalidationCounter&) = delete;

  // Since the start or the last Reset.
  int Count() const;
  void Reset();
};

}  // namespace zkann::test
