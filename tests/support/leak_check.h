// Compares what the library holds now with what it held earlier.
#pragma once

#include <cstdint>
#include <string>

namespace zkann::test {

class LeakCheck {
 public:
  LeakCheck();

  // Empty when the library holds as much as it did when this object was made.
  std::string Report() const;

 private:
  intptr_t blocks_;
  intptr_t objects_;
  uint64_t firstSerial_;
};

}  // namespace zkann::test
