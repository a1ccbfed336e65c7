// Builds a tree from a run of objects and blocks.
#include "io/tree_builder.h"

#include <algorithm>

#include "core/create.h"

namespace zkann {
namespace {

// Links incoming objects under a made-up top container, with container_ as the insertion point
// that OpenBlock and CloseBlock move down and up.
constexpr AnnRectD kLargestPage{0, 0, kMaxPageSide - 1, kMaxPageSide - 1};

}  // namespace

TreeBuilder::TreeBuilder() : top_{AnnCreateContainer(nullptr, &kLargestPage, true)}, container_{top_.get()} {}

void TreeBuilder::ShareWithRecent(AnnObjectRecord& object) {
  for (auto built = recent_.begin(); built != recent_.end() && *built; ++built) {
    if (!object.ShareSameParts(**built)) continue;
    // The kind met last is the likeliest next.
    std::rotate(recent_.begin(), built, built + 1);
    return;
  }
  // No match: the oldest entry drops out. Null entries stay at the back, which is why the search
  // above may stop at the first.
  std::shift_right(recent_.begin(), recent_.end(), 1);
  recent_.front() = &object;
}

void TreeBuilder::Add(ObjectPtr object) {
  ShareWithRecent(*object);
  last_ = object.release();
  AnnLinkObject(*container_, *last_);
}

bool TreeBuilder::OpenBlock() {
  if (!last_ || !last_->IsContainer() || depth_ == kMaxNesting) return false;
  container_ = std::exchange(last_, nullptr);
  ++depth_;
  return true;
}

void TreeBuilder::CloseBlock() {
  // The closed container becomes last_ again, so another block may follow for it.
  last_ = std::exchange(container_, container_->Parent);
  --depth_;
}

ObjectPtr TreeBuilder::Finish() && {
  AnnObjectRecord* first = top_->FirstChild;
  // One object leaves alone, two or more inside top_; without any, first is null.
  if (first != top_->LastChild) return std::move(top_);
  if (first) AnnUnlinkObject(*first);
  return ObjectPtr{first};
}

}  // namespace zkann
