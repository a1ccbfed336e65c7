// Links objects in the order in which stored data lists them: a container, then a block with its children.
#pragma once

#include <array>
#include <cstddef>

#include "model/object_fwd.h"

namespace zkann {

// The side of a container that is made up for objects that came without one.
inline constexpr double kMaxPageSide = 32000;

// Owns the objects until Finish. Each object shares the parts that it holds alike with one of the objects
// added just before, so that a page of objects built alike keeps one block for each of those parts.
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
  // The objects that held parts that none before them held: a page's objects are of a few kinds, each with
  // parts of its own. The kind met last first.
  static constexpr size_t kRecent = 4;

  void ShareWithRecent(AnnObjectRecord& object);

  std::array<const AnnObjectRecord*, kRecent> recent_{};
  ObjectPtr top_;
  AnnObjectRecord* container_;
  AnnObjectRecord* last_ = nullptr;
  size_t depth_ = 0;
};

}  // namespace zkann
