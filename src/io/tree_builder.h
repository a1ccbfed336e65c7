// Links objects in the order in which stored data lists them: a container, then a block with its children.
#pragma once

#include <cstddef>

#include "model/object_fwd.h"

namespace zkann {

// The side of a container that is made up for objects that came without one.
inline constexpr double kMaxPageSide = 32000;

// Owns the objects until Finish.
class TreeBuilder {
 public:
  TreeBuilder();

  void Add(ObjectPtr object);
  bool InBlock() const { return depth_ > 0; }

  // False unless it follows a container, or that container's block, and is within kMaxNesting.
  [[nodiscard]] bool OpenBlock();
  void CloseBlock();

  // Empty without objects. A host gets one handle, so several at the top come in a new container.
  ObjectPtr Finish() &&;

 private:
  ObjectPtr top_;
  AnnObjectRecord* container_;
  AnnObjectRecord* last_ = nullptr;
  size_t depth_ = 0;
};

}  // namespace zkann
